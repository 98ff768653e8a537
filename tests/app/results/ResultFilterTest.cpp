/*
 * Checks that TResultRowFilter decides from its type boxes, its ignore lines and its exclusion
 * lines whether a result row is shown, and that its state text changes with every input. The last
 * test hands a filter to a test list through ApplyFilters together with StateText. The list asks
 * the rows again only when that text differs, so the state text must follow every input the
 * verdict reads.
 */
#include "app/results/ResultFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../resultlist/ListTestSupport.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::MakeItem;
using test::N;

// The cases give the box order as files, folders, registry entries, keys. Turning off the third
// box hides the entry row and turning off the fourth hides the key row.
TEST(ResultFilter, TypeBoxesHideTheirKinds) {
  const TLookwiseListItem file = MakeItem(itFile, u"c:\\a.txt"), folder = MakeItem(itFolder, u"c:\\d\\"),
                          key = MakeItem(itKey, u"hkey_users\\k\\"), entry = MakeItem(itEntry, u"hkey_users\\k\\ : v");
  struct Case {
    TTypeBoxes boxes;
    bool file, folder, key, entry;
  } cases[] = {
      {{true, true, true, true}, true, true, true, true},   {{false, true, true, true}, false, true, true, true},
      {{true, false, true, true}, true, false, true, true}, {{true, true, false, true}, true, true, true, false},
      {{true, true, true, false}, true, true, false, true}, {{false, false, false, false}, false, false, false, false},
  };
  for (const auto& c : cases) {
    // Empty ignore and exclusion texts leave the boxes as the only input that can hide a row.
    const TResultRowFilter f(c.boxes, u"", u"");
    EXPECT_EQ(f.IsResultVisible(file), c.file);
    EXPECT_EQ(f.IsResultVisible(folder), c.folder);
    EXPECT_EQ(f.IsResultVisible(key), c.key);
    EXPECT_EQ(f.IsResultVisible(entry), c.entry);
  }
}

TEST(ResultFilter, IgnoreLinesAndExclusionPrefixes) {
  struct Case {
    const char* ignore;
    const char* exclusions;
    const char16_t* path;
    bool visible;
  } cases[] = {
      {"*.tmp", "", u"c:\\x\\a.TMP", false},  // a mask, against the whole path, without case
      {"*.tmp", "", u"c:\\x\\a.tmp.txt", true},
      {"c:\\x\\?.txt", "", u"C:\\X\\b.txt", false},
      {"cache", "", u"c:\\Users\\me\\AppData\\Cache\\x.txt", false},  // text anywhere in the path
      {"cache", "", u"c:\\docs\\x.txt", true},
      {"\r\n  \r\n", "", u"c:\\docs\\x.txt", true},  // blank lines do nothing
      {"/te?mp/", "", u"c:\\temp\\x.txt", true},     // a /.../ line is no mask: looked for as text
      {"/te?mp/", "", u"c:\\/te?mp/\\x.txt", false},
      {"", "C:\\Docs\\", u"c:\\docs\\x.txt", false},  // a beginning of the path, without case
      {"", "c:\\docs\\", u"c:\\other\\docs\\x.txt", true},
      {"", "  c:\\docs\\  ", u"c:\\docs\\x.txt", false},
      {"", "\r\n", u"c:\\docs\\x.txt", true},
      {"zzz\r\n*.pdf", "c:\\a\\\r\nc:\\b\\", u"c:\\b\\y.txt", false},
  };
  for (const auto& c : cases) {
    // Default boxes {} show files, so in these cases only the ignore and exclusion texts hide a
    // row.
    const TResultRowFilter f({}, test::U(c.ignore), test::U(c.exclusions));
    EXPECT_EQ(f.IsResultVisible(MakeItem(itFile, c.path)), c.visible)
        << c.ignore << " | " << c.exclusions << " | " << N(c.path);
  }
}

// BoxesText writes one digit per box in box order: {true, false, true, true} gives "1011". A
// non-empty first argument to FilterStageText goes in front of the filter's part. Which of "rep"
// and "x" ends the text follows the two flags, as the pair of calls shows.
TEST(ResultFilter, StageAndStateFollowEverythingTheVerdictsReadFrom) {
  const TResultRowFilter plain({}, u"", u"");
  EXPECT_EQ(TResultRowFilter::BoxesText({true, false, true, true}), u"1011");
  EXPECT_EQ(FilterStageText(u"", plain, u"rep", true, u"x", false), u"1111:::rep");
  EXPECT_EQ(FilterStageText(u"rdSortSize1", plain, u"rep", false, u"x", true), u"rdSortSize1:1111:::x");
  // Every input changes the state: boxes, ignore lines, exclusion lines.
  const std::u16string states[] = {
      plain.StateText(),
      TResultRowFilter({false, true, true, true}, u"", u"").StateText(),
      TResultRowFilter({}, u"*.tmp", u"").StateText(),
      TResultRowFilter({}, u"*.tmp\r\ncache", u"").StateText(),
      TResultRowFilter({}, u"", u"c:\\docs\\").StateText(),
  };
  // Each pair of the five states is compared once, ten comparisons in all, so no two inputs may
  // collapse to the same text.
  for (size_t i = 0; i < std::size(states); ++i)
    for (size_t j = i + 1; j < std::size(states); ++j) EXPECT_NE(states[i], states[j]) << i << " " << j;
}

// An ignore line added after the search hides rows at the next application, as the list asks the
// rows again only when the filter state changed.
TEST(ResultFilter, EditingTheIgnorePageHidesRowsWithoutANewSearch) {
  test::TTestList list;
  list.Add(MakeItem(itFile, u"c:\\x\\a.tmp"));
  list.Add(MakeItem(itFile, u"c:\\x\\b.txt"));
  list.Add(MakeItem(itFile, u"c:\\cache\\c.txt"));
  auto apply = [&](const TResultRowFilter& f) {
    // The predicate captures the filter by value, so it stays valid after the temporary filter
    // passed to apply is gone.
    list.ApplyFilters([f](const TLookwiseListItem& i) { return f.IsResultVisible(i); }, f.StateText());
    list.Rebuild(true);
    std::vector<std::string> names;
    for (const auto& i : list.GetItems(false)) names.push_back(N(i.Name));
    return names;
  };
  EXPECT_EQ(apply(TResultRowFilter({}, u"", u"")), (std::vector<std::string>{"a.tmp", "b.txt", "c.txt"}));
  EXPECT_EQ(apply(TResultRowFilter({}, u"*.tmp", u"")), (std::vector<std::string>{"b.txt", "c.txt"}));
  EXPECT_EQ(apply(TResultRowFilter({}, u"*.tmp\r\ncache", u"")), (std::vector<std::string>{"b.txt"}));
  // "cache" hides c.txt, and the exclusion "c:\x\b" is a beginning of "c:\x\b.txt", so that row is
  // hidden too. a.tmp comes back because the *.tmp line is gone. The changed state made the list
  // ask every row again.
  EXPECT_EQ(apply(TResultRowFilter({}, u"cache", u"c:\\x\\b")), (std::vector<std::string>{"a.tmp"}));
}

}  // namespace
}  // namespace lw::app
