#include "engine/StringSearch.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

// Units that are not the capital of their own lower-case form (U+0130 and the Kelvin sign, which
// lower-case to "i" and "k", title-case letters, ...). A few dozen; collected once.
const std::vector<char16_t>& UnusualCapitals() {
  static const std::vector<char16_t> list = [] {
    InitCaseMaps();
    std::vector<char16_t> v;
    for (uint32_t c = 0; c < 0x10000; ++c) {
      const char16_t lower = LowerCaseMap[c];
      if (lower != c && UpperCaseMap[lower] != c) v.push_back(static_cast<char16_t>(c));
    }
    return v;
  }();
  return list;
}

// Every unit whose lower-case form is `lower`: the character itself, its capital, and unusual
// capitals that lower-case to it (any other such unit would be one of those three).
std::vector<char16_t> CaseVariants(char16_t lower) {
  std::vector<char16_t> out;
  auto add = [&](char16_t c) {
    if (LowerCaseMap[c] == lower && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  };
  add(lower);
  add(UpperCaseMap[lower]);
  for (char16_t c : UnusualCapitals()) add(c);
  return out;
}

// How often a lower-case character occurs in English text, per 10,000 characters (roughly):
// the scan anchors a term at its rarest characters, so that few positions need a closer look.
int TextFrequency(char16_t c) {
  static const int kLetters[26] = {650, 100, 220, 340, 1000, 180, 160, 480, 560, 10,  60, 320, 190,
                                   560, 600, 150, 8,   480,  520, 720, 220, 80,  190, 10, 160, 7};
  if (c >= u'a' && c <= u'z') return kLetters[c - u'a'];
  if (c == u' ') return 1700;
  if (c == u'\n' || c == u'\r') return 150;
  if (c == u',' || c == u'.') return 100;
  if (c >= u'0' && c <= u'9') return 30;
  if (c < 0x80) return 10;
  return 2;
}

}  // namespace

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
  BuildAnchors();
}

void TQuickPosSearch::BuildAnchors() {
  if (FList.empty() || FList.size() > kMaxAnchoredTerms) return;
  auto fill = [](TAnchor& a, const std::u16string& term, size_t offset) {
    const std::vector<char16_t> variants = CaseVariants(term[offset]);
    if (variants.empty() || variants.size() > kMaxVariants) return false;
    a.Offset = offset;
    a.Count = variants.size();
    for (size_t k = 0; k < variants.size(); ++k) std::fill(std::begin(a.Lanes[k]), std::end(a.Lanes[k]), variants[k]);
    return true;
  };
  std::vector<TTermAnchors> anchors;
  size_t reach = 0;
  for (const TListItem& item : FList) {
    const std::u16string& term = item.Str;
    // The rarest character, then the rarest other one (at another position).
    size_t first = 0;
    for (size_t k = 1; k < term.size(); ++k)
      if (TextFrequency(term[k]) < TextFrequency(term[first])) first = k;
    size_t second = term.size();
    for (bool otherCharacter : {true, false}) {
      for (size_t k = 0; k < term.size(); ++k) {
        if (k == first || (otherCharacter && term[k] == term[first])) continue;
        if (second == term.size() || TextFrequency(term[k]) < TextFrequency(term[second])) second = k;
      }
      if (second < term.size()) break;
    }
    TTermAnchors a;
    if (!fill(a.First, term, first)) return;
    a.HasSecond = second < term.size();
    if (a.HasSecond && !fill(a.Second, term, second)) return;
    reach = std::max(reach, std::max(first, a.HasSecond ? second : 0) + 8);
    anchors.push_back(a);
  }
  FAnchors = std::move(anchors);
  FAnchorReach = reach;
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

bool TQuickPosSearch::TryAt(const char16_t* text, size_t n, size_t i, TScan& scan) const {
  for (int32_t index = FListDir[TTermAutomaton::KeyMap()[text[i]]]; index >= 0; index = FList[index].next) {
    const TListItem& item = FList[index];
    const size_t len = item.Str.size();
    if (len > n - i) continue;
    size_t k = 0;
    while (k < len && LowerCaseMap[text[i + k]] == item.Str[k]) ++k;
    if (k != len) continue;
    scan.Last = &item.Str;
    if (item.isNegative) {
      scan.Verdict = Match_Ignore;
      return scan.Decided = true;
    }
    scan.FoundPositive = true;
    scan.Found |= item.bit;
    if (FNegativeCount == 0 && (FLogicModeOR || scan.Found == FMatchMask)) {
      scan.Verdict = Match_Search;
      return scan.Decided = true;
    }
  }
  return false;
}

#if defined(__SSE2__)
namespace {

// Lanes of the eight text units at p + offset that are one of the anchor's units.
template <size_t Count>
inline __m128i AnchorLanes(const char16_t* p, const uint16_t (*lanes)[8], size_t count, size_t offset) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + offset));
  __m128i m = _mm_cmpeq_epi16(v, _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[0])));
  const size_t n = Count > 0 ? Count : count;
  for (size_t k = 1; k < n; ++k)
    m = _mm_or_si128(m, _mm_cmpeq_epi16(v, _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[k]))));
  return m;
}

}  // namespace
#endif

