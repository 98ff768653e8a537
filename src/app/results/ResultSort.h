// The twelve sort orders of the result list (the sort pop-up) and their comparison of two rows.
// Natural compare is the platform's logical order (platform/NaturalCompare.h): without case,
// runs of digits by their value. Portable.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "resultlist/ListSortKey.h"
#include "resultlist/LookwiseListTypes.h"

namespace lw {
class TLookwiseListModel;
}

namespace lw::app {

enum TResultSortMode : uint8_t {
  rsmNone,
  rsmName1,  // Name (A to Z): the full paths, as Path (A to Z)
  rsmName2,
  rsmPath1,
  rsmPath2,
  rsmSize1,  // largest first
  rsmSize2,
  rsmAge1,  // newest Created first
  rsmAge2,
  rsmLM1,  // newest LastModified first
  rsmLM2,
  rsmType1,  // registry rows first
  rsmType2,  // folders, files, registry entries, keys
};

struct TResultSortInfo {
  TResultSortMode Mode;
  std::u16string_view Control;  // the radio button's name ("rdSortName1"), part of the filter stage text
  std::u16string_view Caption;  // English caption
  std::u16string_view Key;      // its translation key
};
// The twelve orders in the pop-up's order.
std::span<const TResultSortInfo> ResultSortOrders();
const TResultSortInfo* ResultSortInfoOf(TResultSortMode mode);

// Negative puts `a` first. The second order of each pair is the first one negated, tie-break
// included ("Size (Smallest first)" orders equal sizes by full path from Z to A).
int32_t CompareResultRows(TResultSortMode mode, const TLookwiseListItem& a, const TLookwiseListItem& b);

// The list's OnCompare for an order: KeepResponsive, then CompareResultRows, so that sorting a
// long list keeps the window painting.
TLookwiseListCompareEvent ResultSortCompareEvent(TResultSortMode mode);

// The same orders through sort keys (the list asks once per row instead of once per comparison:
// a 49,999-row sort drops from seconds to some 100 ms under the system's natural comparison).
// SortResultList(list, mode) orders as OnCompare = ResultSortCompareEvent(mode) and Sort() do;
// the keys follow PortableNaturalCompare, which differs from the system's order only for runs of
// digits above 2^31 - 1 (compared by value). rsmNone keeps the order.
TLookwiseListSortKeyEvent ResultSortKeyEvent(TResultSortMode mode);
bool ResultSortDescending(TResultSortMode mode);  // the second order of each pair
void SortResultList(TLookwiseListModel& list, TResultSortMode mode);

// Whether the pop-up offers an order: the name orders only while paths are split, the type
// orders only when the search covers file-system kinds and registry kinds.
bool ResultSortOffered(TResultSortMode mode, bool splitPath, bool searchedFileSystem, bool searchedRegistry);

}  // namespace lw::app
