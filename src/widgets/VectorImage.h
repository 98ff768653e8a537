// The small vector format of the glyphs and icons (data/icons/*.lwv), read into paths that GDI+
// draws at run time and the icon generator rasterises.
//
//   size 24                          the square view box (units of every coordinate)
//   fill <colour> <path>             filled shape (non-zero winding)
//   stroke <colour> <width> <path>   outlined shape, round caps and joins
// <colour> is #RRGGBB or "ink" (the caller's colour, for monochrome glyphs), optionally followed
// by "@" and an opacity 0 ... 1 ("ink@0.5").
// <path>: SVG-like absolute commands M x y, L x y, H x, V y, C x1 y1 x2 y2 x y, Q x1 y1 x y, Z,
// and the shapes "circle cx cy r", "ellipse cx cy rx ry", "rect x y w h [r]".
// Lines starting with "#" are comments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Color.h"

namespace lw::widgets {

struct TPathPoint {
  float X = 0, Y = 0;
};

// One figure: a start point and cubic segments (straight lines have their control points on the
// line), closed or open.
struct TFigure {
  TPathPoint Start;
  std::vector<TPathPoint> Cubics;  // 3 points per segment: control, control, end
  bool Closed = false;
};

struct TVectorShape {
  bool Stroke = false;
  bool Ink = false;  // drawn in the caller's colour
  TColor Color;
  float Opacity = 1.0f;
  float Width = 1.0f;  // strokes only
  std::vector<TFigure> Figures;
};

struct TVectorImage {
  float ViewBox = 24.0f;
  std::vector<TVectorShape> Shapes;
};

// Reads the format above. Returns nothing, with `error` set to the line number and reason, on
// any malformed line.
std::optional<TVectorImage> ParseVectorImage(std::string_view text, std::string* error = nullptr);

// A figure as a polyline (curves split finely enough for `scale` pixels per unit).
std::vector<TPathPoint> FlattenFigure(const TFigure& figure, float scale);

}  // namespace lw::widgets
