// The row store, filters, rebuilds, sort, statistics and lookups of the list model. Highlight
// and input are in LookwiseListInput.cpp.
#include "resultlist/LookwiseListModel.h"

#include <algorithm>
#include <cstdio>

#include "engine/FastStringCaseUtils.h"
#include "platform/Platform.h"

namespace lw {

namespace {

std::u16string Dec(int64_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
  std::u16string out;
  for (const char* s = buf; *s; ++s) out += static_cast<char16_t>(*s);
  return out;
}

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t FoldedHashStep(uint64_t h, char16_t c) { return (h ^ LowerCaseMap[c]) * kFnvPrime; }

uint64_t FoldedHash(std::u16string_view s) {
  uint64_t h = kFnvOffset;
  for (char16_t c : s) h = FoldedHashStep(h, c);
  return h;
}

// Measures nothing: 0 wide, 16 high. Used until the window gives its own.
class TNullMeasure final : public TListTextMeasure {
 public:
  int TextWidth(TListFont, std::u16string_view) override { return 0; }
  int LineHeight(TListFont) override { return 16; }
};

}  // namespace

TListColors TListColors::Light() { return TListColors{}; }

TListColors TListColors::Dark(uint32_t mainBackground) {
  TListColors c;
  c.MainBackground = mainBackground;
  c.RowBackground = 0x202020;
  c.RowBorder = 0x454545;
  c.RowHighlighted = 0x2A2A2A;
  c.RowHighlightedBorder = 0x373737;
  c.RowSelected = mainBackground;
  c.RowSelectedBorder = 0x454545;
  return c;
}

TLookwiseListModel::TLookwiseListModel() {
  FFilterStateId = InternFilterState();
  Rebuild(true, true);  // the first, empty rebuild: the settings text and style are known from here
}

TLookwiseListModel::~TLookwiseListModel() = default;

uint64_t TLookwiseListModel::Now() const { return platform::TickCount64(); }

TListTextMeasure& TLookwiseListModel::Measure() const {
  static TNullMeasure none;
  return FMeasure ? *FMeasure : none;
}

void TLookwiseListModel::SetMeasure(TListTextMeasure* Measure) {
  FMeasure = Measure;
  ++FLayoutGeneration;
}

void TLookwiseListModel::SetScrollBarWidth(int Width) { FScrollBarWidth = std::max(Width, 20); }

void TLookwiseListModel::SetControlSize(int Width, int Height) {
  if (Width == FControlWidth && Height == FControlHeight) return;
  FControlWidth = Width;
  FControlHeight = Height;
  AreaLayout();
  AfterContentChange();
}

void TLookwiseListModel::SetMinRowWidth(int MinWidth) { FMinRowWidth = MinWidth; }
void TLookwiseListModel::SetMinControlWidth(int MinWidth) { FMinControlWidth = MinWidth; }
void TLookwiseListModel::SetSizeStr(std::u16string_view SizeStr) { FSizeStr = SizeStr; }

int TLookwiseListModel::ContentHeight() const {
  if (FVisible.empty()) return 0;
  const TRow& last = *FVisible.back();
  return last.Top + last.Height + Options.PaddingVertical;
}

int TLookwiseListModel::MaxScrollTop() const { return std::max(0, ContentHeight() - FControlHeight); }

void TLookwiseListModel::ScrollTo(int Top) {
  const int clamped = std::clamp(Top, 0, MaxScrollTop());
  if (clamped == FScrollTop) return;
  FScrollTop = clamped;
  ExtentChanged();
  RequestPaint();
}

void TLookwiseListModel::AfterContentChange() {
  FScrollTop = std::clamp(FScrollTop, 0, MaxScrollTop());
  ExtentChanged();
  RequestPaint();
}

// Display options and fonts of the last layout; a change invalidates every row's layout (the
// layout state of a row is this generation plus the row width).
bool TLookwiseListModel::RefreshStyle() {
  const bool fonts = !FStyleKnown || !(FontCaption == FLayoutFontCaption) || !(FontText == FLayoutFontText);
  const bool options = !FStyleKnown || !(Options == FLayoutOptions);
  FStyleKnown = true;
  if (fonts) {
    FLayoutFontCaption = FontCaption;
    FLayoutFontText = FontText;
    FontsChanged();
  }
  if (!fonts && !options) return false;
  FLayoutOptions = Options;
  ++FLayoutGeneration;
  return true;
}

// The row width follows the control; the scroll bar's room is kept free while the list scrolls.
void TLookwiseListModel::AreaLayout() {
  const bool shown = !FVisible.empty();
  FPaddingScrollBar = Scrollable() ? FScrollBarWidth + 5 : 0;
  const int width = std::max(FMinRowWidth, FControlWidth - 2 * Options.PaddingHorizontal - FPaddingScrollBar);
  const bool widthChanged = width != FRowWidth;
  if (widthChanged) {
    FRowWidth = width;
    bool heights = false;
    for (TRow* row : FVisible) heights |= LayoutRowIfNeeded(*row);
    if (heights) PlaceVisibleRows();
  }
  if (shown != FContentShown || widthChanged) {
    FContentShown = shown;
    AfterContentChange();
  }
}

// True when the row's height changed.
bool TLookwiseListModel::LayoutRowIfNeeded(TRow& row) {
  if (row.LastSetSizeState == FLayoutGeneration && row.LastLayoutWidth == FRowWidth) return false;
  const TRowLayout layout = LayoutRow(row.RefData, FLayoutOptions, FRowWidth, row.Height, Measure());
  ++FStats_RowLayouts;
  row.LastSetSizeState = FLayoutGeneration;
  row.LastLayoutWidth = FRowWidth;
  if (layout.Height == row.Height) return false;
  row.Height = layout.Height;
  return true;
}

TRowLayout TLookwiseListModel::RowLayoutOf(const TLookwiseListItemInternal& row) const {
  return LayoutRow(row.RefData, FLayoutOptions, FRowWidth, row.Height, Measure());
}

// Visible rows one below the other, in display order, each laid out first if its layout is
// out of date; hidden rows get top 0.
void TLookwiseListModel::PlaceVisibleRows() {
  FVisible.clear();
  const int gap = Options.PaddingVertical;
  int top = gap;
  for (const std::unique_ptr<TRow>& up : FData) {
    TRow& row = *up;
    if (!row.Visible()) {
      row.Top = 0;
      row.VisibleIndex = -1;
      continue;
    }
    LayoutRowIfNeeded(row);
    row.Top = top;
    row.VisibleIndex = static_cast<int32_t>(FVisible.size());
    FVisible.push_back(&row);
    top += row.Height + gap;
  }
}

void TLookwiseListModel::PlaceFrom(size_t visibleIndex) {
  const int gap = Options.PaddingVertical;
  for (size_t i = visibleIndex; i < FVisible.size(); ++i)
    FVisible[i]->Top = i == 0 ? gap : FVisible[i - 1]->Top + FVisible[i - 1]->Height + gap;
}

std::u16string TLookwiseListModel::CurrentFilterState() const {
  return FilterStateText(FFilterPos_Str, FFilterNeg_Str, FExternalFilterState);
}

// Rows remember the filter state they were judged in by a small number. Whether type and size
// texts are shown belongs to it too: the terms are looked for in them only while they show, so
// a verdict from before such a switch is out of date.
uint32_t TLookwiseListModel::InternFilterState() {
  FFilterShowHitType = Options.ShowHitType;
  FFilterShowSize = Options.ShowSize;
  const std::u16string text =
      CurrentFilterState() + (FFilterShowHitType ? u"|HT" : u"|NHT") + (FFilterShowSize ? u"S" : u"NS");
  for (size_t i = 0; i < FFilterStates.size(); ++i)
    if (FFilterStates[i] == text) return static_cast<uint32_t>(i + 1);
  FFilterStates.push_back(text);
  return static_cast<uint32_t>(FFilterStates.size());
}

void TLookwiseListModel::ParseFiltersIfNeeded() {
  bool changed = false;
  if (FilterPos != FFilterPos_Str) {
    FFilterPos_Str = FilterPos;
    FFilterPos_List = ParseFilterTerms(FFilterPos_Str);
    changed = true;
  }
  if (FilterNeg != FFilterNeg_Str) {
    FFilterNeg_Str = FilterNeg;
    FFilterNeg_List = ParseFilterTerms(FFilterNeg_Str);
    changed = true;
  }
  if (changed || FFilterShowHitType != Options.ShowHitType || FFilterShowSize != Options.ShowSize)
    FFilterStateId = InternFilterState();
}

// The row's own filter verdict, skipped while the filter state is the one it was judged in.
// True when the row's visibility changed.
bool TLookwiseListModel::VisibilityUpdate(TRow& row) {
  if (row.LastFilterVisUpdState == FFilterStateId) return false;
  const bool was = row.Visible() && row.VisibleIndex >= 0, flagsWere = row.Visible();
  row.HiddenByFiltersInt =
      HiddenByTermFilters(row.RefData, FFilterPos_List, FFilterNeg_List, Options.ShowHitType, Options.ShowSize);
  if (flagsWere != row.Visible()) CountedRowVisibilityChanged(row);
  row.LastFilterVisUpdState = FFilterStateId;
  if (!row.Visible() && row.Focused) {
    row.Focused = false;
    if (FFocusedRow == &row) FFocusedRow = nullptr;
  }
  return was != row.Visible();
}

void TLookwiseListModel::IndexRowPath(TRow& row) {
  // Only rows still waiting for their size can receive one.
  if (row.RefData.SizeInt == 0) FPathIndex.emplace(FoldedHash(row.RefData.FullPath), &row);
}

void TLookwiseListModel::Add(TLookwiseListItem NewItem) {
  ParseFiltersIfNeeded();
  RefreshStyle();
  AreaLayout();
  auto owned = std::make_unique<TRow>();
  TRow& row = *owned;
  row.ItemIdx = static_cast<uint32_t>(FData.size());
  row.DataIndex = row.ItemIdx;
  row.Hint.Set(NewItem.HintStr, NewItem.FullPath);
  std::u16string().swap(NewItem.HintStr);
  // A search adds its rows by the ten thousand: the item's texts are taken over, not copied.
  row.RefData = std::move(NewItem);
  // The owner's filter applies to new rows too, so a row added while, say, folders are filtered
  // out stays hidden (its filter state is current, so ApplyFilters would not ask again).
  if (FExternalFilter) row.HiddenByFiltersExt = !FExternalFilter(row.RefData);
  VisibilityUpdate(row);
  LayoutRowIfNeeded(row);
  FData.push_back(std::move(owned));
  IndexRowPath(row);
  if (!row.Visible()) return;
  const int gap = Options.PaddingVertical;
  row.Top = FVisible.empty() ? gap : FVisible.back()->Top + FVisible.back()->Height + gap;
  row.VisibleIndex = static_cast<int32_t>(FVisible.size());
  FVisible.push_back(&row);
  FPaddingScrollBar = Scrollable() ? FScrollBarWidth + 10 : 5;
  FContentShown = true;
  ExtentChanged();
  if (row.Top < FScrollTop + FControlHeight) RequestPaint();
}

void TLookwiseListModel::Clear() {
  if (FData.empty()) return;
  FVisible.clear();
  FPathIndex.clear();
  FFocusedRow = nullptr;
  FLastClickedRow = nullptr;
  FItemFocusedRow = nullptr;
  FData.clear();
  ForgetStatistics();
  FItemFocused = {};
  FItemLastClicked = {};
  FItemRightClicked = {};
  FLastMouseDownIdx = -1;
  FFilterStates.clear();
  FFilterStateId = InternFilterState();
  FScrollTop = 0;
  FContentShown = false;
  AfterContentChange();
}

void TLookwiseListModel::BeginUpdate() { ++FLock_Update; }

void TLookwiseListModel::EndUpdate(bool ForceRebuildIfUnlocked, bool NoRebuildingIfUnlocked) {
  if (FLock_Update > 0) --FLock_Update;
  if (FLock_Update > 0) return;
  if (!NoRebuildingIfUnlocked && !FLock_Handlers) Rebuild(ForceRebuildIfUnlocked, false);
  if (!FLock_Handlers && FLock_Update == 0) AreaLayout();
}

void TLookwiseListModel::BeginHandlerLocks() { FLock_Handlers = true; }

void TLookwiseListModel::EndHandlerLocks(bool DoRebuild) {
  FLock_Handlers = false;
  if (DoRebuild && FLock_Update == 0) Rebuild(false, false);
}

bool TLookwiseListModel::IsLocked() const { return FLock_Update > 0 || HandlersLocked() || FLock_Rebuild; }

void TLookwiseListModel::SetRebuildLock(uint64_t LockTimeMSEC) { FRebuildLockMSEC = LockTimeMSEC; }

// Everything a rebuild's outcome depends on besides the rows: when it is unchanged, a rebuild
// only re-checks visibility (mini); otherwise every visible row is laid out and placed (full).
std::u16string TLookwiseListModel::SettingsText() const {
  const TListDisplayOptions& o = Options;
  std::u16string body = Dec(FPaddingScrollBar) + u"|" + Dec(static_cast<int64_t>(FSortStartTick)) + u"|" +
                        Dec(FRowWidth) + u"|" + (o.ShowHitType ? u"HT" : u"NHT") + (o.ShowSize ? u"S" : u"NS") +
                        (o.ShowRegValue ? u"SRV" : u"NSRV") + (o.ShowIcon ? u"SI" : u"NSI") +
                        (o.OneRowMode ? u"ORM" : u"NORM") + u"|" + FilterPos + u"|" + FilterNeg + u":" +
                        FExternalFilterState;
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "%02zX:", body.size());
  std::u16string out;
  for (const char* s = prefix; *s; ++s) out += static_cast<char16_t>(*s);
  return out + body;
}

