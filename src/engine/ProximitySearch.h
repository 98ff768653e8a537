// Whether every pair of different terms occurs close together in a text, counted in words.
// Words are separated by the space character U+0020 alone; an occurrence belongs to the word in
// which it ends. An occurrence of a term in word w reaches words w + MinDist + 1 to
// w + MaxDist + 1, and a pair is satisfied when an occurrence of one term lies in a word reached
// by an occurrence of the other: with MinDist 0, at most MaxDist words lie between them. Two
// terms in the same word never make a pair. Terms compare like the multi-term matcher
// (StringSearch.h): case-insensitively through LowerCaseMap.
//
// HasMatch keeps per-call scratch, so one instance belongs to one thread.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/TermAutomaton.h"

namespace lw {

class TProximitySearch {
 public:
  // Windows up to this many words use the ring of word positions; wider ones keep per term the
  // words of its recent occurrences, so that work and memory never grow with the window itself.
  static constexpr int kMaxRingWindow = 64;
  enum class TStrategy { Auto, Ring, History };

  // Terms are only read; empty terms are dropped and equal terms (ignoring case) count once.
  // Negative distances count as 0 and MinDist is at most MaxDist. Never throws except for lack
  // of memory.
  TProximitySearch(std::span<const std::u16string> terms, int maxDist, int minDist,
                   TStrategy strategy = TStrategy::Auto);

  // True when every pair of different terms is satisfied somewhere in `str`; with one term when
  // it occurs at all; false with no terms and for an empty text.
  bool HasMatch(std::u16string_view str);

  size_t TermCount() const { return FTermCount; }
  bool UsesRing() const { return FUseRing; }

 private:
  static std::vector<std::u16string> Distinct(std::span<const std::u16string> terms);
  // An occurrence of term t in word `word`; true when every pair is satisfied.
  bool OnOccurrence(uint32_t t, uint64_t word);
  bool FlagPair(uint32_t a, uint32_t b);
  bool OnOccurrenceRing(uint32_t t, uint64_t word);
  bool OnOccurrenceHistory(uint32_t t, uint64_t word);

  TTermAutomaton FAutomaton;
  size_t FTermCount = 0;
  uint64_t minDist = 1;  // MinDist + 1
  uint64_t maxDist = 1;  // MaxDist + 1
  uint64_t distCount = 1;
  bool FUseRing = true;

  // Ring of word positions: slot (w mod ringSize) lists the terms whose occurrences reach word w,
  // each at most once.
  std::vector<std::vector<uint32_t>> ring;
  uint64_t ringSize = 2;
  // History: per term, the words (ascending, each once) of its occurrences still in reach.
  std::vector<std::deque<uint64_t>> FHistory;

  // Scratch of one call.
  // Pairs already satisfied: a bit per pair (i < j) while that stays small, else a set of the
  // pairs seen, which never holds more than the work done.
  static constexpr size_t kMaxBitPairTerms = 8192;
  std::vector<uint64_t> FPairs;
  std::unordered_set<uint64_t> FPairSet;
  uint64_t FPairsLeft = 0;
  std::vector<uint64_t> FSeenWord;    // per term: 1 + last word it was handled in (0 = none)
  std::vector<uint64_t> FRecordedTo;  // ring: per term, 1 + the last word its slots reach
};

}  // namespace lw
