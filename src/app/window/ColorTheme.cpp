/*
 * Decides whether the dark theme is in force from the colour mode and the system's settings, and
 * whether applying a mode again would change the theme now shown.
 */
#include "app/window/ColorTheme.h"

namespace lw::app {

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
