// The two text orders of result lists: the "natural" order of names (case-insensitive, runs of
// digits compared by their numeric value: file2 before file10) and the user's locale order
// without case (saved text lists).
//
// Windows answers both through the system (StrCmpLogicalW, CompareStringEx); the native build
// uses PortableNaturalCompare and ICU's collator for the user's locale. PortableNaturalCompare
// follows the system's comparison: character by character, a digit before any other character,
// other characters by a rank table taken from the system (NaturalOrderData.cpp, made by
// tools/natural-order/make-natural-order.sh); it differs only where the system's number reading
// overflows (digit runs above 2^31 - 1), where it keeps comparing by value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lw::platform {

// Negative when `a` comes first, 0 when the order sees them as equal (a1 and a01, ABC and abc),
// positive otherwise. Any thread.
int NaturalCompare(std::u16string_view a, std::u16string_view b);

// The portable comparison behind NaturalCompare in the native build; built in both so that the
// Windows tests can hold it against the system's.
int PortableNaturalCompare(std::u16string_view a, std::u16string_view b);

// The user's locale order, ignoring case: negative, 0 or positive. Texts that differ only in
// case compare 0; callers that need the same order on every run break such ties themselves.
// Any thread.
int LocaleCompareNoCase(std::u16string_view a, std::u16string_view b);

namespace natural_order {
// The rank table (generated): the characters from First to Last have the ranks Ranks[c - First];
// equal ranks compare equal. Characters outside every range follow all of them, in code order.
struct TRankRange {
  char16_t First, Last;
  const uint16_t* Ranks;
};
extern const uint16_t kMaxRank;
extern const TRankRange kRankRanges[];
extern const size_t kRankRangeCount;
}  // namespace natural_order

}  // namespace lw::platform
