/*
 * Binds each kit control object to its window and routes the window's messages to the object's
 * virtual HandleMessage. Create either makes a window of a platform class and subclasses it
 * (SubclassProc, with the object as subclass data) or registers the kit's own class once per name
 * and passes the object as create parameter (WindowProc, attached at WM_NCCREATE). Both paths
 * clear the object's handle at WM_NCDESTROY, so an object can outlive a window destroyed with its
 * parent. Child notifications go back to kit children first, through a kit parent's HandleMessage
 * or ParentReflectProc on any other parent; layout setters store facts on the window and ask a kit
 * parent to lay out again.
 */
#include "widgets/Control_win.h"

#include <commctrl.h>

#include <functional>
#include <set>
#include <string>

#include "platform/WinText.h"
#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/LayoutProps_win.h"
#include "widgets/WindowFacts_win.h"

namespace lw::widgets {

using platform::FromW;
using platform::W;

namespace {

// Ids of the two subclasses installed here: one on a control's own platform window, one on a
// non-kit parent.
constexpr UINT_PTR kOwnSubclassId = 0x4C57;
constexpr UINT_PTR kParentReflectId = 0x4C58;

// Windows that are not kit controls but hold kit children pass their children's notifications
// back to them through this subclass.
LRESULT CALLBACK ParentReflectProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR) {
  // The subclass goes at the window's last message; that message is still reflected and passed on
  // below.
  if (msg == WM_NCDESTROY) RemoveSubclass(hwnd, ParentReflectProc, id);
  bool handled = false;
  const LRESULT r = ReflectToKitChild(hwnd, msg, wp, lp, handled);
  if (handled) return r;
  return DefSubclass(hwnd, msg, wp, lp);
}

}  // namespace

// Walks up through GetParent until `within`, reading each window's style. A window without
// WS_CHILD is top-level and ends the walk: true only when no `within` was given, since it was
// never met. Example: a visible button in a visible panel on a visible form, `within` null: button
// and panel pass, the form has no WS_CHILD, result true.
bool ShownWithItsParents(HWND hwnd, HWND within) {
  // Not IsWindowVisible: under Wine it asks the window server for the list of parents, while the
  // styles and parents of this process's windows are at hand.
  if (hwnd == nullptr) return false;
  for (HWND h = hwnd; h != within; h = GetParent(h)) {
    if (h == nullptr) return false;  // `within` was not one of its parents
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    if ((style & WS_VISIBLE) == 0) return false;
    if ((style & WS_CHILD) == 0) return within == nullptr;
  }
  return true;
}

// Finds the sending child: lParam itself for WM_COMMAND and WM_CTLCOLOR*, the NMHDR or
// DRAWITEMSTRUCT for WM_NOTIFY and WM_DRAWITEM. Any other message, no child, the parent itself or
// a non-kit child leaves `handled` false and returns 0, so callers go on with their own handling.
LRESULT ReflectToKitChild(HWND parent, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  handled = false;
  HWND child = nullptr;
  switch (msg) {
    case WM_COMMAND:
      // A menu or accelerator WM_COMMAND has lParam 0, so no child is found below.
      child = reinterpret_cast<HWND>(lp);
      break;
    case WM_NOTIFY:
      child = lp != 0 ? reinterpret_cast<const NMHDR*>(lp)->hwndFrom : nullptr;
      break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      child = reinterpret_cast<HWND>(lp);
      break;
    case WM_DRAWITEM:
      child = lp != 0 ? reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->hwndItem : nullptr;
      break;
    default:
      return 0;
  }
  if (child == nullptr || child == parent) return 0;
  TControl* c = TControl::FromHandle(child);
  if (c == nullptr) return 0;
  LRESULT result = 0;
  // The child decides whether it took the message; `result` is then what the parent's procedure
  // returns.
  handled = c->HandleReflected(msg, wp, lp, result);
  return result;
}

// A window already destroyed with its parent has left FHwnd null, so it is not destroyed twice.
TControl::~TControl() {
  if (FHwnd != nullptr) DestroyWindow(FHwnd);  // WM_NCDESTROY clears FHwnd
}

TControl* TControl::FromHandle(HWND hwnd) { return KitControlOf(hwnd); }

// Registered on first use and kept; every window registering the same name gets the same number,
// so non-kit windows can answer it.
UINT TControl::QueryBackgroundMessage() {
  static const UINT msg = RegisterWindowMessageW(L"Lookwise.QueryBackgroundColor");
  return msg;
}

