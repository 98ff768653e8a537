// The outline of a row panel: a rounded rectangle made of four quarter arcs, or a plain
// rectangle for small corner sizes. Portable arithmetic; the window draws it with GDI+.
#pragma once

namespace lw {

// One 90-degree arc in the square box (X, Y, Size, Size), starting at StartAngle degrees
// (0 = east, clockwise as GDI+ counts).
struct TPanelArc {
  float X = 0, Y = 0, Size = 0;
  float StartAngle = 0;
};

struct TPanelOutline {
  enum TKind { pokNone, pokRectangle, pokRounded } Kind = pokNone;
  float BorderWidth = 0;
  // pokRectangle: (0, 0) - (Width - 1, Height - 1). pokRounded: the closed path of the arcs.
  float Right = 0, Bottom = 0;
  TPanelArc Arcs[4];
};

// With a := borderWidth - 1 and d := cornerRadius div 2, arcs in d x d boxes at (a, a) from
// 180 degrees, (w - 2a - d, a) from 270, (w - 2a - d, h - 2a - d) from 0 and (a, h - 2a - d) from
// 90. A border width of 0 draws nothing; a corner size below 2 a plain rectangle.
TPanelOutline RowPanelOutline(int width, int height, int borderWidth, int cornerRadius);

}  // namespace lw
