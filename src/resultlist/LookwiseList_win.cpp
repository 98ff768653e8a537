/*
 * Hosts the list model in a Win32 child window: messages go to the model's input methods, painting
 * goes through TListPainter into a buffered DC, and a pixel-unit vertical scroll bar follows
 * ContentHeight and ScrollTop. The model's hooks are overridden to invalidate, to post one
 * deferred scroll-bar update, to rebuild fonts and to check that the window and its parent are
 * visible and enabled. Until Create succeeds FHwnd is null and every hook does nothing. The model
 * measures with this window's FMeasure, which MakeFonts supplies with fonts, and one tooltip
 * follows the row under the pointer.
 */
#include "resultlist/LookwiseList_win.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>

#include "engine/FastStringCaseUtils.h"
#include "platform/Gdiplus_win.h"
#include "resultlist/ListPainter_win.h"
#include "widgets/Fonts_win.h"

namespace lw {

namespace {

constexpr wchar_t kClassName[] = L"LookwiseResultList";
// Posted once after any number of extent changes, so adding thousands of rows updates the
// scroll bar once.
constexpr UINT kMsgExtent = WM_APP + 0x4C57;
// Pixels moved per scroll-bar arrow click.
constexpr int kLineStep = 50;

// Shift and Ctrl come from the mouse message's key flags; Alt is not among them, so it is read
// from the keyboard state.
uint8_t ShiftState(WPARAM keys) {
  uint8_t shift = 0;
  if (keys & MK_SHIFT) shift |= lssShift;
  if (keys & MK_CONTROL) shift |= lssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= lssAlt;
  return shift;
}

// Key messages carry no modifier flags, so all three are read from GetKeyState, where a negative
// value means pressed.
uint8_t KeyboardShiftState() {
  uint8_t shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= lssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= lssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= lssAlt;
  return shift;
}

TListKey KeyOf(WPARAM vk) {
  switch (vk) {
    case VK_PRIOR:
      return lkPageUp;
    case VK_NEXT:
      return lkPageDown;
    case VK_UP:
      return lkUp;
    case VK_DOWN:
      return lkDown;
    default:
      return lkOther;
  }
}

}  // namespace

// FMeasure lives as long as the model, which satisfies SetMeasure's lifetime rule.
TLookwiseList::TLookwiseList() : FPainter(std::make_unique<TListPainter>()) { SetMeasure(&FMeasure); }

// The tooltip is owned by the list window and goes with it.
TLookwiseList::~TLookwiseList() {
  // DestroyWindow leads to WM_NCDESTROY, which clears FHwnd and the window's back pointer, so no
  // later message reaches this object.
  if (FHwnd) DestroyWindow(FHwnd);
}

bool TLookwiseList::Create(HWND parent, const RECT& bounds, int id) {
  // The class is registered once per process; if that fails the atom is 0 and every Create returns
  // false.
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TLookwiseList::WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc);
  }();
  // A second Create on the same object returns false rather than making another window.
  if (!atom || FHwnd) return false;
  // Passes this as the creation parameter for WndProc; FHwnd is set only after this returns, so
  // messages sent during creation go to DefWindowProc.
  FHwnd = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPCHILDREN,
                          bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
  if (!FHwnd) return false;
  // The DPI must be known before MakeFonts, which scales the point sizes by it.
  FDpi = widgets::WindowDpi(FHwnd);
  SetScrollBarWidth(GetSystemMetrics(SM_CXVSCROLL));
  MakeFonts();

  // One tooltip for the whole list; its tool follows the row under the pointer.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  // The tooltip's owner is the list window, so it is destroyed with it.
  FTip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FHwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (FTip) {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    // TTF_SUBCLASS lets the tooltip see the list's mouse messages itself; the callback text is
    // requested through TTN_GETDISPINFOW and answered from FTipText. The tool's rectangle starts
    // empty and UpdateTooltip sets it.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = FHwnd;
    ti.uId = 1;
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(FTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(FTip, TTM_SETMAXTIPWIDTH, 0, 800);
    SendMessageW(FTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
  }
  // Hands the size to the model; repeating the move is harmless.
  SetBounds(bounds);
  return true;
}

void TLookwiseList::SetBounds(const RECT& bounds) {
  if (!FHwnd) return;
  MoveWindow(FHwnd, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
  SetControlSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
}

void TLookwiseList::SetImageCollection(TListImageCollection* images) {
  FImages = images;
  FPainter->ClearCache();
  RequestPaint();
}

void TLookwiseList::SetDarkMode(bool bIsDarkMode) { SetStyleName(bIsDarkMode ? u"Windows10 Dark" : u"Windows10"); }

void TLookwiseList::SetStyleName(std::u16string_view StyleName) {
  // Only "Windows10 Dark", in any case, selects dark; every other name is light.
  FDark = EqualsNoCase(StyleName, u"Windows10 Dark");
  // Only the scroll bar takes a style; the rows are drawn in the Colors property.
  if (FHwnd) SetWindowTheme(FHwnd, FDark ? L"DarkMode_Explorer" : L"Explorer", nullptr);
  RequestPaint();
}

// The row fonts, and a font for the characters they lack: the first of these families that is
// installed (Windows has the first, the Linux fonts under Wine the others).
void TLookwiseList::MakeFonts() {
  // Chosen once per process; empty when none of the families is installed, and then both fallback
  // fonts are null.
  static const std::u16string fallbackFamily = [] {
    for (const char16_t* family : {u"Segoe UI Symbol", u"DejaVu Sans", u"Noto Sans Symbols2"})
      if (widgets::FontFamilyInstalled(family)) return std::u16string(family);
    return std::u16string();
  }();
  const auto font = [this](const TListFontStyle& desc, const std::u16string& family) {
    // Only the family and the point size go into the font, scaled by the window's DPI.
    return widgets::KitFont(widgets::TFontDesc{family, static_cast<double>(desc.SizePt)}, FDpi);
  };
  FFontCaption = font(FontCaption, FontCaption.Name);
  FFontText = font(FontText, FontText.Name);
  HFONT captionFallback = fallbackFamily.empty() ? nullptr : font(FontCaption, fallbackFamily);
  HFONT textFallback = fallbackFamily.empty() ? nullptr : font(FontText, fallbackFamily);
  FMeasure.SetFonts(FFontCaption, FFontText, captionFallback, textFallback);
  FPainter->ClearCache();
}

void TLookwiseList::FontsChanged() {
  // Before Create there is no DPI; Create makes the fonts itself.
  if (FHwnd) MakeFonts();
}

void TLookwiseList::RequestPaint() {
  if (FHwnd) InvalidateRect(FHwnd, nullptr, FALSE);
}

void TLookwiseList::ExtentChanged() {
  if (!FHwnd || FExtentPosted) return;
  // FExtentPosted stays true until UpdateScrollBar runs on kMsgExtent, so a thousand Adds post one
  // message; when posting fails the bar is updated at once.
  FExtentPosted = PostMessageW(FHwnd, kMsgExtent, 0, 0) != 0;
  if (!FExtentPosted) UpdateScrollBar();
}

bool TLookwiseList::CanTakeFocus() const {
  if (!FHwnd || !IsWindowVisible(FHwnd) || !IsWindowEnabled(FHwnd)) return false;
  HWND parent = GetParent(FHwnd);
  // A list without a parent needs only its own checks.
  return !parent || (IsWindowVisible(parent) && IsWindowEnabled(parent));
}

// The scroll bar shows only while the rows are taller than the control; its units are pixels.
void TLookwiseList::UpdateScrollBar() {
  FExtentPosted = false;
  if (!FHwnd) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // nMax is inclusive: content 1200 and control 500 give range 0..1199 and page 500, so the
  // position reaches 700, as MaxScrollTop allows.
  si.nMax = std::max(ContentHeight() - 1, 0);
  si.nPage = static_cast<UINT>(std::max(ControlHeight(), 0));
  si.nPos = ScrollTop();
  SetScrollInfo(FHwnd, SB_VERT, &si, TRUE);
}

void TLookwiseList::OnVScroll(int code) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  // Fetched for nTrackPos, which holds the full 32-bit drag position that wParam's 16 bits cannot.
  GetScrollInfo(FHwnd, SB_VERT, &si);
  int top = ScrollTop();
  switch (code) {
    case SB_LINEUP:
      top -= kLineStep;
      break;
    case SB_LINEDOWN:
      top += kLineStep;
      break;
    case SB_PAGEUP:
      top -= ControlHeight();
      break;
    case SB_PAGEDOWN:
      top += ControlHeight();
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      top = si.nTrackPos;
      break;
    case SB_TOP:
      top = 0;
      break;
    case SB_BOTTOM:
      top = MaxScrollTop();
      break;
    default:
      return;
  }
  // ScrollTo clamps, so steps past either end stop at 0 or MaxScrollTop.
  ScrollTo(top);
  UpdateScrollBar();
}

// The tooltip's tool covers the row under the pointer: moving within the row keeps the tip,
// moving to another row brings that row's text.
void TLookwiseList::UpdateTooltip(int x, int y) {
  if (!FTip) return;
  const TLookwiseListItemInternal* row = RowAt(x, y);
  if (row == FTipRow) return;
  FTipRow = row;
  FTipText = row ? RowTooltip(*row) : std::u16string();
  // Hides the shown tip before the tool moves; with no row or empty text the rectangle stays zero
  // and no tip appears.
  SendMessageW(FTip, TTM_POP, 0, 0);
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = FHwnd;
  ti.uId = 1;
  if (row && !FTipText.empty())
    ti.rect = RECT{Options.PaddingHorizontal, row->Top - ScrollTop(), Options.PaddingHorizontal + RowWidth(),
                   row->Top - ScrollTop() + row->Height};
  SendMessageW(FTip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void TLookwiseList::PaintTo(HDC dc) {
  RECT client{};
  GetClientRect(FHwnd, &client);
  platform::TBufferedPaint buffer(dc, client);
  // If the buffer cannot be set up, nothing is painted.
  if (!buffer.Ok()) return;
  FPainter->Paint(buffer, *this, client.right, client.bottom, FMeasure, FImages);
}

void TLookwiseList::PaintNow() {
  if (FHwnd) UpdateWindow(FHwnd);
}

LRESULT CALLBACK TLookwiseList::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    // WM_NCCREATE carries lpCreateParams, so the object pointer is stored here for every later
    // message.
    auto* self = static_cast<TLookwiseList*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TLookwiseList*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Also covers messages after WM_NCDESTROY, where the stored pointer is 0.
  if (!self || !self->FHwnd) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->OnMessage(msg, wp, lp);
}

LRESULT TLookwiseList::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // The painter covers the whole client area, so skipping the erase avoids a flash of
      // background.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(FHwnd, &ps);
      PaintTo(dc);
      EndPaint(FHwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintTo(reinterpret_cast<HDC>(wp));
      return 0;
    case WM_SIZE: {
      RECT r{};
      // The window rectangle is the outer size with the scroll bar, which SetControlSize expects,
      // unlike the client size in lp.
      GetWindowRect(FHwnd, &r);
      SetControlSize(r.right - r.left, r.bottom - r.top);
      return 0;
    }
    case kMsgExtent:
      UpdateScrollBar();
      return 0;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wp));
      return 0;
    case WM_MOUSEMOVE: {
      if (!FTracking) {
        // Asks for WM_MOUSELEAVE once per entry into the window; the leave message resets
        // FTracking.
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, FHwnd, 0};
        FTracking = TrackMouseEvent(&tme) != 0;
      }
      const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      MouseMove(x, y);
      UpdateTooltip(x, y);
      return 0;
    }
    case WM_MOUSELEAVE:
      FTracking = false;
      // Forgetting the tip row makes the next move over the same row set the tooltip up again.
      FTipRow = nullptr;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // Taking the focus first lets FocusChanged(true) run before MouseDown and routes later keys
      // and wheel to the list.
      if (GetFocus() != FHwnd) SetFocus(FHwnd);
      const TListMouseButton button = msg == WM_LBUTTONDOWN ? lmbLeft : msg == WM_RBUTTONDOWN ? lmbRight : lmbMiddle;
      MouseDown(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), button, ShiftState(wp));
      return 0;
    }
    case WM_MOUSEWHEEL: {
      const uint8_t shift = ShiftState(GET_KEYSTATE_WPARAM(wp));
      if (HandleScrollBoxMouseWheel(shift, GET_WHEEL_DELTA_WPARAM(wp))) {
        UpdateScrollBar();
        // Rows moved under the pointer, so the tooltip's row is forgotten and set again on the
        // next move.
        FTipRow = nullptr;
        return 0;
      }
      break;
    }
    case WM_KEYDOWN:
      // Acts on key down, so a held key repeats; keys not consumed fall through to DefWindowProc.
      if (HandleKeyUp(KeyOf(wp), KeyboardShiftState())) {
        UpdateScrollBar();
        return 0;
      }
      break;
    case WM_GETDLGCODE:
      // Keeps dialog navigation from taking the arrow keys away from the list.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
      FocusChanged(true);
      return 0;
    case WM_KILLFOCUS:
      FocusChanged(false);
      return 0;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      if (hdr->hwndFrom == FTip && hdr->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lp);
        // The pointer refers to FTipText, which stays unchanged until the next UpdateTooltip;
        // char16_t and wchar_t are both UTF-16 units on Windows.
        info->lpszText = const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(FTipText.c_str()));
        return 0;
      }
      break;
    }
    case WM_NCDESTROY: {
      HWND hwnd = FHwnd;
      // A null FHwnd turns every hook into a no-op; FTip is only forgotten, since the system
      // destroys owned windows.
      FHwnd = nullptr;
      FTip = nullptr;  // owned by this window: destroyed with it
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return DefWindowProcW(hwnd, msg, wp, lp);
    }
    default:
      break;
  }
  return DefWindowProcW(FHwnd, msg, wp, lp);
}

}  // namespace lw
