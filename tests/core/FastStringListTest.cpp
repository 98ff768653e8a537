/*
 * Covers a UTF-16 string list with two modes. Built with false, it stays sorted in text order,
 * which folds only ASCII letters, and refuses duplicates, so Add returns the insertion index or
 * -1. Built with true, it keeps duplicates, appends, and scans until Sort is called. The tests
 * also fix its growth steps, out-of-range indices that are ignored or give empty text, the CR/LF
 * text round trip, custom sorting and enumeration.
 */
#include "core/FastStringList.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

// Copies the items through the list's iterators, so the whole contents compare in one EXPECT_EQ.
std::vector<std::u16string> Items(const TFastStringList& list) { return {list.begin(), list.end()}; }

TEST(FastStringList, DuplicateFreeListKeepsTextOrder) {
  TFastStringList list(false);
  EXPECT_EQ(list.Add(u"b"), 0);
  // A sorts before b, so it takes index 0 and b moves to index 1.
  EXPECT_EQ(list.Add(u"A"), 0);
  EXPECT_EQ(list.Add(u"a"), -1);  // equal to "A" in text order
  EXPECT_EQ(list.Add(u"C"), 2);
  EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"A", u"b", u"C"}));
  EXPECT_EQ(list.IndexOf(u"B"), 1);
  EXPECT_EQ(list.IndexOf(u"d"), -1);
  EXPECT_TRUE(list.Sorted());
  EXPECT_TRUE(list.NoDuplicates());
  EXPECT_FALSE(list.Insert(0, u"x"));  // no inserts in a sorted duplicate-free list
}

TEST(FastStringList, TextOrderFoldsOnlyAsciiLetters) {
  EXPECT_EQ(CompareTextOrder(u"ABC", u"abc"), 0);
  EXPECT_NE(CompareTextOrder(u"Ä", u"ä"), 0);
  EXPECT_LT(CompareTextOrder(u"ab", u"abc"), 0);
  EXPECT_GT(CompareTextOrder(u"b", u"A"), 0);
  TFastStringList list(false);
  list.Add(u"Ä");
  EXPECT_EQ(list.Add(u"ä"), 1);  // a different item: ä is not folded
}

TEST(FastStringList, ListWithDuplicatesAppendsAndScans) {
  TFastStringList list(true);
  EXPECT_FALSE(list.Sorted());
  EXPECT_EQ(list.Add(u"z"), 0);
  EXPECT_EQ(list.Add(u"a"), 1);
  EXPECT_EQ(list.Add(u"Z"), 2);
  EXPECT_EQ(list.IndexOf(u"z"), 0);
  EXPECT_TRUE(list.Insert(1, u"m"));
  EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"z", u"m", u"a", u"Z"}));
  EXPECT_FALSE(list.Insert(9, u"bad"));
  list.Sort();
  EXPECT_TRUE(list.Sorted());
  EXPECT_EQ(list.IndexOf(u"Z"), 2);  // the first of the two equal items
  EXPECT_EQ(Items(list)[0], u"a");
  list.Add(u"b");  // appending ends the order, so lookups scan again
  EXPECT_FALSE(list.Sorted());
  EXPECT_EQ(list.IndexOf(u"b"), 4);
}

TEST(FastStringList, MinLenAndLengthFlagsDecideExistsEarly) {
  TFastStringList list(false, 3);
  // Items shorter than the minimum length of 3 are refused, so Count stays 0.
  EXPECT_EQ(list.Add(u"ab"), -1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.Exists(u"ab"));
  list.Add(u"abc");
  EXPECT_TRUE(list.Exists(u"ABC"));
  // No stored item has the length of abcd, so Exists answers false for it.
  EXPECT_FALSE(list.Exists(u"abcd"));
  list.Delete(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.Exists(u"abc"));  // the flag stays, the comparison then finds nothing
  list.Clear();
  EXPECT_FALSE(list.Exists(u"xyz"));
  // Strings longer than 255 are always compared.
  const std::u16string longText(300, u'q');
  list.Add(longText);
  EXPECT_TRUE(list.Exists(longText));
  EXPECT_FALSE(list.Exists(std::u16string(300, u'r')));
}

