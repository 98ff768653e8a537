#include "app/window/ColorTheme.h"

#include <algorithm>

namespace lw::app {

namespace {

constexpr TThemeColors kLight{
    0xFFFFFF, 0x1D1D1D, 0x333F57, 0x556991, 0x454545, 0x60AFFF, 0xE1E1E1, 0xC3C3C3, 0xF5F5F5,
    0x28A0FF, 0xA5509F, 0xC0C0C0, 0xFFFFFF, 0xF5F6F7, 0xE3E4E5, 0xE5F3FF, 0xCCE8FF,
};

constexpr TThemeColors kDark{
    0x181F2A, 0xFAFAFA, 0x1F2123, 0x181F2A, 0x858585, 0x60AFFF, 0x333333, 0xF56640, 0xE2E2E2,
    0xFF7A54, 0xA5509F, 0xC0C0C0, 0x0E1520, 0x202020, 0x454545, 0x2A2A2A, 0x373737,
};

}  // namespace

TRgb Darken(TRgb c, int amount) {
  auto ch = [&](int shift) { return static_cast<TRgb>(std::max(0, static_cast<int>((c >> shift) & 0xFF) - amount)); };
  return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

const TThemeColors& ThemeColors(bool dark) { return dark ? kDark : kLight; }

bool DarkThemeInForce(int mode, std::optional<uint32_t> appsUseLightTheme, bool highContrast) {
  if (mode == cmAlwaysDark) return true;
  if (mode == cmNeverDark) return false;
  return (appsUseLightTheme && *appsUseLightTheme == 0) || highContrast;
}

bool ColorModeChangeNeeded(bool firstApplication, int mode, bool systemDark, bool darkInForce) {
  if (firstApplication) return true;
  if (mode == cmAlwaysDark) return !darkInForce;
  if (mode == cmNeverDark) return darkInForce;
  return systemDark != darkInForce;
}

}  // namespace lw::app
