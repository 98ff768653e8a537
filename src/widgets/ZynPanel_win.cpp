/*
 * Paints two panel kinds. TZynPanel can fill its corners with the parent's colour and draw a
 * rounded, bordered face before the base panel paints. TColorPanel is a clickable panel with
 * per-side borders, an optional glyph, a drawn symbol or a caption, and hover and press colours.
 * It follows the button's state handling: mouse messages set FHot and FPressed and start a fade, a
 * window timer advances it, and CurrentColor blends the background at paint time. With auto size
 * on, SizeToCaption resets the width when caption, font, glyph or glyph margins change.
 */
#include "widgets/ZynPanel_win.h"

#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include <algorithm>

#include "platform/Platform.h"
#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/ImageCollection_win.h"

namespace lw::widgets {

namespace {
// Timer id for fade steps on the panel's window.
constexpr UINT_PTR kFadeTimer = 1;

// Uses the parent's TControl background when the parent is one. Otherwise it asks the parent with
// the query message; a nonzero reply holds the colour plus one, so 0 means no answer and the
// fallback is used.
TColor ParentColor(HWND hwnd, TColor fallback) {
  if (TControl* p = TControl::FromHandle(GetParent(hwnd))) return p->BackgroundColor();
  if (const LRESULT r = SendMessageW(GetParent(hwnd), TControl::QueryBackgroundMessage(), 0, 0); r != 0)
    return TColor::FromRgb(static_cast<uint32_t>(r - 1));
  return fallback;
}
}  // namespace

// ---- TZynPanel ----

void TZynPanel::SetBorderColor(TColor c) {
  if (FBorderColor != c) FBorderColor = c, Invalidate();
}
void TZynPanel::SetBorderWidth(int px) {
  if (FBorderWidth != px) FBorderWidth = px, Invalidate();
}
void TZynPanel::SetCornerRadius(int px) {
  if (FCornerRadius != px) FCornerRadius = px, Invalidate();
}

void TZynPanel::Paint(TPaintContext& pc) {
  const int dpi = pc.Dpi;
  const int radius = ScalePx(FCornerRadius, dpi), border = ScalePx(FBorderWidth, dpi);
  // A square panel without a border skips this and leaves all painting to the base.
  if (radius > 0 || border > 0) {
    RECT rc{0, 0, pc.Width, pc.Height};
    // With rounded corners the whole rectangle is first filled with the parent colour, so the
    // areas outside the arcs match what lies behind.
    if (radius > 0) FillSolid(pc.Buffer->Dc(), rc, ParentColor(Handle(), BackgroundColor()));
    FillRoundRect(pc.Buffer->Graphics(), pc.Buffer->Dc(), rc, radius, BackgroundColor(), border, FBorderColor);
  }
  TCustomGUIPanel::Paint(pc);
}

// ---- TColorPanel ----

TColorPanel::TColorPanel() {
  FBorderColor = TColor::FromRgb(0xC3C3C3);
  FFocusColor = TColor::FromRgb(0xE5F1FB);
  FClickColor = TColor::FromRgb(0xCCE4F7);
}

void TColorPanel::SetGlyphName(const std::string& name) {
  FGlyphName = name;
  // A new glyph can change the auto-size width, so the size is measured again before the repaint.
  SizeToCaption();
  Invalidate();
}
void TColorPanel::SetGlyphMargins(const TLayoutMargins& m) {
  FGlyphMargins = m;
  SizeToCaption();
  Invalidate();
}
void TColorPanel::SetGlyphSizeLimits(int minPx, int maxPx) {
  // Limits change only the drawn glyph, not the measured width, so no resize is needed.
  FGlyphMin = minPx, FGlyphMax = maxPx;
  Invalidate();
}
void TColorPanel::SetGlyphResize(bool on) { FGlyphResize = on, Invalidate(); }
void TColorPanel::SetGlyphCenter(bool on) { FGlyphCenter = on, Invalidate(); }
void TColorPanel::SetBorders(bool left, bool top, bool right, bool bottom) {
  FBorderL = left, FBorderT = top, FBorderR = right, FBorderB = bottom;
  Invalidate();
}
void TColorPanel::SetBorderWidth(int px) { FBorderWidth = px, Invalidate(); }
void TColorPanel::SetBorderColor(TColor c) { FBorderColor = c, Invalidate(); }
void TColorPanel::SetSymbol(TPanelSymbol symbol) { FSymbol = symbol, Invalidate(); }
void TColorPanel::SetSymbolSize(int px) { FSymbolSize = px, Invalidate(); }
void TColorPanel::SetSymbolColor(TColor c) {
  FSymbolColor = c;
  FHasSymbolColor = true;
  Invalidate();
}
void TColorPanel::SetTextOffset(int x, int y) { FTextX = x, FTextY = y, Invalidate(); }
void TColorPanel::SetTextAlignment(bool centred) { FTextCentred = centred, Invalidate(); }
void TColorPanel::SetHoverEffects(bool on) { FHover = on, Invalidate(); }
void TColorPanel::SetFocusColor(TColor c) { FFocusColor = c, Invalidate(); }
void TColorPanel::SetClickColor(TColor c) { FClickColor = c, Invalidate(); }
void TColorPanel::SetFadeSettings(const TFadeSettings& fade) { FFadeSettings = fade; }
void TColorPanel::SetAutoSizeByCaption(bool on) {
  FAutoSizeCaption = on;
  // Turning auto size on resizes at once; turning it off keeps the current width.
  SizeToCaption();
}

void TColorPanel::OnFontChanged() { SizeToCaption(); }

void TColorPanel::SizeToCaption() {
  // Needs the window for DPI and font; does nothing before that or with auto size off.
  if (!FAutoSizeCaption || Handle() == nullptr) return;
  const int dpi = Dpi();
  // Width is the caption, 5 scaled px on each side and the text offset; a glyph adds its side
  // margins and a side of height minus 8 px, at least 8. Example: caption 50 with no offset or
  // glyph at 96 dpi gives 60.
  int w = MeasureText(FontHandle(), Caption()).cx + 2 * ScalePx(5, dpi) + ScalePx(FTextX, dpi);
  if (!FGlyphName.empty())
    w += ScalePx(FGlyphMargins.Left + FGlyphMargins.Right, dpi) + std::max(8, Height() - ScalePx(8, dpi));
  TRect b = Bounds();
  // SetBounds is called only when the width changes.
  if (b.Width != w) {
    b.Width = w;
    SetBounds(b);
  }
}

TColor TColorPanel::CurrentColor() const {
  const TColor base = BackgroundColor();
  // Without hover effects, or when disabled, the panel shows its plain background.
  if (!FHover || !Enabled()) return base;
  if (FFade.Running()) {
    // Click and release fades run from the hover-or-base colour to the click colour; in and out
    // fades from the base to the focus colour.
    const bool click = FFade.Direction() == TFadeDirection::fdClick || FFade.Direction() == TFadeDirection::fdRelease;
    return FadeColor(click ? (FHot ? FFocusColor : base) : base, click ? FClickColor : FFocusColor, FFade.Level(),
                     FFade.Steps());
  }
  if (FPressed) return FClickColor;
  return FHot ? FFocusColor : base;
}

void TColorPanel::StartFade(TFadeDirection d) {
  // The old timer is killed first, and a new one is set only if the fade is running.
  KillTimer(Handle(), kFadeTimer);
  FFade.Start(d, FFadeSettings, platform::TickCount64());
  if (FFade.Running()) SetTimer(Handle(), kFadeTimer, static_cast<UINT>(FFade.DelayMs()), nullptr);
  Invalidate();
}

LRESULT TColorPanel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE:
      // Hover is tracked only with hover effects on; the message still reaches the base handler.
      if (FHover) {
        if (!FTracking) {
          TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
          FTracking = TrackMouseEvent(&tme) != 0;
        }
        if (!FHot) FHot = true, StartFade(TFadeDirection::fdIn);
      }
      break;
    case WM_MOUSELEAVE:
      FTracking = false;
      if (FHot) {
        FHot = false;
        // Leaving while pressed just ends the fade; the press colour stays until the button goes
        // up.
        if (FPressed)
          FFade.Stop();
        else
          StartFade(TFadeDirection::fdOut);
      }
      return 0;
    case WM_LBUTTONDOWN:
      // Press and capture happen only with hover effects on, so without them no click is raised
      // here.
      if (FHover) {
        FPressed = true;
        SetCapture(Handle());
        StartFade(TFadeDirection::fdClick);
      }
      break;
    case WM_LBUTTONUP:
      if (FPressed) {
        FPressed = false;
        if (GetCapture() == Handle()) ReleaseCapture();
        StartFade(TFadeDirection::fdRelease);
        RECT rc{};
        GetClientRect(Handle(), &rc);
        // Signed coordinates, since a captured release can be left of or above the panel.
        const POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        // Clicks only when released inside the client area.
        if (PtInRect(&rc, pt)) NotifyClick();
      }
      return 0;
    case WM_TIMER:
      if (wp == kFadeTimer) {
        if (!FFade.Tick(platform::TickCount64())) KillTimer(Handle(), kFadeTimer);
        Invalidate();
        return 0;
      }
      break;
    case WM_SETTEXT: {
      // The base handler runs first, then the width is measured again from the caption; returning
      // here keeps the base handler from running twice.
      const LRESULT r = TCustomGUIPanel::HandleMessage(msg, wp, lp);
      SizeToCaption();
      return r;
    }
    case WM_DESTROY:
      KillTimer(Handle(), kFadeTimer);
      break;
    default:
      break;
  }
  return TCustomGUIPanel::HandleMessage(msg, wp, lp);
}

