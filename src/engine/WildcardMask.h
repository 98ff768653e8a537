// A wildcard mask matched against a whole subject, case-insensitively through LowerCaseMap:
// "*" is any run of characters (also none), "?" exactly one character, "[a-c]" one character
// of a set of characters and ranges and "[!a-c]" one character outside it. There is no escape
// character. A mask with a "[" that is never closed is invalid and matches nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lw {

class TWildcardMask {
 public:
  explicit TWildcardMask(std::u16string_view mask);
  bool Valid() const { return FValid; }
  // Whether the mask matches all of `subject`. Linear in the subject for masks without "*", and
  // at most subject length times mask length steps otherwise. Never throws.
  bool Matches(std::u16string_view subject) const;

 private:
  enum TKind : uint8_t { wkChar, wkAnyOne, wkAnyRun, wkSet };
  struct TElement {
    TKind kind;
    bool negated = false;
    char16_t ch = 0;     // wkChar: the lower-cased character
    uint32_t first = 0;  // wkSet: its ranges in FRanges
    uint32_t count = 0;
  };
  bool MatchesOne(const TElement& e, char16_t lowered) const;

  std::vector<TElement> FElements;
  std::vector<std::pair<char16_t, char16_t>> FRanges;  // lower-cased, inclusive
  bool FValid = true;
};

}  // namespace lw