void TLookwiseListModel::Rebuild(bool Forced, bool ForcedDiffStateMode) {
  if (FLock_Rebuild) return;
  const std::u16string settings = SettingsText();
  if (!Forced && FRebuildLockMSEC > 0 && settings == FRebuildLastSettings && Now() - FRebuildLast < FRebuildLockMSEC)
    return;
  if (!Forced && HandlersLocked()) return;
  FLock_Rebuild = true;
  ParseFiltersIfNeeded();
  const bool styleChanged = RefreshStyle();
  const bool full = ForcedDiffStateMode || settings != FRebuildLastSettings || styleChanged;
  FRebuildLastSettings = settings;
  AreaLayout();
  if (FData.empty()) {
    FVisible.clear();
  } else {
    ++(full ? FStats_Rebuild_Full : FStats_Rebuild_Mini);
    const int visibleBefore = CountVisible();
    bool visibilityChanged = false;
    for (const std::unique_ptr<TRow>& row : FData) visibilityChanged |= VisibilityUpdate(*row);
    // A mini rebuild keeps layouts; rows that appeared or went are still placed at once, so
    // visible rows never overlap or leave gaps.
    if (full || visibilityChanged) PlaceVisibleRows();
    if (full || CountVisible() != visibleBefore) RefreshHighlight(false);
  }
  FPaddingScrollBar = Scrollable() ? FScrollBarWidth + 10 : 5;
  FContentShown = !FVisible.empty();
  AfterContentChange();
  if (FRebuildLockMSEC > 0) {
    FRebuildLast = Now();
    FRebuildLastSettings = SettingsText();
  }
  FLock_Rebuild = false;
}

