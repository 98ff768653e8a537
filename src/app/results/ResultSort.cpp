/*
 * Keeps the table of the twelve orders and implements each order in two ways. One is a pairwise
 * comparison (CompareResultRows, wrapped by ResultSortCompareEvent). The other is a per-row sort
 * key plus a descending flag (ResultSortKeyEvent and ResultSortDescending), which SortResultList
 * hands to the list model's Sort. In the comparison path each pair's second order is the first
 * negated; in the key path both orders of a pair build the same key and only the flag differs.
 * Both paths call KeepResponsive on each call.
 */
#include "app/results/ResultSort.h"

#include <string>

#include "core/Responsive.h"
#include "platform/NaturalCompare.h"
#include "resultlist/LookwiseListModel.h"

namespace lw::app {

namespace {

// The array order is the pop-up order. rsmNone has no entry, so ResultSortInfoOf returns nullptr
// for it.
constexpr TResultSortInfo kOrders[] = {
    {rsmName1, u"rdSortName1", u"Name (A to Z)", u"Lookwise.sort-name-1"},
    {rsmName2, u"rdSortName2", u"Name (Z to A)", u"Lookwise.sort-name-2"},
    {rsmPath1, u"rdSortPath1", u"Path (A to Z)", u"Lookwise.sort-fullpath-1"},
    {rsmPath2, u"rdSortPath2", u"Path (Z to A)", u"Lookwise.sort-fullpath-2"},
    {rsmSize1, u"rdSortSize1", u"Size (Largest first)", u"Lookwise.sort-size-1"},
    {rsmSize2, u"rdSortSize2", u"Size (Smallest first)", u"Lookwise.sort-size-2"},
    {rsmAge1, u"rdSortAge1", u"Age (Newest first)", u"Lookwise.sort-age-1"},
    {rsmAge2, u"rdSortAge2", u"Age (Oldest first)", u"Lookwise.sort-age-2"},
    {rsmLM1, u"rdSortLM1", u"Last Modified (Newest first)", u"Lookwise.sort-last-modified-1"},
    {rsmLM2, u"rdSortLM2", u"Last Modified (Oldest first)", u"Lookwise.sort-last-modified-2"},
    {rsmType1, u"rdSortType1", u"Type (Keys first)", u"Lookwise.sort-type-Keys"},
    {rsmType2, u"rdSortType2", u"Type (Folders first)", u"Lookwise.sort-type-folders"},
};

// Narrows NaturalCompare's result to -1, 0 or 1, so the negation in the second orders cannot
// overflow on INT_MIN.
int32_t Sign(int v) { return (v > 0) - (v < 0); }

int32_t NaturalPaths(const TLookwiseListItem& a, const TLookwiseListItem& b) {
  return Sign(platform::NaturalCompare(a.FullPath, b.FullPath));
}

// Later (larger) first; equal values fall back to the full paths.
template <typename T>
int32_t LargerFirst(T x, T y, const TLookwiseListItem& a, const TLookwiseListItem& b) {
  // Equal sizes or dates fall back to full paths from A to Z, so rows with equal values still get
  // a fixed order.
  if (x == y) return NaturalPaths(a, b);
  return x > y ? -1 : 1;
}

bool IsRegistryRow(const TLookwiseListItem& i) { return i.ItemType == itKey || i.ItemType == itEntry; }

// Files 1, folders 2, keys 3, entries 4, any other kind 0. The number becomes the leading digit of
// the compared text.
int KindNumber(TListItemType t) {
  switch (t) {
    case itFile:
      return 1;
    case itFolder:
      return 2;
    case itKey:
      return 3;
    case itEntry:
      return 4;
    default:
      return 0;
  }
}

// For example, a key against a file returns -1, so registry rows come first. Inside each group,
// "3:" sorts before "4:" (keys before entries) and "1:" before "2:" (files before folders).
// Negated for rsmType2, this gives folders, files, entries, keys.
int32_t TypeKeysFirst(const TLookwiseListItem& a, const TLookwiseListItem& b) {
  const bool ra = IsRegistryRow(a), rb = IsRegistryRow(b);
  if (ra != rb) return ra ? -1 : 1;
  // Puts "<digit>:" before the path so that one natural compare orders by kind first and then by
  // path.
  std::u16string ka(1, static_cast<char16_t>(u'0' + KindNumber(a.ItemType)));
  std::u16string kb(1, static_cast<char16_t>(u'0' + KindNumber(b.ItemType)));
  ka += u':';
  ka += a.FullPath;
  kb += u':';
  kb += b.FullPath;
  return Sign(platform::NaturalCompare(ka, kb));
}

}  // namespace

std::span<const TResultSortInfo> ResultSortOrders() { return kOrders; }

const TResultSortInfo* ResultSortInfoOf(TResultSortMode mode) {
  for (const auto& o : kOrders)
    if (o.Mode == mode) return &o;
  return nullptr;
}

// The name and path orders compare the same thing, the full path, in the same way.
int32_t CompareResultRows(TResultSortMode mode, const TLookwiseListItem& a, const TLookwiseListItem& b) {
  switch (mode) {
    case rsmName1:
    case rsmPath1:
      return NaturalPaths(a, b);
    case rsmName2:
    case rsmPath2:
      return -NaturalPaths(a, b);
    case rsmSize1:
      return LargerFirst(a.SizeInt, b.SizeInt, a, b);
    case rsmSize2:
      return -LargerFirst(a.SizeInt, b.SizeInt, a, b);
    case rsmAge1:
      return LargerFirst(a.Created, b.Created, a, b);
    case rsmAge2:
      return -LargerFirst(a.Created, b.Created, a, b);
    case rsmLM1:
      return LargerFirst(a.LastModified, b.LastModified, a, b);
    case rsmLM2:
      return -LargerFirst(a.LastModified, b.LastModified, a, b);
    case rsmType1:
      return TypeKeysFirst(a, b);
    case rsmType2:
      return -TypeKeysFirst(a, b);
    case rsmNone:
      break;
  }
  // rsmNone and values outside the enum compare as equal.
  return 0;
}

TLookwiseListCompareEvent ResultSortCompareEvent(TResultSortMode mode) {
  return [mode](const TLookwiseListItem& a, const TLookwiseListItem& b, int32_t& compare) {
    KeepResponsive("result sort");
    compare = CompareResultRows(mode, a, b);
  };
}

// Each pair's first order as a key; the second sorts the same keys descending, which negates the
// comparison tie-break included, as CompareResultRows does.
TLookwiseListSortKeyEvent ResultSortKeyEvent(TResultSortMode mode) {
  // Key layout: an optional number or type prefix, then the natural key of the full path. The path
  // part reproduces the comparison's tie-break.
  return [mode](const TLookwiseListItem& item, TListSortKey& key) {
    KeepResponsive("result sort");
    switch (mode) {
      case rsmName1:
      case rsmName2:
      case rsmPath1:
      case rsmPath2:
        break;
      case rsmSize1:
      case rsmSize2:
        // Size1 sorts ascending and Size2 descending over this same key. The pair's reversal, path
        // tie-break included, therefore comes from ResultSortDescending alone.
        AppendSortKeyNumber(key, item.SizeInt, true);
        break;
      case rsmAge1:
      case rsmAge2:
        AppendSortKeyNumber(key, item.Created, true);
        break;
      case rsmLM1:
      case rsmLM2:
        AppendSortKeyNumber(key, item.LastModified, true);
        break;
      case rsmType1:
      case rsmType2: {
        // As TypeKeysFirst: registry rows first, then "<kind number>:" + the full path.
        key.push_back(IsRegistryRow(item) ? 0 : 1);
        const char16_t kind[] = {static_cast<char16_t>(u'0' + KindNumber(item.ItemType)), u':'};
        AppendNaturalSortKey(key, std::u16string_view(kind, 2));
        break;
      }
      case rsmNone:
        // Returns before the full path is appended, so every key stays empty.
        return;  // every key empty: the order stays
    }
    AppendNaturalSortKey(key, item.FullPath);
  };
}

// Exactly the six second orders; rsmNone and the first orders sort ascending.
bool ResultSortDescending(TResultSortMode mode) {
  switch (mode) {
    case rsmName2:
    case rsmPath2:
    case rsmSize2:
    case rsmAge2:
    case rsmLM2:
    case rsmType2:
      return true;
    default:
      return false;
  }
}

void SortResultList(TLookwiseListModel& list, TResultSortMode mode) {
  list.Sort(ResultSortKeyEvent(mode), ResultSortDescending(mode));
}

// rsmNone is never offered, and the name orders depend only on splitPath.
bool ResultSortOffered(TResultSortMode mode, bool splitPath, bool searchedFileSystem, bool searchedRegistry) {
  switch (mode) {
    case rsmName1:
    case rsmName2:
      return splitPath;
    case rsmType1:
    case rsmType2:
      return searchedFileSystem && searchedRegistry;
    case rsmNone:
      return false;
    default:
      return true;
  }
}

}  // namespace lw::app
