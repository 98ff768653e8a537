// Base of every control of the kit: a real child window (focus, tab order and the accessible
// name, which is the window text, come from the system) that the C++ object owns and paints.
//
// Two-phase life: construct, then Create() on a parent. The object must not move while its
// window exists (the window points back at it); destroying the object destroys the window, and a
// window destroyed with its parent leaves the object with a null Handle(). Main thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/Gdiplus_win.h"
#include "widgets/Color.h"
#include "widgets/FontDesc.h"
#include "widgets/PanelLayout.h"
#include "widgets/ThemeColors.h"

namespace lw::widgets {

using TNotify = std::function<void()>;

// What a control paints into (the memory buffer of one WM_PAINT, client coordinates).
struct TPaintContext {
  lw::platform::TBufferedPaint* Buffer = nullptr;
  int Width = 0, Height = 0;
  int Dpi = 96;
  bool Printing = false;  // WM_PRINTCLIENT (a capture), not the screen
};

class TControl {
 public:
  TControl() = default;
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // Creates the window as a child of `parent` at `bounds` with `caption`. Returns false (and
  // Handle() stays null) when the window cannot be created or Create was called before.
  bool Create(HWND parent, const std::u16string& caption = {}, const TRect& bounds = {}, bool visible = true);
  HWND Handle() const { return FHwnd; }
  explicit operator bool() const { return FHwnd != nullptr; }
  // The kit control that owns `hwnd`, or null for any other window.
  static TControl* FromHandle(HWND hwnd);

  // Place and size, in pixels relative to the parent's client area.
  void SetBounds(const TRect& bounds);
  void SetBounds(int left, int top, int width, int height) { SetBounds(TRect{left, top, width, height}); }
  TRect Bounds() const;
  int Width() const { return Bounds().Width; }
  int Height() const { return Bounds().Height; }

  // The caption is the window text, which screen readers announce.
  void SetCaption(const std::u16string& caption);
  std::u16string Caption() const;

  void SetVisible(bool visible);
  bool Visible() const;  // its own flag, whatever the parents'
  void SetEnabled(bool enabled);
  bool Enabled() const;
  void SetFocus();
  bool Focused() const;

  // Layout facts (see LayoutProps_win.h); a change asks the parent panel to lay out again.
  void SetTag(int tag);
  int Tag() const;
  void SetMargins(const TLayoutMargins& margins);
  void SetDock(TDock dock);

  // Font in points, scaled to the window's pixel density; a missing family falls back.
  void SetFont(const TFontDesc& font);
  const TFontDesc& Font() const { return FFont; }
  HFONT FontHandle() const;

  // Colours. Without an own background the control takes its parent's (a kit control's
  // background, or the answer to QueryBackgroundMessage()).
  void SetBackgroundColor(TColor color);
  void ClearBackgroundColor();
  TColor BackgroundColor() const;
  bool HasOwnBackground() const { return FHasBackground; }
  void SetTextColor(TColor color);
  TColor TextColor() const { return FTextColor; }
  void SetDisabledTextColor(TColor color);
  TColor DisabledTextColor() const { return FDisabledTextColor; }
  // Takes the colours of its role from the theme (each class knows its roles) and repaints.
  virtual void ApplyTheme(const TThemeColors& theme);

  // Called after a click (mouse, Space or Enter on buttons; a state change on check boxes).
  void SetOnClick(TNotify onClick) { FOnClick = std::move(onClick); }
  // Called on a left button press (client coordinates, MK_* flags) and on a double click, before
  // the control's own handling (e.g. to drag the window by a title bar panel).
  void SetOnMouseDown(std::function<void(int x, int y, WPARAM keys)> onDown) { FOnMouseDown = std::move(onDown); }
  void SetOnDoubleClick(TNotify onDouble) { FOnDoubleClick = std::move(onDouble); }

  // No repaint (buttons) or layout (panels) while the count is above 0; EndUpdate at 0 does it.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }

  void Invalidate();
  int Dpi() const;  // pixels per inch of the control's monitor

  // Tells controls of different classes apart for the lists' MarginSeparator.
  virtual int LayoutClassId() const;
  // A child's size, visibility or layout facts changed: panels lay out again (not forced).
  virtual void ChildLayoutChanged() {}

  // A registered message any non-kit window may answer with its background as 0x00RRGGBB + 1
  // (0: no answer), so that kit children without a colour of their own paint in it.
  static UINT QueryBackgroundMessage();

 protected:
  // Window class of the control: registered once per name with this class's window procedure.
  virtual const wchar_t* WindowClassName() const = 0;
  virtual DWORD WindowStyle() const { return WS_CHILD | WS_CLIPSIBLINGS; }
  virtual DWORD WindowExStyle() const { return 0; }
  virtual HBRUSH ClassBackground() const { return nullptr; }
  // When not null, the control is a platform window of that class (e.g. L"BUTTON") whose
  // procedure is kept underneath ours (subclassing).
  virtual const wchar_t* PlatformClassName() const { return nullptr; }

  // Every message of the window. The default handles painting, fonts, colours and destruction
  // and passes the rest on (DefaultProc).
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);
  // Paints the whole client area into a buffer of its size (double-buffered by the caller).
  virtual void Paint(TPaintContext& pc) {}
  virtual void OnCreated() {}
  virtual void OnFontChanged() {}
  virtual void OnEndUpdate() { Invalidate(); }
  // A WM_COMMAND or WM_NOTIFY a child sent to this window, reflected back to it first.
  virtual bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) { return false; }

  // A WM_COMMAND, WM_NOTIFY or WM_CTLCOLOR* from a child that is not a kit control (panels pass
  // them on to their parent and colour platform children; buttons take their standard button's).
  virtual bool HandleChildNotification(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) { return false; }

  void NotifyClick();
  void RequestParentLayout();  // asks a kit panel parent to lay out again (not forced)

  TFontDesc FFont;
  TColor FBackground, FTextColor = TColor::FromRgb(0x1D1D1D), FDisabledTextColor = TColor::FromRgb(0x8C8C8C);
  bool FHasBackground = false;
  int FUpdateCount = 0;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
  friend LRESULT ReflectToKitChild(HWND parent, UINT msg, WPARAM wp, LPARAM lp, bool& handled);

  HWND FHwnd = nullptr;
  bool FSubclassed = false;
  TNotify FOnClick, FOnDoubleClick;
  std::function<void(int, int, WPARAM)> FOnMouseDown;
};

// True when `hwnd` and every window it sits in have the visible style, as IsWindowVisible says,
// up to (not including) `within` when given, which must then be one of its parents; false for a
// null window or one outside `within`.
bool ShownWithItsParents(HWND hwnd, HWND within = nullptr);

// Used by kit controls created on a window that is not a kit panel: that window is subclassed so
// that WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* of kit children reach them. Windows need nothing
// else; exposed for tests.
LRESULT ReflectToKitChild(HWND parent, UINT msg, WPARAM wp, LPARAM lp, bool& handled);

}  // namespace lw::widgets
