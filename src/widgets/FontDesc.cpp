/*
 * Turns a point size into a whole pixel height at a given density: 9 pt at 96 dpi gives 12, and
 * never less than 1.
 */
#include "widgets/FontDesc.h"

#include <cmath>

namespace lw::widgets {

int FontPixelHeight(double sizePt, int dpi) {
  const long px = std::lround(sizePt * dpi / 72.0);
  return px < 1 ? 1 : static_cast<int>(px);
}

}  // namespace lw::widgets
