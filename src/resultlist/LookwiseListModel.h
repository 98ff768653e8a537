// The result list without its window: the row store, the two filters, rebuilds with their
// change detection, sorting, statistics and lookups, and what the user does to it (highlight,
// hover, clicks, keys, wheel, scrolling). The window (LookwiseList_win.h) derives from it, feeds
// it sizes and input and paints the rows it names; tests drive it directly. Portable.
//
// Rows sit one below the other: a visible row's top is the running sum of the heights of the
// visible rows above it plus the gaps, kept in step whenever rows are added, hidden, shown, laid
// out or sorted. So finding the row under a point, or the rows on screen, is a binary search.
//
// Coordinates: "content" y runs from the top of the first row's gap (0) down the whole list;
// "client" coordinates are the window's, content y = client y + ScrollTop().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "resultlist/ListFilter.h"
#include "resultlist/ListSortKey.h"
#include "resultlist/LookwiseListTypes.h"
#include "resultlist/RowHint.h"
#include "resultlist/RowLayout.h"

namespace lw {

// Mouse buttons and modifier keys as the list sees them.
enum TListMouseButton : uint8_t { lmbLeft = 0, lmbRight = 1, lmbMiddle = 2 };
enum TListShiftBits : uint8_t { lssShift = 1, lssCtrl = 2, lssAlt = 4 };
// The keys the list acts on; everything else is lkOther.
enum TListKey : uint8_t { lkOther = 0, lkPageUp, lkPageDown, lkUp, lkDown };

// How a row is painted.
enum TAppListPanelState : uint8_t { psNormal = 0, psHighligthed = 1, psSelected = 2 };

// Colours (0xRRGGBB). Light() and Dark() are the window's two sets.
struct TListColors {
  uint32_t MainBackground = 0xFFFFFF;
  uint32_t RowBackground = 0xF5F6F7;
  uint32_t RowBorder = 0xE3E4E5;
  uint32_t RowHighlighted = 0xE5F3FF;
  uint32_t RowHighlightedBorder = 0xCCE8FF;
  uint32_t RowSelected = 0xFFFFFF;
  uint32_t RowSelectedBorder = 0xE3E4E5;

  static TListColors Light();
  // `mainBackground`: the window's page background darkened by 10 per channel.
  static TListColors Dark(uint32_t mainBackground = 0x0E1520);
  bool operator==(const TListColors&) const = default;
};

// A row font: family, size in points, colour of plain texts (name, size, type).
struct TListFontStyle {
  std::u16string Name = u"Segoe UI";
  int SizePt = 10;
  uint32_t Color = 0x000000;
  bool operator==(const TListFontStyle&) const = default;
};

// One row: the item and what the list keeps about it.
struct TLookwiseListItemInternal {
  uint32_t ItemIdx = 0;  // rows the list held when this one was added (arrival number)
  // The list's own copy of the item, without its HintStr (kept in Hint; ItemOf gives the whole
  // item). OnCompare and the owner's filter are handed this copy.
  TLookwiseListItem RefData;
  TRowHint Hint;
  int32_t Top = 0;                     // content y of the row; 0 while hidden
  int32_t Height = 0;                  // from the last layout
  int32_t VisibleIndex = -1;           // position among the visible rows; -1 while hidden
  int32_t IconIndex = -1;              // image number given by SetIconIndex; -1: the image named IconID
  bool Focused = false;                // carries the highlight mark
  bool HiddenByFiltersInt = false;     // hidden by the list's include/exclude terms
  bool HiddenByFiltersExt = false;     // hidden by the owner's filter callback
  uint32_t LastFilterVisUpdState = 0;  // filter state (interned text id) of the last visibility update; 0 none
  uint32_t LastSetSizeState = 0;       // layout generation of the last layout; 0 none
  int32_t LastLayoutWidth = -1;        // row width of the last layout
  uint32_t DataIndex = 0;              // position in display order
  bool StatsSummed = false;            // its size is in the kept statistics (see GetStatistics)

  bool Visible() const { return !HiddenByFiltersInt && !HiddenByFiltersExt; }
};

// Who raised an event: a row, or the empty area of the list.
struct TListEventSource {
  const TLookwiseListItemInternal* Row = nullptr;  // null for the empty area
};
using TListNotifyEvent = std::function<void(const TListEventSource& Sender)>;
using TListMouseEvent =
    std::function<void(const TListEventSource& Sender, TListMouseButton Button, uint8_t Shift, int X, int Y)>;

class TLookwiseListModel {
 public:
  TLookwiseListModel();
  virtual ~TLookwiseListModel();
  TLookwiseListModel(const TLookwiseListModel&) = delete;
  TLookwiseListModel& operator=(const TLookwiseListModel&) = delete;

