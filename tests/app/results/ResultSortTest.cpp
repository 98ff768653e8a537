/*
 * Checks CompareResultRows in each sort order against six fixed rows, and the same comparison
 * through a list's compare event. It also checks that the keyed SortResultList puts rows in the
 * same order a stable sort by the comparison gives, and that the table of orders lists what the
 * sort pop-up offers. Rows builds the fixture and Sorted stable-sorts a copy. Ties therefore keep
 * arrival order, which is why rsmNone expects the order in which rows were added.
 */
#include "app/results/ResultSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../resultlist/ListTestSupport.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::MakeItem;
using test::N;

// Six rows with sizes, creation and modification values chosen so each order gives a different
// sequence.
struct Rows {
  std::vector<TLookwiseListItem> Items;
  Rows() {
    auto add = [&](TListItemType t, const char16_t* path, uint64_t size, double created, double modified) {
      TLookwiseListItem i = MakeItem(t, path);
      i.SizeInt = size;
      i.Created = created;
      i.LastModified = modified;
      Items.push_back(i);
    };
    add(itFile, u"c:\\docs\\file2.txt", 100, 10, 30);
    // File10 sorts after file2 in the path orders, which shows the comparison reads digits as
    // numbers and ignores case.
    add(itFile, u"c:\\docs\\File10.txt", 100, 20, 20);
    add(itFile, u"c:\\a.txt", 5000, 20, 10);
    // Zero size and zero times put the folder after every file in the size, age and last-modified
    // orders.
    add(itFolder, u"c:\\docs\\", 0, 0, 0);  // its size has not arrived yet
    add(itKey, u"hkey_current_user\\software\\x\\", 0, 0, 0);
    add(itEntry, u"hkey_current_user\\software\\x\\ : val", 0, 0, 0);
  }
  // The rows sorted by the order, as their short names.
  std::vector<std::string> Sorted(TResultSortMode mode) const {
    std::vector<TLookwiseListItem> v = Items;
    // stable_sort keeps rows that compare equal (0) in arrival order, so rsmNone returns the rows
    // as added.
    std::stable_sort(v.begin(), v.end(),
                     [&](const auto& a, const auto& b) { return CompareResultRows(mode, a, b) < 0; });
    std::vector<std::string> names;
    for (const auto& i : v) names.push_back(Short(i));
    return names;
  }
  // Keys, entries and the folder are reduced to fixed labels, so the expected lists stay short.
  static std::string Short(const TLookwiseListItem& i) {
    if (i.ItemType == itKey) return "key";
    if (i.ItemType == itEntry) return "val";
    if (i.ItemType == itFolder) return "docs\\";
    return N(i.Name);
  }
};

using V = std::vector<std::string>;

// Size1: a.txt (5000) first, then the two 100-byte files by path. Age1: a.txt and File10 (both
// created at 20) before file2 (10). LM1: file2 (30), File10 (20), a.txt (10). Each negated order
// here is the exact reverse of its positive one.
TEST(ResultSort, TwelveOrdersWithTieBreaksAndNegation) {
  const Rows rows;
  struct Case {
    TResultSortMode mode;
    V order;
  } cases[] = {
      {rsmPath1, {"a.txt", "docs\\", "file2.txt", "File10.txt", "key", "val"}},
      {rsmPath2, {"val", "key", "File10.txt", "file2.txt", "docs\\", "a.txt"}},
      {rsmName1, {"a.txt", "docs\\", "file2.txt", "File10.txt", "key", "val"}},  // the full paths too
      {rsmName2, {"val", "key", "File10.txt", "file2.txt", "docs\\", "a.txt"}},
      // Larger first; equal sizes by path; a folder without its size yet after every file.
      {rsmSize1, {"a.txt", "file2.txt", "File10.txt", "docs\\", "key", "val"}},
      {rsmSize2, {"val", "key", "docs\\", "File10.txt", "file2.txt", "a.txt"}},
      {rsmAge1, {"a.txt", "File10.txt", "file2.txt", "docs\\", "key", "val"}},
      {rsmAge2, {"val", "key", "docs\\", "file2.txt", "File10.txt", "a.txt"}},
      {rsmLM1, {"file2.txt", "File10.txt", "a.txt", "docs\\", "key", "val"}},
      {rsmLM2, {"val", "key", "docs\\", "a.txt", "File10.txt", "file2.txt"}},
      // Registry rows first, then by kind number and path; negated: folders, files, values, keys.
      {rsmType1, {"key", "val", "a.txt", "file2.txt", "File10.txt", "docs\\"}},
      {rsmType2, {"docs\\", "File10.txt", "file2.txt", "a.txt", "val", "key"}},
      {rsmNone, {"file2.txt", "File10.txt", "a.txt", "docs\\", "key", "val"}},  // arrival order kept
  };
  // The mode number goes into the failure message, so a failing case names its order.
  for (const auto& c : cases) EXPECT_EQ(rows.Sorted(c.mode), c.order) << int(c.mode);
}

