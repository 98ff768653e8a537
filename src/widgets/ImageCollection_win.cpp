/*
 * Draws named glyphs with GDI+. Each glyph's vector source is looked up and parsed once into a
 * cached image, and each shape's figures become Bézier paths scaled from the image's view box to
 * the requested square. Shapes marked as ink take the caller's colour and the others keep their
 * own; strokes get round caps and joins, and the remaining shapes are filled with the winding
 * rule. The HDC overload wraps the context in a Graphics and forwards to the float overload, while
 * the program icon comes from the executable's icon resource instead.
 */
#include "widgets/ImageCollection_win.h"

#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include <map>
#include <string>

#include "resources/ResourceIds.h"
#include "widgets/GlyphData.h"
#include "widgets/VectorImage.h"

namespace lw::widgets {

namespace {

// Parsed once per name; a source that does not parse counts as unknown (its test fails).
const TVectorImage* Image(std::string_view name) {
  // The transparent comparator lets a string_view be looked up without building a string. Unknown
  // and unparsable names are stored as nullopt, so each name is looked up and parsed at most once.
  static std::map<std::string, std::optional<TVectorImage>, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    const TGlyphSource* src = FindGlyphSource(name);
    it = cache.emplace(std::string(name), src != nullptr ? ParseVectorImage(src->Text) : std::nullopt).first;
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace

bool DrawGlyph(Gdiplus::Graphics& g, std::string_view name, float x, float y, float size, TColor ink) {
  const TVectorImage* img = Image(name);
  if (img == nullptr || size <= 0) return false;
  // Scale from view-box units to pixels: size 24 with ViewBox 48 gives 0.5, so a point (10, 20)
  // lands at (x + 5, y + 10).
  const float s = size / img->ViewBox;
  const Gdiplus::SmoothingMode oldMode = g.GetSmoothingMode();
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // Each shape gets its own path, so its colour and its stroke or fill apply only to its own
  // figures.
  for (const TVectorShape& shape : img->Shapes) {
    Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
    for (const TFigure& f : shape.Figures) {
      path.StartFigure();
      Gdiplus::PointF p0(x + f.Start.X * s, y + f.Start.Y * s);
      // Cubics holds points in triples (control, control, end), and each segment starts where the
      // previous one ended. A trailing group of fewer than three is skipped: with 7 points,
      // segments start at 0 and 3, and the seventh point is ignored.
      for (size_t i = 0; i + 2 < f.Cubics.size(); i += 3) {
        const Gdiplus::PointF c1(x + f.Cubics[i].X * s, y + f.Cubics[i].Y * s);
        const Gdiplus::PointF c2(x + f.Cubics[i + 1].X * s, y + f.Cubics[i + 1].Y * s);
        const Gdiplus::PointF p3(x + f.Cubics[i + 2].X * s, y + f.Cubics[i + 2].Y * s);
        path.AddBezier(p0, c1, c2, p3);
        p0 = p3;
      }
      if (f.Closed) path.CloseFigure();
    }
    const TColor c = shape.Ink ? ink : shape.Color;
    // Opacity 0..1 is rounded to an alpha byte: 0.5 gives 127.5 + 0.5, which is 128.
    const Gdiplus::Color color(static_cast<BYTE>(255 * shape.Opacity + 0.5f), c.R, c.G, c.B);
    if (shape.Stroke) {
      // The pen width is scaled by the same factor as the coordinates, so strokes thicken with the
      // glyph size.
      Gdiplus::Pen pen(color, shape.Width * s);
      pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
      pen.SetLineJoin(Gdiplus::LineJoinRound);
      g.DrawPath(&pen, &path);
    } else {
      Gdiplus::SolidBrush brush(color);
      g.FillPath(&brush, &path);
    }
  }
  // Restores the caller's smoothing mode, so a shared Graphics keeps its own state after the call.
  g.SetSmoothingMode(oldMode);
  return true;
}

bool DrawGlyph(HDC dc, std::string_view name, int x, int y, int size, TColor ink) {
  Gdiplus::Graphics g(dc);
  if (g.GetLastStatus() != Gdiplus::Ok) return false;
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  return DrawGlyph(g, name, static_cast<float>(x), static_cast<float>(y), static_cast<float>(size), ink);
}

HICON LoadProgramIcon(int size) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_LOOKWISE), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace lw::widgets
