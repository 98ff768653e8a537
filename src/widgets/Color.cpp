/*
 * Moves every channel of a colour by one offset, clamping each channel to 0 ... 255.
 */
#include "widgets/Color.h"

#include <algorithm>

namespace lw::widgets {

TColor ShiftColor(TColor c, int delta) {
  auto ch = [delta](uint8_t v) { return static_cast<uint8_t>(std::clamp(int{v} + delta, 0, 255)); };
  return TColor{ch(c.R), ch(c.G), ch(c.B)};
}

}  // namespace lw::widgets