int TControl::LayoutClassId() const {
  // A non-negative id from the hash of the class name: controls of one class share it.
  return static_cast<int>(std::hash<std::wstring>{}(WindowClassName()) & 0x7FFFFFFF);
}

bool TControl::Create(HWND parent, const std::u16string& caption, const TRect& bounds, bool visible) {
  // Refused while a window exists; once it is destroyed FHwnd is null again and Create may run
  // anew.
  if (FHwnd != nullptr) return false;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const DWORD style = WindowStyle() | (visible ? WS_VISIBLE : 0);
  HWND hwnd = nullptr;
  // A platform class gets no create parameter; it is attached and subclassed only after creation,
  // so its creation messages reach only the platform procedure.
  if (const wchar_t* platformClass = PlatformClassName()) {
    hwnd = CreateWindowExW(WindowExStyle(), platformClass, W(caption), style, bounds.Left, bounds.Top, bounds.Width,
                           bounds.Height, parent, nullptr, instance, nullptr);
    if (hwnd == nullptr) return false;
    FHwnd = hwnd;
    // Makes DefaultProc pass messages to the platform procedure rather than DefWindowProcW.
    FSubclassed = true;
    SetKitControl(hwnd, this, false);
    AddSubclass(hwnd, SubclassProc, kOwnSubclassId, reinterpret_cast<DWORD_PTR>(this));
  } else {
    // Class names this process registered; insert's second is false for a known name, so each is
    // registered at most once. A failed registration is erased so a later Create tries again.
    static std::set<std::wstring> registered;
    const wchar_t* name = WindowClassName();
    if (registered.insert(name).second) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
      wc.lpfnWndProc = WindowProc;
      wc.hInstance = instance;
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hbrBackground = ClassBackground();
      wc.lpszClassName = name;
      // A class already registered under this name is accepted as it is.
      if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        registered.erase(name);
        return false;
      }
    }
    // `this` travels as create parameter; WindowProc attaches it at WM_NCCREATE, which is why
    // FHwnd is not set here.
    hwnd = CreateWindowExW(WindowExStyle(), name, W(caption), style, bounds.Left, bounds.Top, bounds.Width,
                           bounds.Height, parent, nullptr, instance, this);
    if (hwnd == nullptr) return false;
  }
  // A parent that is not a kit control gets the reflecting subclass, so this child's notifications
  // come back to it.
  if (parent != nullptr && FromHandle(parent) == nullptr) AddSubclass(parent, ParentReflectProc, kParentReflectId, 0);
  // A platform control draws its own text and needs the kit font; kit classes answer WM_GETFONT
  // themselves.
  if (FSubclassed) DefaultProc(WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
  OnCreated();
  return true;
}

// Window procedure of every kit-registered class. The object arrives with WM_NCCREATE; later
// messages find it through FromHandle, and messages with no attached object go to DefWindowProcW.
LRESULT CALLBACK TControl::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TControl* self;
  if (msg == WM_NCCREATE) {
    self = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->FHwnd = hwnd;
    SetKitControl(hwnd, self, true);
  } else {
    self = FromHandle(hwnd);
  }
  if (self == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  const LRESULT r = self->HandleMessage(msg, wp, lp);
  // Detached after HandleMessage saw the last message, so the object's handle is null from here
  // on.
  if (msg == WM_NCDESTROY) {
    SetKitControl(hwnd, nullptr, true);
    self->FHwnd = nullptr;
  }
  return r;
}

LRESULT CALLBACK TControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
  auto* self = reinterpret_cast<TControl*>(data);
  // The object comes from the subclass data set in Create, not from FromHandle.
  const LRESULT r = self->HandleMessage(msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    RemoveSubclass(hwnd, SubclassProc, id);
    SetKitControl(hwnd, nullptr, false);
    self->FHwnd = nullptr;
  }
  return r;
}

LRESULT TControl::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
  return FSubclassed ? DefSubclass(FHwnd, msg, wp, lp) : DefWindowProcW(FHwnd, msg, wp, lp);
}

