/*
 * Pure functions that turn one settings change into its knock-on changes. Each takes the state
 * after a click and the control name of the box clicked, then returns or writes back the corrected
 * state without touching any control. ChromeInterplay reconciles the four chrome boxes, and
 * ChromeStateOf maps the reconciled boxes to what the window draws. The extension helpers rewrite
 * the file-type memo text, and the rest compute solo selections, tab hints and tab neighbours from
 * plain vectors.
 */
#include "app/window/SettingsInterplay.h"

#include <array>

#include "app/settings/SettingsKeys.h"
#include "engine/FastStringCaseUtils.h"
#include "extract/CommonCore.h"

namespace lw::app {

// Names are compared exactly. An empty or unknown name skips the first two rules, but the third
// still clears compact tabs whenever screen-reader mode is on.
TChromeOptions ChromeInterplay(const TChromeOptions& before, TChromeOptions now, std::u16string_view justClicked) {
  // The box just clicked decides first, so that compact tabs just turned on are not given up
  // again for the screen-reader mode they switch off.
  if (justClicked == u"chkCompactTabs" && now.CompactTabs && !before.CompactTabs) {
    now.NormalWindow = false;
    now.ScreenReader = false;
  }
  if (justClicked == u"chkSRUI" && before.ScreenReader && !now.ScreenReader) {
    now.NormalWindow = false;
    now.NormalButtons = false;
    now.CompactTabs = false;
  }
  // This runs after the two rules above and in either direction: clicking the standard-frame box
  // on or off clears compact tabs, and so does screen-reader mode being on, whatever was clicked.
  if (justClicked == u"chkUseNormalWindow" || now.ScreenReader) now.CompactTabs = false;
  return now;
}

// Screen-reader mode forces the standard frame, buttons and tabs. Compact tabs show only without
// screen-reader mode and without a standard frame, so NormalWindow and CompactTabs both on give
// StandardFrame true and CompactTabs false.
TChromeState ChromeStateOf(const TChromeOptions& o) {
  TChromeState s;
  s.StandardFrame = o.NormalWindow || o.ScreenReader;
  s.StandardButtons = o.NormalButtons || o.ScreenReader;
  s.StandardTabs = o.ScreenReader;
  s.CompactTabs = o.CompactTabs && !o.ScreenReader && !s.StandardFrame;
  return s;
}

void AutoStartAdminInterplay(bool& autoStart, bool& autoAdmin, std::u16string_view justClicked) {
  // Only a box just turned on clears the other; turning one off leaves its partner as it is.
  if (justClicked == u"chkAutoStart" && autoStart) autoAdmin = false;
  if (justClicked == u"chkAutoAdmin" && autoAdmin) autoStart = false;
}

TResultColumns ResultColumnsInterplay(TResultColumns c, std::u16string_view justClicked) {
  // One row excludes split path and values. The box just switched on wins: one row on clears the
  // two; split path or values on clears one row. The box just clicked always keeps the state the
  // user gave it.
  if (justClicked == u"chkResultsOneRow" && c.OneRow) {
    c.SplitPath = false;
    c.Value = false;
  }
  // With one row just clicked this condition cannot hold, so the two rules never undo each other.
  if ((justClicked == u"chkResultsSplitPath" && c.SplitPath) || (justClicked == u"chkResultsValue" && c.Value))
    c.OneRow = false;
  return c;
}

namespace {

// Indexed by TFileTypeBox, so these entries must stay in the enum's order.
constexpr std::array<std::u16string_view, ftCount> kFileTypeLists = {
    u"txt, text, log, nfo, csv, tsv, sub, srt",
    u"bat, c, h, cpp, sql, js, java, css, htm, html, xml, php, pas, md, json",
    u"pdf, doc, docx, odt, rtf",
    u"jpg, jpeg, png, webp, gif, bmp, svg, ico, raw",
    u"mp3, flac, wav, m4a, wma, aiff, aif, mid, midi",
    u"avi, mp4, mpg, mpeg, mkv, mov, webm, wmv, m4v",
    u"zip, 7z, rar, tar",
};

bool Listed(const TFastStringList& entries, std::u16string_view ext) {
  for (int i = 0; i < entries.Count(); ++i)
    if (EqualsNoCase(entries.Get(i), ext)) return true;
  return false;
}

}  // namespace

std::u16string CompleteExtensionList(std::u16string_view memo, const TInsideExtensions& inside) {
  TFastStringList entries = SplitExtensionList(memo);
  bool added = false;
  auto add = [&](std::u16string_view ext) {
    entries.Add(ext);
    added = true;
  };
  // Doc and docx go in as a pair, and either one already listed counts for both.
  if (inside.Doc && !Listed(entries, u"doc") && !Listed(entries, u"docx")) {
    add(u"doc");
    add(u"docx");
  }
  if (inside.Epub && !Listed(entries, u"epub")) add(u"epub");
  if (inside.Odt && !Listed(entries, u"odt")) add(u"odt");
  if (inside.Pdf && !Listed(entries, u"pdf")) add(u"pdf");
  if (inside.Zip && !Listed(entries, u"zip")) add(u"zip");
  if (inside.Rar && !Listed(entries, u"rar")) add(u"rar");
  // Text files count as covered when "txt" or any extension of the default text list is already
  // present. Only otherwise is the whole default list appended.
  if (inside.Txt && !Listed(entries, u"txt")) {
    const TFastStringList defaults = SplitExtensionList(kDefaultTextFileExts);
    bool anyListed = false;
    for (int i = 0; i < defaults.Count() && !anyListed; ++i) anyListed = Listed(entries, defaults.Get(i));
    if (!anyListed)
      for (int i = 0; i < defaults.Count(); ++i) add(defaults.Get(i));
  }
  // With nothing added, the memo comes back verbatim, keeping the user's own separators and
  // spacing. Otherwise every entry is rewritten joined with ", ".
  if (!added) return std::u16string(memo);
  std::u16string out;
  for (int i = 0; i < entries.Count(); ++i) {
    if (i) out += u", ";
    out += entries.Get(i);
  }
  return out;
}

std::u16string_view FileTypeList(TFileTypeBox box) { return kFileTypeLists[box]; }

std::u16string ApplyFileTypeBox(std::u16string_view memo, TFileTypeBox box, bool on) {
  const std::u16string_view list = kFileTypeLists[box];
  std::u16string text(memo);
  if (on) {
    if (FindNoCase(text, list) == std::u16string::npos) text += std::u16string(u" ") + std::u16string(list);
  } else {
    size_t at;
    while ((at = FindNoCase(text, list)) != std::u16string::npos) text.erase(at, list.size());
  }
  return TrimText(text);
}

int FileTypeMemoLines(std::u16string_view memo) { return memo.size() > 60 ? 3 : 2; }

// One flag per tag, in the same order. Several boxes sharing the clicked tag are all checked, and
// a tag matching none leaves every box unchecked.
std::vector<bool> SoloSelection(const std::vector<int>& tags, int clickedTag) {
  std::vector<bool> checked;
  checked.reserve(tags.size());
  for (int t : tags) checked.push_back(t == clickedTag);
  return checked;
}

std::u16string TabHint(std::u16string_view heading1, std::u16string_view text1, std::u16string_view heading2,
                       std::u16string_view text2) {
  std::u16string hint = TrimText(heading1) + u"\r\n" + TrimText(text1);
  if (!heading2.empty()) hint += u"\r\n\r\n" + TrimText(heading2) + u"\r\n" + TrimText(text2);
  return hint;
}

int NeighbourTab(const std::vector<bool>& visible, int current, int direction, bool wrap) {
  const int n = static_cast<int>(visible.size());
  for (int i = current + direction; i >= 0 && i < n; i += direction)
    if (visible[i]) return i;
  // Only forward moves wrap. With visible {true, false, true, false}, current 2 and direction +1,
  // index 3 is hidden, so wrapping returns 0; backwards from 0 gives -1 even with wrap.
  if (wrap && direction > 0)
    for (int i = 0; i < n; ++i)
      if (visible[i]) return i;
  return -1;
}

}  // namespace lw::app
