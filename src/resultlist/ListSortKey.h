// Sort keys for the result list: a row's place in an order written once as a sequence of 16-bit
// units, so that sorting compares plain sequences instead of asking the owner (and the system's
// natural comparison behind it) about every pair. A list of 49,999 rows needs about 800,000
// comparisons but only 49,999 keys. Portable.
//
// Keys compare unit by unit (TListSortKey::compare); a key that is a prefix of another comes
// first. Parts appended one after the other compare in that order, as long as every key of an
// order is built from the same kinds of parts in the same sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "resultlist/LookwiseListTypes.h"

namespace lw {

using TListSortKey = std::u16string;

// Appends the natural-order key of `text`: two texts' keys compare as
// platform::PortableNaturalCompare compares the texts (without case, runs of digits by value,
// leading zeros ignored, a number before any other character, equal for "a1" and "a01"). Keys of
// different texts may be equal exactly when that comparison gives 0.
void AppendNaturalSortKey(TListSortKey& key, std::u16string_view text);

// Appends a number in four units, larger numbers later (or earlier with `largerFirst`).
void AppendSortKeyNumber(TListSortKey& key, uint64_t value, bool largerFirst = false);

// Appends a date-time (or any double) in four units, in the order of the values' < (0.0 and
// -0.0 equal; a NaN after every number), larger first with `largerFirst`.
void AppendSortKeyNumber(TListSortKey& key, double value, bool largerFirst = false);

// The owner's key of a row; the list sorts by the keys (ascending, ties keep their order).
using TLookwiseListSortKeyEvent = std::function<void(const TLookwiseListItem& Item, TListSortKey& Key)>;

}  // namespace lw
