// The byte-indexed Aho-Corasick automaton shared by the multi-term matcher and the proximity
// search. Every character is reduced to a one-byte key, the low byte of its lower-case form, so
// all case variants of a letter follow the same edge; a reached term end is then confirmed
// against the text unless the key alone already proves it (see NeedsVerify).
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class TTermAutomaton {
 public:
  // Up to this many states the automaton is a complete table of 256 16-bit next states per
  // state (at most 2 MB); above it only states with children own edges and misses follow the
  // suffix links at run time.
  static constexpr uint32_t kDenseStateLimit = 4096;

  // Term id i is terms[i]; terms are lower-cased through LowerCaseMap. Empty terms get no state
  // and are never reported. Never fails.
  explicit TTermAutomaton(std::span<const std::u16string> terms);

  // Key of a text character: the low byte of LowerCaseMap[c]. A 64 K table, built once.
  static const uint8_t* KeyMap();

  size_t TermCount() const { return FTerms.size(); }
  // The lower-cased term of an id.
  const std::u16string& Term(uint32_t id) const { return FTerms[id]; }
  // Every term character is below 256 (and the case map keeps Latin-1 within Latin-1).
  bool AsciiMode() const { return FAsciiMode; }
  uint32_t StateCount() const { return FStateCount; }
  bool Dense() const { return !FDense.empty(); }

  static constexpr uint32_t kStart = 0;
  // The state after reading a character with key `key` in state `s`.
  uint32_t Next(uint32_t s, uint8_t key) const {
    if (!FDense.empty()) return FDense[(s << 8) | key];
    return NextSparse(s, key);
  }
  // The complete table of a dense automaton: row s at s * 256.
  const uint16_t* DenseRows() const { return FDense.data(); }
  // States at or above this one end at least one term (their own or a suffix's).
  uint32_t FirstOutputState() const { return FFirstOutput; }
  // Calls f(id) for every term that ends when state s is reached (s at or above
  // FirstOutputState), longest first, until f returns true; returns whether it did.
  template <typename F>
  bool ForEachOutput(uint32_t s, F&& f) const {
    for (uint32_t i = s - FFirstOutput; i != kNoOutput; i = FOutNext[i])
      for (uint32_t k = FOutStart[i]; k < FOutStart[i + 1]; ++k)
        if (f(FOutIds[k])) return true;
    return false;
  }
  // A reached term end must be checked against the text unless every term character and every
  // text character read so far (`charMask`, the OR of their codes) lies below 256.
  bool NeedsVerify(uint32_t charMask) const { return !FAsciiMode || charMask > 0xFF; }
  // Whether term `id` ends just before text[end], comparing each text character through
  // LowerCaseMap.
  bool Verify(uint32_t id, const char16_t* text, size_t end) const;

 private:
  uint32_t NextSparse(uint32_t s, uint8_t key) const;

  std::vector<std::u16string> FTerms;
  bool FAsciiMode = true;
  uint32_t FStateCount = 1;
  uint32_t FFirstOutput = 1;
  std::vector<uint16_t> FDense;
  // Sparse form: the start state's full row, then per state its edges sorted by key.
  std::vector<uint32_t> FRootRow;
  std::vector<uint32_t> FEdgeStart;
  std::vector<uint8_t> FEdgeKey;
  std::vector<uint32_t> FEdgeTarget;
  std::vector<uint32_t> FFail;
  // Per output state (numbered from FFirstOutput): its own term ids, and the next shorter suffix
  // state that ends terms. Chained rather than copied, so memory stays linear in the terms.
  static constexpr uint32_t kNoOutput = UINT32_MAX;
  std::vector<uint32_t> FOutStart;
  std::vector<uint32_t> FOutIds;
  std::vector<uint32_t> FOutNext;
};

}  // namespace lw
