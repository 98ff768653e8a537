#include "walk/FastStringTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;

TEST(FastStringTree, ExactCaseInsensitiveMatchOfWholePaths) {
  std::vector<std::u16string> items = {U("c:\\windows\\"), U("C:\\Program Files\\"),
                                       U("hkey_local_machine\\software\\"), U(""), U("c:\\users\\ÄRGER\\")};
  TFastStringTree tree(items);
  EXPECT_EQ(tree.Count(), 4);  // the empty entry is dropped
  EXPECT_TRUE(tree.Exists(U("C:\\WINDOWS\\")));
  EXPECT_TRUE(tree.Exists(U("c:\\program files\\")));
  EXPECT_TRUE(tree.Exists(U("HKEY_LOCAL_MACHINE\\Software\\")));
  EXPECT_TRUE(tree.Exists(U("c:\\users\\ärger\\")));
  // Exact: neither prefixes nor extensions nor a missing trailing backslash match.
  EXPECT_FALSE(tree.Exists(U("c:\\windows")));
  EXPECT_FALSE(tree.Exists(U("c:\\windows\\system32\\")));
  EXPECT_FALSE(tree.Exists(U("c:\\")));
  EXPECT_FALSE(tree.Exists(U("")));
}

TEST(FastStringTree, EmptyTreeHasNothing) {
  TFastStringTree empty;
  EXPECT_FALSE(empty.Exists(U("c:\\")));
  std::vector<std::u16string> blanks = {U(""), U("")};
  TFastStringTree tree(blanks);
  EXPECT_EQ(tree.Count(), 0);
  EXPECT_FALSE(tree.Exists(U("x")));
}

TEST(FastStringTree, DuplicatesIgnoringCaseAreStoredOnce) {
  std::vector<std::u16string> items = {U("c:\\a\\"), U("C:\\A\\"), U("c:\\a\\")};
  TFastStringTree tree(items);
  EXPECT_EQ(tree.Count(), 1);
  EXPECT_TRUE(tree.Exists(U("c:\\A\\")));
}

TEST(FastStringTree, ManyKeysOfOneLengthSurviveGrowthAndLongKeysShareTheLastBucket) {
  // 3,000 keys of one length force several doublings of one bucket; keys longer than 255 units
  // share a bucket and must still be told apart by their whole text.
  std::vector<std::u16string> items;
  for (int i = 0; i < 3000; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "c:\\d\\%05d\\", i);
    items.push_back(U(buf));
  }
  const std::u16string longA = U("c:\\") + std::u16string(300, u'a') + u"\\";
  const std::u16string longB = U("c:\\") + std::u16string(400, u'b') + u"\\";
  items.push_back(longA);
  items.push_back(longB);
  TFastStringTree tree(items);
  EXPECT_EQ(tree.Count(), 3002);
  for (const auto& item : items) EXPECT_TRUE(tree.Exists(item));
  EXPECT_FALSE(tree.Exists(U("c:\\d\\03000\\")));
  EXPECT_FALSE(tree.Exists(U("c:\\") + std::u16string(300, u'b') + u"\\"));
  EXPECT_TRUE(tree.Exists(U("C:\\") + std::u16string(400, u'B') + u"\\"));
}

TEST(FastStringTree, TableGrowsBeforeItIsThreeQuartersFull) {
  TFastStringTreeSub2 sub(0);
  EXPECT_EQ(sub.Capacity(), 16);
  for (int i = 0; i < 11; ++i) sub.Add(std::u16string(1, static_cast<char16_t>(u'a' + i)));
  EXPECT_EQ(sub.Capacity(), 16);
  sub.Add(u"l");  // 12 of 16: four times the count reaches three times the capacity
  EXPECT_EQ(sub.Capacity(), 32);
  EXPECT_EQ(TFastStringTreeSub2(9).Capacity(), 32);  // at least twice the expected count
}

TEST(FastStringTree, HashFeedsEveryOtherUnitAfterSeedingWithTheEnds) {
  // (cn * c1) xor 2166136261, then units 1, 3, 5 ... (1-based) each xor-ed and multiplied.
  uint32_t h = (static_cast<uint32_t>(u'd') * static_cast<uint32_t>(u'a')) ^ 2166136261u;
  h = (h ^ u'a') * 16777619u;
  h = (h ^ u'c') * 16777619u;
  EXPECT_EQ(TFastStringTreeSub2::Hash(u"abcd"), h);
  // Units 2 and 4 do not take part.
  EXPECT_EQ(TFastStringTreeSub2::Hash(u"abcd"), TFastStringTreeSub2::Hash(u"axcd"));
}

}  // namespace
}  // namespace lw
