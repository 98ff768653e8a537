// Sizes and fonts of the main window as plain arithmetic over the screen's facts: the desktop
// size every rule uses, the small-screen test, button, frame and progress-bar sizes, the window
// font size and the widths of the tab buttons. Portable; the window asks the system for the facts.
#pragma once

#include <string>
#include <string_view>

namespace lw::app {

// What the window knows about the screen it is on.
struct TScreenFacts {
  int ScreenWidth = 0, ScreenHeight = 0;            // the whole screen
  int ScreenWorkWidth = 0, ScreenWorkHeight = 0;    // the screen's work area (without the taskbar)
  int MonitorWorkWidth = 0, MonitorWorkHeight = 0;  // work area of the monitor holding the window
  int MonitorWidth = 0;                             // width of that monitor
  int ScreenPpi = 96;                               // the screen's pixels per inch
  int WindowPpi = 96;                               // the window's monitor's pixels per inch (0: unknown)
};

// UI_Helper_GetDesktopWidth / Height: the smallest of the screen's width, its work area's and the
// window monitor's work area's (values of 0 are unknown and ignored).
int DesktopWidth(const TScreenFacts& s);
int DesktopHeight(const TScreenFacts& s);

// UI_Helper_IsSmollScreen: screen or desktop narrower than 1921 or lower than 1081.
bool IsSmallScreen(const TScreenFacts& s);

// UI_Helper_GetPPIRate: the window's monitor's pixels per inch / 96, else the screen's.
double PpiRate(const TScreenFacts& s);

// UI_Helper_GetButtonHeight from the monitor width and the pixel-density rate.
int ButtonHeight(int monitorWidth, double ppiRate);
// UI_Helper_GetAppBorderWidth: 2, +1 for each of width > 1800, > 2800, > 3800, +1 above 96 ppi.
int AppBorderWidth(int screenWidth, bool morePixelsPerInch);
// UI_Helper_GetProgressHeight: 2, +1 for each of height >= 1000, > 1200, > 2500, +1 above 96 ppi.
int ProgressHeight(int screenHeight, bool morePixelsPerInch);

// The window font size in points: the track bar position with the custom size on; otherwise the
// system message font's height (pixels, either sign) in points at the screen's density, limited
// to 9 .. 18, and 10 instead of 9 above 96 pixels per inch. A height of 0 (the metric failed)
// gives the minimum.
int WindowFontSize(bool customOn, int trackPosition, int messageFontHeight, int screenPpi);

// The width of each normal tab button: the main panel's width shared by the visible buttons,
// less their share of the logo and the list's margin and 2 (at least 1).
int NormalTabWidth(int mainPanelWidth, int visibleTabs, int logoWidth, int listMargin);
// The width of a compact tab button: its text plus 20, at least 150.
int CompactTabWidth(int textWidth);

// A section heading's caption: ends with ":" unless it contains "..."; a trailing " :" or ":" is
// replaced by a single ":".
std::u16string HeadingCaption(std::u16string_view text);

// Heights of wrapped labels: tips at least 12 with 2 extra, headings at least 20 with 5 extra.
int TipLabelHeight(int textHeight);
int HeadingLabelHeight(int textHeight);

}  // namespace lw::app