// Base handling for every control; derived classes override and call it for what they leave. Cases
// that return skip DefaultProc, the others reach it at the end.
LRESULT TControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      if (FOnMouseDown) {
        auto handler = FOnMouseDown;
        // Client coordinates as signed 16-bit values, so points left of or above the window are
        // negative.
        handler(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)), wp);
      }
      break;
    case WM_LBUTTONDBLCLK:
      if (FOnDoubleClick) {
        TNotify handler = FOnDoubleClick;
        handler();
        // A handled double click returns before DefaultProc, so the platform control does not act
        // on it as well.
        return 0;
      }
      break;
    case WM_PARENTNOTIFY:
      if (LOWORD(wp) == WM_CREATE || LOWORD(wp) == WM_DESTROY) ForgetChildList(FHwnd);
      break;
    case WM_ERASEBKGND:
      // Nothing is erased: WM_PAINT fills the whole buffer with the background before Paint.
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      // WM_PRINTCLIENT without a target device context has nothing to draw into.
      if (msg == WM_PRINTCLIENT && wp == 0) return 0;
      platform::TBufferedWindowPaint paint(FHwnd, msg == WM_PRINTCLIENT ? reinterpret_cast<HDC>(wp) : nullptr);
      TPaintContext pc;
      pc.Buffer = &paint.Buffer();
      pc.Width = pc.Buffer->Width();
      pc.Height = pc.Buffer->Height();
      pc.Dpi = Dpi();
      pc.Printing = msg == WM_PRINTCLIENT;
      // When the buffer could not be made, nothing is painted.
      if (pc.Buffer->Ok()) {
        FillSolid(pc.Buffer->Dc(), RECT{0, 0, pc.Width, pc.Height}, BackgroundColor());
        Paint(pc);
      }
      return 0;
    }
    case WM_GETFONT:
      // Answers with the kit font at the window's current DPI.
      return reinterpret_cast<LRESULT>(FontHandle());
    case WM_SETTEXT: {
      // The text changes first so that the repaint shows the new caption.
      const LRESULT r = DefaultProc(msg, wp, lp);
      Invalidate();
      return r;
    }
    case WM_ENABLE:
      // The enabled state changes colours; the message still goes on to DefaultProc.
      Invalidate();
      break;
    case WM_DPICHANGED_AFTERPARENT:
      // FontHandle looks the font up at the new DPI; a platform control is sent it, derived
      // classes re-measure.
      if (FSubclassed) DefaultProc(WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
      OnFontChanged();
      Invalidate();
      return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM: {
      bool handled = false;
      // A kit child sees the notification first; what it leaves goes to HandleChildNotification,
      // then DefaultProc.
      const LRESULT r = ReflectToKitChild(FHwnd, msg, wp, lp, handled);
      if (handled) return r;
      LRESULT result = 0;
      if (HandleChildNotification(msg, wp, lp, result)) return result;
      break;
    }
    default:
      break;
  }
  return DefaultProc(msg, wp, lp);
}

