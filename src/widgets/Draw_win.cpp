/*
 * Shared GDI and GDI+ drawing for kit controls. The shape helpers take an optional GDI+ graphics
 * and fall back to plain GDI on the device context when it is null, so a caller can paint without
 * GDI+. Colours pass through ToColorRef for GDI and GpColor for GDI+, and brushes for WM_CTLCOLOR*
 * answers come from one cache kept for the life of the process.
 */
#include "widgets/Draw_win.h"

#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include <algorithm>
#include <map>

#include "platform/Handle.h"
#include "platform/WinText.h"
#include "widgets/Fonts_win.h"

namespace lw::widgets {

int ScalePx(int px, int dpi) {
  // Zero and negatives pass unchanged. MulDiv rounds: 10 at 144 dpi becomes 15, while 1 at 40 dpi
  // rounds to 0 and max raises it to 1.
  if (px <= 0) return px;
  return std::max(1, MulDiv(px, dpi, 96));
}

void FillSolid(HDC dc, const RECT& rc, TColor color) {
  const COLORREF old = SetBkColor(dc, ToColorRef(color));
  // ExtTextOutW with ETO_OPAQUE and no text fills the rectangle in the background colour, restored
  // after.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
  SetBkColor(dc, old);
}

HBRUSH CachedBrush(TColor color) {
  // One brush per 0xRRGGBB value, created on first request and kept in the map afterwards.
  static std::map<uint32_t, platform::UniqueGdiObject> brushes;
  auto it = brushes.find(color.ToRgb());
  if (it == brushes.end())
    it = brushes.emplace(color.ToRgb(), platform::UniqueGdiObject(CreateSolidBrush(ToColorRef(color)))).first;
  return static_cast<HBRUSH>(it->second.Get());
}

namespace {

Gdiplus::Color GpColor(TColor c) { return Gdiplus::Color(255, c.R, c.G, c.B); }

void AddRoundRect(Gdiplus::GraphicsPath& path, float x, float y, float w, float h, float r) {
  // The corner diameter is capped by width and height so the shape stays closed; example: radius 6
  // on a 40 x 8 rectangle gives d = 8. Under half a pixel it is a plain rectangle.
  const float d = std::min({2 * r, w, h});
  if (d <= 0.5f) {
    path.AddRectangle(Gdiplus::RectF(x, y, w, h));
    return;
  }
  // Four quarter arcs clockwise from top-left; CloseFigure joins them along the straight edges.
  path.AddArc(x, y, d, d, 180, 90);
  path.AddArc(x + w - d, y, d, d, 270, 90);
  path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
  path.AddArc(x, y + h - d, d, d, 90, 90);
  path.CloseFigure();
}

}  // namespace

void FillRoundRect(Gdiplus::Graphics* g, HDC dc, const RECT& rc, int radius, TColor fill, int borderWidth,
                   TColor border) {
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w <= 0 || h <= 0) return;
  // Square corners: the border is the outer fill with the face filled inside it; a border too wide
  // for any inside leaves only the border.
  if (g == nullptr || radius <= 0) {
    if (borderWidth > 0) {
      FillSolid(dc, rc, border);
      RECT inner{rc.left + borderWidth, rc.top + borderWidth, rc.right - borderWidth, rc.bottom - borderWidth};
      if (inner.right > inner.left && inner.bottom > inner.top) FillSolid(dc, inner, fill);
    } else {
      FillSolid(dc, rc, fill);
    }
    return;
  }
  // The border is the outer shape filled in its colour with the face inset on top: no half-pixel
  // seams between the two.
  if (borderWidth > 0) {
    Gdiplus::GraphicsPath outer;
    AddRoundRect(outer, static_cast<float>(rc.left), static_cast<float>(rc.top), static_cast<float>(w),
                 static_cast<float>(h), static_cast<float>(radius));
    Gdiplus::SolidBrush b(GpColor(border));
    g->FillPath(&b, &outer);
  }
  const float bw = static_cast<float>(std::max(borderWidth, 0));
  Gdiplus::GraphicsPath inner;
  // The face radius shrinks by the border so its corners follow the outline: radius 6, border 1
  // gives an inset of 1 px and a face radius of 5.
  AddRoundRect(inner, rc.left + bw, rc.top + bw, w - 2 * bw, h - 2 * bw, std::max(0.0f, radius - bw));
  Gdiplus::SolidBrush f(GpColor(fill));
  g->FillPath(&f, &inner);
}

void DrawLine(Gdiplus::Graphics* g, HDC dc, float x1, float y1, float x2, float y2, float width, TColor color) {
  if (g != nullptr) {
    Gdiplus::Pen pen(GpColor(color), width);
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    g->DrawLine(&pen, x1, y1, x2, y2);
    return;
  }
  // Width rounded to whole pixels, at least 1; coordinates are truncated.
  platform::UniqueGdiObject pen(CreatePen(PS_SOLID, std::max(1, static_cast<int>(width + 0.5f)), ToColorRef(color)));
  HGDIOBJ old = SelectObject(dc, pen.Get());
  MoveToEx(dc, static_cast<int>(x1), static_cast<int>(y1), nullptr);
  LineTo(dc, static_cast<int>(x2), static_cast<int>(y2));
  SelectObject(dc, old);
}

void DrawTextIn(HDC dc, const std::u16string& text, const RECT& rc, HFONT font, TColor color, UINT flags) {
  if (text.empty()) return;
  // Selects the font FontCovering gives for this text; the previous font is restored after
  // drawing.
  HGDIOBJ old = SelectObject(dc, FontCovering(font, text));
  SetTextColor(dc, ToColorRef(color));
  SetBkMode(dc, TRANSPARENT);
  // A copy, since DrawTextW may change the rectangle it is given.
  RECT r = rc;
  DrawTextW(dc, platform::W(text), static_cast<int>(text.size()), &r, flags | DT_NOPREFIX);
  SelectObject(dc, old);
}

void DrawFocusFrame(HDC dc, const RECT& rc, TColor color) {
  // Every other pixel along the edges, like the system's focus rectangle but in our colour.
  const COLORREF c = ToColorRef(color);
  // Every second pixel from each edge's start; corner pixels may be set twice.
  for (int x = rc.left; x < rc.right; x += 2) {
    SetPixelV(dc, x, rc.top, c);
    SetPixelV(dc, x, rc.bottom - 1, c);
  }
  for (int y = rc.top; y < rc.bottom; y += 2) {
    SetPixelV(dc, rc.left, y, c);
    SetPixelV(dc, rc.right - 1, y, c);
  }
}

}  // namespace lw::widgets
