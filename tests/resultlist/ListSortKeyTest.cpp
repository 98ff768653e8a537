// Sort keys: natural keys order texts exactly as the natural comparison does; number parts keep
// their order and direction; a keyed sort of the list gives the order of the comparison sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/NaturalCompare.h"
#include "resultlist/ListSortKey.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::MakeItem;
using test::N;
using test::U;

int Sign(int v) { return (v > 0) - (v < 0); }

TListSortKey NaturalKey(std::u16string_view text) {
  TListSortKey key;
  AppendNaturalSortKey(key, text);
  return key;
}

int KeySign(std::u16string_view a, std::u16string_view b) { return Sign(NaturalKey(a).compare(NaturalKey(b))); }

TEST(ListSortKey, NaturalKeysCompareAsTheNaturalComparison) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"file2.txt", "file10.txt", -1},              // numbers by value
      {"FILE1.txt", "file1.TXT", 0},                // without case
      {"a01", "a1", 0},                             // leading zeros ignored
      {"a01b", "a1c", -1},                          // and the texts go on behind the numbers
      {"a000", "a0", 0},                            // a run of zeros is 0
      {"a0", "a", 1},                               // a prefix comes first
      {"", "a", -1},                                //
      {"", "", 0},                                  //
      {"1", "a", -1},                               // a number before any other character
      {"x9", "x!", -1},                             //
      {"file99999999999", "file100000000000", -1},  // beyond 32 bits, still by value
      {"n00000000000000000000007", "n7", 0},        //
      {"c:\\docs\\", "c:\\docs\\a", -1},            //
      {"c:\\a b", "c:\\a-b", Sign(platform::PortableNaturalCompare(u"c:\\a b", u"c:\\a-b"))},
      {"z", "е", -1},                 // Cyrillic after Latin
      {"z", "中", -1},                // characters outside the rank table after all others
      {"中", "丁", 1},                // ... in code order
      {"Résumé 2", "résumé 10", -1},  //
  };
  for (const Case& c : cases) {
    const std::u16string a = U(c.a), b = U(c.b);
    EXPECT_EQ(Sign(platform::PortableNaturalCompare(a, b)), c.sign) << c.a << " | " << c.b;
    EXPECT_EQ(KeySign(a, b), c.sign) << c.a << " | " << c.b;
    EXPECT_EQ(KeySign(b, a), -c.sign) << c.b << " | " << c.a;
  }
}

// Random texts of the characters paths are made of, and of some outside the table, with numbers
// of every length and with leading zeros.
TEST(ListSortKey, NaturalKeysAgreeWithTheComparisonOnRandomTexts) {
  const std::u16string alphabet = U("aAbBzZ00019 -_.\\:'~éÉèàßæñü€中е") + std::u16string(1, char16_t(0xFFFF));
  std::mt19937 gen(20261213);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), len(0, 14);
  auto randomText = [&] {
    std::u16string s;
    for (size_t n = len(gen); n > 0; --n) s.push_back(alphabet[pick(gen)]);
    return s;
  };
  int disagreements = 0;
  for (int i = 0; i < 50000 && disagreements < 10; ++i) {
    const std::u16string a = randomText(), b = i % 3 == 0 ? a.substr(0, a.size() / 2) + randomText() : randomText();
    const int own = Sign(platform::PortableNaturalCompare(a, b)), key = KeySign(a, b);
    if (own != key) {
      ++disagreements;
      ADD_FAILURE() << "[" << N(a) << "] [" << N(b) << "] comparison " << own << ", keys " << key;
    }
  }
}