void TControl::SetBounds(const TRect& b) {
  if (FHwnd == nullptr) return;
  // No SetWindowPos and no layout request when nothing changes.
  if (Bounds() == b) return;
  SetWindowPos(FHwnd, nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
  RequestParentLayout();
}

TRect TControl::Bounds() const {
  if (FHwnd == nullptr) return {};
  RECT r{};
  GetWindowRect(FHwnd, &r);
  // Screen rectangle mapped into the parent's client coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(FHwnd), reinterpret_cast<POINT*>(&r), 2);
  return TRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void TControl::SetCaption(const std::u16string& caption) {
  // Compared first, so an unchanged caption sends no WM_SETTEXT and causes no repaint.
  if (FHwnd != nullptr && Caption() != caption) SetWindowTextW(FHwnd, W(caption));
}

std::u16string TControl::Caption() const {
  if (FHwnd == nullptr) return {};
  const int n = GetWindowTextLengthW(FHwnd);
  // One more character for the terminating null; the result is cut to what GetWindowTextW copied,
  // or empty when it copied nothing.
  std::u16string s(static_cast<size_t>(n) + 1, u'\0');
  const int got = GetWindowTextW(FHwnd, reinterpret_cast<wchar_t*>(s.data()), n + 1);
  s.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return s;
}

void TControl::SetVisible(bool visible) {
  if (FHwnd == nullptr || Visible() == visible) return;
  // SW_SHOWNA shows without activating; the visibility change then asks for a new layout.
  ShowWindow(FHwnd, visible ? SW_SHOWNA : SW_HIDE);
  RequestParentLayout();
}

bool TControl::Visible() const { return FHwnd != nullptr && (GetWindowLongW(FHwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

void TControl::SetEnabled(bool enabled) {
  if (FHwnd != nullptr) EnableWindow(FHwnd, enabled);
}

bool TControl::Enabled() const { return FHwnd != nullptr && IsWindowEnabled(FHwnd); }

void TControl::SetFocus() {
  if (FHwnd != nullptr) ::SetFocus(FHwnd);
}

bool TControl::Focused() const {
  HWND f = GetFocus();
  // True also when focus is on a window inside this one.
  return FHwnd != nullptr && f != nullptr && (f == FHwnd || IsChild(FHwnd, f));
}

void TControl::SetTag(int tag) {
  if (FHwnd == nullptr) return;
  // Tag, margins and dock are stored on the window for the parent to read when it lays out; each
  // change asks for a new layout.
  SetChildTag(FHwnd, tag);
  RequestParentLayout();
}

int TControl::Tag() const { return FHwnd != nullptr ? ChildTag(FHwnd) : 0; }

void TControl::SetMargins(const TLayoutMargins& margins) {
  if (FHwnd == nullptr) return;
  SetChildMargins(FHwnd, margins);
  RequestParentLayout();
}

void TControl::SetDock(TDock dock) {
  if (FHwnd == nullptr) return;
  SetChildDock(FHwnd, dock);
  RequestParentLayout();
}

void TControl::SetFont(const TFontDesc& font) {
  // The description is kept even without a window, so a font set before Create is the one Create
  // sends.
  if (FFont == font) return;
  FFont = font;
  if (FHwnd == nullptr) return;
  if (FSubclassed) DefaultProc(WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
  OnFontChanged();
  Invalidate();
}

HFONT TControl::FontHandle() const { return KitFont(FFont, Dpi()); }

void TControl::SetBackgroundColor(TColor color) {
  // Setting a colour equal to the inherited one still turns on the own background.
  if (FHasBackground && FBackground == color) return;
  FBackground = color;
  FHasBackground = true;
  Invalidate();
}

void TControl::ClearBackgroundColor() {
  FHasBackground = false;
  Invalidate();
}

TColor TControl::BackgroundColor() const {
  // Without a window, FBackground is returned even if it was never set.
  if (FHasBackground || FHwnd == nullptr) return FBackground;
  // Walks up the parents: the first kit control answers with its own, possibly inherited, colour;
  // a non-kit window may answer the query message; the walk stops after the first top-level
  // window. With no answer, the system window colour.
  for (HWND p = GetParent(FHwnd); p != nullptr; p = GetParent(p)) {
    if (TControl* c = FromHandle(p)) return c->BackgroundColor();
    if (const LRESULT r = SendMessageW(p, QueryBackgroundMessage(), 0, 0); r != 0)
      return TColor::FromRgb(static_cast<uint32_t>(r - 1));
    if ((GetWindowLongW(p, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return FromColorRef(GetSysColor(COLOR_WINDOW));
}

void TControl::SetTextColor(TColor color) {
  if (FTextColor == color) return;
  FTextColor = color;
  Invalidate();
}

void TControl::SetDisabledTextColor(TColor color) {
  if (FDisabledTextColor == color) return;
  FDisabledTextColor = color;
  Invalidate();
}

void TControl::ApplyTheme(const TThemeColors& theme) {
  // Base roles are text colours only; the background stays as it was set.
  FTextColor = theme.Text;
  FDisabledTextColor = theme.DisabledText;
  Invalidate();
}

void TControl::EndUpdate() {
  // Calls at 0 are ignored; only the call taking the count from 1 to 0 runs OnEndUpdate.
  if (FUpdateCount > 0 && --FUpdateCount == 0) OnEndUpdate();
}

void TControl::Invalidate() {
  // A window that is hidden, or sits in a hidden one, is painted whole when it is shown: asking
  // the window server to invalidate it now (while pages are built and laid out unseen, hundreds
  // of times) buys nothing.
  if (FHwnd != nullptr && FUpdateCount == 0 && ShownWithItsParents(FHwnd)) InvalidateRect(FHwnd, nullptr, FALSE);
}

int TControl::Dpi() const { return WindowDpi(FHwnd); }

void TControl::NotifyClick() {
  if (FOnClick) {
    // The handler may destroy or replace this control: run a copy.
    TNotify handler = FOnClick;
    handler();
  }
}

void TControl::RequestParentLayout() {
  if (FHwnd == nullptr) return;
  // Only a kit control parent is told; for any other parent nothing happens.
  if (TControl* parent = FromHandle(GetParent(FHwnd))) parent->ChildLayoutChanged();
}

}  // namespace lw::widgets
