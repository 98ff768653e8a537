// The rules by which one setting of the window changes others: the chrome options (screen-reader
// mode, standard frame, standard buttons, compact tabs), start with Windows against start as
// administrator, the result-list columns, the extension list of the file-type filter, the
// attribute pairs, the solo selection of a group of boxes and the tab hints. Portable; the
// window applies them in its layout refresh and its click handlers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lw::app {

// The four boxes of the chrome options (chkSRUI, chkUseNormalWindow, chkUseNormalButtons,
// chkCompactTabs).
struct TChromeOptions {
  bool ScreenReader = false, NormalWindow = false, NormalButtons = false, CompactTabs = false;
  bool operator==(const TChromeOptions&) const = default;
};

// The interplay of the boxes after `justClicked` (the control name of the box whose handler
// triggered the refresh; empty for none) changed `now` from `before`:
// - compact tabs just turned on: standard frame and screen-reader mode off;
// - screen-reader mode just turned off: standard frame, standard buttons and compact tabs off;
// - standard frame just clicked, or screen-reader mode on: compact tabs off.
TChromeOptions ChromeInterplay(const TChromeOptions& before, TChromeOptions now, std::u16string_view justClicked);

// What the window shows for the options in force.
struct TChromeState {
  bool StandardFrame = false;    // sizeable standard frame, no title bar of our own
  bool StandardButtons = false;  // platform push buttons instead of owner-drawn ones
  bool StandardTabs = false;     // tab buttons in the platform's drawing (screen-reader mode)
  bool CompactTabs = false;      // tab buttons in the title bar instead of above the pages
  bool operator==(const TChromeState&) const = default;
};
TChromeState ChromeStateOf(const TChromeOptions& o);

// chkAutoStart and chkAutoAdmin exclude each other: the one just clicked clears the other.
void AutoStartAdminInterplay(bool& autoStart, bool& autoAdmin, std::u16string_view justClicked);

// The result-list columns after `justClicked`: one row just switched on turns split path and
// value off; split path or value just switched on turns one row off.
struct TResultColumns {
  bool SplitPath = true, Value = true, OneRow = false;
  bool operator==(const TResultColumns&) const = default;
};
TResultColumns ResultColumnsInterplay(TResultColumns c, std::u16string_view justClicked);

// The search-inside boxes that add their extensions to the file-type filter.
struct TInsideExtensions {
  bool Doc = false, Epub = false, Odt = false, Pdf = false, Zip = false, Rar = false, Txt = false;
};
// The extension memo completed with the extensions of every inside-file box that is on and not
// yet listed ("doc" and "docx" unless one of them is listed, "epub", "odt", "pdf", "zip", "rar",
// and for text files the whole default list unless one of its entries is listed). When something
// was added the memo becomes the entries joined with ", "; otherwise it is returned unchanged.
std::u16string CompleteExtensionList(std::u16string_view memo, const TInsideExtensions& inside);

// The seven file-type boxes of the extension filter and their lists.
enum TFileTypeBox { ftText, ftCode, ftDocuments, ftImages, ftAudio, ftVideo, ftArchives, ftCount };
std::u16string_view FileTypeList(TFileTypeBox box);
// A file-type box switched on appends " " + its list unless the list occurs (without case); off
// removes every occurrence of its list (without case). The result is trimmed.
std::u16string ApplyFileTypeBox(std::u16string_view memo, TFileTypeBox box, bool on);
// The extension memo is two text lines high up to 60 characters, three above.
int FileTypeMemoLines(std::u16string_view memo);

// Solo selection: the boxes of a group after a modifier-click on the box with tag `clickedTag`:
// every box is checked exactly when its tag equals the clicked one.
std::vector<bool> SoloSelection(const std::vector<int>& tags, int clickedTag);

// The tab hints: a heading and its lines, an empty line, a second heading and its lines (each
// text trimmed, lines joined with CR LF). The Saved tab has only the first part.
std::u16string TabHint(std::u16string_view heading1, std::u16string_view text1, std::u16string_view heading2 = {},
                       std::u16string_view text2 = {});

// The nearest visible tab before (direction -1) or after (+1) `current`; -1 when there is none.
// With `wrap`, forwards from the last visible tab gives the first visible one (Ctrl+Tab).
int NeighbourTab(const std::vector<bool>& visible, int current, int direction, bool wrap);

}  // namespace lw::app
