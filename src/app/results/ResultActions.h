// What the user does with result rows, as rules and texts: the main path of a row, the
// double-click choice, the three ignore actions, the context menu's visibility, the type boxes'
// clicks, the texts of the filter and sort bar, the summary and the page tab captions. Portable;
// the window carries them out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/results/ResultFilter.h"
#include "app/settings/SettingsModel.h"
#include "resultlist/LookwiseListTypes.h"

namespace lw::app {

// UI_Helper_GetItemMainPath: FullPath for folders and keys, Path for files and registry entries,
// empty for no item.
std::u16string ItemMainPath(const TLookwiseListItem& item);

// What a double-click on a row does with the Settings page's choice.
struct TRowAction {
  enum TKind { rkNone, rkOpen, rkCopy } Kind = rkNone;
  std::u16string Text;  // the path to open or the text for the clipboard
};
// Open the path: Path for files and entries, FullPath otherwise. Open the file: Path for entries,
// FullPath otherwise (a file opens in its program). Copy: FullPath (a registry entry's is key path
// + " : " + value name). Nothing without a row.
TRowAction DoubleClickAction(TDblClickChoice choice, const TLookwiseListItem& item);

// The ignore actions: the line each adds and where. "Ignore this item": FullPath to the exclusion
// box; "Ignore this item's path": Path (files, entries) or FullPath (folders, keys) to the
// exclusion box; "Ignore this item's type": "*" + the extension (".PDF") to the ignore box, for a
// file with an extension only (nullopt otherwise).
std::u16string IgnoreItemLine(const TLookwiseListItem& item);
std::u16string IgnorePathLine(const TLookwiseListItem& item);
std::optional<std::u16string> IgnoredTypeExtension(const TLookwiseListItem& item);
// "Ignore this item's type: .PDF" in the interface language.
std::u16string IgnoreTypeCaption(std::u16string_view extension);
// A memo's text with one more line (no empty line before it, CR LF between lines).
std::u16string AppendLine(std::u16string_view text, std::u16string_view line);

// The context menu's items, decided each time it opens.
struct TResultMenuState {
  bool ResultsPage = false;                        // the Results page is shown
  const TLookwiseListItem* Highlighted = nullptr;  // the highlighted row, if any
  bool StateResults = false;                       // asResults
  int VisibleRows = 0;
  bool StartVisible = false, StopVisible = false, Searching = false;
  bool ResetOffered = false;  // see ResetSearchOffered
};
struct TResultMenu {
  bool CopyPath = false, OpenKey = false, OpenFolder = false, SaveAs = false, SaveSelectedAs = false;
  bool Separator1 = false, Ignore = false, IgnorePath = false, IgnoreType = false, Separator2 = false;
  bool Start = false, Stop = false, Reset = false;
  std::u16string IgnoreTypeText;  // the type item's caption
};
TResultMenu ResultMenuItems(const TResultMenuState& s);

// "Reset search" is offered while no search runs unless everything is as at a fresh start: empty
// search and ignore boxes, default sources and exclusions, all four kinds checked, not the Search
// page with rows in the list, and an empty (or hidden) log.
struct TResetState {
  bool Searching = false;
  bool SearchEmpty = true, IgnoreEmpty = true;
  bool SourcesDefault = true, ExcludesDefault = true;
  bool AllKinds = true;
  bool SearchPageWithRows = false;
  bool LogEmptyOrHidden = true;
};
bool ResetSearchOffered(const TResetState& s);

// Clicking a type box toggles it; with a modifier key it alone stays checked.
TTypeBoxes ClickTypeBox(TTypeBoxes boxes, TListItemType kind, bool modifier);

// Which type boxes are shown: those of the kinds searched for.
struct TSearchedKinds {
  bool Files = true, Folders = true, Keys = true, Entries = true;
  int Count() const { return Files + Folders + Keys + Entries; }
};
// The bar's texts: "Filters: (none)" or "Filters: (2)" (unchecked boxes among the shown ones),
// "Sort by: " + the chosen order's caption or "(none)". The filter button is shown only with more
// than one type box; without it every box counts as checked.
std::u16string NoneText();
std::u16string FilterButtonText(const TTypeBoxes& boxes, const TSearchedKinds& shown);
std::u16string SortButtonText(std::u16string_view chosenCaption);
bool FilterButtonShown(const TSearchedKinds& shown);
// A type box's caption in the opened pop-up: "Show folders (12)".
std::u16string TypeBoxCaption(TListItemType kind, int rowsOfKind);
// Whether a filter of the bar is set: a shown type box unchecked, or an include or exclude text.
bool BarFiltersSet(const TTypeBoxes& boxes, const TSearchedKinds& shown, std::u16string_view include,
                   std::u16string_view exclude);

// The summary panel's text: per kind searched for whose box is shown and checked, its word and
// count; the total; the total size when the list shows sizes.
std::u16string SummaryText(const TSearchedKinds& searched, const TTypeBoxes& boxes, bool boxesShown,
                           const TLookwiseStats& stats, bool showSizes);

// The page tab captions with their counts (or without, with the hide-counts setting).
struct TTabCaptions {
  std::u16string Search, Saved, Results, Log, Ignore;
};
TTabCaptions PageTabCaptions(bool hideCounts, std::u16string_view searchBox, int savedSearches, int logLines,
                             int resultRows, std::u16string_view ignoreBox);

}  // namespace lw::app