void TLookwiseListModel::Sort() {
  if (!OnCompare) return;
  BeginUpdate();
  FLock_HandlersInt = true;
  FSortStartTick = Now();
  ForgetStatistics();  // the order of the rows enters the count
  // The order enters neither a row's layout nor its filter verdict, so both caches stay valid
  // and the rebuild below only places the rows anew. A stable sort keeps ties in their order
  // and stays within bounds even when the comparison is not consistent.
  std::stable_sort(FData.begin(), FData.end(), [this](const std::unique_ptr<TRow>& a, const std::unique_ptr<TRow>& b) {
    int32_t compare = 0;
    OnCompare(a->RefData, b->RefData, compare);
    return compare < 0;
  });
  for (size_t i = 0; i < FData.size(); ++i) FData[i]->DataIndex = static_cast<uint32_t>(i);
  FLock_HandlersInt = false;
  EndUpdate(false, true);
  Rebuild(true, true);
}

// Keys are made once per row (and freed at the end); the rows are then moved by a stable sort of
// (key, row) pairs, so the owner is asked 49,999 times instead of some 800,000.
void TLookwiseListModel::Sort(const TLookwiseListSortKeyEvent& KeyOf, bool Descending) {
  if (!KeyOf) return;
  BeginUpdate();
  FLock_HandlersInt = true;
  FSortStartTick = Now();
  ForgetStatistics();  // the order of the rows enters the count
  struct TKeyed {
    TListSortKey Key;
    std::unique_ptr<TRow> Row;
  };
  std::vector<TKeyed> keyed(FData.size());
  for (size_t i = 0; i < FData.size(); ++i) {
    KeyOf(FData[i]->RefData, keyed[i].Key);
    keyed[i].Row = std::move(FData[i]);
  }
  if (Descending)
    std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) { return b.Key < a.Key; });
  else
    std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) { return a.Key < b.Key; });
  for (size_t i = 0; i < FData.size(); ++i) {
    FData[i] = std::move(keyed[i].Row);
    FData[i]->DataIndex = static_cast<uint32_t>(i);
  }
  std::vector<TKeyed>().swap(keyed);  // the keys go before the rebuild
  FLock_HandlersInt = false;
  EndUpdate(false, true);
  Rebuild(true, true);
}

