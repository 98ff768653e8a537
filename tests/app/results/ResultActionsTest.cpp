/*
 * Checks the decision helpers behind the results list: the path a row stands for, what a double
 * click does, the lines the ignore actions add, which context-menu items show, when reset is
 * offered, the type-filter boxes, and the texts of buttons, summary and page tabs. Each helper
 * takes plain state structs or list items and returns a value, so the tests build that state by
 * hand with MakeItem instead of through a window.
 */
#include "app/results/ResultActions.h"

#include <gtest/gtest.h>

#include "../../resultlist/ListTestSupport.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::MakeItem;

// A registry-entry row: its caption adds " : Name" to the key, and its Path holds the key alone,
// which the path-based actions use.
TLookwiseListItem Entry() {
  TLookwiseListItem e = MakeItem(itEntry, u"HKEY_CURRENT_USER\\Software\\X\\ : Name");
  e.Path = u"HKEY_CURRENT_USER\\Software\\X\\";
  return e;
}

TEST(ResultActions, MainPathAndDoubleClickChoices) {
  const TLookwiseListItem file = MakeItem(itFile, u"c:\\docs\\x.pdf"), folder = MakeItem(itFolder, u"c:\\docs\\sub\\"),
                          key = MakeItem(itKey, u"HKEY_CURRENT_USER\\Software\\X\\"), entry = Entry(), none;
  // A file gives its folder with a trailing backslash; a folder or key gives itself, an entry its
  // Path, and a default item "".
  EXPECT_EQ(ItemMainPath(file), u"c:\\docs\\");
  EXPECT_EQ(ItemMainPath(folder), u"c:\\docs\\sub\\");
  EXPECT_EQ(ItemMainPath(key), u"HKEY_CURRENT_USER\\Software\\X\\");
  EXPECT_EQ(ItemMainPath(entry), u"HKEY_CURRENT_USER\\Software\\X\\");
  EXPECT_EQ(ItemMainPath(none), u"");
  struct Case {
    TDblClickChoice choice;
    const TLookwiseListItem* item;
    TRowAction::TKind kind;
    std::u16string text;
  } cases[] = {
      {dcOpenPath, &file, TRowAction::rkOpen, u"c:\\docs\\"},
      {dcOpenPath, &folder, TRowAction::rkOpen, u"c:\\docs\\sub\\"},
      {dcOpenPath, &entry, TRowAction::rkOpen, u"HKEY_CURRENT_USER\\Software\\X\\"},
      {dcOpenFile, &file, TRowAction::rkOpen, u"c:\\docs\\x.pdf"},
      {dcOpenFile, &entry, TRowAction::rkOpen, u"HKEY_CURRENT_USER\\Software\\X\\"},
      {dcOpenFile, &key, TRowAction::rkOpen, u"HKEY_CURRENT_USER\\Software\\X\\"},
      {dcCopy, &entry, TRowAction::rkCopy, u"HKEY_CURRENT_USER\\Software\\X\\ : Name"},
      {dcCopy, &none, TRowAction::rkNone, u""},
  };
  for (const auto& c : cases) {
    const TRowAction a = DoubleClickAction(c.choice, *c.item);
    EXPECT_EQ(a.Kind, c.kind);
    EXPECT_EQ(a.Text, c.text);
  }
}

TEST(ResultActions, IgnoreActionsAndTheirLines) {
  const TLookwiseListItem file = MakeItem(itFile, u"c:\\docs\\x.pdf");
  // IgnoreItemLine is the full path and IgnorePathLine the main path.
  EXPECT_EQ(IgnoreItemLine(file), u"c:\\docs\\x.pdf");
  EXPECT_EQ(IgnorePathLine(file), u"c:\\docs\\");
  EXPECT_EQ(IgnorePathLine(MakeItem(itFolder, u"c:\\docs\\sub\\")), u"c:\\docs\\sub\\");
  EXPECT_EQ(IgnorePathLine(Entry()), u"HKEY_CURRENT_USER\\Software\\X\\");
  // The extension is upper-cased with its dot and is taken only from the last part of a file's
  // path, so a dot in a folder name or a folder row gives nullopt.
  EXPECT_EQ(IgnoredTypeExtension(MakeItem(itFile, u"c:\\docs\\report.pdf")), u".PDF");
  EXPECT_EQ(IgnoredTypeExtension(MakeItem(itFile, u"c:\\docs\\README")), std::nullopt);
  EXPECT_EQ(IgnoredTypeExtension(MakeItem(itFile, u"c:\\my.docs\\README")), std::nullopt);
  EXPECT_EQ(IgnoredTypeExtension(MakeItem(itFolder, u"c:\\a.b\\")), std::nullopt);
  EXPECT_EQ(IgnoreTypeCaption(u".PDF"), u"Ignore this item's type: .PDF");
  // A CRLF is added only when the text is non-empty and does not already end in one.
  EXPECT_EQ(AppendLine(u"", u"*.PDF"), u"*.PDF");
  EXPECT_EQ(AppendLine(u"temp\r\n", u"*.PDF"), u"temp\r\n*.PDF");
  EXPECT_EQ(AppendLine(u"a\r\nb", u"c"), u"a\r\nb\r\nc");
}

