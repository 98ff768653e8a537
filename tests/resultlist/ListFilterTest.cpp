// The list's include and exclude terms: parsing, the term test and the filter state text.
#include <gtest/gtest.h>

#include "resultlist/ListFilter.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::N;
using test::U;
using test::Us;

TEST(ListFilterTerms, SeparatorIsTheFirstBarOrSemicolonElseComma) {
  const struct {
    const char* Text;
    std::vector<std::u16string> Terms;
  } cases[] = {
      {"", {}},
      {"x", Us({"x"})},
      {",", Us({","})},  // one character is one term, whatever it is
      {"foo, bar", Us({"bar", "foo"})},
      {"a|b;c", Us({"a", "b;c"})},  // splits at the bar only
      {"a;b|c", Us({"a", "b|c"})},
      {"  pdf  ", Us({"pdf"})},
      {"foo bar", Us({"foo bar"})},
      {"b|a|b||  ", Us({"a", "b"})},    // sorted, no duplicates, empty pieces dropped
      {"Foo|foo", Us({"Foo", "foo"})},  // duplicates are compared with case
      {"x|,y,|", Us({"x", "y"})},       // separator characters go at both ends of a piece
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFilterTerms(U(c.Text)), c.Terms) << c.Text;
}

TLookwiseListItem Row(const char* name, const char* path, const char* type, const char* size, const char* value = "") {
  TLookwiseListItem item;
  item.Name = U(name);
  item.Path = U(path);
  item.ItemTypeStr = U(type);
  item.SizeStr = U(size);
  item.EntryValue = U(value);
  return item;
}

TEST(ListFilterTerms, TypeAndSizeTextsCountOnlyWhileShown) {
  const TLookwiseListItem report = Row("report.bin", "C:\\Docs\\", "File: PDF", "12 KB");
  const auto pdf = ParseFilterTerms(u"pdf");
  EXPECT_TRUE(RowMatchesTerms(report, pdf, /*showHitType=*/true, true));
  EXPECT_FALSE(RowMatchesTerms(report, pdf, /*showHitType=*/false, true));
  const auto kb = ParseFilterTerms(u"KB");
  EXPECT_TRUE(RowMatchesTerms(report, kb, true, /*showSize=*/true));
  EXPECT_FALSE(RowMatchesTerms(report, kb, true, /*showSize=*/false));
  EXPECT_TRUE(RowMatchesTerms(report, ParseFilterTerms(u"DOCS"), false, false));  // path, without case
  EXPECT_TRUE(RowMatchesTerms(Row("v", "HKEY_X\\", "", "", "Hello"), ParseFilterTerms(u"hello"), false, false));
}

TEST(ListFilterTerms, ExcludeWinsOverInclude) {
  const TLookwiseListItem row = Row("notes.txt", "C:\\Work\\", "File: TXT", "1 KB");
  const auto include = ParseFilterTerms(u"notes");
  EXPECT_FALSE(HiddenByTermFilters(row, include, {}, true, true));
  EXPECT_TRUE(HiddenByTermFilters(row, include, ParseFilterTerms(u"work"), true, true));
  EXPECT_TRUE(HiddenByTermFilters(row, ParseFilterTerms(u"zzz"), {}, true, true));
  EXPECT_FALSE(HiddenByTermFilters(row, {}, {}, true, true));
  // "a|b;c": a row holding only "c" passes neither term.
  EXPECT_TRUE(HiddenByTermFilters(Row("c", "", "", ""), ParseFilterTerms(u"a|b;c"), {}, true, true));
}

TEST(ListFilterTerms, StateTextLeadsWithTheLengthOfItsParts) {
  EXPECT_EQ(N(FilterStateText(u"ab", u"c", u"1011")), "7:ab:c:1011");
  EXPECT_EQ(N(FilterStateText(u"", u"", u"")), "0:::");
}

}  // namespace
}  // namespace lw
