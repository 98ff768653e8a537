// The multi-term matcher: in one pass over a text, whether it holds an ignore term, and else
// whether it holds any (OR logic) or every (AND logic) search term. Terms occur as substrings;
// a term occurs at a position when every text character there, mapped through LowerCaseMap,
// equals the term's lower-cased character.
//
// The verdict depends only on which terms occur:
//   - Match_Ignore when an ignore term occurs anywhere (it vetoes search terms found earlier);
//   - else Match_Search when a search term occurs (OR), or when every search term occurs and
//     there is at least one (AND);
//   - else Match_None, also for an empty text.
// Empty terms are dropped when a machine is built.
//
// A machine keeps per-call scratch, so one machine belongs to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SearchTypes.h"
#include "engine/TermAutomaton.h"

namespace lw {

class TSearchMachine {
 public:
  virtual ~TSearchMachine() = default;
  // The verdict on `str` (see the top of this file). Never throws.
  virtual TMatchKind Match(std::u16string_view str) = 0;
  // The last term found by the last Match call, search or ignore (lower-cased; empty when none);
  // diagnostics only. Valid while the machine lives.
  const std::u16string& MatchStr() const { return matchStr ? *matchStr : kNoMatch; }

 protected:
  inline static const std::u16string kNoMatch;
  const std::u16string* matchStr = nullptr;
};

// For a few terms: at each text position, the terms whose first character has the same key are
// compared in place. AND logic keeps one bit per search term, so it is meant for at most 32
// search terms (TStringSearchEngine uses it for at most 7 terms in all).
class TQuickPosSearch final : public TSearchMachine {
 public:
  TQuickPosSearch(std::span<const std::u16string> positiveList, std::span<const std::u16string> negativeList,
                  bool logicModeOR);
  TMatchKind Match(std::u16string_view str) override;
  // The same verdict without the scratch: safe to call from several threads at once. `last`,
  // when given, receives the last term found (null when none).
  TMatchKind Judge(std::u16string_view str, const std::u16string** last = nullptr) const;

 private:
  struct TListItem {
    std::u16string Str;  // lower-cased
    int32_t next = -1;   // next item in the same bucket chain
    bool isNegative = false;
    uint32_t bit = 0;  // AND logic: this search term's bit in the found mask
  };
  // Every text unit that lower-cases to one character of a term, as eight-lane rows for the
  // vector compare.
  static constexpr size_t kMaxVariants = 4;
  struct TAnchor {
    size_t Offset = 0;  // position of the character in the term
    size_t Count = 0;
    alignas(16) uint16_t Lanes[kMaxVariants][8] = {};
  };
  // A term can start at a text position only when the characters at two of its rarest
  // positions are there as well.
  struct TTermAnchors {
    TAnchor First, Second;
    bool HasSecond = false;
  };

  // What one scan has found so far.
  struct TScan {
    uint32_t Found = 0;  // AND logic: bits of the search terms found
    bool FoundPositive = false;
    bool Decided = false;  // the verdict is known (Verdict) and the scan ends
    TMatchKind Verdict = Match_None;
    const std::u16string* Last = nullptr;
  };

  void Add(const std::u16string& term, bool negative, uint32_t bit);
  void BuildAnchors();
  // Compares the terms of the bucket of text[i]; true when the verdict is decided.
  bool TryAt(const char16_t* text, size_t n, size_t i, TScan& scan) const;
  // The scans in front of the position-by-position loop; they return the position from which
  // that loop goes on, or n when the verdict is decided.
  size_t ScanAnchors(const char16_t* text, size_t n, TScan& scan) const;
  template <size_t Count, bool Single>
  size_t ScanAnchorsT(const char16_t* text, size_t n, TScan& scan) const;
  size_t ScanStartChars(const char16_t* text, size_t n, TScan& scan) const;

  uint32_t FMatchMask = 0;  // AND logic: one bit per search term; 0 in OR logic
  bool FLogicModeOR = true;
  std::vector<TListItem> FList;
  int32_t FListDir[256];
  int32_t FListTail[256];
  // For at most kMaxAnchoredTerms terms: their anchors (empty when a character has too many case
  // variants); FAnchorReach is how far past a position one block of eight reads.
  static constexpr size_t kMaxAnchoredTerms = 3;
  std::vector<TTermAnchors> FAnchors;
  size_t FAnchorReach = 0;
  // ASCII characters that start a bucket in use, when all used buckets are ASCII and there are
  // few of them: blocks of text with none of these (and nothing beyond ASCII) are skipped whole.
  std::vector<char16_t> FStartChars;
  // Likewise for the second character, when every term has one and it is ASCII.
  std::vector<char16_t> FSecondChars;
  uint32_t FNegativeCount = 0;
  uint32_t FPositiveCount = 0;
};

// For many terms: an Aho-Corasick automaton over character keys (TTermAutomaton).
class TSearchStateMachine final : public TSearchMachine {
 public:
  TSearchStateMachine(std::span<const std::u16string> positiveList, std::span<const std::u16string> negativeList,
                      bool logicModeOR);
  TMatchKind Match(std::u16string_view str) override;

  bool Dense() const { return FAutomaton.Dense(); }

 private:
  static std::vector<std::u16string> Concat(std::span<const std::u16string> a, std::span<const std::u16string> b);
  // Counts the terms that end on reaching state `s` before text[end]; true when the verdict is
  // decided (FDecided holds it).
  bool OnOutput(uint32_t s, const char16_t* text, size_t end, uint32_t charMask);
  TMatchKind Finish() const;
  template <int Streams>
  TMatchKind ScanDense(const char16_t* text, size_t n);
  TMatchKind ScanSparse(const char16_t* text, size_t n);

  TTermAutomaton FAutomaton;
  uint32_t FPositiveCount = 0;  // ids below this are search terms, the rest ignore terms
  bool FHasNegative = false;
  bool FLogicModeOR = true;
  std::vector<uint32_t> FCanonical;  // search term id -> first id with the same term
  uint32_t FNeeded = 0;              // AND logic: distinct non-empty search terms
  size_t FMaxTermLength = 0;
  // Scratch of one Match call.
  std::vector<uint32_t> FMatchItems;  // AND logic: per canonical search term, the call that found it
  uint32_t FCallId = 0;
  uint32_t FRemaining = 0;
  bool FFoundPositive = false;
  TMatchKind FDecided = Match_None;
};

class TStringSearchEngine {
 public:
  // More than this many terms in all (search plus ignore) build the automaton.
  static constexpr size_t kQuickSearchMaxTerms = 7;

  // Both lists are only read. Never throws except for lack of memory.
  TStringSearchEngine(std::span<const std::u16string> searchTerms, bool logicModeOR,
                      std::span<const std::u16string> ignoreTerms);
  TMatchKind HasMatch(std::u16string_view str) { return searchMachine->Match(str); }
  bool UsesStateMachine() const { return FUsesStateMachine; }

 private:
  std::unique_ptr<TSearchMachine> searchMachine;
  bool FUsesStateMachine = false;
};

}  // namespace lw