TEST(ListSortKey, NumbersKeepTheirOrderInEitherDirection) {
  const uint64_t ints[] = {0, 1, 0xFFFF, 0x10000, 1ull << 40, std::numeric_limits<uint64_t>::max()};
  const double doubles[] = {-1e300, -2.5, -0.0, 0.0, 1e-300, 10.0, 45000.5, std::numeric_limits<double>::infinity()};
  auto keyOf = [](auto v, bool largerFirst) {
    TListSortKey k;
    AppendSortKeyNumber(k, v, largerFirst);
    return k;
  };
  for (bool largerFirst : {false, true}) {
    for (uint64_t x : ints)
      for (uint64_t y : ints) {
        const int expected = largerFirst ? Sign((x < y) - (x > y)) : Sign((x > y) - (x < y));
        EXPECT_EQ(Sign(keyOf(x, largerFirst).compare(keyOf(y, largerFirst))), expected) << x << " " << y;
      }
    for (double x : doubles)
      for (double y : doubles) {
        const int expected = largerFirst ? Sign((x < y) - (x > y)) : Sign((x > y) - (x < y));
        EXPECT_EQ(Sign(keyOf(x, largerFirst).compare(keyOf(y, largerFirst))), expected) << x << " " << y;
      }
  }
  // Four units each, so a number followed by a text compares the number first.
  EXPECT_EQ(keyOf(uint64_t{7}, false).size(), 4u);
  EXPECT_EQ(keyOf(7.0, true).size(), 4u);
}

// The order of the keyed sort is the order of the comparison sort, both directions, ties by
// arrival; the rows are placed anew as after Sort().
TEST(ListSortKey, KeyedSortGivesTheComparisonSortsOrder) {
  const char16_t* paths[] = {u"C:\\b\\file10.txt", u"C:\\B\\file9.txt", u"C:\\a\\x.txt",      u"C:\\b\\FILE10.TXT",
                             u"C:\\a\\x.txt",      u"C:\\a\\",          u"C:\\b\\file010.txt"};
  const uint64_t sizes[] = {10, 30, 10, 20, 30, 10, 20};
  auto fill = [&](test::TTestList& list) {
    for (size_t i = 0; i < std::size(paths); ++i) {
      TLookwiseListItem item = MakeItem(itFile, paths[i]);
      item.SizeInt = sizes[i];
      list.Add(item);
    }
  };
  auto ids = [](const test::TTestList& list) {
    std::vector<std::string> v;
    for (const auto& id : list.GetItemsRowIDs(false)) v.push_back(N(id));
    return v;
  };
  // Larger first, equal sizes by natural path; the negation reverses all, tie-break included.
  auto compare = [](const TLookwiseListItem& a, const TLookwiseListItem& b) {
    if (a.SizeInt != b.SizeInt) return a.SizeInt > b.SizeInt ? -1 : 1;
    return Sign(platform::PortableNaturalCompare(a.FullPath, b.FullPath));
  };
  const TLookwiseListSortKeyEvent key = [](const TLookwiseListItem& item, TListSortKey& k) {
    AppendSortKeyNumber(k, item.SizeInt, true);
    AppendNaturalSortKey(k, item.FullPath);
  };
  for (bool descending : {false, true}) {
    test::TTestList byCompare, byKey;
    fill(byCompare);
    fill(byKey);
    byCompare.OnCompare = [&](const TLookwiseListItem& a, const TLookwiseListItem& b, int32_t& c) {
      c = descending ? -compare(a, b) : compare(a, b);
    };
    byCompare.Sort();
    byKey.Sort(key, descending);
    EXPECT_EQ(ids(byKey), ids(byCompare)) << descending;
    const auto& rows = byKey.VisibleRows();
    EXPECT_EQ(rows[0]->Top, 5);
    EXPECT_EQ(rows[1]->Top, 5 + rows[0]->Height + 5);
  }
  test::TTestList list;
  fill(list);
  list.Sort(key);
  EXPECT_EQ(ids(list), (std::vector<std::string>{"ID4", "ID1", "ID3", "ID6", "ID5", "ID2", "ID0"}));
  list.Sort(TLookwiseListSortKeyEvent{});  // without a key: nothing
  EXPECT_EQ(ids(list), (std::vector<std::string>{"ID4", "ID1", "ID3", "ID6", "ID5", "ID2", "ID0"}));
}

}  // namespace
}  // namespace lw