  // --- Properties. Display options, fonts and colours take effect at the next rebuild; the
  // owner forces one after changing them (Rebuild(true)).
  TListDisplayOptions Options;
  TListFontStyle FontCaption{u"Segoe UI", 14, 0x000000};
  TListFontStyle FontText{u"Segoe UI", 10, 0x000000};
  bool FontTextIsWhite = false;  // path and value text white instead of black
  TListColors Colors;
  std::u16string FilterPos;  // include terms (ParseFilterTerms)
  std::u16string FilterNeg;  // exclude terms

  // --- Events (all optional).
  TLookwiseListCompareEvent OnCompare;  // sort order; Sort does nothing without it
  TListNotifyEvent OnChange;            // the number of visible rows changed (see RefreshHighlight)
  TListNotifyEvent OnFocused;           // the list holds the input focus after an action (SetFocusDo)
  TListNotifyEvent OnClick;             // left click on a row, any click on the empty area
  TListNotifyEvent OnDblClick;          // second left click on the same highlighted row within 500 ms
  TListMouseEvent OnMouseUp;            // mouse button pressed on the empty area

  // --- Rows.
  // Appends a row for the item (a copy, or the item itself when moved in), filtered at once by
  // both filters (the owner's last callback included), laid out and placed below the lowest
  // visible row.
  void Add(TLookwiseListItem NewItem);
  // Frees every row and forgets the clicked, right-clicked and highlighted items.
  void Clear();

  // Nestable update lock. The outermost EndUpdate rebuilds (forced when asked) unless
  // NoRebuildingIfUnlocked is set or the handler lock is on.
  void BeginUpdate();
  void EndUpdate(bool ForceRebuildIfUnlocked = false, bool NoRebuildingIfUnlocked = false);
  // The handler lock (on from creation): unforced rebuilds and the row mouse handlers are inert.
  void BeginHandlerLocks();
  void EndHandlerLocks(bool DoRebuild = true);
  bool IsLocked() const;
  // Unforced rebuilds with unchanged settings run at most once per period (0: off).
  void SetRebuildLock(uint64_t LockTimeMSEC);

  // Re-checks visibility; a full rebuild (settings changed, or ForcedDiffStateMode) also lays
  // every visible row out. Forced runs under the handler lock and the rebuild-lock period too.
  void Rebuild(bool Forced = false, bool ForcedDiffStateMode = false);
  // Sorts the rows by OnCompare (ties keep their order) and lays them out in the new order.
  // OnCompare sees the rows' items without HintStr.
  void Sort();
  // The same through keys: KeyOf is asked once per row and the rows are ordered by their keys,
  // ascending, or descending with `Descending` (ties keep their order either way). Much faster
  // than OnCompare when the comparison is costly (the system's natural order); it does nothing
  // without KeyOf. KeyOf sees the rows' items without HintStr.
  void Sort(const TLookwiseListSortKeyEvent& KeyOf, bool Descending = false);
  // Gives every row whose filter state is out of date the owner's verdict (hidden when
  // IsItemVisibleProc says false). `FilterState` must change whenever anything the callback
  // reads changes; rows are re-asked only then. New rows are asked at once by Add. The callback
  // sees the rows' items without HintStr. Positions
  // follow at once; the owner's rebuild (full) lays the rows out.
  void ApplyFilters(TResultsListFilter IsItemVisibleProc, std::u16string_view FilterState);

  // A copy of the row's whole item (HintStr included).
  TLookwiseListItem ItemOf(const TLookwiseListItemInternal& Row) const;

  // Counts of the rows no filter hides; SizeSum leaves out rows inside a path already summed.
  // Costs only the rows added since the last call, unless the counted rows changed since.
  void GetStatistics(TLookwiseStats& Data) const;
  TLookwiseStats GetStatistics() const;

  // The first row with size 0 whose FullPath equals Path without regard to case gets the size;
  // false when there is none.
  bool UpdateItemSize(std::u16string_view Path, std::u16string_view SizeStr, uint64_t SizeInt);
  // Caption put in front of a size in tooltips ("Size: ").
  void SetSizeStr(std::u16string_view SizeStr);