TEST(FastStringList, GrowthRule) {
  TFastStringList list(true);
  EXPECT_EQ(list.Capacity(), 0);
  list.Add(u"0");
  EXPECT_EQ(list.Capacity(), 16);
  for (int i = 1; i < 15; ++i) list.Add(u"x");
  EXPECT_EQ(list.Capacity(), 16);
  list.Add(u"sixteenth");
  // The add that makes Count equal Capacity grows it: the 16th item takes 16 to 48, and the 48th
  // item below takes 48 to 80, both steps of 32.
  EXPECT_EQ(list.Capacity(), 48);
  while (list.Count() < 47) list.Add(u"y");
  EXPECT_EQ(list.Capacity(), 48);
  list.Add(u"y");
  EXPECT_EQ(list.Capacity(), 80);
  while (list.Capacity() == 80) list.Add(u"y");
  EXPECT_EQ(list.Capacity(), 120);  // above 64: times 3 / 2
  TFastStringList big(true);
  big.SuggestCapacity(95);
  // A suggestion of 95 is rounded up to 96, and the next growth takes 96 to 144 by the 3/2 rule.
  EXPECT_EQ(big.Capacity(), 96);
  while (big.Capacity() == 96) big.Add(u"z");
  EXPECT_EQ(big.Capacity(), 144);
  big.SuggestCapacity(10);  // never shrinks
  EXPECT_EQ(big.Capacity(), 144);
}

TEST(FastStringList, DeleteMatchingGetPutExchangeAndBounds) {
  TFastStringList list(true);
  for (const char16_t* s : {u"C:\\Windows\\", u"c:\\temp\\", u"D:\\WINDOWS\\old\\", u"e:\\data\\"}) list.Add(s);
  // The match ignores case and may fall anywhere in an item, so both the Windows and the WINDOWS
  // paths are removed.
  list.DeleteMatching(u"windows");
  EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"c:\\temp\\", u"e:\\data\\"}));
  list.DeleteMatching(u"");
  EXPECT_EQ(list.Count(), 2);
  // Out-of-range indices are ignored by Put, Exchange and Delete, and give an empty string from
  // Get.
  EXPECT_EQ(list.Get(5), u"");
  EXPECT_EQ(list.Get(-1), u"");
  list.Put(7, u"ignored");
  list.Put(0, u"f:\\");
  list.Exchange(0, 1);
  EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"e:\\data\\", u"f:\\"}));
  list.Exchange(0, 3);
  list.Delete(-1);
  list.Delete(2);
  EXPECT_EQ(list.Count(), 2);
}

TEST(FastStringList, PutAndExchangeNeverBreakADuplicateFreeList) {
  TFastStringList list(false);
  for (const char16_t* s : {u"a", u"b", u"c"}) list.Add(s);
  list.Put(0, u"C");  // would duplicate "c": refused
  EXPECT_EQ(list[0], u"a");
  list.Put(0, u"z");  // out of order: lookups fall back to scanning
  EXPECT_EQ(list.IndexOf(u"z"), 0);
  EXPECT_EQ(list.IndexOf(u"c"), 2);
  // Duplicates are still refused after the order is broken, while the new item d is accepted,
  // giving four items.
  EXPECT_EQ(list.Add(u"b"), -1);
  EXPECT_GE(list.Add(u"d"), 0);
  EXPECT_EQ(list.Count(), 4);
}

TEST(FastStringList, TextRoundTripAndAddStrings) {
  TFastStringList list(false);
  list.SetText(u"b\r\na\nb\rc");
  // SetText splits on CR LF, lone LF and lone CR and drops the second b; Text joins the sorted
  // items with CR LF and no trailing break.
  EXPECT_EQ(list.Text(), u"a\r\nb\r\nc");
  TFastStringList other(true);
  other.AddStrings(list);
  other.AddStrings(std::vector<std::u16string>{u"a", u"x"});
  EXPECT_EQ(other.Text(), u"a\r\nb\r\nc\r\na\r\nx");
  // Negating the comparison sorts in descending order, so the list with duplicates becomes x, c,
  // b, a, a.
  other.CustomSort([](const std::u16string& a, const std::u16string& b) { return -CompareTextOrder(a, b); });
  EXPECT_EQ(other.Text(), u"x\r\nc\r\nb\r\na\r\na");
  list.CustomSort([](const std::u16string&, const std::u16string&) { return 0; });  // ignored without duplicates
  EXPECT_EQ(list.Text(), u"a\r\nb\r\nc");
}

TEST(FastStringList, EnumeratorVisitsItemsInOrder) {
  TFastStringList list(false);
  list.SetText(u"q\r\np");
  std::vector<std::u16string> seen;
  auto e = list.GetEnumerator();
  while (e.MoveNext()) seen.push_back(e.Current());
  // Enumeration follows the stored order, here the sorted p then q rather than the input order.
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"p", u"q"}));
  TFastStringList empty(false);
  EXPECT_FALSE(empty.GetEnumerator().MoveNext());
}

}  // namespace
}  // namespace lw