void TLookwiseListModel::ApplyFilters(TResultsListFilter IsItemVisibleProc, std::u16string_view FilterState) {
  FExternalFilter = std::move(IsItemVisibleProc);
  FExternalFilterState = FilterState;
  ParseFiltersIfNeeded();
  FFilterStateId = InternFilterState();
  bool changed = false;
  for (const std::unique_ptr<TRow>& up : FData) {
    TRow& row = *up;
    if (row.LastFilterVisUpdState == FFilterStateId) continue;
    const bool was = row.VisibleIndex >= 0, flagsWere = row.Visible();
    row.HiddenByFiltersExt = FExternalFilter ? !FExternalFilter(row.RefData) : false;
    VisibilityUpdate(row);  // also drops the mark of a row that went
    if (flagsWere != row.Visible()) CountedRowVisibilityChanged(row);
    changed |= was != row.Visible();
  }
  if (!changed) return;
  PlaceVisibleRows();
  AfterContentChange();
}

void TLookwiseListModel::GetStatistics(TLookwiseStats& Data) const { Data = GetStatistics(); }

// A row inside a path already summed is not summed again: the summed paths (case-folded, longer
// than 2) are kept by hash, and each row's path prefixes are looked up with a running hash, so
// the whole pass stays linear in the total path length.
// The figures of the leading rows are kept and carried on when rows are appended: a search asks
// for them every second while its list grows by the thousand, and a pass over 40,000 rows takes a
// tenth of a second, in which the window neither paints nor takes the walkers' hits. What changes
// the rows already counted (their order, a row shown or hidden, Clear) starts the count afresh; a
// size arriving for a summed row is added on.
TLookwiseStats TLookwiseListModel::GetStatistics() const {
  TStatsCache& c = FStatsCache;
  if (c.Rows > FData.size()) ForgetStatistics();
  for (; c.Rows < FData.size(); ++c.Rows) {
    TRow& row = *FData[c.Rows];
    row.StatsSummed = false;
    if (!row.Visible()) continue;
    TLookwiseStats& s = c.Stats;
    switch (row.RefData.ItemType) {
      case itFile:
        ++s.Count_Files;
        break;
      case itFolder:
        ++s.Count_Dirs;
        break;
      case itKey:
        ++s.Count_Keys;
        break;
      case itEntry:
        ++s.Count_Entries;
        break;
      default:
        continue;
    }
    ++s.Count_All;
    const std::u16string lower = LowerCaseText(row.RefData.FullPath);
    bool inside = false;
    uint64_t h = kFnvOffset;
    for (size_t k = 0; k < lower.size() && !inside; ++k) {
      h = FoldedHashStep(h, lower[k]);
      if (k + 1 <= 2) continue;
      const auto range = c.Summed.equal_range(h);
      for (auto it = range.first; it != range.second && !inside; ++it)
        inside = std::u16string_view(lower).substr(0, k + 1) == LowerCaseText(it->second->RefData.FullPath);
    }
    if (inside) continue;
    s.SizeSum += row.RefData.SizeInt;
    row.StatsSummed = true;
    // The row itself, not a folded copy of its path: a copy per row would cost as much memory
    // as the paths themselves. Its path is folded again only when its hash comes up.
    if (lower.size() > 2) c.Summed.emplace(h, &row);
  }
  return c.Stats;
}

