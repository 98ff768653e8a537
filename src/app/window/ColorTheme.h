// Which colour theme is in force. The colours themselves are the kit's theme table
// (widgets/ThemeColors.h); the window reads the system's choice (AppsUseLightTheme, high
// contrast) and decides here. Portable.
#pragma once

#include <cstdint>
#include <optional>

#include "widgets/ThemeColors.h"

namespace lw::app {

// The colour mode of the Settings page (DarkMode in the settings file).
enum TColorMode { cmSystem = 1, cmAlwaysDark = 2, cmNeverDark = 3 };

// Whether the dark theme is in force: always dark, never dark, or following the system: dark when
// AppsUseLightTheme exists and reads 0, or when high contrast is on. Unknown modes follow the system.
bool DarkThemeInForce(int mode, std::optional<uint32_t> appsUseLightTheme, bool highContrast);

// UI_SetColorMode after its first application does nothing when the theme in force already is the
// one the selected mode asks for.
bool ColorModeChangeNeeded(bool firstApplication, int mode, bool systemDark, bool darkInForce);

// The kit's theme for a decision.
inline const widgets::TThemeColors& ThemeColors(bool dark) {
  return dark ? widgets::DarkThemeColors() : widgets::LightThemeColors();
}

}  // namespace lw::app