// Sixteen positions at a time: a position is looked at closely only when both anchors of some
// term are in place there, each compared with every unit that lower-cases to it. `Count` fixes
// the number of units per anchor when it is known (two: a letter and its capital), which lets
// the compiler unroll the loop; `Single` likewise for one term.
template <size_t Count, bool Single>
size_t TQuickPosSearch::ScanAnchorsT(const char16_t* text, size_t n, TScan& scan) const {
  size_t i = 0;
#if defined(__SSE2__)
  const size_t reach = FAnchorReach + 8;
  const TTermAnchors* terms = FAnchors.data();
  const size_t termCount = Single ? 1 : FAnchors.size();
  if (n < reach) return 0;
  // The last block is moved back to end with the text; the positions it shares with the block
  // before are looked at twice, which changes nothing (a term found again is found already).
  // After it, only positions too close to the end for the farthest anchor are left.
  const size_t last = n - reach;
  for (bool more = true; more; i = std::min(i + 16, last)) {
    more = i < last;
    __m128i lo = _mm_setzero_si128(), hi = lo;
    for (size_t t = 0; t < termCount; ++t) {
      const TAnchor& a = terms[t].First;
      __m128i l = AnchorLanes<Count>(text + i, a.Lanes, a.Count, a.Offset);
      __m128i h = AnchorLanes<Count>(text + i + 8, a.Lanes, a.Count, a.Offset);
      if (terms[t].HasSecond) {
        const TAnchor& b = terms[t].Second;
        l = _mm_and_si128(l, AnchorLanes<Count>(text + i, b.Lanes, b.Count, b.Offset));
        h = _mm_and_si128(h, AnchorLanes<Count>(text + i + 8, b.Lanes, b.Count, b.Offset));
      }
      lo = _mm_or_si128(lo, l);
      hi = _mm_or_si128(hi, h);
    }
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(lo, hi)));
    while (mask != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      mask &= mask - 1;
      if (TryAt(text, n, i + bit, scan)) return n;
    }
  }
  i = last + 16;
#endif
  return i;
}

size_t TQuickPosSearch::ScanAnchors(const char16_t* text, size_t n, TScan& scan) const {
  const bool pairs = std::all_of(FAnchors.begin(), FAnchors.end(), [](const TTermAnchors& t) {
    return t.First.Count == 2 && (!t.HasSecond || t.Second.Count == 2);
  });
  if (pairs && FAnchors.size() == 1) return ScanAnchorsT<2, true>(text, n, scan);
  if (pairs) return ScanAnchorsT<2, false>(text, n, scan);
  return ScanAnchorsT<0, false>(text, n, scan);
}

size_t TQuickPosSearch::ScanStartChars(const char16_t* text, size_t n, TScan& scan) const {
  size_t i = 0;
#if defined(__SSE2__)
  // Eight positions at a time: a block is skipped when no position in it can start a term,
  // that is holds a possible first character followed by a possible second one (when those
  // are known), or a character beyond ASCII, whose key only the table knows. Otherwise the
  // scan resumes at the first such position.
  const uint8_t* keys = TTermAutomaton::KeyMap();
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
    if (FListDir[keys[text[i]]] >= 0 && TryAt(text, n, i, scan)) return n;
    ++i;
  }
#endif
  return i;
}

TMatchKind TQuickPosSearch::Judge(std::u16string_view str, const std::u16string** last) const {
  if (str.empty() || FList.empty()) return Match_None;
  const uint8_t* keys = TTermAutomaton::KeyMap();
  const char16_t* text = str.data();
  const size_t n = str.size();
  TScan scan;
  size_t i = 0;
  if (!FAnchors.empty())
    i = ScanAnchors(text, n, scan);
  else if (!FStartChars.empty())
    i = ScanStartChars(text, n, scan);
  for (; i < n && !scan.Decided; ++i) {
    if (FListDir[keys[text[i]]] < 0) [[likely]]
      continue;
    TryAt(text, n, i, scan);
  }
  if (last != nullptr) *last = scan.Last;
  if (scan.Decided) return scan.Verdict;
  if (FPositiveCount == 0) return Match_None;
  return (FLogicModeOR ? scan.FoundPositive : scan.Found == FMatchMask) ? Match_Search : Match_None;
}

TMatchKind TQuickPosSearch::Match(std::u16string_view str) {
  matchStr = nullptr;
  return Judge(str, &matchStr);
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
