// A font as the kit asks for it: family, size in points and weight. The Windows side turns it
// into a font handle for a pixel density, falling back to the system message font's family when
// the family is not installed.
#pragma once

#include <string>

namespace lw::widgets {

struct TFontDesc {
  std::u16string Family = u"Segoe UI";
  double SizePt = 9.0;
  bool Bold = false;
  friend bool operator==(const TFontDesc&, const TFontDesc&) = default;
};

// Character height in pixels of a `sizePt` font at `dpi` pixels per inch (the negative LOGFONT
// height, as a positive number, rounded; at least 1).
int FontPixelHeight(double sizePt, int dpi);

// The family to use: `wanted` when `installed` says it is there, otherwise `fallback`.
template <typename Installed>
std::u16string ChooseFontFamily(const std::u16string& wanted, const std::u16string& fallback, Installed installed) {
  if (!wanted.empty() && installed(wanted)) return wanted;
  return fallback;
}

}  // namespace lw::widgets