TEST(ResultSort, OrdersTheListThroughItsCompareEvent) {
  test::TTestList list;
  for (const char16_t* p : {u"c:\\x\\file10.txt", u"c:\\x\\file9.txt", u"c:\\x\\FILE1.txt"})
    list.Add(MakeItem(itFile, p));
  // Sort takes its order from OnCompare. Setting a new event and sorting again reorders the same
  // list.
  list.OnCompare = ResultSortCompareEvent(rsmName1);
  list.Sort();
  std::vector<std::string> names;
  for (const auto& i : list.GetItems(false)) names.push_back(N(i.Name));
  // FILE1 before file9 before file10: case is ignored and numbers compare by value.
  EXPECT_EQ(names, (V{"FILE1.txt", "file9.txt", "file10.txt"}));
  list.OnCompare = ResultSortCompareEvent(rsmName2);
  list.Sort();
  names.clear();
  for (const auto& i : list.GetItems(false)) names.push_back(N(i.Name));
  EXPECT_EQ(names, (V{"file10.txt", "file9.txt", "FILE1.txt"}));
}

// The keyed sort gives each order of the comparison, ties and their arrival order included
// (under Windows the comparison is the system's natural order).
TEST(ResultSort, KeyedSortOrdersAsTheComparison) {
  // Adds rows that stress the tie rules. FILE2.TXT compares equal to file2.txt, file02 differs
  // only by a leading zero, and one modification time is negative. Val9 and val10 differ in case
  // and in the width of their number.
  Rows rows;
  auto add = [&](TListItemType t, const char16_t* path, uint64_t size, double created, double modified) {
    TLookwiseListItem i = MakeItem(t, path);
    i.SizeInt = size;
    i.Created = created;
    i.LastModified = modified;
    rows.Items.push_back(i);
  };
  add(itFile, u"C:\\DOCS\\FILE2.TXT", 100, 10, 30);  // equal to file2.txt in every order
  add(itFile, u"c:\\docs\\file02.txt", 100, 10.5, -1);
  add(itFolder, u"c:\\docs 2\\", 7, 0, 0);
  add(itEntry, u"hkey_current_user\\software\\x\\ : val10", 3, 20, 20);
  add(itEntry, u"hkey_current_user\\software\\x\\ : Val9", 3, 20, 20);
  add(itKey, u"hkey_current_user\\software\\x\\y\\", 0, 0, 0);
  // The loop steps through every mode from rsmNone to rsmType2, so it needs those enum values to
  // be consecutive.
  for (TResultSortMode mode = rsmNone; mode <= rsmType2; mode = TResultSortMode(mode + 1)) {
    std::vector<size_t> idx(rows.Items.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(),
                     [&](size_t a, size_t b) { return CompareResultRows(mode, rows.Items[a], rows.Items[b]) < 0; });
    V expected;
    // The expected row IDs are "ID" plus the index at which each row was added, in the order the
    // stable sort by the comparison gives.
    for (size_t i : idx) expected.push_back("ID" + std::to_string(i));
    test::TTestList list;
    for (const auto& item : rows.Items) list.Add(item);
    SortResultList(list, mode);
    V got;
    // Reading the row IDs instead of names tells apart rows that compare equal, such as the two
    // FILE2 rows, so arrival order among ties is checked.
    for (const auto& id : list.GetItemsRowIDs(false)) got.push_back(N(id));
    EXPECT_EQ(got, expected) << int(mode);
  }
}

TEST(ResultSort, PopUpOffersNameOrdersWithSplitPathsAndTypeOrdersForMixedSearches) {
  // Twelve orders are listed. rsmNone has no entry, so ResultSortInfoOf returns nullptr for it.
  EXPECT_EQ(ResultSortOrders().size(), 12u);
  EXPECT_EQ(ResultSortInfoOf(rsmLM2)->Control, u"rdSortLM2");
  EXPECT_EQ(ResultSortInfoOf(rsmType1)->Caption, u"Type (Keys first)");
  EXPECT_EQ(ResultSortInfoOf(rsmNone), nullptr);
  // Name orders are offered with the first flag set and not with it off. Path1 is offered with it
  // off. The type orders need both of the last two flags. Size1 is offered with the first two off.
  EXPECT_TRUE(ResultSortOffered(rsmName1, true, true, false));
  EXPECT_FALSE(ResultSortOffered(rsmName2, false, true, true));
  EXPECT_TRUE(ResultSortOffered(rsmPath1, false, true, false));
  EXPECT_FALSE(ResultSortOffered(rsmType1, true, true, false));
  EXPECT_FALSE(ResultSortOffered(rsmType2, true, false, true));
  EXPECT_TRUE(ResultSortOffered(rsmType2, true, true, true));
  EXPECT_TRUE(ResultSortOffered(rsmSize1, false, false, true));
}

}  // namespace
}  // namespace lw::app
