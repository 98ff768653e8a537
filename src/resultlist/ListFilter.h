// The list's own include and exclude filters: a filter text becomes a list of terms, and a row
// passes a term list when one term occurs in one of its shown texts. Portable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resultlist/LookwiseListTypes.h"

namespace lw {

// The terms of a filter text, sorted (ordinal) without duplicates (compared with case). Empty
// text: none; one character: that character. Otherwise the separator is the first "|" or ";",
// else "," when the text has one; each piece is trimmed and loses white space and the characters
// "|", ";" and "," at both ends; empty pieces are dropped. "a|b;c" gives "a" and "b;c".
std::vector<std::u16string> ParseFilterTerms(std::u16string_view text);

// Some term occurs, without regard to case, in the row's Name, EntryValue or Path, in its
// ItemTypeStr while `showHitType`, or in its SizeStr while `showSize`. False for no terms.
bool RowMatchesTerms(const TLookwiseListItem& item, const std::vector<std::u16string>& terms, bool showHitType,
                     bool showSize);

// Hidden by the include terms (some given and none matches) or by the exclude terms (one matches).
bool HiddenByTermFilters(const TLookwiseListItem& item, const std::vector<std::u16string>& include,
                         const std::vector<std::u16string>& exclude, bool showHitType, bool showSize);

// The filter state text: decimal length of (pos + neg + external), then ":" pos ":" neg ":" external.
std::u16string FilterStateText(std::u16string_view filterPos, std::u16string_view filterNeg,
                               std::u16string_view externalState);

}  // namespace lw