void TLookwiseListModel::ForgetStatistics() const {
  FStatsCache.Rows = 0;
  FStatsCache.Stats = {};
  FStatsCache.Summed.clear();
}

void TLookwiseListModel::CountedRowVisibilityChanged(const TRow& row) const {
  if (row.DataIndex < FStatsCache.Rows) ForgetStatistics();
}

bool TLookwiseListModel::UpdateItemSize(std::u16string_view Path, std::u16string_view SizeStr, uint64_t SizeInt) {
  const auto range = FPathIndex.equal_range(FoldedHash(Path));
  auto best = FPathIndex.end();
  for (auto it = range.first; it != range.second; ++it) {
    const TRow& row = *it->second;
    if (row.RefData.SizeInt != 0 || !EqualsNoCase(row.RefData.FullPath, Path)) continue;
    if (best == FPathIndex.end() || row.DataIndex < best->second->DataIndex) best = it;
  }
  if (best == FPathIndex.end()) return false;
  TRow& row = *best->second;
  row.RefData.SizeStr = SizeStr;
  if (row.StatsSummed && row.DataIndex < FStatsCache.Rows) FStatsCache.Stats.SizeSum += SizeInt - row.RefData.SizeInt;
  row.RefData.SizeInt = SizeInt;
  if (SizeInt != 0) FPathIndex.erase(best);
  row.LastSetSizeState = 0;
  if (row.Visible() && row.VisibleIndex >= 0) {
    if (LayoutRowIfNeeded(row)) {
      PlaceFrom(static_cast<size_t>(row.VisibleIndex));
      AfterContentChange();
    } else if (row.Top + row.Height > FScrollTop && row.Top < FScrollTop + FControlHeight) {
      RequestPaint();
    }
  }
  return true;
}

