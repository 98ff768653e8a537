// The title bar's buttons: the main-menu button and the window-control buttons.
#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include <algorithm>

#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/ZynButton_win.h"

namespace lw::widgets {

namespace {
// The id of the window timer that drives the window-control buttons' symbol fade.
constexpr UINT_PTR kSymbolTimer = 2;
}

// ---- TZynMenuButton ----

TZynMenuButton::TZynMenuButton() {
  FFace = TColor::FromRgb(0x556991);
  // The hover and pressed faces are the face shifted by 24 and by 40. Because they differ from the
  // face, FadesWanted holds by default.
  FFocus = ShiftColor(FFace, 24);
  FClick = ShiftColor(FFace, 40);
  FBorderWidth = 0;
  FCornerRadius = 0;
  FTextLeftMargin = 6;
  FSymbol = TColor::FromRgb(0xFFFFFF);
  FFocusSymbol = TColor::FromRgb(0xFFFFFF);
  FFadeSettings = TFadeSettings{5, 5, 5, 10, 10, 2};
}

void TZynMenuButton::SetSymbolColor(TColor c) {
  if (FSymbol != c) FSymbol = c, Invalidate();
}
void TZynMenuButton::SetFocusSymbolColor(TColor c) {
  if (FFocusSymbol != c) FFocusSymbol = c, Invalidate();
}
void TZynMenuButton::SetFadeEnabled(bool on) {
  FFadeEnabled = on;
  // Turning fading off zeroes only the first three fade fields. The last three keep the
  // constructor's values.
  FFadeSettings = on ? TFadeSettings{5, 5, 5, 10, 10, 2} : TFadeSettings{0, 0, 0, 10, 10, 2};
}

bool TZynMenuButton::FadesWanted() const {
  // Fades run only when fading is enabled, the button is in custom mode, and some hover or click
  // colour differs from its idle colour. With identical colours a fade would change nothing.
  return FFadeEnabled && FMode == btnZynCustom && (FFocus != FFace || FClick != FFace || FFocusSymbol != FSymbol);
}

void TZynMenuButton::Paint(TPaintContext& pc) {
  if (FStandard != nullptr) return;
  const int dpi = pc.Dpi;
  // The border is chosen in this order: the click border while pressed, otherwise the focus border
  // when focused, otherwise the plain border.
  PaintFace(pc, CurrentFaceColor(), FPressed ? FClickBorder : (Focused() ? FFocusBorder : FBorder));
  // Symbol colour follows the same fade as the face.
  TColor symbol = FHot || FPressed ? FFocusSymbol : FSymbol;
  // During a hover fade the symbol blends between the idle and focus symbol colours in step with
  // the face. Click and release fades keep the colour of the current state.
  if (FFade.Running() && FFade.Direction() != TFadeDirection::fdClick && FFade.Direction() != TFadeDirection::fdRelease)
    symbol = FadedColor(FSymbol, FFocusSymbol);
  if (!Enabled()) symbol = DisabledTextColor();

  // The caption is drawn when the button is wide enough for all of it; a square title-bar button
  // shows the symbol alone (the caption stays its accessible name).
  std::u16string caption = Caption();
  const int side = std::min(pc.Height, ScalePx(16, dpi));
  const int margin = ScalePx(FTextLeftMargin, dpi);
  // The caption needs margin + symbol + gap + its text width. For example, with 6 + 16 + 6 and a
  // 60 px caption the button must be at least 88 px wide; anything narrower drops the caption and
  // centres the symbol.
  if (!caption.empty() && margin + side + ScalePx(6, dpi) + MeasureText(FontHandle(), caption).cx > pc.Width)
    caption.clear();
  const int left = caption.empty() ? (pc.Width - side) / 2 : margin;
  const float top = (pc.Height - side) / 2.0f;
  const float stroke = std::max(1.0f, ScalePx(2, dpi) * 0.9f);
  for (int i = 0; i < 3; ++i) {
    // The three bars sit at 20, 50 and 80 percent of the symbol's height and span 10 to 90 percent
    // of its width.
    const float y = top + side * (0.2f + 0.3f * i);
    DrawLine(pc.Buffer->Graphics(), pc.Buffer->Dc(), left + side * 0.1f, y, left + side * 0.9f, y, stroke, symbol);
  }
  if (!caption.empty()) {
    RECT rc{left + side + ScalePx(6, dpi), 0, pc.Width, pc.Height};
    DrawTextIn(pc.Buffer->Dc(), caption, rc, FontHandle(), symbol, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  PaintFocusRect(pc);
}

// ---- TZynWinControlButton ----

TZynWinControlButton::TZynWinControlButton() {
  FBorderWidth = 0;
  FCornerRadius = 0;
}

void TZynWinControlButton::SetButtonType(TWinButtonType type) {
  if (FType != type) FType = type, Invalidate();
}
void TZynWinControlButton::SetSymbolSize(int px) {
  if (FSymbolSize != px) FSymbolSize = px, Invalidate();
}
void TZynWinControlButton::SetSymbolColors(TColor idle, TColor highlight) {
  FIdle = idle;
  FHighlight = highlight;
  Invalidate();
}

TColor TZynWinControlButton::CurrentSymbolColor() const {
  return SymbolFadeColor(FIdle, FHighlight, FSymbolFade.Phase());
}

void TZynWinControlButton::ApplyTheme(const TThemeColors& t) {
  BeginUpdate();
  TControl::ApplyTheme(t);
  SetBackgroundColor(t.TitleBar);
  // All three faces are set to the title bar colour, so hover and press never change the face.
  // Only the symbol fade shows the pointer.
  FFace = FFocus = FClick = t.TitleBar;
  EndUpdate();
}

LRESULT TZynWinControlButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE:
      // The fade timer is started on the first move over the button only. Later moves while hot
      // set no timer.
      if (!FSymbolFade.Hot()) {
        FSymbolFade.SetHot(true);
        SetTimer(Handle(), kSymbolTimer, TSymbolFade::kIntervalMs, nullptr);
      }
      break;
    case WM_MOUSELEAVE:
      FSymbolFade.SetHot(false);
      // Leaving restarts the timer, so the symbol fades back to its idle colour.
      SetTimer(Handle(), kSymbolTimer, TSymbolFade::kIntervalMs, nullptr);
      break;
    case WM_TIMER:
      if (wp == kSymbolTimer) {
        // When Tick reports that the fade is finished, the timer stops. The Invalidate below still
        // paints the final colour.
        if (!FSymbolFade.Tick()) KillTimer(Handle(), kSymbolTimer);
        Invalidate();
        return 0;
      }
      break;
    case WM_DESTROY:
      KillTimer(Handle(), kSymbolTimer);
      break;
    default:
      break;
  }
  return TZynButtonBase::HandleMessage(msg, wp, lp);
}

void TZynWinControlButton::Paint(TPaintContext& pc) {
  if (FStandard != nullptr) return;
  HDC dc = pc.Buffer->Dc();
  Gdiplus::Graphics* g = pc.Buffer->Graphics();
  const int dpi = pc.Dpi;
  const TColor c = Enabled() ? CurrentSymbolColor() : DisabledTextColor();
  // The symbol side is the scaled FSymbolSize, capped by the client width and height, and centred
  // in both directions.
  const float s = static_cast<float>(std::min({ScalePx(FSymbolSize, dpi), pc.Width, pc.Height}));
  const float x = (pc.Width - s) / 2.0f, y = (pc.Height - s) / 2.0f;
  const float w = std::max(1.0f, dpi / 96.0f);
  switch (FType) {
    case btMinimize:
      DrawLine(g, dc, x, y + s / 2, x + s, y + s / 2, w, c);
      break;
    case btMaximize:
      DrawLine(g, dc, x, y, x + s, y, w, c);
      DrawLine(g, dc, x + s, y, x + s, y + s, w, c);
      DrawLine(g, dc, x + s, y + s, x, y + s, w, c);
      DrawLine(g, dc, x, y + s, x, y, w, c);
      break;
    case btRestore: {
      // The front window lower left, the back one's top and right edges showing upper right.
      const float f = s * 0.75f, o = s - f;
      DrawLine(g, dc, x, y + o, x + f, y + o, w, c);
      DrawLine(g, dc, x + f, y + o, x + f, y + s, w, c);
      DrawLine(g, dc, x + f, y + s, x, y + s, w, c);
      DrawLine(g, dc, x, y + s, x, y + o, w, c);
      DrawLine(g, dc, x + o, y + o, x + o, y, w, c);
      DrawLine(g, dc, x + o, y, x + s, y, w, c);
      DrawLine(g, dc, x + s, y, x + s, y + f, w, c);
      DrawLine(g, dc, x + s, y + f, x + f, y + f, w, c);
      break;
    }
    case btClose:
      // The close cross is the square's two diagonals.
      DrawLine(g, dc, x, y, x + s, y + s, w, c);
      DrawLine(g, dc, x + s, y, x, y + s, w, c);
      break;
  }
  PaintFocusRect(pc);
}

}  // namespace lw::widgets
