#include "widgets/ZynStdCtrls_win.h"

#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include <algorithm>

#include "widgets/Draw_win.h"
#include "widgets/Fade.h"
#include "widgets/Fonts_win.h"

namespace lw::widgets {

namespace {

// The platform button paints itself straight to the screen on focus, clicks and state changes;
// we paint everything ourselves. While it handles such a message it is marked invisible (as
// WM_SETREDRAW does), which stops its own drawing, and afterwards repainted by us.
class TNoDirectPaint {
 public:
  explicit TNoDirectPaint(HWND h) : FHwnd(h), FWasVisible((GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0) {
    if (FWasVisible) DefWindowProcW(FHwnd, WM_SETREDRAW, FALSE, 0);
  }
  ~TNoDirectPaint() {
    if (!FWasVisible) return;
    DefWindowProcW(FHwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FHwnd, nullptr, FALSE);
  }
  TNoDirectPaint(const TNoDirectPaint&) = delete;
  TNoDirectPaint& operator=(const TNoDirectPaint&) = delete;

 private:
  HWND FHwnd;
  bool FWasVisible;
};

// A click notification arrives while the button is marked invisible: the handler runs once the
// button's own message is done, so that it sees the control as it is.
const UINT kDeferredClick = RegisterWindowMessageW(L"Lookwise.DeferredCheckClick");

bool SuppressesPaint(UINT msg) {
  switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYUP:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case BM_CLICK:
    case BM_SETSTYLE:
    case WM_ENABLE:
    case WM_CAPTURECHANGED:
    case WM_UPDATEUISTATE:
    case WM_CHANGEUISTATE:
    case WM_SETTEXT:
    case WM_SETFONT:
      return true;
    default:
      return false;
  }
}

}  // namespace

DWORD TZynCheckButtonBase::WindowStyle() const {
  // Radio buttons are not the platform's automatic ones: those uncheck their group by walking it
  // from the clicked button over the visible siblings, and the clicked button is marked invisible
  // while it handles the click (see TNoDirectPaint), so the walk never came back to it and never
  // ended. The group is kept here instead (CheckInGroup).
  return WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | (IsRadio() ? BS_RADIOBUTTON : BS_AUTOCHECKBOX) | BS_MULTILINE;
}

void TZynCheckButtonBase::SetButtonMode(TButtonMode mode) {
  if (FMode == mode) return;
  FMode = mode;
  if (Handle() != nullptr) InvalidateRect(Handle(), nullptr, TRUE);
}

void TZynCheckButtonBase::SetChecked(bool checked) {
  if (Handle() != nullptr) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TZynCheckButtonBase::Checked() const {
  return Handle() != nullptr && SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TZynCheckButtonBase::SetZynAutoSize(TZynAutoSize mode) {
  FAutoSize = mode;
  if (mode == TZynAutoSize::zynNone) FSizedW = FSizedH = -1;
  AutoSizeNow();
}

void TZynCheckButtonBase::SetSquareSize(int px) {
  FSquareSize = px;
  AutoSizeNow();
}
void TZynCheckButtonBase::SetMinWidth(int px) {
  FMinWidth = px;
  AutoSizeNow();
}
void TZynCheckButtonBase::SetMinHeight(int px) {
  FMinHeight = px;
  AutoSizeNow();
}
void TZynCheckButtonBase::SetBoxColor(TColor c) {
  FBoxColor = c;
  FHasBoxColor = true;
  Invalidate();
}
void TZynCheckButtonBase::SetMarkColor(TColor c) {
  FMarkColor = c;
  Invalidate();
}

void TZynCheckButtonBase::ApplyTheme(const TThemeColors& t) {
  TControl::ApplyTheme(t);
  FMarkColor = t.ButtonFocusBorder;
  FBoxColor = t.PageBackground;
  FHasBoxColor = true;
  Invalidate();
}

void TZynCheckButtonBase::AutoSizeNow() {
  if (Handle() == nullptr || FSizing) return;
  if (FAutoSize == TZynAutoSize::zynNone && FMinWidth <= 0 && FMinHeight <= 0) return;
  FSizing = true;
  const HFONT font = FontHandle();
  const SIZE text = MeasureText(font, Caption());
  const TFontMetrics fm = MeasureFont(font);
  const TRect b = Bounds();
  TAutoSizeInput in;
  in.Mode = FAutoSize;
  in.TextWidth = text.cx;
  in.TextHeight = text.cy;
  in.AverageCharWidth = fm.AverageCharWidth;
  in.SquareSize = FSquareSize;
  in.CurrentWidth = b.Width;
  in.CurrentHeight = b.Height;
  in.MinWidth = FMinWidth;
  in.MinHeight = FMinHeight;
  const TAutoSizeResult r = ComputeCheckAutoSize(in);
  FSizedW = KeepsWidth(FAutoSize) ? r.Width : -1;
  FSizedH = KeepsHeight(FAutoSize) ? r.Height : -1;
  if (r.Width != b.Width || r.Height != b.Height)
    SetWindowPos(Handle(), nullptr, 0, 0, r.Width, r.Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  FSizing = false;
  RequestParentLayout();
}

void TZynCheckButtonBase::CheckInGroup() {
  // The group: from the nearest sibling at or before this one that starts a group (WS_GROUP) up
  // to the next one that starts another.
  HWND start = Handle();
  while (start != nullptr && (GetWindowLongW(start, GWL_STYLE) & WS_GROUP) == 0) {
    HWND prev = GetWindow(start, GW_HWNDPREV);
    if (prev == nullptr) break;
    start = prev;
  }
  SetChecked(true);
  for (HWND h = start; h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != start && (GetWindowLongW(h, GWL_STYLE) & WS_GROUP) != 0) break;
    if (h == Handle()) continue;
    if (auto* radio = dynamic_cast<TZynRadioButton*>(TControl::FromHandle(h))) radio->SetChecked(false);
  }
}

void TZynCheckButtonBase::OnCreated() {
  // The box's size for the arithmetic starts as the control's height.
  if (Height() > 0) FSquareSize = Height();
  AutoSizeNow();
}

void TZynCheckButtonBase::OnFontChanged() {
  if (FAutoSize != TZynAutoSize::zynNone) AutoSizeNow();
}

bool TZynCheckButtonBase::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  if (msg == WM_COMMAND && (HIWORD(wp) == BN_CLICKED || HIWORD(wp) == BN_DOUBLECLICKED)) {
    if (IsRadio()) CheckInGroup();
    PostMessageW(Handle(), kDeferredClick, 0, 0);
    result = 0;
    return true;
  }
  if (msg == WM_CTLCOLORBTN || msg == WM_CTLCOLORSTATIC) {
    // Standard mode: the platform paints the box and text on the owner's colours.
    HDC dc = reinterpret_cast<HDC>(wp);
    ::SetTextColor(dc, ToColorRef(Enabled() ? TextColor() : DisabledTextColor()));
    SetBkColor(dc, ToColorRef(BackgroundColor()));
    result = reinterpret_cast<LRESULT>(CachedBrush(BackgroundColor()));
    return true;
  }
  return false;
}

LRESULT TZynCheckButtonBase::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kDeferredClick) {
    NotifyClick();
    return 0;
  }
  if (FMode == btnZynStandard) {
    // The platform's own drawing; sizing and the owner's background stay ours.
    switch (msg) {
      case WM_PAINT:
      case WM_PRINTCLIENT:
      case WM_ERASEBKGND:
        return DefaultProc(msg, wp, lp);
      default:
        break;
    }
    if (SuppressesPaint(msg)) {
      const LRESULT r = DefaultProc(msg, wp, lp);
      if (msg == WM_SETTEXT && (FAutoSize == TZynAutoSize::zynWidth || FAutoSize == TZynAutoSize::zynBoth))
        AutoSizeNow();
      return r;
    }
  }
  switch (msg) {
    case WM_WINDOWPOSCHANGING: {
      // Sizes made here hold against outside resizes (a list stretching its children).
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      if (!FSizing && (pos->flags & SWP_NOSIZE) == 0) {
        if (FSizedW >= 0) pos->cx = FSizedW;
        if (FSizedH >= 0) pos->cy = FSizedH;
      }
      break;
    }
    case WM_WINDOWPOSCHANGED: {
      // A width given from outside changes how the caption wraps: take the height that needs.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      if (!FSizing && (pos->flags & SWP_NOSIZE) == 0 && FAutoSize == TZynAutoSize::zynHeight) {
        const LRESULT r = TControl::HandleMessage(msg, wp, lp);
        AutoSizeNow();
        return r;
      }
      break;
    }
    case WM_MOUSEMOVE:
      if (!FTracking) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
        FTracking = TrackMouseEvent(&tme) != 0;
      }
      FHot = true;
      break;
    case WM_MOUSELEAVE:
      FTracking = false;
      FHot = false;
      break;
    default:
      break;
  }
  if (SuppressesPaint(msg)) {
    LRESULT r;
    {
      TNoDirectPaint quiet(Handle());
      r = DefaultProc(msg, wp, lp);
    }
    if (msg == WM_SETTEXT && (FAutoSize == TZynAutoSize::zynWidth || FAutoSize == TZynAutoSize::zynBoth)) AutoSizeNow();
    return r;
  }
  return TControl::HandleMessage(msg, wp, lp);
}

