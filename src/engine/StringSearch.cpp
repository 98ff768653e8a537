#include "engine/StringSearch.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/FastStringCaseUtils.h"

namespace lw {

// ---------------------------------------------------------------------------------------------
// TQuickPosSearch
//
// Buckets are keyed by the low byte of the lower-cased first character, for the terms and for
// the text alike, so every case variant of a first letter (also non-ASCII capitals such as "Ä")
// reaches the chain of its term.

TQuickPosSearch::TQuickPosSearch(std::span<const std::u16string> positiveList,
                                 std::span<const std::u16string> negativeList, bool logicModeOR)
    : FLogicModeOR(logicModeOR) {
  InitCaseMaps();
  std::fill(std::begin(FListDir), std::end(FListDir), -1);
  std::fill(std::begin(FListTail), std::end(FListTail), -1);
  uint32_t i = 0;
  for (const std::u16string& term : positiveList) {
    if (term.empty()) continue;
    const uint32_t bit = logicModeOR ? 0 : (1u << (i % 32));
    FMatchMask |= bit;
    Add(term, false, bit);
    ++FPositiveCount;
    ++i;
  }
  for (const std::u16string& term : negativeList) {
    if (term.empty()) continue;
    Add(term, true, 0);
    ++FNegativeCount;
  }
  const uint8_t* keys = TTermAutomaton::KeyMap();
  bool asciiBuckets = true;
  for (int b = 0x80; b < 256; ++b) asciiBuckets &= FListDir[b] < 0;
  if (asciiBuckets) {
    for (char16_t c = 0; c < 0x80; ++c)
      if (FListDir[keys[c]] >= 0) FStartChars.push_back(c);
  }
  if (FStartChars.size() > 8) FStartChars.clear();
  bool secondAscii = !FStartChars.empty();
  for (const TListItem& item : FList) secondAscii &= item.Str.size() >= 2 && item.Str[1] < 0x80;
  if (secondAscii) {
    for (char16_t c = 0; c < 0x80; ++c) {
      const bool used = std::any_of(FList.begin(), FList.end(),
                                    [&](const TListItem& item) { return LowerCaseMap[c] == item.Str[1]; });
      if (used) FSecondChars.push_back(c);
    }
  }
  if (FSecondChars.size() > 8) FSecondChars.clear();
}

void TQuickPosSearch::Add(const std::u16string& term, bool negative, uint32_t bit) {
  TListItem item;
  item.Str = LowerCaseText(term);
  item.isNegative = negative;
  item.bit = bit;
  const uint8_t bucket = static_cast<uint8_t>(item.Str[0] & 0xFF);
  const int32_t index = static_cast<int32_t>(FList.size());
  FList.push_back(std::move(item));
  if (FListTail[bucket] < 0)
    FListDir[bucket] = index;
  else
    FList[FListTail[bucket]].next = index;
  FListTail[bucket] = index;
}

bool TQuickPosSearch::TryAt(const char16_t* text, size_t n, size_t i, uint32_t& found, bool& foundPositive,
                            TMatchKind& verdict) {
  for (int32_t index = FListDir[TTermAutomaton::KeyMap()[text[i]]]; index >= 0; index = FList[index].next) {
    const TListItem& item = FList[index];
    const size_t len = item.Str.size();
    if (len > n - i) continue;
    size_t k = 0;
    while (k < len && LowerCaseMap[text[i + k]] == item.Str[k]) ++k;
    if (k != len) continue;
    matchStr = &item.Str;
    if (item.isNegative) {
      verdict = Match_Ignore;
      return true;
    }
    foundPositive = true;
    found |= item.bit;
    if (FNegativeCount == 0 && (FLogicModeOR || found == FMatchMask)) {
      verdict = Match_Search;
      return true;
    }
  }
  return false;
}

TMatchKind TQuickPosSearch::Match(std::u16string_view str) {
  matchStr = nullptr;
  if (str.empty() || FList.empty()) return Match_None;
  const uint8_t* keys = TTermAutomaton::KeyMap();
  const char16_t* text = str.data();
  const size_t n = str.size();
  uint32_t found = 0;
  bool foundPositive = false;
  TMatchKind verdict = Match_None;
  size_t i = 0;
#if defined(__SSE2__)
  if (!FStartChars.empty()) {
    // Eight positions at a time: a block is skipped when no position in it can start a term,
    // that is holds a possible first character followed by a possible second one (when those
    // are known), or a character beyond ASCII, whose key only the table knows. Otherwise the
    // scan resumes at the first such position.
    const size_t firstCount = FStartChars.size(), secondCount = FSecondChars.size();
    __m128i first[8], second[8];
    for (size_t c = 0; c < firstCount; ++c) first[c] = _mm_set1_epi16(static_cast<short>(FStartChars[c]));
    for (size_t c = 0; c < secondCount; ++c) second[c] = _mm_set1_epi16(static_cast<short>(FSecondChars[c]));
    const __m128i highBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(-1);
    const size_t reach = secondCount > 0 ? 9 : 8;
    while (i + reach <= n) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      __m128i beyond = _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(v, highBits), zero), ones);
      __m128i hit = zero;
      for (size_t c = 0; c < firstCount; ++c) hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, first[c]));
      if (secondCount > 0) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 1));
        __m128i hit2 = zero;
        for (size_t c = 0; c < secondCount; ++c) hit2 = _mm_or_si128(hit2, _mm_cmpeq_epi16(w, second[c]));
        hit = _mm_and_si128(hit, hit2);
        beyond = _mm_or_si128(beyond, _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(w, highBits), zero), ones));
      }
      const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(hit, beyond)));
      if (mask == 0) {
        i += 8;
        continue;
      }
      i += static_cast<size_t>(__builtin_ctz(mask)) / 2;
      if (FListDir[keys[text[i]]] >= 0 && TryAt(text, n, i, found, foundPositive, verdict)) return verdict;
      ++i;
    }
  }
