// The light and dark colour themes of the window and the decision which one is in force.
// Portable; the window reads the system's choice (AppsUseLightTheme, high contrast) and paints.
#pragma once

#include <cstdint>
#include <optional>

namespace lw::app {

// 0xRRGGBB.
using TRgb = uint32_t;

struct TThemeColors {
  TRgb PageBackground;
  TRgb Text;
  TRgb WindowColor;  // behind the panels: the frame
  TRgb TitleBar;
  TRgb FooterText;
  TRgb LinkHover;
  TRgb ButtonFace;
  TRgb ButtonBorder;
  TRgb ButtonPressed;
  TRgb ButtonFocusBorder;
  TRgb TabUnderlineActive;
  TRgb TabUnderlineOther;
  TRgb ResultListBackground;
  TRgb ResultRow;
  TRgb ResultRowBorder;
  TRgb HighlightedRow;
  TRgb HighlightedRowBorder;
};

const TThemeColors& ThemeColors(bool dark);

// The colour mode of the Settings page (DarkMode in the settings file).
enum TColorMode { cmSystem = 1, cmAlwaysDark = 2, cmNeverDark = 3 };

// Whether the dark theme is in force: always dark, never dark, or following the system: dark when
// AppsUseLightTheme exists and reads 0, or when high contrast is on. Unknown modes follow the system.
bool DarkThemeInForce(int mode, std::optional<uint32_t> appsUseLightTheme, bool highContrast);

// UI_SetColorMode after its first application does nothing when the theme in force already is the
// one the selected mode asks for.
bool ColorModeChangeNeeded(bool firstApplication, int mode, bool systemDark, bool darkInForce);

// A colour a given amount darker per channel (never below 0).
TRgb Darken(TRgb c, int amount);

}  // namespace lw::app
