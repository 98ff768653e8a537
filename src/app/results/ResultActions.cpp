/*
 * Pure functions that turn a result row, check-box states and counts into the actions, menu flags
 * and captions the window shows; they keep no state of their own between calls. Texts come from
 * Translate with an English fallback and a key, and counts are joined in through Num.
 * FilterButtonShown gates both the unchecked count in FilterButtonText and BarFiltersSet, so with
 * only one shown kind an unchecked box never counts. ResultMenuItems reads the row's extension
 * through IgnoredTypeExtension and builds the type item's caption with IgnoreTypeCaption.
 */
#include "app/results/ResultActions.h"

#include "app/settings/SettingsDefaults.h"
#include "app/settings/Translations.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Utf.h"

namespace lw::app {

namespace {

// std::to_string gives only ASCII digits and a minus sign, so widening from Latin-1 keeps them as
// they are.
std::u16string Num(int64_t n) { return Latin1ToUtf16(std::to_string(n)); }

// A label word: the translation without the given characters at both ends.
std::u16string Stripped(std::u16string_view text, std::u16string_view chars) {
  // Both ends are trimmed independently: "(none)" with " ()" gives "none". If every character is
  // in chars, b meets e and the result is empty.
  size_t b = 0, e = text.size();
  while (b < e && chars.find(text[b]) != std::u16string_view::npos) ++b;
  while (e > b && chars.find(text[e - 1]) != std::u16string_view::npos) --e;
  return std::u16string(text.substr(b, e - b));
}

// A box holding only whitespace counts as 0; otherwise the count is the number of pieces
// SplitLines returns.
int LineCount(std::u16string_view box) { return TrimView(box).empty() ? 0 : static_cast<int>(SplitLines(box).size()); }

}  // namespace

std::u16string ItemMainPath(const TLookwiseListItem& item) {
  switch (item.ItemType) {
    case itFolder:
    case itKey:
      return item.FullPath;
    case itFile:
    case itEntry:
      return item.Path;
    default:
      return {};
  }
}

TRowAction DoubleClickAction(TDblClickChoice choice, const TLookwiseListItem& item) {
  TRowAction a;
  // A row of type itNone gives rkNone with empty text whatever the choice; an unknown choice also
  // leaves rkNone.
  if (item.ItemType == itNone) return a;
  switch (choice) {
    case dcOpenPath:
      a.Kind = TRowAction::rkOpen;
      a.Text = item.ItemType == itFile || item.ItemType == itEntry ? item.Path : item.FullPath;
      break;
    case dcOpenFile:
      a.Kind = TRowAction::rkOpen;
      a.Text = item.ItemType == itEntry ? item.Path : item.FullPath;
      break;
    case dcCopy:
      a.Kind = TRowAction::rkCopy;
      a.Text = item.FullPath;
      break;
    default:
      break;
  }
  return a;
}

std::u16string IgnoreItemLine(const TLookwiseListItem& item) { return item.FullPath; }

std::u16string IgnorePathLine(const TLookwiseListItem& item) {
  // This picks the same field per type as dcOpenPath in DoubleClickAction.
  return item.ItemType == itFile || item.ItemType == itEntry ? item.Path : item.FullPath;
}

std::optional<std::u16string> IgnoredTypeExtension(const TLookwiseListItem& item) {
  if (item.ItemType != itFile) return std::nullopt;
  const std::u16string_view p = item.FullPath;
  // The dot must come after the last \, / or :, so "C:\a.b\file" has no extension, while
  // "C:\Docs\x.pdf" gives ".PDF" after UpperTrim.
  const size_t dot = p.rfind(u'.');
  const size_t sep = p.find_last_of(u"\\/:");
  if (dot == std::u16string_view::npos || (sep != std::u16string_view::npos && dot < sep)) return std::nullopt;
  std::u16string ext = UpperTrim(p.substr(dot));
  // A trailing dot such as "file." leaves just "." and gives no type.
  if (ext.empty() || ext == u".") return std::nullopt;
  return ext;
}

std::u16string IgnoreTypeCaption(std::u16string_view extension) {
  return Translate(u"Ignore this item's type: {1}", u"Lookwise.menu-ignore-item-type-x", extension);
}

std::u16string AppendLine(std::u16string_view text, std::u16string_view line) {
  std::u16string out(text);
  while (!out.empty() && (out.back() == u'\r' || out.back() == u'\n')) out.pop_back();
  if (!out.empty()) out += u"\r\n";
  out += line;
  return out;
}

TResultMenu ResultMenuItems(const TResultMenuState& s) {
  TResultMenu m;
  // A row of type itNone counts as no row, which hides every row-dependent item.
  const TLookwiseListItem* row = s.Highlighted && s.Highlighted->ItemType != itNone ? s.Highlighted : nullptr;
  m.CopyPath = s.ResultsPage && row;
  // Open key is for keys and entries and open folder for files and folders, so the two never show
  // together.
  m.OpenKey = s.ResultsPage && row && (row->ItemType == itKey || row->ItemType == itEntry);
  m.OpenFolder = s.ResultsPage && row && (row->ItemType == itFile || row->ItemType == itFolder);
  m.SaveAs = s.StateResults && s.ResultsPage && s.VisibleRows > 0;
  m.SaveSelectedAs = s.ResultsPage && row;
  // Separator1 depends only on OpenFolder, OpenKey and SaveAs; CopyPath or SaveSelectedAs alone
  // does not show it.
  m.Separator1 = m.OpenFolder || m.OpenKey || m.SaveAs;
  // Unlike the items above, the ignore items need a row but not the Results page.
  m.Ignore = row != nullptr;
  m.IgnorePath = row != nullptr;
  if (row) {
    if (const auto ext = IgnoredTypeExtension(*row)) {
      m.IgnoreType = true;
      m.IgnoreTypeText = IgnoreTypeCaption(*ext);
    }
  }
  // Separator2 follows Ignore, so it shows exactly when a usable row is highlighted.
  m.Separator2 = m.Ignore;
  // Start and Reset hide while searching and Stop shows only while searching, each also needing
  // its own visibility flag.
  m.Start = s.StartVisible && !s.Searching;
  m.Stop = s.StopVisible && s.Searching;
  m.Reset = s.ResetOffered && !s.Searching;
  return m;
}

bool ResetSearchOffered(const TResetState& s) {
  // Never offered during a search; otherwise offered as soon as any one of the seven fresh-start
  // conditions fails.
  if (s.Searching) return false;
  return !(s.SearchEmpty && s.IgnoreEmpty && s.SourcesDefault && s.ExcludesDefault && s.AllKinds &&
           !s.SearchPageWithRows && s.LogEmptyOrHidden);
}

TTypeBoxes ClickTypeBox(TTypeBoxes b, TListItemType kind, bool modifier) {
  // Points at the box of the clicked kind; any other kind returns the boxes unchanged.
  bool* box = kind == itFile     ? &b.Files
              : kind == itFolder ? &b.Folders
              : kind == itKey    ? &b.Keys
              : kind == itEntry  ? &b.Entries
                                 : nullptr;
  if (!box) return b;
  if (modifier) {
    // With the modifier all four are cleared and the clicked one is set, even when it was already
    // the only one checked. Without the modifier the box flips, so all four can end up unchecked.
    b = TTypeBoxes{false, false, false, false};
    *box = true;
  } else {
    *box = !*box;
  }
  return b;
}

// Spaces and parentheses the translation may carry are stripped and one pair is put back, so
// "(none)" becomes "none" and then "(none)" again.
std::u16string NoneText() { return u"(" + Stripped(Translate(u"(none)", u"Lookwise.none"), u" ()") + u")"; }

std::u16string FilterButtonText(const TTypeBoxes& b, const TSearchedKinds& shown) {
  int unchecked = 0;
  // Unchecked boxes count only among the kinds shown and only while the button shows. With Files
  // and Keys shown, and Files and Folders unchecked, the text is "(1)".
  if (FilterButtonShown(shown)) {
    unchecked += shown.Files && !b.Files;
    unchecked += shown.Folders && !b.Folders;
    unchecked += shown.Keys && !b.Keys;
    unchecked += shown.Entries && !b.Entries;
  }
  // The label is trimmed and one space added, so a single space precedes the count whatever
  // spacing the translation has.
  const std::u16string label = TrimText(Translate(u"Filters:", u"Lookwise.topfilters-filters-lbl")) + u" ";
  return label + (unchecked == 0 ? NoneText() : u"(" + Num(unchecked) + u")");
}

std::u16string SortButtonText(std::u16string_view chosenCaption) {
  const std::u16string label = TrimText(Translate(u"Sort by:", u"Lookwise.topfilters-sort-lbl")) + u" ";
  return label + (chosenCaption.empty() ? NoneText() : std::u16string(chosenCaption));
}

// At least two searched kinds are needed; with one there is nothing to choose among.
bool FilterButtonShown(const TSearchedKinds& shown) { return shown.Count() > 1; }

std::u16string TypeBoxCaption(TListItemType kind, int rowsOfKind) {
  std::u16string word;
  switch (kind) {
    case itFolder:
      word = Translate(u"Show folders", u"Lookwise.filter-show-folders");
      break;
    case itFile:
      word = Translate(u"Show files", u"Lookwise.filter-show-files");
      break;
    case itEntry:
      word = Translate(u"Show registry entries", u"Lookwise.filter-show-entries");
      break;
    case itKey:
      word = Translate(u"Show registry keys", u"Lookwise.filter-show-keys");
      break;
    default:
      break;
  }
  // An unknown kind gives an empty word, so the caption is just " (n)".
  return TrimText(word) + u" (" + Num(rowsOfKind) + u")";
}

bool BarFiltersSet(const TTypeBoxes& b, const TSearchedKinds& shown, std::u16string_view include,
                   std::u16string_view exclude) {
  // This uses the same shown-kind rule as FilterButtonText: while the button is hidden, an
  // unchecked box is no set filter.
  const bool boxOff = FilterButtonShown(shown) && ((shown.Files && !b.Files) || (shown.Folders && !b.Folders) ||
                                                   (shown.Keys && !b.Keys) || (shown.Entries && !b.Entries));
  return boxOff || !include.empty() || !exclude.empty();
}

std::u16string SummaryText(const TSearchedKinds& searched, const TTypeBoxes& boxes, bool boxesShown,
                           const TLookwiseStats& stats, bool showSizes) {
  std::u16string text;
  auto part = [&](bool searchedFor, bool checked, std::u16string_view english, std::u16string_view key, int count) {
    // A kind is skipped when it is not searched for, or when boxes are shown and its box is
    // unchecked; with boxes hidden, their states are ignored.
    if (!searchedFor || (boxesShown && !checked)) return;
    // Parts are separated by three spaces, and the final TrimText removes the trailing run.
    text += Translate(english, key) + u": " + Num(count) + u"   ";
  };
  part(searched.Folders, boxes.Folders, u"Folders", u"Lookwise.types-folders", stats.Count_Dirs);
  part(searched.Files, boxes.Files, u"Files", u"Lookwise.types-files", stats.Count_Files);
  part(searched.Keys, boxes.Keys, u"Registry keys", u"Lookwise.types-keys", stats.Count_Keys);
  part(searched.Entries, boxes.Entries, u"Registry entries", u"Lookwise.types-entries", stats.Count_Entries);
  // The translation's ending colon and spaces are stripped and ": " is added back, so it reads
  // "Label: n" exactly once.
  text += Stripped(Translate(u"Total search results:", u"Lookwise.log-total-results"), u": ") + u": " +
          Num(stats.Count_All) + u"   ";
  if (showSizes)
    text += Stripped(Translate(u"Total size: ", u"Lookwise.log-total-results-sum"), u": ") + u": " +
            UI_Helper_FormatFilesize(stats.SizeSum) + u"   ";
  return TrimText(text);
}

TTabCaptions PageTabCaptions(bool hideCounts, std::u16string_view searchBox, int savedSearches, int logLines,
                             int resultRows, std::u16string_view ignoreBox) {
  TTabCaptions t;
  // Without counts the plain captions are used, not the "{1}" forms.
  if (hideCounts) {
    t.Search = Translate(u"Search", u"Lookwise.button-search");
    t.Saved = Translate(u"Saved searches", u"Lookwise.button-saved");
    t.Results = Translate(u"Results", u"Lookwise.button-results");
    t.Log = Translate(u"Search log", u"Lookwise.button-log");
    t.Ignore = Translate(u"Ignore", u"Lookwise.button-ignore");
    return t;
  }
  // Search and Ignore count the lines of their boxes, with a whitespace-only box counting 0; the
  // other three take the counts given.
  t.Search = Translate(u"Search ({1})", u"Lookwise.button-search-x", Num(LineCount(searchBox)));
  t.Saved = Translate(u"Saved searches ({1})", u"Lookwise.button-saved-x", Num(savedSearches));
  t.Results = Translate(u"Results ({1})", u"Lookwise.button-results-x", Num(resultRows));
  t.Log = Translate(u"Search log ({1})", u"Lookwise.button-log-x", Num(logLines));
  t.Ignore = Translate(u"Ignore ({1})", u"Lookwise.button-ignore-x", Num(LineCount(ignoreBox)));
  return t;
}

}  // namespace lw::app
