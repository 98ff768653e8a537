/*
 * Lays out the kit's container panels on Windows. AdjustControls is the single entry point: it
 * re-docks the children when the panel docks them, lays out nested kit panels first, then runs the
 * subclass's LayoutChildren, and tells the parent only when the panel's own size changed. Each
 * LayoutChildren collects the child windows with their layout descriptions, asks a layout function
 * for rectangles, moves the children in one deferred batch and may resize the panel itself.
 * FInLayout guards against re-entry, so the WM_SIZE caused by the panel's own resize only
 * re-docks. The lists keep a fingerprint of their last inputs so they can skip an unchanged
 * layout.
 */
#include "widgets/GUIPanel_win.h"

#include <algorithm>
#include <vector>

#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/LayoutProps_win.h"

namespace lw::widgets {

namespace {

// Windows[i] and Items[i] describe the same child; every use indexes both by one position.
struct TChildren {
  std::vector<HWND> Windows;
  std::vector<TLayoutChild> Items;
};

// Takes the children in ChildWindows order and describes each with DescribeChild, so both vectors
// have the same length.
TChildren Collect(HWND panel) {
  TChildren c;
  c.Windows = ChildWindows(panel);
  c.Items.reserve(c.Windows.size());
  for (HWND h : c.Windows) c.Items.push_back(DescribeChild(h));
  return c;
}

// Moves every child whose rectangle changed, in one batch.
void Apply(const TChildren& c, const std::vector<TRect>& placed) {
  // `placed` must hold one rectangle for each entry of c.Windows, in the same order.
  HDWP dwp = BeginDeferWindowPos(static_cast<int>(c.Windows.size()));
  for (size_t i = 0; i < c.Windows.size(); ++i) {
    // Children already in place are left alone, so they get no move and no WM_SIZE.
    if (placed[i] == c.Items[i].Bounds) continue;
    const TRect& b = placed[i];
    // Once batching fails the handle is null, and each remaining child is moved at once on its
    // own.
    if (dwp != nullptr)
      dwp = DeferWindowPos(dwp, c.Windows[i], nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    else
      SetWindowPos(c.Windows[i], nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The deferred moves take effect together here; when the batch failed there is nothing to end.
  if (dwp != nullptr) EndDeferWindowPos(dwp);
}

// Null for a child that is not a kit panel, such as a platform control or another kit control.
TCustomGUIPanel* PanelOf(HWND h) { return dynamic_cast<TCustomGUIPanel*>(TControl::FromHandle(h)); }

// True when the dock stretches the child along that axis: fill covers both, top and bottom the
// width, left and right the height. Auto size is dropped on such an axis.
bool DockedAcross(TDock d, bool width) {
  return d == TDock::dkFill ||
         (width ? (d == TDock::dkTop || d == TDock::dkBottom) : (d == TDock::dkLeft || d == TDock::dkRight));
}

}  // namespace

// ---- TCustomGUIPanel ----

void TCustomGUIPanel::SetAutoSizeW(bool on) {
  // An unchanged value starts no layout; a real change forces one.
  if (FAutoSizeW == on) return;
  FAutoSizeW = on;
  AdjustControls(true);
}

void TCustomGUIPanel::SetAutoSizeH(bool on) {
  if (FAutoSizeH == on) return;
  FAutoSizeH = on;
  AdjustControls(true);
}

void TCustomGUIPanel::AdjustControls(bool force) {
  // No layout without a window, or while an update is held (OnEndUpdate runs it later), or when
  // called again from inside this layout.
  if (Handle() == nullptr || Updating() || FInLayout) return;
  TChildListScope scope;
  // Set before any child moves, so the WM_SIZE from the panel's own resize only re-docks, and
  // nested calls back into this panel return at once.
  FInLayout = true;
  const TRect before = Bounds();
  // Lists return false from DocksChildren and place every child themselves.
  if (DocksChildren()) ApplyDocking(Handle());
  // Nested lists first: their sizes feed this panel's layout.
  for (HWND h : ChildWindows(Handle()))
    if (TCustomGUIPanel* p = PanelOf(h)) p->AdjustControls(false);
  // `force` reaches only this panel; the nested panels above ran without it.
  LayoutChildren(force);
  // Cleared before RequestParentLayout, so a layout that comes back to this panel from there is
  // not dropped as re-entrant.
  FInLayout = false;
  // A panel that sized itself tells its parent only now, so the parent's layout never runs into
  // a half-done one here.
  const TRect after = Bounds();
  // Only a change of size is reported; a move alone starts no parent layout.
  if (after.Width != before.Width || after.Height != before.Height) RequestParentLayout();
}

void TCustomGUIPanel::ChildLayoutChanged() { AdjustControls(false); }

void TCustomGUIPanel::ApplyOwnSize(int width, int height) {
  const TRect b = Bounds();
  // Skips the call when the size already matches; otherwise it keeps the position and clamps
  // negative sizes to 0. The WM_SIZE this sends arrives while FInLayout is set, so it only
  // re-docks.
  if (b.Width == width && b.Height == height) return;
  SetWindowPos(Handle(), nullptr, 0, 0, std::max(0, width), std::max(0, height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Position in ChildWindows order, read afresh on each call.
int TCustomGUIPanel::GetControlIndex(HWND child) const {
  const std::vector<HWND> children = ChildWindows(Handle());
  const auto it = std::find(children.begin(), children.end(), child);
  return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

void TCustomGUIPanel::SetControlIndex(HWND child, int index) {
  // Ignored for a window that is not a direct child and for a negative index.
  if (GetParent(child) != Handle() || index < 0) return;
  // Z-order is the child order: insert after the child that should precede it.
  HWND after = HWND_TOP;
  int i = 0;
  // Walks the siblings from the top, skipping `child`, and stops after `index` others. For
  // children A, B, C, SetControlIndex(C, 1) stops at A and gives A, C, B. Index 0 keeps HWND_TOP,
  // and an index past the end places the child last.
  for (HWND h = GetWindow(Handle(), GW_CHILD); h != nullptr && i < index; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == child) continue;
    after = h;
    ++i;
  }
  SetWindowPos(child, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ForgetChildList(Handle());
  AdjustControls(true);
}

void TCustomGUIPanel::SetFrameColor(TColor color) {
  // Setting a colour also turns the frame on; Invalidate repaints with it.
  FHasFrame = true;
  FFrameColor = color;
  Invalidate();
}

void TCustomGUIPanel::ClearFrame() {
  FHasFrame = false;
  Invalidate();
}

void TCustomGUIPanel::ApplyTheme(const TThemeColors& theme) {
  // The base applies the theme first. The children are invalidated only when the panel and its
  // parents are shown.
  TControl::ApplyTheme(theme);
  // Platform children (labels, edits) take the new colours at their next paint.
  if (Handle() != nullptr && ShownWithItsParents(Handle()))
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TCustomGUIPanel::OnEndUpdate() {
  // The layout held back while Updating runs once here, without force, and is followed by a
  // repaint.
  AdjustControls(false);
  Invalidate();
}

LRESULT TCustomGUIPanel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCHITTEST:
      // Only when this is turned on; otherwise the base handles the hit test.
      if (FTransparentToMouse) return HTTRANSPARENT;
      break;
    case WM_SIZE:
      // Outside a layout a resize runs the full layout. During one, which here means the panel's
      // own ApplyOwnSize, AdjustControls would return at once, so only docking runs and docked
      // children still follow the new size.
      if (!FInLayout)
        AdjustControls(false);
      else
        ApplyDocking(Handle());
      // WM_SIZE is handled entirely here and never reaches TControl.
      return 0;
    default:
      break;
  }
  return TControl::HandleMessage(msg, wp, lp);
}

bool TCustomGUIPanel::HandleChildNotification(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
      // Labels, edits and lists on a panel take its colours (the theme in force).
      HDC dc = reinterpret_cast<HDC>(wp);
      const HWND child = reinterpret_cast<HWND>(lp);
      const TColor bg = BackgroundColor();
      ::SetTextColor(dc, ToColorRef(IsWindowEnabled(child) ? TextColor() : DisabledTextColor()));
      SetBkColor(dc, ToColorRef(bg));
      // Returning the brush makes the child fill its background in the panel's colour. The brush
      // comes from CachedBrush and is not deleted here.
      result = reinterpret_cast<LRESULT>(CachedBrush(bg));
      return true;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
      // The page's code handles its platform controls wherever they sit.
      if (HWND parent = GetParent(Handle())) {
        result = SendMessageW(parent, msg, wp, lp);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void TCustomGUIPanel::Paint(TPaintContext& pc) {
  // Nothing is drawn unless SetFrameColor was called after the last ClearFrame.
  if (!FHasFrame) return;
  HDC dc = pc.Buffer->Dc();
  const int w = pc.Width, h = pc.Height;
  // Four one-pixel strips are drawn on the buffer: top, bottom, left and right edge. With a width
  // or height of 0 the rectangles are empty.
  FillSolid(dc, RECT{0, 0, w, 1}, FFrameColor);
  FillSolid(dc, RECT{0, h - 1, w, h}, FFrameColor);
  FillSolid(dc, RECT{0, 0, 1, h}, FFrameColor);
  FillSolid(dc, RECT{w - 1, 0, w, h}, FFrameColor);
}

// ---- TLayoutHold ----

TLayoutHold::TLayoutHold(std::vector<TCustomGUIPanel*> panels) {
  // Null entries are skipped and never stored, so Release touches only the panels that were held.
  for (TCustomGUIPanel* p : panels)
    if (p != nullptr) {
      p->BeginUpdate();
      FPanels.push_back(p);
    }
}

void TLayoutHold::Release() {
  // Reverse order: when outer panels are given first, inner panels end their update and lay out
  // before the outer ones.
  for (auto it = FPanels.rbegin(); it != FPanels.rend(); ++it) (*it)->EndUpdate();
  // Emptied so that a second Release, including the destructor's, does nothing.
  FPanels.clear();
}

// ---- TGUIPanel ----

void TGUIPanel::LayoutChildren(bool) {
  // The panel's own dock decides which axes may auto size. For example, when docked to the top,
  // AutoSizeW is ignored while AutoSizeH still applies.
  const TDock dock = ChildDock(Handle());
  const bool autoW = FAutoSizeW && !DockedAcross(dock, true);
  const bool autoH = FAutoSizeH && !DockedAcross(dock, false);
  // With auto size off on both axes, the children are not moved at all.
  if (!autoW && !autoH) return;
  const TChildren c = Collect(Handle());
  const TRect b = Bounds();
  // Returns the shifted child rectangles and the panel size that bounds them.
  const TListLayout r = LayoutBoundingBox(autoW, autoH, b.Width, b.Height, c.Items);
  Apply(c, r.Children);
  ApplyOwnSize(r.Width, r.Height);
}

// ---- TCustomGUIPanelList ----

void TCustomGUIPanelList::SettingChanged() {
  // Forced, so the new settings apply even when the fingerprint would match.
  AdjustControls(true);
  Invalidate();
}

void TCustomGUIPanelList::SetMarginTop(int v) {
  // The comma operator stores the value and then lays out, and only when the value differs.
  if (FSettings.MarginTop != v) FSettings.MarginTop = v, SettingChanged();
}
void TCustomGUIPanelList::SetMarginLeft(int v) {
  if (FSettings.MarginLeft != v) FSettings.MarginLeft = v, SettingChanged();
}
void TCustomGUIPanelList::SetMarginSeparator(int v) {
  if (FSettings.MarginSeparator != v) FSettings.MarginSeparator = v, SettingChanged();
}
void TCustomGUIPanelList::SetResizeControls(bool on) {
  if (FSettings.ResizeControls != on) FSettings.ResizeControls = on, SettingChanged();
}
void TCustomGUIPanelList::SetIgnoreInvisibleControls(bool on) {
  if (FSettings.IgnoreInvisibleControls != on) FSettings.IgnoreInvisibleControls = on, SettingChanged();
}
void TCustomGUIPanelList::SetSortByTags(bool on) {
  if (FSettings.SortByTags != on) FSettings.SortByTags = on, SettingChanged();
}
void TCustomGUIPanelList::SetReverseFill(bool on) {
  if (FSettings.ReverseFill != on) FSettings.ReverseFill = on, SettingChanged();
}

void TCustomGUIPanelList::SetAutoSizeW(bool on) {
  // Unlike the other setters, this has no equality check, so every call lays out. The flag is kept
  // both in the base field and in the settings the layout reads.
  FAutoSizeW = on;
  FSettings.AutoSizeW = on;
  // Turning the option off again does not restore ResizeControls.
  if (on) FSettings.ResizeControls = false;
  SettingChanged();
}

void TCustomGUIPanelList::SetAutoSizeH(bool on) {
  FAutoSizeH = on;
  FSettings.AutoSizeH = on;
  SettingChanged();
}

// Both lists keep their gap in the same MarginBetween field.
void TGUIPanelHList::SetMarginHorizontal(int v) {
  if (FSettings.MarginBetween != v) FSettings.MarginBetween = v, SettingChanged();
}
void TGUIPanelVList::SetMarginVertical(int v) {
  if (FSettings.MarginBetween != v) FSettings.MarginBetween = v, SettingChanged();
}
void TGUIPanelVList::SetExtraLabelSeparation(int v) {
  if (FSettings.ExtraLabelSeparation != v) FSettings.ExtraLabelSeparation = v, SettingChanged();
}
void TGUIPanelVList::SetExtraLabelMargin(int v) {
  if (FSettings.ExtraLabelMargin != v) FSettings.ExtraLabelMargin = v, SettingChanged();
}
void TGUIPanelVList::SetExtraMemoMargin(int v) {
  if (FSettings.ExtraMemoMargin != v) FSettings.ExtraMemoMargin = v, SettingChanged();
}

namespace {
TChildren CollectChildren(HWND h) { return Collect(h); }
}  // namespace

void TCustomGUIPanelList::LayoutChildren(bool force) {
  // The list's own dock and margins go into the settings, so both the layout and its fingerprint
  // see them; the margins are zero when the list does not use margins.
  FSettings.OwnDock = ChildDock(Handle());
  FSettings.OwnMargins = ChildUsesMargins(Handle()) ? ChildMargins(Handle()) : TLayoutMargins{};
  HWND parent = GetParent(Handle());
  RECT prc{};
  // The parent's client size is part of the fingerprint, and it stays 0 x 0 without a parent.
  if (parent != nullptr) GetClientRect(parent, &prc);
  const TChildren c = CollectChildren(Handle());
  const TRect b = Bounds();
  const int count = static_cast<int>(c.Windows.size());
  const TLayoutFingerprint fp = ListFingerprint(FSettings, b.Width, b.Height, prc.right, prc.bottom, count, c.Items);
  // Without force, inputs identical to the last layout mean there is nothing to do.
  if (!force && fp == FLastAdjustState) return;
  // An empty list records its state but keeps its own size.
  if (c.Windows.empty()) {
    FLastAdjustState = fp;
    return;
  }
  TListLayout r = Compute(b.Width, b.Height, c.Items, c.Windows);
  Apply(c, r.Children);
  ApplyOwnSize(r.Width, r.Height);
  // Read back after the moves, to see the sizes the children actually took.
  TChildren after = CollectChildren(Handle());
  // Children that size themselves (a check box taking the height its caption needs at the new
  // width) may answer with another size: lay out again with what they took.
  for (int pass = 0; pass < 3 && after.Windows.size() == r.Children.size(); ++pass) {
    bool settled = true;
    for (size_t i = 0; i < after.Items.size() && settled; ++i)
      if (after.Items[i].Visible && !(after.Items[i].Bounds == r.Children[i])) settled = false;
    if (settled) break;
    const TRect cur = Bounds();
    r = Compute(cur.Width, cur.Height, after.Items, after.Windows);
    Apply(after, r.Children);
    ApplyOwnSize(r.Width, r.Height);
    after = CollectChildren(Handle());
  }
  const TRect nb = Bounds();
  // Recorded from the final bounds and children, so the next non-forced call with nothing changed
  // is skipped. The count is the one taken before the passes.
  FLastAdjustState = ListFingerprint(FSettings, nb.Width, nb.Height, prc.right, prc.bottom, count, after.Items);
}

// Each of these getters collects the children afresh.
int TCustomGUIPanelList::GetAverageControlWidth() const { return AverageChildWidth(Collect(Handle()).Items); }
int TCustomGUIPanelList::GetBottomControlTop() const { return BottomChildTop(Collect(Handle()).Items); }
int TCustomGUIPanelList::GetVisibleControlCount() const { return VisibleChildCount(Collect(Handle()).Items); }

TListLayout TGUIPanelHList::Compute(int width, int height, const std::vector<TLayoutChild>& children,
                                    const std::vector<HWND>&) {
  // The horizontal layout does not need the window handles.
  return LayoutHList(FSettings, width, height, children);
}

TListLayout TGUIPanelVList::Compute(int width, int height, const std::vector<TLayoutChild>& children,
                                    const std::vector<HWND>& windows) {
  // A vertical list undocks its children: it places them itself.
  for (size_t i = 0; i < windows.size(); ++i)
    if (children[i].Dock != TDock::dkNone) SetChildDock(windows[i], TDock::dkNone);
  return LayoutVList(FSettings, width, height, children, [&](size_t i) {
    // The callback gives child i's line height, measured as the height of a sample text in the
    // child's font, or in DEFAULT_GUI_FONT when the child reports none. The sample is all Latin,
    // so MeasureText measures it in that font itself.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(windows[i], WM_GETFONT, 0, 0));
    if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return static_cast<int>(MeasureText(font, u"Foobar").cy);
  });
}

// ---- TGUIPanelAligner ----

void TGUIPanelAligner::SetAlignment(TGUIPanelAlign align) {
  // The same alignment again does nothing; a change forces a layout.
  if (FAlign == align) return;
  FAlign = align;
  AdjustControls(true);
}

void TGUIPanelAligner::LayoutChildren(bool) {
  const TChildren c = Collect(Handle());
  // With no children there is nothing to place; the aligner never resizes itself.
  if (c.Windows.empty()) return;
  const TRect b = Bounds();
  Apply(c, LayoutAligner(FAlign, b.Width, b.Height, c.Items));
}

}  // namespace lw::widgets
