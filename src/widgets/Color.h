// Colours of the kit: plain 8-bit RGB triples, independent of any platform type, so that theme
// tables and fade arithmetic are the same on every build.
#pragma once

#include <cstdint>

namespace lw::widgets {

struct TColor {
  uint8_t R = 0, G = 0, B = 0;

  // From a 0xRRGGBB number as colour tables write them (#556991 is FromRgb(0x556991)).
  static constexpr TColor FromRgb(uint32_t rgb) {
    return TColor{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
  }
  constexpr uint32_t ToRgb() const { return (uint32_t{R} << 16) | (uint32_t{G} << 8) | B; }
  friend constexpr bool operator==(TColor a, TColor b) { return a.R == b.R && a.G == b.G && a.B == b.B; }
};

// Each channel moved by `delta` (negative darkens), clamped to 0 ... 255.
TColor ShiftColor(TColor c, int delta);

}  // namespace lw::widgets