void TColorPanel::Paint(TPaintContext& pc) {
  HDC dc = pc.Buffer->Dc();
  const int dpi = pc.Dpi;
  // Fills with the current, possibly faded, colour, then draws each selected border side over it.
  FillSolid(dc, RECT{0, 0, pc.Width, pc.Height}, CurrentColor());
  const int bw = ScalePx(FBorderWidth, dpi);
  if (FBorderT) FillSolid(dc, RECT{0, 0, pc.Width, bw}, FBorderColor);
  if (FBorderB) FillSolid(dc, RECT{0, pc.Height - bw, pc.Width, pc.Height}, FBorderColor);
  if (FBorderL) FillSolid(dc, RECT{0, 0, bw, pc.Height}, FBorderColor);
  if (FBorderR) FillSolid(dc, RECT{pc.Width - bw, 0, pc.Width, pc.Height}, FBorderColor);

  const TColor ink = Enabled() ? TextColor() : DisabledTextColor();
  int contentLeft = ScalePx(5, dpi);
  Gdiplus::Graphics* g = pc.Buffer->Graphics();
  if (!FGlyphName.empty() && g != nullptr) {
    const TLayoutMargins m{ScalePx(FGlyphMargins.Left, dpi), ScalePx(FGlyphMargins.Top, dpi),
                           ScalePx(FGlyphMargins.Right, dpi), ScalePx(FGlyphMargins.Bottom, dpi)};
    // A resizing glyph gets the height inside the vertical margins minus 8 px, otherwise a fixed
    // 16. Positive limits then clamp it, and it never goes below 1. Example: height 40 with
    // margins 4 and 4 at 96 dpi gives 24.
    int side = FGlyphResize ? pc.Height - m.Top - m.Bottom - ScalePx(8, dpi) : ScalePx(16, dpi);
    if (FGlyphMin > 0) side = std::max(side, ScalePx(FGlyphMin, dpi));
    if (FGlyphMax > 0) side = std::min(side, ScalePx(FGlyphMax, dpi));
    side = std::max(side, 1);
    // A centred glyph ignores the left margin, but contentLeft still moves past the glyph.
    const int gx = FGlyphCenter ? (pc.Width - side) / 2 : m.Left;
    const int gy = m.Top + (pc.Height - m.Top - m.Bottom - side) / 2;
    DrawGlyph(*g, FGlyphName, static_cast<float>(gx), static_cast<float>(gy), static_cast<float>(side), ink);
    contentLeft = gx + side + m.Right;
  }
  if (FSymbol != TPanelSymbol::psNone) {
    const TColor sc = FHasSymbolColor ? FSymbolColor : ink;
    const float s = static_cast<float>(ScalePx(FSymbolSize, dpi));
    // Symbols are centred in an s-by-s square and drawn with lines of 1.5 px scaled to DPI, at
    // least 1.
    const float x = (pc.Width - s) / 2.0f, y = (pc.Height - s) / 2.0f, w = std::max(1.0f, 1.5f * dpi / 96.0f);
    switch (FSymbol) {
      case TPanelSymbol::psMenu:
        // Three bars at 20, 50 and 80 percent of the symbol height.
        for (int i = 0; i < 3; ++i)
          DrawLine(g, dc, x, y + s * (0.2f + 0.3f * i), x + s, y + s * (0.2f + 0.3f * i), w, sc);
        break;
      case TPanelSymbol::psArrowDown:
        // A V whose arms run from 30 percent of the height down to a tip at 75 percent in the
        // middle.
        DrawLine(g, dc, x, y + s * 0.3f, x + s / 2, y + s * 0.75f, w, sc);
        DrawLine(g, dc, x + s / 2, y + s * 0.75f, x + s, y + s * 0.3f, w, sc);
        break;
      case TPanelSymbol::psArrowRight:
        DrawLine(g, dc, x + s * 0.3f, y, x + s * 0.75f, y + s / 2, w, sc);
        DrawLine(g, dc, x + s * 0.75f, y + s / 2, x + s * 0.3f, y + s, w, sc);
        break;
      case TPanelSymbol::psPlus:
        DrawLine(g, dc, x, y + s / 2, x + s, y + s / 2, w, sc);
        DrawLine(g, dc, x + s / 2, y, x + s / 2, y + s, w, sc);
        break;
      case TPanelSymbol::psCross:
        DrawLine(g, dc, x, y, x + s, y + s, w, sc);
        DrawLine(g, dc, x + s, y, x, y + s, w, sc);
        break;
      default:
        break;
    }
  }
  // A symbol panel is an icon button: its caption is its accessible name, not drawn.
  const std::u16string caption = FSymbol == TPanelSymbol::psNone ? Caption() : std::u16string();
  if (!caption.empty()) {
    // Left-aligned text starts after any glyph plus the x offset and keeps 5 scaled px at the
    // right; centred text spans from the x offset to the full width.
    RECT rc{contentLeft + ScalePx(FTextX, dpi), ScalePx(FTextY, dpi), pc.Width - ScalePx(5, dpi), pc.Height};
    if (FTextCentred) rc.left = ScalePx(FTextX, dpi), rc.right = pc.Width;
    DrawTextIn(dc, caption, rc, FontHandle(), ink,
               (FTextCentred ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  // The base panel paints last, over the panel's own drawing.
  TCustomGUIPanel::Paint(pc);
}

}  // namespace lw::widgets