  // Copies in display order; visible rows only unless AlsoHidden.
  std::vector<TLookwiseListItem> GetItems(bool AlsoHidden) const;
  std::vector<std::u16string> GetItemsRowIDs(bool AlsoHidden) const;
  // First visible row whose Name, Path or EntryValue equals SearchTerm without regard to case;
  // an item with an empty RowID when none.
  TLookwiseListItem FindListItem(std::u16string_view SearchTerm) const;
  // First row (hidden ones too) with that RowID; empty RowID / null when none.
  TLookwiseListItem FindListItemByRowID(std::u16string_view RowID) const;
  const TLookwiseListItemInternal* FindListItemByRowIDEx(std::u16string_view RowID) const;
  const TLookwiseListItemInternal* FindListItemExByListItem(const TLookwiseListItem& ListItem) const;
  // Scrolls the first visible row with the item's RowID into view.
  void ScrollToMakeItemVisible(const TLookwiseListItem& ListItem);
  // The row with that RowID shows image number IconIndex of the image collection.
  bool SetIconIndex(std::u16string_view RowID, int IconIndex);
  void SetMinRowWidth(int MinWidth);
  void SetMinControlWidth(int MinWidth);

  // --- Highlight and input (the window calls these with client coordinates).
  void FocusNone();   // removes the highlight mark and forgets ItemFocused
  void SetFocusDo();  // raises OnFocused when the list may take the focus
  // Acts on a key; true when the key was consumed.
  bool HandleKeyUp(TListKey Key, uint8_t Shift);
  // Wheel: |WheelDelta| clamped to 100..1000 pixels, x10 with any modifier, down for
  // WheelDelta <= 0. True when handled (at least one visible row).
  bool HandleScrollBoxMouseWheel(uint8_t Shift, int WheelDelta);
  void MouseMove(int X, int Y);
  void MouseDown(int X, int Y, TListMouseButton Button, uint8_t Shift);
  void FocusChanged(bool Gained);

  // --- State.
  int CountAll() const { return static_cast<int>(FData.size()); }
  int CountVisible() const { return static_cast<int>(FVisible.size()); }
  const TLookwiseListItem& ItemFocused() const { return FItemFocused; }
  const TLookwiseListItem& ItemLastClicked() const { return FItemLastClicked; }
  const TLookwiseListItem& ItemRightClicked() const { return FItemRightClicked; }
  int CountFocused() const { return FFocusedRow ? 1 : 0; }
  int RowWidth() const { return FRowWidth; }
  int PaddingScrollBar() const { return FPaddingScrollBar; }
  uint64_t StatsRebuildFull() const { return FStats_Rebuild_Full; }
  uint64_t StatsRebuildMini() const { return FStats_Rebuild_Mini; }
  uint64_t StatsRebuildS() const { return FStats_Rebuild_S; }
  uint64_t StatsOnChange() const { return FStats_OnChange; }
  uint64_t StatsRowLayouts() const { return FStats_RowLayouts; }
  // The settings text of rebuild change detection (see the .cpp).
  std::u16string SettingsText() const;
  // The current filter state text (FilterStateText of the parsed filters and the owner's state).
  std::u16string CurrentFilterState() const;
  // Sizes, counters and the first and last two rows, for diagnostics.
  std::u16string GetDebugStr() const;

  // --- For the window that shows the list.
  // The control's outer size (the scroll bar included).
  void SetControlSize(int Width, int Height);
  int ControlWidth() const { return FControlWidth; }
  int ControlHeight() const { return FControlHeight; }
  // The system's scroll-bar thickness (at least 20 is used).
  void SetScrollBarWidth(int Width);
  // The measuring of row texts; must outlive the model or be replaced. Without one, texts
  // measure 0 wide and 16 high.
  void SetMeasure(TListTextMeasure* Measure);
  TListTextMeasure& Measure() const;
  int ScrollTop() const { return FScrollTop; }
  // Clamped to 0..MaxScrollTop().
  void ScrollTo(int Top);
  int MaxScrollTop() const;
  // Height of everything below the top: the lowest visible bottom + PaddingVertical; 0 when
  // no row is visible.
  int ContentHeight() const;
  bool Scrollable() const { return FControlHeight < ContentHeight(); }
  const std::vector<TLookwiseListItemInternal*>& VisibleRows() const { return FVisible; }
  // Visible rows [first, last) that meet the content band [top, bottom).
  std::pair<size_t, size_t> VisibleRange(int top, int bottom) const;
  // The visible row at a client point, or null (the gaps and margins are the empty area).
  const TLookwiseListItemInternal* RowAt(int X, int Y) const;
  // The row's layout for painting (the same arithmetic as its last layout).
  TRowLayout RowLayoutOf(const TLookwiseListItemInternal& Row) const;
  TAppListPanelState RowState(const TLookwiseListItemInternal& Row) const;
  // The row's tooltip: HintStr, plus CR LF + size caption + SizeStr while sizes show.
  std::u16string RowTooltip(const TLookwiseListItemInternal& Row) const;
  // Bumped whenever row texts or layouts may have changed (painting caches key on it).
  uint32_t LayoutGeneration() const { return FLayoutGeneration; }