void TZynCheckButtonBase::Paint(TPaintContext& pc) {
  HDC dc = pc.Buffer->Dc();
  const int dpi = pc.Dpi;
  const bool enabled = Enabled();
  const LRESULT state = SendMessageW(Handle(), BM_GETSTATE, 0, 0);
  const bool checked = (state & BST_CHECKED) != 0, pushed = (state & BST_PUSHED) != 0;
  const TColor ink = enabled ? TextColor() : DisabledTextColor();
  const TColor bg = BackgroundColor();
  const HFONT font = FontHandle();

  const int box = std::min(ScalePx(14, dpi), pc.Height);
  const SIZE line = MeasureText(font, u"Ag");
  const int lineH = std::max<int>(line.cy, box);
  // One line: centred; wrapped text: the box beside the first line.
  const int gap = std::min(MeasureFont(font).AverageCharWidth + 1, ScalePx(10, dpi) / 2 + 2);
  RECT textRc{box + gap + 1, 0, pc.Width, pc.Height};
  RECT calc = textRc;
  const std::u16string caption = Caption();
  HGDIOBJ oldFont = SelectObject(dc, FontCovering(font, caption));  // measured in the font it is drawn in
  DrawTextW(dc, reinterpret_cast<const wchar_t*>(caption.c_str()), static_cast<int>(caption.size()), &calc,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  const int textH = std::max<int>(calc.bottom - calc.top, line.cy);
  const int blockTop = std::max(0, (pc.Height - std::max(textH, box)) / 2);
  const int boxTop = textH <= lineH ? (pc.Height - box) / 2 : blockTop + (static_cast<int>(line.cy) - box) / 2;
  const RECT boxRc{1, std::max(0, boxTop), 1 + box, std::max(0, boxTop) + box};

  Gdiplus::Graphics* g = pc.Buffer->Graphics();
  const TColor face = FHasBoxColor ? FBoxColor : bg;
  const TColor edge = enabled ? (FHot || pushed ? FMarkColor : FadeColor(bg, ink, 2, 3)) : DisabledTextColor();
  if (IsRadio()) {
    if (g != nullptr) {
      Gdiplus::SolidBrush edgeBrush(Gdiplus::Color(255, edge.R, edge.G, edge.B));
      Gdiplus::SolidBrush faceBrush(Gdiplus::Color(255, face.R, face.G, face.B));
      const float bw = std::max(1.0f, dpi / 96.0f);
      g->FillEllipse(&edgeBrush, static_cast<float>(boxRc.left), static_cast<float>(boxRc.top), static_cast<float>(box),
                     static_cast<float>(box));
      g->FillEllipse(&faceBrush, boxRc.left + bw, boxRc.top + bw, box - 2 * bw, box - 2 * bw);
      if (checked) {
        const TColor m = enabled ? FMarkColor : DisabledTextColor();
        Gdiplus::SolidBrush dot(Gdiplus::Color(255, m.R, m.G, m.B));
        const float d = box * 0.5f;
        g->FillEllipse(&dot, boxRc.left + (box - d) / 2, boxRc.top + (box - d) / 2, d, d);
      }
    } else {
      FillRoundRect(nullptr, dc, boxRc, 0, checked ? FMarkColor : face, 1, edge);
    }
  } else {
    const TColor fill = checked ? (enabled ? FMarkColor : DisabledTextColor()) : face;
    FillRoundRect(g, dc, boxRc, ScalePx(2, dpi), fill, checked ? 0 : std::max(1, dpi / 96), edge);
    if (checked) {
      const float x = static_cast<float>(boxRc.left), y = static_cast<float>(boxRc.top), s = static_cast<float>(box);
      const TColor tick = TColor::FromRgb(0xFFFFFF);
      const float w = std::max(1.5f, 1.8f * dpi / 96.0f);
      DrawLine(g, dc, x + s * 0.22f, y + s * 0.52f, x + s * 0.42f, y + s * 0.72f, w, tick);
      DrawLine(g, dc, x + s * 0.42f, y + s * 0.72f, x + s * 0.78f, y + s * 0.30f, w, tick);
    }
  }

  RECT text{textRc.left, blockTop, pc.Width, blockTop + textH};
  DrawTextIn(dc, caption, text, font, ink, DT_LEFT | DT_TOP | DT_WORDBREAK);
  if (GetFocus() == Handle() && !(SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
    RECT focus{text.left - 1, text.top, std::min<LONG>(pc.Width, text.left + (calc.right - calc.left) + 2),
               std::min<LONG>(pc.Height, text.top + textH)};
    DrawFocusFrame(dc, focus, ink);
  }
}

void TZynRadioButton::SetGroupStart(bool first) {
  if (Handle() == nullptr) return;
  LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  SetWindowLongPtrW(Handle(), GWL_STYLE, first ? (style | WS_GROUP) : (style & ~WS_GROUP));
}

}  // namespace lw::widgets
