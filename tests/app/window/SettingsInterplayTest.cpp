// How one setting changes others: chrome options, start with Windows against administrator,
// result columns, the extension filter, solo selection, tab hints and tab navigation.
#include <gtest/gtest.h>

#include "app/window/SettingsInterplay.h"
#include "support/U16.h"

namespace lw::app {
namespace {

// Opt takes the four flags in the order screen reader, standard window frame, standard buttons and
// compact tabs, as the failure message below prints them, so the 1 and 0 in the cases read as on
// and off.
TChromeOptions Opt(bool sr, bool win, bool btn, bool compact) { return {sr, win, btn, compact}; }

// Each case gives the options before the click, the options just after the clicked box toggled,
// the name of the clicked box and the state ChromeInterplay must settle on. For example, with
// before (1,1,0,0), now (1,1,0,1) and chkCompactTabs, compact tabs going on clears the frame and
// the screen reader but leaves the buttons alone. An empty name means no click, and only the rules
// for the stored state apply.
TEST(SettingsInterplay, ChromeOptions) {
  struct Case {
    const char* what;
    TChromeOptions before, now;
    const char16_t* clicked;
    TChromeOptions expected;
  } cases[] = {
      {"screen reader just turned off clears the three", Opt(1, 1, 1, 0), Opt(0, 1, 1, 0), u"chkSRUI", Opt(0, 0, 0, 0)},
      {"screen reader on gives up compact tabs", Opt(0, 0, 0, 1), Opt(1, 0, 0, 1), u"chkSRUI", Opt(1, 0, 0, 0)},
      {"standard frame clicked gives up compact tabs", Opt(0, 0, 0, 1), Opt(0, 1, 0, 1), u"chkUseNormalWindow",
       Opt(0, 1, 0, 0)},
      {"compact tabs on clears standard frame and screen reader", Opt(1, 1, 0, 0), Opt(1, 1, 0, 1), u"chkCompactTabs",
       Opt(0, 0, 0, 1)},
      {"compact tabs off changes nothing else", Opt(0, 0, 1, 1), Opt(0, 0, 1, 0), u"chkCompactTabs", Opt(0, 0, 1, 0)},
      {"standard buttons alone", Opt(0, 0, 0, 1), Opt(0, 0, 1, 1), u"chkUseNormalButtons", Opt(0, 0, 1, 1)},
      {"no click: a stored screen-reader mode still wins over compact tabs", Opt(0, 0, 0, 0), Opt(1, 0, 0, 1), u"",
       Opt(1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    // The click alone does not say whether a box went on or off, so the result depends on
    // comparing before with now: chkSRUI going from 1 to 0 clears the other three, while going
    // from 0 to 1 clears only compact tabs.
    const TChromeOptions got = ChromeInterplay(c.before, c.now, c.clicked);
    // Booleans stream as 1 or 0, so a failure prints a four-digit pattern such as 1001 in the same
    // order as Opt.
    EXPECT_TRUE(got == c.expected) << c.what << ": " << got.ScreenReader << got.NormalWindow << got.NormalButtons
                                   << got.CompactTabs;
  }
}

// The last line shows that all-off options give a default-constructed state, and the other three
// show which state fields each option sets.
TEST(SettingsInterplay, ChromeStateOfTheOptions) {
  EXPECT_EQ(ChromeStateOf(Opt(1, 0, 0, 0)), (TChromeState{true, true, true, false}));
  EXPECT_EQ(ChromeStateOf(Opt(0, 1, 0, 0)), (TChromeState{true, false, false, false}));
  EXPECT_EQ(ChromeStateOf(Opt(0, 0, 1, 1)), (TChromeState{false, true, false, true}));
  EXPECT_EQ(ChromeStateOf(Opt(0, 0, 0, 0)), (TChromeState{}));
}

// The clicked box keeps its value and the other one is cleared. A click on any other box leaves
// both set, so the rule acts only on a click and not on the stored pair.
TEST(SettingsInterplay, AutoStartAndAutoAdminExcludeEachOther) {
  bool start = true, admin = true;
  AutoStartAdminInterplay(start, admin, u"chkAutoStart");
  EXPECT_TRUE(start);
  EXPECT_FALSE(admin);
  start = admin = true;
  AutoStartAdminInterplay(start, admin, u"chkAutoAdmin");
  EXPECT_FALSE(start);
  EXPECT_TRUE(admin);
  start = admin = true;
  AutoStartAdminInterplay(start, admin, u"chkSRUI");
  EXPECT_TRUE(start && admin);
}

// The three flags are split path, value and one row. A box that is switched on clears the boxes
// that conflict with it; a box that is switched off, or any unrelated box, returns the input
// unchanged.
TEST(SettingsInterplay, ResultColumns) {
  struct Case {
    const char* what;
    TResultColumns now;
    const char16_t* clicked;
    TResultColumns expected;
  } cases[] = {
      {"one row on clears split path and value", {true, true, true}, u"chkResultsOneRow", {false, false, true}},
      {"split path on clears one row", {true, false, true}, u"chkResultsSplitPath", {true, false, false}},
      {"split path on with one row off stays on", {true, true, false}, u"chkResultsSplitPath", {true, true, false}},
      {"value on clears one row", {false, true, true}, u"chkResultsValue", {false, true, false}},
      {"one row off keeps the others", {false, false, false}, u"chkResultsOneRow", {false, false, false}},
      {"another box changes nothing", {true, true, true}, u"chkResultsIcon", {true, true, true}},
  };
  // ResultColumnsInterplay returns a new value instead of changing its argument, so each case
  // compares the value it returns.
  for (const Case& c : cases) EXPECT_EQ(ResultColumnsInterplay(c.now, c.clicked), c.expected) << c.what;
}

TEST(SettingsInterplay, ExtensionListCompletion) {
  TInsideExtensions in;
  // With no inside-file type chosen, the text comes back exactly as typed, spaces included.
  EXPECT_EQ(CompleteExtensionList(u"jpg png", in), u"jpg png");  // nothing to add: unchanged
  in.Doc = in.Pdf = true;
  // Once something is added, the list is rewritten with ", " separators, so "jpg; png" becomes
  // "jpg, png" before the doc and pdf entries.
  EXPECT_EQ(CompleteExtensionList(u"jpg; png", in), u"jpg, png, doc, docx, pdf");
  // docx already appears, and it counts for both the Doc list and the Pdf list, so nothing is
  // added.
  EXPECT_EQ(CompleteExtensionList(u"docx, pdf", in), u"docx, pdf");  // docx counts for both
  TInsideExtensions txt;
  txt.Txt = true;
  EXPECT_EQ(CompleteExtensionList(u"md", txt), u"md");  // one of the text list is there
  // Only the first 15 characters are pinned, so the rest of the text list may change without
  // breaking this test.
  EXPECT_EQ(CompleteExtensionList(u"jpg", txt).substr(0, 15), u"jpg, txt, text,");
  TInsideExtensions zip;
  zip.Zip = zip.Rar = zip.Epub = zip.Odt = true;
  // "*." is stripped and the original case is kept. The match is case-insensitive, so "ZIP"
  // satisfies the Zip list and only the other three types add their entries.
  EXPECT_EQ(CompleteExtensionList(u"*.ZIP", zip), u"ZIP, epub, odt, rar");
}

TEST(SettingsInterplay, FileTypeBoxes) {
  // Checking a group adds its extensions only once. Unchecking a group removes them whatever their
  // case and leaves the other text.
  EXPECT_EQ(ApplyFileTypeBox(u"", ftArchives, true), u"zip, 7z, rar, tar");
  EXPECT_EQ(ApplyFileTypeBox(u"zip, 7z, rar, tar", ftArchives, true), u"zip, 7z, rar, tar");
  EXPECT_EQ(ApplyFileTypeBox(u"md ZIP, 7Z, RAR, TAR", ftArchives, false), u"md");
  // New entries follow the existing text after one space, so "md" stays as the user wrote it.
  EXPECT_EQ(ApplyFileTypeBox(u"md", ftDocuments, true), u"md pdf, doc, docx, odt, rtf");
  // The line count steps up between 60 and 61 characters.
  EXPECT_EQ(FileTypeMemoLines(std::u16string(60, u'x')), 2);
  EXPECT_EQ(FileTypeMemoLines(std::u16string(61, u'x')), 3);
}

// Each tag gets one flag, true where it equals the clicked tag. Duplicate tags are all checked, as
// 7 shows.
TEST(SettingsInterplay, SoloSelectionChecksOnlyTheClickedTag) {
  EXPECT_EQ(SoloSelection({1, 2, 3, 4}, 3), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(SoloSelection({7, 7, 8}, 7), (std::vector<bool>{true, true, false}));
}

// Each piece is trimmed and the trailing CRLF of a body is dropped. A heading and its body are
// joined by CRLF, and a second pair follows after a blank line. The second call shows that the
// second pair is optional.
TEST(SettingsInterplay, TabHints) {
  EXPECT_EQ(TabHint(u" Search terms ", u"a\r\nb\r\n", u"Search these paths:", u" c:\\ "),
            u"Search terms\r\na\r\nb\r\n\r\nSearch these paths:\r\nc:\\");
  EXPECT_EQ(TabHint(u"Saved searches", u"one\r\ntwo"), u"Saved searches\r\none\r\ntwo");
}

// The arguments are the visible flags, the current tab, the direction and whether to wrap. Hidden
// tabs are skipped (from 2 going back, tab 1 is passed over and the result is 0). At either end
// the result is -1, or the first visible tab when wrapping.
TEST(SettingsInterplay, NeighbourTabs) {
  const std::vector<bool> visible{true, false, true, true, false};
  EXPECT_EQ(NeighbourTab(visible, 2, -1, false), 0);
  EXPECT_EQ(NeighbourTab(visible, 0, -1, false), -1);
  EXPECT_EQ(NeighbourTab(visible, 0, +1, false), 2);
  EXPECT_EQ(NeighbourTab(visible, 3, +1, false), -1);
  EXPECT_EQ(NeighbourTab(visible, 3, +1, true), 0);
}

}  // namespace
}  // namespace lw::app
