#include "widgets/AutoSize.h"

#include <algorithm>
#include <cmath>

namespace lw::widgets {

TAutoSizeResult ComputeCheckAutoSize(const TAutoSizeInput& in) {
  const int s = std::max(in.SquareSize, 16);
  const bool sizeW = in.Mode == TZynAutoSize::zynWidth || in.Mode == TZynAutoSize::zynBoth;
  const bool sizeH = in.Mode == TZynAutoSize::zynHeight || in.Mode == TZynAutoSize::zynBoth;

  TAutoSizeResult r{in.CurrentWidth, in.CurrentHeight};
  if (sizeW) r.Width = std::min(in.AverageCharWidth + 1, 10) + s + in.TextWidth + 2;
  if (sizeH) {
    // A control narrower than its caption wraps it: room for a second line.
    int wrap = 0;
    if (r.Width < in.TextWidth + s || r.Width < 1.1 * in.TextWidth)
      wrap = std::max(static_cast<int>(std::nearbyint(in.TextHeight * 0.7)), s);
    r.Height = wrap + std::max(in.TextHeight, s) + 2;
  }
  // Margins only widen what was sized here: adding them to a kept size would grow it each time.
  if (sizeW) r.Width += in.MarginLeft + in.MarginRight;
  if (sizeH) r.Height += in.MarginTop + in.MarginBottom;
  if (in.MinWidth > 0) r.Width = std::max(r.Width, in.MinWidth);
  if (in.MinHeight > 0) r.Height = std::max(r.Height, in.MinHeight);
  return r;
}

}  // namespace lw::widgets
