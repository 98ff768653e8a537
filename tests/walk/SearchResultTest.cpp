#include "walk/SearchResult.h"

#include <gtest/gtest.h>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;

TEST(DisplayPath, ShownFormsOfFolderAndKeyPaths) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"c:\\program files\\my app\\", "C:\\Program Files\\My App\\"},
      {"  C:\\WINDOWS\\SYSTEM32\\  ", "C:\\Windows\\System32\\"},
      {"hkey_local_machine\\software\\", "HKEY_LOCAL_MACHINE\\Software\\"},
      {"HKEY_CURRENT_USER\\Software\\Foo Bar\\", "HKEY_CURRENT_USER\\Software\\Foo Bar\\"},
      // The third unit of a network path follows a backslash but is before the fourth position.
      {"\\\\server\\share\\", "\\\\server\\Share\\"},
      // Nothing upper-cased by the rules above: first letter and letters after spaces.
      {"abc", "Abc"},
      {"a b", "A B"},
      {"ab cd", "ab Cd"},
      {"", ""},
      // In a registry path the capitals stop at a backslash followed by two spaces.
      {"hkey_current_user\\a\\  b\\c", "HKEY_CURRENT_USER\\A\\  b\\c"},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayPath(U(c.in)), U(c.out)) << c.in;
}

TEST(SearchResultPaths, ParentAndLastSegment) {
  EXPECT_EQ(ParentPathOfFolder(U("c:\\a\\b\\")), U("c:\\a\\"));
  EXPECT_EQ(ParentPathOfFolder(U("HKEY_CURRENT_USER\\Software\\")), U("HKEY_CURRENT_USER\\"));
  EXPECT_EQ(ParentPathOfFolder(U("c:\\")), U(""));
  EXPECT_EQ(LastPathSegment(U("c:\\a\\b c\\")), U("b c"));
  EXPECT_EQ(LastPathSegment(U("c:\\")), U("c:"));
  EXPECT_EQ(LastPathSegment(U("hkey_users\\")), U("hkey_users"));
}

TEST(SearchResultAttributes, ListedInFixedOrder) {
  // read-only 1, hidden 2, system 4, archive 32, directory 16 (not listed)
  EXPECT_EQ(ResultAttributeList(1 | 2 | 4 | 16 | 32), (std::vector<uint32_t>{2, 4, 32, 1}));
  EXPECT_TRUE(ResultAttributeList(16).empty());
}

TEST(DateTime, EncodesDaysSince18991230) {
  EXPECT_EQ(EncodeDateTime({1899, 12, 30, 0, 0, 0, 0}), 0.0);
  EXPECT_EQ(EncodeDateTime({1900, 1, 1, 0, 0, 0, 0}), 2.0);
  EXPECT_DOUBLE_EQ(EncodeDateTime({2024, 2, 29, 18, 0, 0, 0}), 45351.75);
  EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 29, 6, 0, 0, 0}), -1.25);
  EXPECT_EQ(EncodeDateTime({2023, 2, 29, 0, 0, 0, 0}), 0.0);  // no such day
  TDateTimeParts p;
  ASSERT_TRUE(DecodeDateTime(45351.75, p));
  EXPECT_EQ(p.Year, 2024);
  EXPECT_EQ(p.Month, 2);
  EXPECT_EQ(p.Day, 29);
  EXPECT_EQ(p.Hour, 18);
  ASSERT_TRUE(DecodeDateTime(-1.25, p));
  EXPECT_EQ(p.Day, 29);
  EXPECT_EQ(p.Hour, 6);
}

TEST(DateTime, Iso8601RoundTripsSecondsAndLeavesZeroEmpty) {
  const double v = EncodeDateTime({2021, 12, 31, 23, 59, 59, 600});
  EXPECT_EQ(DateTimeToIso8601(v), "2021-12-31T23:59:59");
  EXPECT_EQ(DateTimeToIso8601(EncodeDateTime({1601, 1, 1, 0, 0, 1, 0})), "1601-01-01T00:00:01");
  EXPECT_EQ(DateTimeToIso8601(0), "");
  EXPECT_EQ(DateTimeToIso8601(1e12), "");
}

}  // namespace
}  // namespace lw
