/*
 * Controls for the settings pages: a vertical scroll box that moves a content panel, a painted
 * label that can act as a link and a painted glyph. Helpers create platform STATIC, EDIT, LISTBOX
 * and trackbar children and read or set window text. TScrollBox keeps its scroll position in FPos
 * and shows it by placing the content panel at top -FPos. UpdateScroll recomputes width, range and
 * position after each resize, and ScrollTo carries every later move.
 */
#include "app/window/WindowControls_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/Gdiplus_win.h"
#include "platform/WinText.h"
#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/ImageCollection_win.h"
#include "widgets/LayoutProps_win.h"

namespace lw::app {

using platform::W;

// ---- TScrollBox ----

bool TScrollBox::CreateBox(HWND parent) {
  if (!Create(parent)) return false;
  // The content panel is a child of the box's window, so moving it moves all its controls
  // together.
  if (!FContent.Create(Handle())) return false;
  FContent.SetAutoSizeH(true);
  FContent.SetResizeControls(true);
  return true;
}

void TScrollBox::LayoutChildren(bool force) {
  UpdateScroll();
  (void)force;
}

void TScrollBox::UpdateScroll() {
  // FUpdating stops a nested call, such as one from the WM_SIZE that a scroll bar appearing can
  // send, from running while the layout is half done.
  if (!Handle() || !FContent || FUpdating) return;
  FUpdating = true;
  RECT rc{};
  GetClientRect(Handle(), &rc);
  const int width = rc.right, height = rc.bottom;
  const widgets::TRect b = FContent.Bounds();
  if (b.Width != width) FContent.SetBounds(0, b.Top, width, std::max(b.Height, 1));
  FContent.AdjustControls(false);
  const int contentHeight = FContent.Height();
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // Range and page follow the content height. Content 500 px high in a 200 px box gives nMax 499,
  // page 200 and positions 0 to 300; a box taller than its content clamps FPos to 0.
  si.nMax = std::max(contentHeight - 1, 0);
  si.nPage = static_cast<UINT>(std::max(height, 0));
  FPos = std::clamp(FPos, 0, std::max(contentHeight - height, 0));
  si.nPos = FPos;
  SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
  // The bar takes room from the client area when it appears: measure again once.
  RECT after{};
  GetClientRect(Handle(), &after);
  // When the bar appeared or vanished, the client width changed, so the content is resized and
  // laid out once more at the new width.
  if (after.right != width) {
    const widgets::TRect c = FContent.Bounds();
    FContent.SetBounds(0, c.Top, after.right, c.Height);
    FContent.AdjustControls(false);
  }
  const widgets::TRect c = FContent.Bounds();
  if (c.Top != -FPos)
    SetWindowPos(FContent.Handle(), nullptr, 0, -FPos, c.Width, c.Height, SWP_NOZORDER | SWP_NOACTIVATE);
  FUpdating = false;
}

void TScrollBox::ScrollTo(int pos) {
  RECT rc{};
  GetClientRect(Handle(), &rc);
  // Clamping lets callers pass any value; ScrollTo(1 << 30) from SB_BOTTOM lands on the last
  // position.
  const int maxPos = std::max(FContent.Height() - static_cast<int>(rc.bottom), 0);
  pos = std::clamp(pos, 0, maxPos);
  if (pos == FPos) return;
  FPos = pos;
  SetScrollPos(Handle(), SB_VERT, FPos, TRUE);
  const widgets::TRect c = FContent.Bounds();
  SetWindowPos(FContent.Handle(), nullptr, 0, -FPos, c.Width, c.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TScrollBox::ScrollBy(int pixels) { ScrollTo(FPos + pixels); }

LRESULT TScrollBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_VSCROLL: {
      RECT rc{};
      GetClientRect(Handle(), &rc);
      // A line is 20 px. A page is the client height less one line, but never under 20 px.
      const int page = std::max(static_cast<int>(rc.bottom) - 20, 20);
      switch (LOWORD(wp)) {
        case SB_LINEUP:
          ScrollBy(-20);
          break;
        case SB_LINEDOWN:
          ScrollBy(20);
          break;
        case SB_PAGEUP:
          ScrollBy(-page);
          break;
        case SB_PAGEDOWN:
          ScrollBy(page);
          break;
        case SB_TOP:
          ScrollTo(0);
          break;
        case SB_BOTTOM:
          ScrollTo(1 << 30);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          SCROLLINFO si{};
          si.cbSize = sizeof(si);
          // The track position is read from the bar itself, since the position carried in wParam
          // is limited to 16 bits.
          si.fMask = SIF_TRACKPOS;
          GetScrollInfo(Handle(), SB_VERT, &si);
          ScrollTo(si.nTrackPos);
          break;
        }
        default:
          break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // A wheel turned away from the user gives a positive delta, 120 per notch, which scrolls up
      // by 120 px.
      ScrollBy(-GET_WHEEL_DELTA_WPARAM(wp));
      return 0;
    case WM_SIZE: {
      const LRESULT r = TCustomGUIPanel::HandleMessage(msg, wp, lp);
      UpdateScroll();
      return r;
    }
    default:
      break;
  }
  return TCustomGUIPanel::HandleMessage(msg, wp, lp);
}

// ---- TTextLabel ----

void TTextLabel::SetWrap(bool on) {
  FWrap = on;
  Invalidate();
}

void TTextLabel::SetLink(bool on, widgets::TColor hover) {
  FLink = on;
  FHover = hover;
  Invalidate();
}

int TTextLabel::NeededHeight(int width) const {
  // Measured on the screen DC with the label's font. An empty caption is measured as one space, so
  // an empty label still gets one line of height.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontHandle());
  const std::u16string text = Caption();
  RECT rc{0, 0, std::max(width, 1), 0};
  const UINT flags = DT_CALCRECT | DT_NOPREFIX | (FWrap ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextW(dc, text.empty() ? L" " : W(text), -1, &rc, flags);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return rc.bottom - rc.top;
}

int TTextLabel::NeededWidth() const { return widgets::MeasureText(FontHandle(), Caption()).cx; }

void TTextLabel::ApplyTheme(const widgets::TThemeColors& theme) {
  // The text colour is saved before the theme applies and restored when the label has its own
  // colour.
  const widgets::TColor own = TextColor();
  TControl::ApplyTheme(theme);
  if (FOwnColor) SetTextColor(own);
}

LRESULT TTextLabel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SETCURSOR:
      if (FLink) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
      // TrackMouseEvent is requested once per hover so that WM_MOUSELEAVE arrives to clear the hot
      // state.
      if (FLink && !FHot) {
        FHot = true;
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
        FTracking = TrackMouseEvent(&tme) != FALSE;
        Invalidate();
      }
      break;
    case WM_MOUSELEAVE:
      FHot = false;
      FTracking = false;
      Invalidate();
      break;
    case WM_LBUTTONUP:
      NotifyClick();
      break;
    case WM_NCHITTEST:
      // Plain labels let the pointer through, so that the area around them drags like the panel.
      if (!FLink) return HTTRANSPARENT;
      break;
    default:
      break;
  }
  return TControl::HandleMessage(msg, wp, lp);
}

void TTextLabel::Paint(widgets::TPaintContext& pc) {
  HDC dc = pc.Buffer->Dc();
  RECT rc{0, 0, pc.Width, pc.Height};
  const widgets::TColor color = !Enabled() ? DisabledTextColor() : (FLink && FHot ? FHover : TextColor());
  const UINT flags = DT_NOPREFIX | (FWrap ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS));
  widgets::DrawTextIn(dc, Caption(), rc, FontHandle(), color, flags);
  if (FLink && FHot) {
    const int w = std::min(NeededWidth(), pc.Width);
    // The underline sits on the text's last pixel row. When wrapped, that is one above the
    // measured height. When single-line and centred, a 24 px label with a 16 px line height gives
    // y = (24 + 16) / 2 - 1 = 19.
    const int y =
        FWrap ? NeededHeight(pc.Width) - 1 : (pc.Height + widgets::MeasureFont(FontHandle()).LineHeight) / 2 - 1;
    widgets::FillSolid(dc, RECT{0, y, w, y + 1}, color);
  }
}