// Row items need the results page and a highlighted row. OpenKey or OpenFolder plus IgnoreType
// depend on the row's type, and the caption is built from the row's extension. Start and Stop
// follow their visibility flags.
TEST(ResultActions, ContextMenuVisibility) {
  const TLookwiseListItem file = MakeItem(itFile, u"c:\\docs\\x.pdf"), key = MakeItem(itKey, u"HKEY_USERS\\k\\");
  TResultMenuState s;
  s.ResultsPage = true;
  s.Highlighted = &file;
  s.StateResults = true;
  s.VisibleRows = 3;
  s.StartVisible = false;
  s.ResetOffered = true;
  TResultMenu m = ResultMenuItems(s);
  EXPECT_TRUE(m.CopyPath && m.OpenFolder && m.SaveAs && m.SaveSelectedAs && m.Separator1);
  EXPECT_FALSE(m.OpenKey);
  EXPECT_TRUE(m.Ignore && m.IgnorePath && m.IgnoreType && m.Separator2);
  EXPECT_EQ(m.IgnoreTypeText, u"Ignore this item's type: .PDF");
  EXPECT_TRUE(m.Reset);
  EXPECT_FALSE(m.Start || m.Stop);

  s.Highlighted = &key;
  m = ResultMenuItems(s);
  EXPECT_TRUE(m.OpenKey);
  EXPECT_FALSE(m.OpenFolder || m.IgnoreType);

  // Another page, no row: only what does not need one.
  s.ResultsPage = false;
  s.Highlighted = nullptr;
  s.StartVisible = true;
  m = ResultMenuItems(s);
  EXPECT_FALSE(m.CopyPath || m.OpenKey || m.OpenFolder || m.SaveAs || m.SaveSelectedAs || m.Separator1 || m.Ignore ||
               m.Separator2);
  EXPECT_TRUE(m.Start);

  // Searching: Stop, no Start and no Reset.
  s.Searching = true;
  s.StopVisible = true;
  m = ResultMenuItems(s);
  EXPECT_TRUE(m.Stop);
  EXPECT_FALSE(m.Start || m.Reset);
  // Save needs the results state and a visible row.
  s = {};
  s.ResultsPage = true;
  s.StateResults = true;
  EXPECT_FALSE(ResultMenuItems(s).SaveAs);
}

// A default TResetState is a fresh start and offers nothing. Any single departure from it offers
// reset, unless a search is running.
TEST(ResultActions, ResetOfferedUnlessAsAtAFreshStart) {
  EXPECT_FALSE(ResetSearchOffered({}));
  TResetState s;
  s.SearchEmpty = false;
  EXPECT_TRUE(ResetSearchOffered(s));
  s.Searching = true;
  EXPECT_FALSE(ResetSearchOffered(s));
  // The unary '+' turns each captureless lambda into a plain function pointer, so the braced list
  // has one element type.
  for (auto change :
       {+[](TResetState& r) { r.IgnoreEmpty = false; }, +[](TResetState& r) { r.SourcesDefault = false; },
        +[](TResetState& r) { r.ExcludesDefault = false; }, +[](TResetState& r) { r.AllKinds = false; },
        +[](TResetState& r) { r.SearchPageWithRows = true; }, +[](TResetState& r) { r.LogEmptyOrHidden = false; }}) {
    TResetState r;
    change(r);
    EXPECT_TRUE(ResetSearchOffered(r));
  }
}

