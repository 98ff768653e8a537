// What the user does to the list: the one highlighted row, hover, clicks and double-clicks,
// keys, the wheel and scrolling rows into view.
#include <algorithm>
#include <cstdlib>

#include "resultlist/LookwiseListModel.h"

namespace lw {

namespace {

constexpr uint64_t kDoubleClickMs = 500;
constexpr uint64_t kKeyRepeatMs = 50;
constexpr int kKeyScrollPixels = 100;

}  // namespace

// At most one row carries the mark (MarkRow keeps it so); a row that went hidden loses it.
// OnChange goes out when the visible count differs from the one last reported and either a
// click caused the refresh or the visible or highlighted count changed since the last refresh.
void TLookwiseListModel::RefreshHighlight(bool fromClick) {
  if (FFocusedRow && !(FFocusedRow->Visible() && FFocusedRow->VisibleIndex >= 0)) {
    FFocusedRow->Focused = false;
    FFocusedRow = nullptr;
  }
  // Copied only when the highlight moved or the row's size arrived since.
  if (!FFocusedRow)
    FItemFocused = {};
  else if (FItemFocusedRow != FFocusedRow || FItemFocused.SizeStr != FFocusedRow->RefData.SizeStr)
    FItemFocused = ItemOf(*FFocusedRow);
  FItemFocusedRow = FFocusedRow;
  ++FStats_Rebuild_S;
  const int visible = CountVisible();
  const int focused = CountFocused();
  const bool changed = visible != FCountVisibleAtRefresh || focused != FCountFocusedAtRefresh;
  FCountVisibleAtRefresh = visible;
  FCountFocusedAtRefresh = focused;
  if (OnChange && visible != FLastReportedVisible && (fromClick || changed)) {
    FLastReportedVisible = visible;
    ++FStats_OnChange;
    OnChange(TListEventSource{});
  }
}

void TLookwiseListModel::MarkRow(TRow* row) {
  if (FFocusedRow && FFocusedRow != row) FFocusedRow->Focused = false;
  FFocusedRow = row;
  if (row) row->Focused = true;
}

TAppListPanelState TLookwiseListModel::RowState(const TLookwiseListItemInternal& row) const {
  return row.Focused ? psHighligthed : psNormal;
}

void TLookwiseListModel::FocusNone() {
  MarkRow(nullptr);
  FItemFocused = {};
  FItemFocusedRow = nullptr;
  RequestPaint();
}

void TLookwiseListModel::SetFocusDo() {
  if (FInSetFocusDo || !FFocused || !CanTakeFocus() || !OnFocused) return;
  FInSetFocusDo = true;
  OnFocused(TListEventSource{});
  FInSetFocusDo = false;
}

void TLookwiseListModel::FocusChanged(bool Gained) {
  FFocused = Gained;
  if (Gained) SetFocusDo();
}

std::pair<size_t, size_t> TLookwiseListModel::VisibleRange(int top, int bottom) const {
  // First row whose bottom lies below `top`, then every row whose top lies above `bottom`.
  const auto first = std::partition_point(FVisible.begin(), FVisible.end(),
                                          [top](const TRow* r) { return r->Top + r->Height <= top; });
  const auto last = std::partition_point(first, FVisible.end(), [bottom](const TRow* r) { return r->Top < bottom; });
  return {static_cast<size_t>(first - FVisible.begin()), static_cast<size_t>(last - FVisible.begin())};
}

TLookwiseListItemInternal* TLookwiseListModel::RowAtContent(int x, int contentY) const {
  const int left = Options.PaddingHorizontal;
  if (x < left || x >= left + FRowWidth) return nullptr;
  const auto it = std::partition_point(FVisible.begin(), FVisible.end(),
                                       [contentY](const TRow* r) { return r->Top + r->Height <= contentY; });
  if (it == FVisible.end() || (*it)->Top > contentY) return nullptr;  // in a gap
  return *it;
}

const TLookwiseListItemInternal* TLookwiseListModel::RowAt(int X, int Y) const {
  return RowAtContent(X, Y + FScrollTop);
}

void TLookwiseListModel::MouseMove(int X, int Y) {
  TRow* row = RowAtContent(X, Y + FScrollTop);
  if (!row) {
    if (!HandlersLocked() && FFocusedRow) FocusNone();
    return;
  }
  if (HandlersLocked() || FLock_Update > 0 || FVisible.empty() || row->Focused) return;
  MarkRow(row);
  RefreshHighlight(false);
  RequestPaint();
}

void TLookwiseListModel::MouseDown(int X, int Y, TListMouseButton Button, uint8_t Shift) {
  if (TRow* row = RowAtContent(X, Y + FScrollTop))
    MouseDownOnRow(*row, Button, Shift);
  else
    MouseDownOnArea(Button, Shift, X, Y);
}

void TLookwiseListModel::MouseDownOnRow(TRow& row, TListMouseButton button, uint8_t shift) {
  if (HandlersLocked()) return;
  const uint64_t previous = FLastMouseDownTick;
  const uint64_t now = Now();
  FLastMouseDownTick = now;
  if (button == lmbRight && !(shift & (lssShift | lssCtrl)))
    FItemRightClicked = ItemOf(row);
  else
    FItemRightClicked = {};
  const TListEventSource source{&row};
  bool doubleClick = false;
  if (row.Focused) {
    // The first click marks the row (if hovering has not already), so a second one soon after
    // on the same row is the double-click.
    if (previous > 10 && FLastMouseDownIdx == static_cast<int64_t>(row.ItemIdx) && previous < now &&
        now - previous < kDoubleClickMs && OnDblClick) {
      doubleClick = true;
      OnDblClick(source);
    }
  }
  if (button == lmbLeft) {
    FItemLastClicked = ItemOf(row);
    FLastClickedRow = &row;
  }
  MarkRow(&row);
  RefreshHighlight(true);
  RequestPaint();
  if (button == lmbLeft && !doubleClick && OnClick) OnClick(source);
  SetFocusDo();
  FLastMouseDownIdx = row.ItemIdx;
}

void TLookwiseListModel::MouseDownOnArea(TListMouseButton button, uint8_t shift, int x, int y) {
  if (!HandlersLocked()) {
    FocusNone();
    SetFocusDo();
  }
  if (OnMouseUp) OnMouseUp(TListEventSource{}, button, shift, x, y);
  if (OnClick) OnClick(TListEventSource{});
}

// A row outside the visible part comes to the top (less its gap); nothing while everything fits.
void TLookwiseListModel::ScrollRowIntoView(const TRow& row) {
  if (Scrollable() && (row.Top < FScrollTop || row.Top + row.Height >= FScrollTop + FControlHeight))
    ScrollTo(row.Top - Options.PaddingVertical);
  SetFocusDo();
}

void TLookwiseListModel::ScrollToMakeItemVisible(const TLookwiseListItem& ListItem) {
  for (TRow* row : FVisible)
    if (row->RefData.RowID == ListItem.RowID) {
      ScrollRowIntoView(*row);
      return;
    }
}

bool TLookwiseListModel::HandleKeyUp(TListKey Key, uint8_t Shift) {
  if (FVisible.empty() || FLock_Update > 0 || Key == lkOther) return false;
  const uint64_t now = Now();
  if (Key == FLastKey && now - FLastKeyTick < kKeyRepeatMs) return false;
  FLastKey = Key;
  FLastKeyTick = now;
  const bool modifier = (Shift & (lssShift | lssCtrl | lssAlt)) != 0;
  if (Key == lkPageUp || Key == lkPageDown) {
    if (Key == lkPageUp)
      ScrollTo(modifier ? 0 : FScrollTop - kKeyScrollPixels);
    else
      ScrollTo(modifier ? MaxScrollTop() : FScrollTop + kKeyScrollPixels);
    SetFocusDo();
    return true;
  }
  TRow* current = FFocusedRow ? FFocusedRow : FLastClickedRow;
  if (current && current == (Key == lkUp ? FVisible.front() : FVisible.back())) return false;
  TRow* target = nullptr;
  if (current) {
    current->Focused = false;
    if (FFocusedRow == current) FFocusedRow = nullptr;
    // The neighbour by position; a row that is hidden (top 0) has none above it.
    const int top = current->Top;
    if (Key == lkUp) {
      const auto it =
          std::partition_point(FVisible.begin(), FVisible.end(), [top](const TRow* r) { return r->Top < top; });
      target = it == FVisible.begin() ? FVisible.front() : *(it - 1);
    } else {
      const auto it =
          std::partition_point(FVisible.begin(), FVisible.end(), [top](const TRow* r) { return r->Top <= top; });
      target = it == FVisible.end() ? FVisible.back() : *it;
    }
    ScrollRowIntoView(*target);
  } else {
    target = FVisible.front();
    ScrollTo(0);
  }
  MarkRow(target);
  RefreshHighlight(false);
  RequestPaint();
  SetFocusDo();
  return true;
}

bool TLookwiseListModel::HandleScrollBoxMouseWheel(uint8_t Shift, int WheelDelta) {
  if (FVisible.empty()) return false;
  int step = std::clamp(std::abs(WheelDelta), 100, 1000);
  if (Shift & (lssShift | lssCtrl | lssAlt)) step *= 10;
  ScrollTo(WheelDelta <= 0 ? FScrollTop + step : FScrollTop - step);
  FocusNone();
  return true;
}

}  // namespace lw