// ---- TGlyphImage ----

void TGlyphImage::SetGlyph(const std::string& name, int size) {
  FGlyph = name;
  FSize = size;
  Invalidate();
}

void TGlyphImage::Paint(widgets::TPaintContext& pc) {
  if (FGlyph.empty()) return;
  // The glyph size is scaled for the DPI, capped by the control's width and height, then centred.
  // GDI+ draws it when the buffer offers a Graphics, plain GDI otherwise.
  const int size = std::min({widgets::ScalePx(FSize, pc.Dpi), pc.Width, pc.Height});
  const widgets::TColor ink = FHasInk ? FInk : TextColor();
  if (Gdiplus::Graphics* g = pc.Buffer->Graphics())
    widgets::DrawGlyph(*g, FGlyph, static_cast<float>((pc.Width - size) / 2),
                       static_cast<float>((pc.Height - size) / 2), static_cast<float>(size), ink);
  else
    widgets::DrawGlyph(pc.Buffer->Dc(), FGlyph, (pc.Width - size) / 2, (pc.Height - size) / 2, size, ink);
}

// ---- platform controls ----

namespace {

HWND MakeChild(HWND parent, const wchar_t* cls, DWORD style, DWORD exStyle, int id) {
  widgets::ForgetChildList(parent);
  // The id becomes the child's control ID through the HMENU argument.
  return CreateWindowExW(exStyle, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 10, 10, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

HWND CreateLabel(HWND parent, int id, bool wrap) {
  // A wrapping label uses SS_LEFT. Otherwise the text stays on one line, centred vertically, with
  // an ellipsis at the end.
  HWND h = MakeChild(parent, L"STATIC",
                     SS_NOTIFY | SS_NOPREFIX | (wrap ? SS_LEFT : (SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS | SS_CENTERIMAGE)),
                     0, id);
  if (h) widgets::SetChildKind(h, widgets::TChildKind::ckLabel);
  return h;
}

HWND CreateEdit(HWND parent, int id, bool multiLine, bool readOnly, bool wordWrap) {
  DWORD style = WS_TABSTOP | WS_BORDER;
  if (multiLine) {
    style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | ES_NOHIDESEL;
    if (!wordWrap) style |= ES_AUTOHSCROLL;
  } else {
    style |= ES_AUTOHSCROLL;
  }
  if (readOnly) style |= ES_READONLY;
  HWND h = MakeChild(parent, L"EDIT", style, 0, id);
  if (h) {
    SendMessageW(h, EM_SETLIMITTEXT, 0, 0);  // no 32 KB limit for memos and the log
    widgets::SetChildKind(h, multiLine ? widgets::TChildKind::ckMemo : widgets::TChildKind::ckOther);
  }
  return h;
}

HWND CreateListBox(HWND parent, int id) {
  // Drawn by the window (WM_DRAWITEM): each entry in a font that has its script's glyphs, in the
  // theme's colours.
  return MakeChild(
      parent, L"LISTBOX",
      WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0,
      id);
}

HWND CreateTrackBar(HWND parent, int id, int minValue, int maxValue) {
  HWND h = MakeChild(parent, TRACKBAR_CLASSW, WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0, id);
  if (h) {
    // MAKELPARAM packs min and max into 16 bits each. A page size of 1 makes PageUp and PageDown
    // move one step.
    SendMessageW(h, TBM_SETRANGE, TRUE, MAKELPARAM(minValue, maxValue));
    SendMessageW(h, TBM_SETPAGESIZE, 0, 1);
  }
  return h;
}

std::u16string WindowText(HWND hwnd) {
  if (!hwnd) return {};
  const int n = GetWindowTextLengthW(hwnd);
  // Room for the terminating zero is allocated, then the string is cut to the length actually
  // copied, 0 when nothing was.
  std::u16string s(static_cast<size_t>(n) + 1, u'\0');
  const int got = GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(s.data()), n + 1);
  s.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return s;
}

void SetWindowTextIfChanged(HWND hwnd, const std::u16string& text) {
  // Skipping an unchanged text avoids a needless redraw and, for edit controls, an EN_CHANGE
  // notification.
  if (hwnd && WindowText(hwnd) != text) SetWindowTextW(hwnd, W(text));
}

}  // namespace lw::app