 protected:
  // Hooks for the window; the defaults do nothing.
  virtual void RequestPaint() {}
  // Scroll range or position, or whether there is anything to show, changed.
  virtual void ExtentChanged() {}
  // Fonts changed: recreate them before the next measuring.
  virtual void FontsChanged() {}
  // The control is shown and enabled, and so is its parent.
  virtual bool CanTakeFocus() const { return true; }
  virtual uint64_t Now() const;

 private:
  using TRow = TLookwiseListItemInternal;

  // Store and positions (LookwiseListModel.cpp).
  void AreaLayout();
  bool LayoutRowIfNeeded(TRow& row);
  void PlaceVisibleRows();
  void PlaceFrom(size_t visibleIndex);
  void AfterContentChange();
  bool VisibilityUpdate(TRow& row);
  void ForgetStatistics() const;
  void CountedRowVisibilityChanged(const TRow& row) const;
  uint32_t InternFilterState();
  void ParseFiltersIfNeeded();
  bool RefreshStyle();
  void IndexRowPath(TRow& row);

  // Highlight and input (LookwiseListInput.cpp).
  void RefreshHighlight(bool fromClick);
  void MarkRow(TRow* row);
  void ScrollRowIntoView(const TRow& row);
  void MouseDownOnRow(TRow& row, TListMouseButton button, uint8_t shift);
  void MouseDownOnArea(TListMouseButton button, uint8_t shift, int x, int y);
  TRow* RowAtContent(int x, int contentY) const;
  bool HandlersLocked() const { return FLock_Handlers || FLock_HandlersInt; }

  std::vector<std::unique_ptr<TRow>> FData;  // display order
  std::vector<TRow*> FVisible;               // the visible rows, in display order, by top

  TListTextMeasure* FMeasure = nullptr;
  int FControlWidth = 0, FControlHeight = 0;
  int FScrollBarWidth = 20;
  int FPaddingScrollBar = 0;
  int FRowWidth = 0;
  int FMinRowWidth = 0, FMinControlWidth = 0;
  int FScrollTop = 0;
  bool FContentShown = false;

  std::u16string FSizeStr;

  std::vector<std::u16string> FFilterPos_List, FFilterNeg_List;
  std::u16string FFilterPos_Str, FFilterNeg_Str;
  std::u16string FExternalFilterState;
  TResultsListFilter FExternalFilter;
  std::vector<std::u16string> FFilterStates;  // interned filter state texts; id = index + 1
  uint32_t FFilterStateId = 0;
  bool FFilterShowHitType = true, FFilterShowSize = true;  // the switches FFilterStateId was made with

  // Layout inputs of the last rebuild; a change bumps FLayoutGeneration.
  TListDisplayOptions FLayoutOptions;
  TListFontStyle FLayoutFontCaption, FLayoutFontText;
  bool FStyleKnown = false;
  uint32_t FLayoutGeneration = 1;

  int FLock_Update = 0;
  bool FLock_Handlers = true;
  bool FLock_HandlersInt = false;
  bool FLock_Rebuild = false;
  uint64_t FRebuildLockMSEC = 0;
  uint64_t FRebuildLast = 0;
  std::u16string FRebuildLastSettings;
  uint64_t FSortStartTick = 0;

  // The statistics of FData[0, Rows), carried on as rows are appended.
  struct TStatsCache {
    size_t Rows = 0;
    TLookwiseStats Stats;
    std::unordered_multimap<uint64_t, const TRow*> Summed;  // folded hash of a summed path -> its row
  };
  mutable TStatsCache FStatsCache;

  // Rows by the case-folded hash of their FullPath, for size arrivals.
  std::unordered_multimap<uint64_t, TRow*> FPathIndex;

  // Highlight and clicks.
  TRow* FFocusedRow = nullptr;
  TRow* FLastClickedRow = nullptr;
  const TRow* FItemFocusedRow = nullptr;  // the row FItemFocused was copied from
  TLookwiseListItem FItemFocused, FItemLastClicked, FItemRightClicked;
  int FCountVisibleAtRefresh = 0;
  int FCountFocusedAtRefresh = 0;
  int64_t FLastReportedVisible = -1;
  uint64_t FLastMouseDownTick = 0;
  int64_t FLastMouseDownIdx = -1;
  TListKey FLastKey = lkOther;
  uint64_t FLastKeyTick = 0;
  bool FFocused = false;
  bool FInSetFocusDo = false;

  uint64_t FStats_Rebuild_Full = 0, FStats_Rebuild_Mini = 0, FStats_Rebuild_S = 0, FStats_OnChange = 0;
  uint64_t FStats_RowLayouts = 0;
};

}  // namespace lw