#endif
  for (; i < n; ++i) {
    if (FListDir[keys[text[i]]] < 0) [[likely]]
      continue;
    if (TryAt(text, n, i, found, foundPositive, verdict)) return verdict;
  }
  if (FPositiveCount == 0) return Match_None;
  return (FLogicModeOR ? foundPositive : found == FMatchMask) ? Match_Search : Match_None;
}

// ---------------------------------------------------------------------------------------------
// TSearchStateMachine

std::vector<std::u16string> TSearchStateMachine::Concat(std::span<const std::u16string> a,
                                                        std::span<const std::u16string> b) {
  std::vector<std::u16string> all(a.begin(), a.end());
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

TSearchStateMachine::TSearchStateMachine(std::span<const std::u16string> positiveList,
                                         std::span<const std::u16string> negativeList, bool logicModeOR)
    : FAutomaton(Concat(positiveList, negativeList)),
      FPositiveCount(static_cast<uint32_t>(positiveList.size())),
      FLogicModeOR(logicModeOR) {
  for (uint32_t id = FPositiveCount; id < FAutomaton.TermCount(); ++id)
    if (!FAutomaton.Term(id).empty()) FHasNegative = true;
  for (uint32_t id = 0; id < FAutomaton.TermCount(); ++id)
    FMaxTermLength = std::max(FMaxTermLength, FAutomaton.Term(id).size());
  // Equal search terms end at the same state; in AND logic they count as one requirement.
  FCanonical.resize(FPositiveCount);
  for (uint32_t id = 0; id < FPositiveCount; ++id) {
    FCanonical[id] = id;
    if (FAutomaton.Term(id).empty()) continue;
    for (uint32_t j = 0; j < id; ++j)
      if (FAutomaton.Term(j) == FAutomaton.Term(id)) {
        FCanonical[id] = FCanonical[j];
        break;
      }
    if (FCanonical[id] == id) ++FNeeded;
  }
  if (!logicModeOR) FMatchItems.assign(FPositiveCount, 0);
}

bool TSearchStateMachine::OnOutput(uint32_t s, const char16_t* text, size_t end, uint32_t charMask) {
  const bool verify = FAutomaton.NeedsVerify(charMask);
  return FAutomaton.ForEachOutput(s, [&](uint32_t id) {
    if (verify && !FAutomaton.Verify(id, text, end)) return false;
    matchStr = &FAutomaton.Term(id);
    if (id >= FPositiveCount) {
      FDecided = Match_Ignore;
      return true;
    }
    if (FLogicModeOR) {
      FFoundPositive = true;
      if (FHasNegative) return false;
      FDecided = Match_Search;
      return true;
    }
    uint32_t& item = FMatchItems[FCanonical[id]];
    if (item == FCallId) return false;
    item = FCallId;
    if (--FRemaining != 0) return false;
    FFoundPositive = true;
    if (FHasNegative) return false;
    FDecided = Match_Search;
    return true;
  });
}

TMatchKind TSearchStateMachine::Finish() const {
  if (FNeeded == 0) return Match_None;
  return FFoundPositive ? Match_Search : Match_None;
}

// The text is cut into `Streams` overlapping pieces scanned side by side: the automaton's next
// state depends on the previous one, so independent pieces keep the processor busy while one
// piece waits for its table load. Pieces overlap by the longest term less one character, so
// every occurrence lies whole in at least one piece. The verdict depends only on which terms
// occur, so the order in which they are found does not matter.
template <int Streams>
TMatchKind TSearchStateMachine::ScanDense(const char16_t* text, size_t n) {
  const uint16_t* rows = FAutomaton.DenseRows();
  const uint8_t* keys = TTermAutomaton::KeyMap();
  const uint32_t firstOutput = FAutomaton.FirstOutputState();

  size_t start[Streams];
  size_t len = n;
  if constexpr (Streams > 1) {
    const size_t overlap = FMaxTermLength > 0 ? FMaxTermLength - 1 : 0;
    len = (n + (Streams - 1) * overlap + Streams - 1) / Streams;
    for (int j = 0; j < Streams; ++j) start[j] = std::min(j * (len - overlap), n - len);
  } else {
    start[0] = 0;
  }
  uint32_t state[Streams] = {};
  uint32_t mask[Streams] = {};
  for (size_t i = 0; i < len; ++i) {
    for (int j = 0; j < Streams; ++j) {
      const char16_t c = text[start[j] + i];
      mask[j] |= c;
      state[j] = rows[(state[j] << 8) | keys[c]];
    }
    for (int j = 0; j < Streams; ++j) {
      if (state[j] >= firstOutput) [[unlikely]] {
        if (OnOutput(state[j], text, start[j] + i + 1, mask[j])) return FDecided;
      }
    }
  }
  return Finish();
}

TMatchKind TSearchStateMachine::ScanSparse(const char16_t* text, size_t n) {
  const uint8_t* keys = TTermAutomaton::KeyMap();
  const uint32_t firstOutput = FAutomaton.FirstOutputState();
  uint32_t state = TTermAutomaton::kStart, mask = 0;
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    mask |= c;
    state = FAutomaton.Next(state, keys[c]);
    if (state >= firstOutput && OnOutput(state, text, i + 1, mask)) return FDecided;
  }
  return Finish();
}