// A plain click toggles one box, and a Shift click leaves that box alone checked. With all boxes
// checked by default, clicking folders unchecks the second box.
TEST(ResultActions, TypeBoxesAndBarTexts) {
  TTypeBoxes b;
  b = ClickTypeBox(b, itFolder, false);
  EXPECT_EQ(b, (TTypeBoxes{true, false, true, true}));
  b = ClickTypeBox(b, itFolder, false);
  EXPECT_TRUE(b.AllChecked());
  b = ClickTypeBox(b, itFile, true);  // with Shift: files alone
  EXPECT_EQ(b, (TTypeBoxes{true, false, false, false}));
  b = ClickTypeBox(b, itKey, true);
  EXPECT_EQ(b, (TTypeBoxes{false, false, false, true}));

  const TSearchedKinds all, filesOnly{true, false, false, false}, fileKinds{true, true, false, false};
  // The count is of unchecked boxes among the kinds searched, so {true,false,false,true} counts 2
  // over all kinds but 1 over the first two.
  EXPECT_EQ(FilterButtonText({}, all), u"Filters: (none)");
  EXPECT_EQ(FilterButtonText({true, false, false, true}, all), u"Filters: (2)");
  EXPECT_EQ(FilterButtonText({true, false, false, true}, fileKinds), u"Filters: (1)");  // only shown boxes count
  EXPECT_FALSE(FilterButtonShown(filesOnly));
  EXPECT_TRUE(FilterButtonShown(fileKinds));
  EXPECT_EQ(SortButtonText(u""), u"Sort by: (none)");
  EXPECT_EQ(SortButtonText(u"Size (Largest first)"), u"Sort by: Size (Largest first)");
  EXPECT_EQ(TypeBoxCaption(itFolder, 12), u"Show folders (12)");
  EXPECT_EQ(TypeBoxCaption(itEntry, 0), u"Show registry entries (0)");
  // Filters count as set when a shown box is unchecked or a text filter is non-empty.
  EXPECT_FALSE(BarFiltersSet({}, all, u"", u""));
  EXPECT_TRUE(BarFiltersSet({false, true, true, true}, all, u"", u""));
  EXPECT_FALSE(BarFiltersSet({true, true, false, true}, fileKinds, u"", u""));  // an unshown box
  EXPECT_TRUE(BarFiltersSet({}, all, u"rep", u""));
}

// Summary counts are dropped for kinds not searched and for unchecked boxes, as the second case
// drops folders. The last argument adds the total size, where 1536 bytes shows as "2 KB".
TEST(ResultActions, SummaryAndTabCaptions) {
  TLookwiseStats s;
  s.Count_Dirs = 2;
  s.Count_Files = 5;
  s.Count_All = 7;
  s.SizeSum = 1536;
  const TSearchedKinds fileKinds{true, true, false, false};
  EXPECT_EQ(SummaryText(fileKinds, {}, true, s, true),
            u"Folders: 2   Files: 5   Total search results: 7   Total size: 2 KB");
  EXPECT_EQ(SummaryText(fileKinds, {true, false, true, true}, true, s, false), u"Files: 5   Total search results: 7");
  // Search and ignore counts are lines that are not blank, so "a\r\nb\r\n" counts 2 and "  "
  // counts 0. The three numbers go to the saved, log and results tabs.
  const TTabCaptions t = PageTabCaptions(false, u"a\r\nb\r\n", 3, 12, 40, u"  ");
  EXPECT_EQ(t.Search, u"Search (2)");
  EXPECT_EQ(t.Saved, u"Saved searches (3)");
  EXPECT_EQ(t.Results, u"Results (40)");
  EXPECT_EQ(t.Log, u"Search log (12)");
  EXPECT_EQ(t.Ignore, u"Ignore (0)");
  // With the first argument true, every count is dropped.
  const TTabCaptions h = PageTabCaptions(true, u"a", 3, 12, 40, u"x");
  EXPECT_EQ(h.Search, u"Search");
  EXPECT_EQ(h.Results, u"Results");
  EXPECT_EQ(h.Ignore, u"Ignore");
}

}  // namespace
}  // namespace lw::app
