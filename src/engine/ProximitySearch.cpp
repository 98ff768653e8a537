#include "engine/ProximitySearch.h"

#include <algorithm>

#include "engine/FastStringCaseUtils.h"

namespace lw {

std::vector<std::u16string> TProximitySearch::Distinct(std::span<const std::u16string> terms) {
  // Equal terms end at the same places, so a pair of them could never be told apart; they are
  // one term.
  std::vector<std::u16string> out;
  for (const std::u16string& term : terms) {
    std::u16string lower = LowerCaseText(term);
    if (!lower.empty() && std::find(out.begin(), out.end(), lower) == out.end()) out.push_back(std::move(lower));
  }
  return out;
}

TProximitySearch::TProximitySearch(std::span<const std::u16string> terms, int maxDistance, int minDistance,
                                   TStrategy strategy)
    : FAutomaton(Distinct(terms)) {
  FTermCount = FAutomaton.TermCount();
  const int maxD = std::max(0, maxDistance);
  const int minD = std::clamp(minDistance, 0, maxD);
  minDist = static_cast<uint64_t>(minD) + 1;
  maxDist = static_cast<uint64_t>(maxD) + 1;
  distCount = maxDist - minDist + 1;
  FUseRing = strategy == TStrategy::Ring || (strategy == TStrategy::Auto && maxD <= kMaxRingWindow);
  if (FUseRing) {
    ringSize = static_cast<uint64_t>(maxD) + 2;
    ring.resize(ringSize);
  } else {
    FHistory.resize(FTermCount);
  }
  if (FTermCount <= kMaxBitPairTerms) FPairs.resize((FTermCount * (FTermCount - (FTermCount > 0)) / 2 + 63) / 64);
  FSeenWord.resize(FTermCount);
  FRecordedTo.resize(FUseRing ? FTermCount : 0);
}

bool TProximitySearch::FlagPair(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  const uint64_t t = FTermCount;
  const uint64_t index = a * t - static_cast<uint64_t>(a) * (a + 1) / 2 + (b - a - 1);
  if (!FPairs.empty()) {
    uint64_t& bits = FPairs[index / 64];
    const uint64_t bit = uint64_t{1} << (index % 64);
    if (bits & bit) return false;
    bits |= bit;
  } else if (!FPairSet.insert(index).second) {
    return false;
  }
  return --FPairsLeft == 0;
}

bool TProximitySearch::OnOccurrenceRing(uint32_t t, uint64_t word) {
  // The slot of this word is complete: it only gains terms from earlier words.
  for (uint32_t u : ring[word % ringSize])
    if (u != t && FlagPair(u, t)) return true;
  // Reach the words ahead. The part already reached from this term's previous occurrence is
  // skipped, so a slot holds each term at most once however often it occurs.
  uint64_t from = word + minDist;
  const uint64_t to = word + maxDist;
  from = std::max(from, FRecordedTo[t]);
  for (uint64_t w = from; w <= to; ++w) ring[w % ringSize].push_back(t);
  FRecordedTo[t] = to + 1;
  return false;
}

bool TProximitySearch::OnOccurrenceHistory(uint32_t t, uint64_t word) {
  const uint64_t lowest = word >= maxDist ? word - maxDist : 0;
  for (uint32_t u = 0; u < FTermCount; ++u) {
    if (u == t) continue;
    std::deque<uint64_t>& h = FHistory[u];
    while (!h.empty() && h.front() < lowest) h.pop_front();
    if (h.empty() || word < minDist) continue;
    // The latest occurrence of u at least minDist words back.
    const auto it = std::upper_bound(h.begin(), h.end(), word - minDist);
    if (it == h.begin()) continue;
    if (*std::prev(it) >= lowest && FlagPair(u, t)) return true;
  }
  std::deque<uint64_t>& own = FHistory[t];
  if (own.empty() || own.back() != word) own.push_back(word);
  return false;
}

bool TProximitySearch::OnOccurrence(uint32_t t, uint64_t word) {
  if (FPairsLeft == 0) return true;  // a single term
  // The slots reaching this word do not change while it lasts, so a second occurrence of the
  // same term in the same word adds nothing.
  if (FSeenWord[t] == word + 1) return false;
  FSeenWord[t] = word + 1;
  return FUseRing ? OnOccurrenceRing(t, word) : OnOccurrenceHistory(t, word);
}

bool TProximitySearch::HasMatch(std::u16string_view str) {
  if (str.empty() || FTermCount == 0) return false;
  std::fill(FPairs.begin(), FPairs.end(), 0);
  FPairSet.clear();
  FPairsLeft = FTermCount * (FTermCount - 1) / 2;
  std::fill(FSeenWord.begin(), FSeenWord.end(), 0);
  std::fill(FRecordedTo.begin(), FRecordedTo.end(), 0);
  for (auto& slot : ring) slot.clear();
  for (auto& h : FHistory) h.clear();

  const uint8_t* keys = TTermAutomaton::KeyMap();
  const uint32_t firstOutput = FAutomaton.FirstOutputState();
  const char16_t* text = str.data();
  uint64_t word = 0;
  bool previousSpace = true;
  uint32_t state = TTermAutomaton::kStart, mask = 0;
  for (size_t i = 0; i < str.size(); ++i) {
    const char16_t c = text[i];
    if (c == u' ') {
      previousSpace = true;
    } else if (previousSpace) {
      // A new word: the finished word's slot now stands for the farthest word ahead.
      previousSpace = false;
      if (FUseRing) ring[word % ringSize].clear();
      ++word;
    }
    mask |= c;
    state = FAutomaton.Next(state, keys[c]);
    if (state < firstOutput) [[likely]]
      continue;
    const bool verify = FAutomaton.NeedsVerify(mask);
    const bool all = FAutomaton.ForEachOutput(
        state, [&](uint32_t id) { return (!verify || FAutomaton.Verify(id, text, i + 1)) && OnOccurrence(id, word); });
    if (all) return true;
  }
  return false;
}

}  // namespace lw
