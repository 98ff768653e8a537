// Container panels: they dock their children (SetDock on a child), fill themselves with their
// background and lay out their children by the rules of PanelLayout.h. Nested kit panels and
// any platform control (labels, edits, ...) may be children.
#pragma once

#include "widgets/AlignerLayout.h"
#include "widgets/Control_win.h"

namespace lw::widgets {

// Base of every container of the kit (also of TZynPanel and TColorPanel). Tab navigation enters
// its children (WS_EX_CONTROLPARENT); WM_COMMAND and WM_NOTIFY of kit children are reflected to
// them; other WM_COMMAND/WM_NOTIFY messages go on to the parent window, so a page's handler
// sees the notifications of the platform controls placed in nested panels.
class TCustomGUIPanel : public TControl {
 public:
  // Auto size: see the classes below. Both off by default.
  virtual void SetAutoSizeW(bool on);
  virtual void SetAutoSizeH(bool on);
  bool AutoSizeW() const { return FAutoSizeW; }
  bool AutoSizeH() const { return FAutoSizeH; }

  // Lays out the children now: docked ones first, then the panel's own rule. Without `force`
  // the lists skip the work when nothing that affects it has changed.
  virtual void AdjustControls(bool force = false);

  // The children's order (their z-order); moving a child lays out again.
  int GetControlIndex(HWND child) const;  // -1 when not a child
  void SetControlIndex(HWND child, int index);

  // A one-pixel frame inside the panel's edge in this colour (none by default).
  void SetFrameColor(TColor color);
  void ClearFrame();

  // The pointer passes through the panel's empty areas to the window beneath (HTTRANSPARENT), so
  // that a borderless window's own hit test can make them a caption to drag by.
  void SetTransparentToMouse(bool on) { FTransparentToMouse = on; }

  // Text colours from the theme (also of platform labels and edits on the panel); the
  // background stays as set (SetBackgroundColor) or inherited.
  void ApplyTheme(const TThemeColors& theme) override;
  void ChildLayoutChanged() override;

 protected:
  const wchar_t* WindowClassName() const override { return L"LwGUIPanel"; }
  DWORD WindowStyle() const override { return WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS; }
  DWORD WindowExStyle() const override { return WS_EX_CONTROLPARENT; }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool HandleChildNotification(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void Paint(TPaintContext& pc) override;
  void OnEndUpdate() override;
  // The panel's own rule after docking; the default does nothing.
  virtual void LayoutChildren(bool force) {}
  // Lists place every child themselves: no docking inside them.
  virtual bool DocksChildren() const { return true; }
  // Resizes the panel to `width` x `height` after its own layout (auto size) and tells its
  // parent panel.
  void ApplyOwnSize(int width, int height);

  bool FAutoSizeW = false, FAutoSizeH = false;
  bool FHasFrame = false;
  TColor FFrameColor;
  bool FInLayout = false;
  bool FTransparentToMouse = false;
};

// Bounding-box panel: AutoSizeW/AutoSizeH size it to its children (children shift so that the
// leftmost/topmost one touches the edge).
class TGUIPanel : public TCustomGUIPanel {
 protected:
  void LayoutChildren(bool force) override;
};

// Base of the horizontal and vertical lists.
class TCustomGUIPanelList : public TCustomGUIPanel {
 public:
  void SetMarginTop(int v);
  void SetMarginLeft(int v);
  void SetMarginSeparator(int v);
  void SetResizeControls(bool on);
  void SetIgnoreInvisibleControls(bool on);
  void SetSortByTags(bool on);
  void SetReverseFill(bool on);
  // Turning AutoSizeW on turns ResizeControls off. Docking to the whole area, the top or the
  // bottom drops AutoSizeW, docking to the whole area, left or right AutoSizeH.
  void SetAutoSizeW(bool on) override;
  void SetAutoSizeH(bool on) override;
  const TListSettings& Settings() const { return FSettings; }

  int GetAverageControlWidth() const;
  int GetBottomControlTop() const;
  int GetVisibleControlCount() const;

 protected:
  void LayoutChildren(bool force) override;
  bool DocksChildren() const override { return false; }
  virtual TListLayout Compute(int width, int height, const std::vector<TLayoutChild>& children,
                              const std::vector<HWND>& windows) = 0;
  void SettingChanged();

  TListSettings FSettings;
  TLayoutFingerprint FLastAdjustState;
};

class TGUIPanelHList : public TCustomGUIPanelList {
 public:
  void SetMarginHorizontal(int v);  // gap between neighbours (5)

 protected:
  const wchar_t* WindowClassName() const override { return L"LwGUIPanelHList"; }
  TListLayout Compute(int width, int height, const std::vector<TLayoutChild>& children,
                      const std::vector<HWND>& windows) override;
};

class TGUIPanelVList : public TCustomGUIPanelList {
 public:
  void SetMarginVertical(int v);  // gap between neighbours (5)
  void SetExtraLabelSeparation(int v);
  void SetExtraLabelMargin(int v);
  void SetExtraMemoMargin(int v);

 protected:
  const wchar_t* WindowClassName() const override { return L"LwGUIPanelVList"; }
  TListLayout Compute(int width, int height, const std::vector<TLayoutChild>& children,
                      const std::vector<HWND>& windows) override;
};

// Places its children by one alignment (AlignerLayout.h), again on every change of its size.
class TGUIPanelAligner : public TCustomGUIPanel {
 public:
  void SetAlignment(TGUIPanelAlign align);  // alpNone by default
  TGUIPanelAlign Alignment() const { return FAlign; }
  void AdjustAlignment() { AdjustControls(true); }

 protected:
  const wchar_t* WindowClassName() const override { return L"LwGUIPanelAligner"; }
  void LayoutChildren(bool force) override;

  TGUIPanelAlign FAlign = TGUIPanelAlign::alpNone;
};

// Holds the layouts of some panels (BeginUpdate) while many of their controls change, each of
// which would lay its list out again; at Release or the end of the scope each panel lays out
// once, in the reverse of the given order (give outer panels first: inner ones then lay out
// first). Null panels are skipped.
class TLayoutHold {
 public:
  explicit TLayoutHold(std::vector<TCustomGUIPanel*> panels);
  ~TLayoutHold() { Release(); }
  TLayoutHold(const TLayoutHold&) = delete;
  TLayoutHold& operator=(const TLayoutHold&) = delete;
  void Release();

 private:
  std::vector<TCustomGUIPanel*> FPanels;
};

}  // namespace lw::widgets
