#include "engine/WildcardMask.h"

#include "engine/FastStringCaseUtils.h"

namespace lw {

TWildcardMask::TWildcardMask(std::u16string_view mask) {
  InitCaseMaps();
  for (size_t i = 0; i < mask.size(); ++i) {
    const char16_t c = mask[i];
    if (c == u'*') {
      // A run of stars is one star.
      if (FElements.empty() || FElements.back().kind != wkAnyRun) FElements.push_back({wkAnyRun});
    } else if (c == u'?') {
      FElements.push_back({wkAnyOne});
    } else if (c == u'[') {
      TElement set{wkSet};
      size_t j = i + 1;
      if (j < mask.size() && mask[j] == u'!') {
        set.negated = true;
        ++j;
      }
      set.first = static_cast<uint32_t>(FRanges.size());
      while (j < mask.size() && mask[j] != u']') {
        const char16_t lo = LowerCaseMap[mask[j]];
        if (j + 2 < mask.size() && mask[j + 1] == u'-' && mask[j + 2] != u']') {
          FRanges.emplace_back(lo, LowerCaseMap[mask[j + 2]]);
          j += 3;
        } else {
          FRanges.emplace_back(lo, lo);
          ++j;
        }
      }
      if (j >= mask.size()) {
        FValid = false;
        FElements.clear();
        FRanges.clear();
        return;
      }
      set.count = static_cast<uint32_t>(FRanges.size()) - set.first;
      FElements.push_back(set);
      i = j;
    } else {
      TElement e{wkChar};
      e.ch = LowerCaseMap[c];
      FElements.push_back(e);
    }
  }
}

bool TWildcardMask::MatchesOne(const TElement& e, char16_t lowered) const {
  switch (e.kind) {
    case wkChar:
      return e.ch == lowered;
    case wkAnyOne:
      return true;
    case wkSet: {
      bool in = false;
      for (uint32_t r = e.first; r < e.first + e.count && !in; ++r)
        in = lowered >= FRanges[r].first && lowered <= FRanges[r].second;
      return in != e.negated;
    }
    default:
      return false;
  }
}

bool TWildcardMask::Matches(std::u16string_view subject) const {
  if (!FValid) return false;
  // Greedy with a return to the last star: every element but the star takes exactly one
  // character, so resuming after the latest star is enough (an earlier star could only give
  // up characters that the later one can take as well).
  const size_t n = subject.size(), m = FElements.size();
  size_t s = 0, e = 0;
  size_t starElement = SIZE_MAX, starSubject = 0;
  while (s < n) {
    if (e < m && FElements[e].kind == wkAnyRun) {
      starElement = e++;
      starSubject = s;
      continue;
    }
    if (e < m && MatchesOne(FElements[e], LowerCaseMap[subject[s]])) {
      ++e;
      ++s;
      continue;
    }
    if (starElement == SIZE_MAX) return false;
    e = starElement + 1;
    s = ++starSubject;
  }
  while (e < m && FElements[e].kind == wkAnyRun) ++e;
  return e == m;
}

}  // namespace lw
