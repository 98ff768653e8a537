/*
 * Implements two of the button kinds on top of TZynButtonBase. The glyph button draws an optional
 * image-collection glyph before its caption, and a default button gets a wider border. The line
 * (tab) button has no border or corners, and its caption sits above an underline. Each class adds
 * fields, setters that repaint on change, a width measure and a Paint that reuses PaintFace,
 * CurrentFaceColor and PaintFocusRect; hover, press, fades and standard mode come from the base's
 * message handling.
 */
#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include <algorithm>

#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/ImageCollection_win.h"
#include "widgets/ZynButton_win.h"

namespace lw::widgets {

// ---- TZynGlyphButton ----

TZynGlyphButton::TZynGlyphButton() { FCornerRadius = 3; }

void TZynGlyphButton::SetGlyphName(const std::string& name) {
  if (FGlyphName != name) FGlyphName = name, Invalidate();
}
void TZynGlyphButton::SetGlyphSize(int px) {
  if (FGlyphSize != px) FGlyphSize = px, Invalidate();
}
void TZynGlyphButton::SetGlyphColor(TColor c) {
  // Always repaints and marks the colour as set; from then on an enabled glyph uses it instead of
  // the text colour.
  FHasGlyphColor = true;
  FGlyphColor = c;
  Invalidate();
}
void TZynGlyphButton::SetGlyphLeftMargin(int px) {
  if (FGlyphLeftMargin != px) FGlyphLeftMargin = px, Invalidate();
}
void TZynGlyphButton::SetGlyphTopMargin(int px) {
  if (FGlyphTopMargin != px) FGlyphTopMargin = px, Invalidate();
}
void TZynGlyphButton::SetDefault(bool isDefault) {
  if (FDefault != isDefault) FDefault = isDefault, Invalidate();
}
void TZynGlyphButton::SetDefaultBorderWidth(int px) {
  if (FDefaultBorderWidth != px) FDefaultBorderWidth = px, Invalidate();
}

void TZynGlyphButton::CopySettingsFrom(const TZynGlyphButton& o) {
  BeginUpdate();
  CopyBaseSettingsFrom(o);
  // Glyph name and default flag are not copied, only sizes, margins, glyph colour and default
  // border width.
  FGlyphSize = o.FGlyphSize, FGlyphLeftMargin = o.FGlyphLeftMargin, FGlyphTopMargin = o.FGlyphTopMargin;
  FHasGlyphColor = o.FHasGlyphColor, FGlyphColor = o.FGlyphColor, FDefaultBorderWidth = o.FDefaultBorderWidth;
  EndUpdate();
}

namespace {

// The glyph's side: forced, or about half the button's height.
int GlyphSide(int forced, int height, int dpi) {
  // A forced size is scaled; otherwise 9/20 of the height, at least 8. A 40 px button gives 18; a
  // 15 px one gives 6, raised to 8.
  if (forced > 0) return ScalePx(forced, dpi);
  return std::max(8, height * 9 / 20);
}

}  // namespace

int TZynGlyphButton::GetContentWidth() const {
  const int dpi = Dpi();
  const int textMargin = ScalePx(FTextLeftMargin, dpi);
  int w = MeasureText(FontHandle(), Caption()).cx + 2 * textMargin;
  // With a glyph the width gains the glyph margin and side, less half a text margin. Example:
  // caption 60, margins 10, height 40 at 96 dpi gives 60+20+10+18-5 = 103.
  if (!FGlyphName.empty()) w += ScalePx(FGlyphLeftMargin, dpi) + GlyphSide(FGlyphSize, Height(), dpi) - textMargin / 2;
  return w;
}

void TZynGlyphButton::Paint(TPaintContext& pc) {
  if (FStandard != nullptr) return;
  const int dpi = pc.Dpi;
  const TColor border = FPressed ? FClickBorder : ((FHot || Focused()) ? FFocusBorder : FBorder);
  // The default button widens the border only for PaintFace; the stored width is then put back.
  const int oldBorder = FBorderWidth;
  if (FDefault) FBorderWidth = std::max(FBorderWidth, FDefaultBorderWidth);
  PaintFace(pc, CurrentFaceColor(), border);
  FBorderWidth = oldBorder;

  const TColor ink = Enabled() ? TextColor() : DisabledTextColor();
  int textLeft = ScalePx(FTextLeftMargin, dpi);
  if (!FGlyphName.empty()) {
    const int side = GlyphSide(FGlyphSize, pc.Height, dpi);
    const int gx = ScalePx(FGlyphLeftMargin, dpi);
    // The glyph is centred vertically, then moved down by the top margin.
    const int gy = (pc.Height - side) / 2 + ScalePx(FGlyphTopMargin, dpi);
    // The glyph is drawn only when the buffer has a GDI+ graphics object, but the text still moves
    // past its place.
    if (Gdiplus::Graphics* g = pc.Buffer->Graphics()) {
      DrawGlyph(*g, FGlyphName, static_cast<float>(gx), static_cast<float>(gy), static_cast<float>(side),
                Enabled() && FHasGlyphColor ? FGlyphColor : ink);
    }
    // Text starts after the glyph, plus half a text margin and 2 more scaled pixels.
    textLeft = gx + side + ScalePx(FTextLeftMargin, dpi) / 2 + ScalePx(2, dpi);
  }
  const UINT align =
      FTextAlign == TTextAlign::taLeft ? DT_LEFT : (FTextAlign == TTextAlign::taCenter ? DT_CENTER : DT_RIGHT);
  // The right edge keeps half a text margin.
  RECT rc{textLeft, 0, pc.Width - ScalePx(FTextLeftMargin, dpi) / 2, pc.Height};
  DrawTextIn(pc.Buffer->Dc(), Caption(), rc, FontHandle(), ink, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  PaintFocusRect(pc);
}

// ---- TZynLineButton ----

TZynLineButton::TZynLineButton() {
  // Tabs are centred and flat: no border and no rounded corners.
  FTextAlign = TTextAlign::taCenter;
  FBorderWidth = 0;
  FCornerRadius = 0;
}

void TZynLineButton::SetUnderlineColor(TColor c) {
  if (FUnderline != c) FUnderline = c, Invalidate();
}
void TZynLineButton::SetFocusUnderlineColor(TColor c) {
  if (FFocusUnderline != c) FFocusUnderline = c, Invalidate();
}
void TZynLineButton::SetLineWidth(int px) {
  if (FLineWidth != px) FLineWidth = px, Invalidate();
}
void TZynLineButton::SetLineMargin(int px) {
  if (FLineMargin != px) FLineMargin = px, Invalidate();
}

void TZynLineButton::CopySettingsFrom(const TZynLineButton& o) {
  BeginUpdate();
  CopyBaseSettingsFrom(o);
  FUnderline = o.FUnderline, FFocusUnderline = o.FFocusUnderline;
  FLineWidth = o.FLineWidth, FLineMargin = o.FLineMargin;
  EndUpdate();
}

int TZynLineButton::GetContentWidth() const {
  // The same measure as the base; the underline adds no width.
  return MeasureText(FontHandle(), Caption()).cx + 2 * ScalePx(FTextLeftMargin, Dpi());
}

void TZynLineButton::ApplyTheme(const TThemeColors& t) {
  BeginUpdate();
  TControl::ApplyTheme(t);
  FFace = t.PageBackground;
  // In a dark theme hover and press use ShiftColor of the page colour by 14 and 24; in a light
  // theme they use fixed greys.
  FFocus = t.Dark ? ShiftColor(t.PageBackground, 14) : TColor::FromRgb(0xF2F2F2);
  FClick = t.Dark ? ShiftColor(t.PageBackground, 24) : TColor::FromRgb(0xE8E8E8);
  // Every border equals the page colour, so no border shows.
  FBorder = FFocusBorder = FClickBorder = t.PageBackground;
  FUnderline = t.TabUnderline;
  FFocusUnderline = t.TabUnderlineActive;
  EndUpdate();
}

void TZynLineButton::Paint(TPaintContext& pc) {
  if (FStandard != nullptr) return;
  const int dpi = pc.Dpi;
  PaintFace(pc, CurrentFaceColor(), FPressed ? FClickBorder : (FHot ? FFocusBorder : FBorder));
  const int lineWidth = ScalePx(FLineWidth, dpi), lineMargin = ScalePx(FLineMargin, dpi);
  // The underline ends lineMargin above the bottom; for example, height 30, margin 5 and width 1
  // give lineTop 24, a line covering row 24.
  const int lineTop = pc.Height - lineMargin - lineWidth;
  const int margin = ScalePx(FTextLeftMargin, dpi);
  // The caption is centred in the space above the line, with a zero-height box if the line would
  // start above the top.
  RECT text{margin, 0, pc.Width - margin, std::max(0, lineTop)};
  const UINT align =
      FTextAlign == TTextAlign::taLeft ? DT_LEFT : (FTextAlign == TTextAlign::taCenter ? DT_CENTER : DT_RIGHT);
  DrawTextIn(pc.Buffer->Dc(), Caption(), text, FontHandle(), Enabled() ? TextColor() : DisabledTextColor(),
             align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  // The line is inset by the margin on both ends, is skipped when it has no width or would start
  // above the top, and uses the hover colour under the pointer.
  if (lineWidth > 0 && lineTop >= 0)
    FillSolid(pc.Buffer->Dc(), RECT{lineMargin, lineTop, pc.Width - lineMargin, lineTop + lineWidth},
              FHot ? FFocusUnderline : FUnderline);
  PaintFocusRect(pc);
}

}  // namespace lw::widgets