TMatchKind TSearchStateMachine::Match(std::u16string_view str) {
  matchStr = nullptr;
  if (str.empty()) return Match_None;
  FFoundPositive = false;
  FDecided = Match_None;
  FRemaining = FNeeded;
  if (++FCallId == 0) {  // the stamps wrapped: forget them all
    std::fill(FMatchItems.begin(), FMatchItems.end(), 0);
    FCallId = 1;
  }
  const size_t n = str.size();
  if (!FAutomaton.Dense()) return ScanSparse(str.data(), n);
  if (n >= 1024 && n >= 16 * FMaxTermLength) return ScanDense<4>(str.data(), n);
  return ScanDense<1>(str.data(), n);
}

// ---------------------------------------------------------------------------------------------

TStringSearchEngine::TStringSearchEngine(std::span<const std::u16string> searchTerms, bool logicModeOR,
                                         std::span<const std::u16string> ignoreTerms) {
  FUsesStateMachine = searchTerms.size() + ignoreTerms.size() > kQuickSearchMaxTerms;
  if (FUsesStateMachine)
    searchMachine = std::make_unique<TSearchStateMachine>(searchTerms, ignoreTerms, logicModeOR);
  else
    searchMachine = std::make_unique<TQuickPosSearch>(searchTerms, ignoreTerms, logicModeOR);
}

}  // namespace lw