TLookwiseListItem TLookwiseListModel::ItemOf(const TLookwiseListItemInternal& Row) const {
  TLookwiseListItem item = Row.RefData;
  item.HintStr = Row.Hint.Get(Row.RefData.FullPath);
  return item;
}

std::vector<TLookwiseListItem> TLookwiseListModel::GetItems(bool AlsoHidden) const {
  std::vector<TLookwiseListItem> out;
  out.reserve(AlsoHidden ? FData.size() : FVisible.size());
  for (const std::unique_ptr<TRow>& row : FData)
    if (AlsoHidden || row->Visible()) out.push_back(ItemOf(*row));
  return out;
}

std::vector<std::u16string> TLookwiseListModel::GetItemsRowIDs(bool AlsoHidden) const {
  std::vector<std::u16string> out;
  for (const std::unique_ptr<TRow>& row : FData)
    if (AlsoHidden || row->Visible()) out.push_back(row->RefData.RowID);
  return out;
}

TLookwiseListItem TLookwiseListModel::FindListItem(std::u16string_view SearchTerm) const {
  for (const TRow* row : FVisible) {
    const TLookwiseListItem& item = row->RefData;
    if (EqualsNoCase(item.Name, SearchTerm) || EqualsNoCase(item.Path, SearchTerm) ||
        EqualsNoCase(item.EntryValue, SearchTerm))
      return ItemOf(*row);
  }
  return {};
}

const TLookwiseListItemInternal* TLookwiseListModel::FindListItemByRowIDEx(std::u16string_view RowID) const {
  for (const std::unique_ptr<TRow>& row : FData)
    if (row->RefData.RowID == RowID) return row.get();
  return nullptr;
}

TLookwiseListItem TLookwiseListModel::FindListItemByRowID(std::u16string_view RowID) const {
  const TRow* row = FindListItemByRowIDEx(RowID);
  return row ? ItemOf(*row) : TLookwiseListItem{};
}

const TLookwiseListItemInternal* TLookwiseListModel::FindListItemExByListItem(const TLookwiseListItem& ListItem) const {
  return FindListItemByRowIDEx(ListItem.RowID);
}

bool TLookwiseListModel::SetIconIndex(std::u16string_view RowID, int IconIndex) {
  TRow* row = const_cast<TRow*>(FindListItemByRowIDEx(RowID));
  if (!row) return false;
  row->IconIndex = IconIndex;
  if (row->Visible()) RequestPaint();
  return true;
}

std::u16string TLookwiseListModel::RowTooltip(const TLookwiseListItemInternal& row) const {
  std::u16string text = row.Hint.Get(row.RefData.FullPath);
  if (!text.empty() && !FSizeStr.empty() && !row.RefData.SizeStr.empty() && Options.ShowSize)
    text += u"\r\n" + FSizeStr + row.RefData.SizeStr;
  return text;
}

std::u16string TLookwiseListModel::GetDebugStr() const {
  std::u16string s = u"Self.Width: " + Dec(FControlWidth) + u", Self.Height: " + Dec(FControlHeight) +
                     u", FRowWidth: " + Dec(FRowWidth) + u", FCountAll: " + Dec(CountAll()) + u", FCountVisible: " +
                     Dec(CountVisible()) + u", FStats_Rebuild_Full: " + Dec(static_cast<int64_t>(FStats_Rebuild_Full)) +
                     u", FStats_Rebuild_Mini: " + Dec(static_cast<int64_t>(FStats_Rebuild_Mini));
  const auto line = [&](size_t i) {
    const TRow& row = *FData[i];
    s += u"\r\nItem[" + Dec(static_cast<int64_t>(i)) + u"]: " + Dec(row.ItemIdx) + u", Top: " + Dec(row.Top) +
         u", Width: " + Dec(FRowWidth) + (row.Visible() ? u", Visible" : u", Hidden");
  };
  for (size_t i = 0; i < std::min<size_t>(2, FData.size()); ++i) line(i);
  if (FData.size() > 4)
    for (size_t i = FData.size() - 2; i < FData.size(); ++i) line(i);
  return s;
}

}  // namespace lw
