/*
 * Derives the main window's sizes from screen facts the caller has read, using stepwise integer
 * rules. The desktop size is the smallest known width or height. The small-screen test, the
 * density rate, the button, border and progress sizes, the font points, the tab widths and the
 * heading captions build on such facts. Every function is stateless.
 */
#include "app/window/WindowMetrics.h"

#include <algorithm>
#include <cmath>

namespace lw::app {

namespace {

// Zero or negative values count as unknown, and when all three are unknown the result is 0. For
// example 1920, 1920 and 1680 give 1680.
int SmallestKnown(int a, int b, int c) {
  int best = 0;
  for (int v : {a, b, c})
    if (v > 0 && (best == 0 || v < best)) best = v;
  return best;
}

}  // namespace

int DesktopWidth(const TScreenFacts& s) { return SmallestKnown(s.ScreenWidth, s.ScreenWorkWidth, s.MonitorWorkWidth); }

int DesktopHeight(const TScreenFacts& s) {
  return SmallestKnown(s.ScreenHeight, s.ScreenWorkHeight, s.MonitorWorkHeight);
}

bool IsSmallScreen(const TScreenFacts& s) {
  // Tests both the raw screen and the desktop, so a 1920 x 1080 screen is always small.
  return s.ScreenWidth < 1921 || DesktopWidth(s) < 1921 || s.ScreenHeight < 1081 || DesktopHeight(s) < 1081;
}

double PpiRate(const TScreenFacts& s) {
  const int ppi = s.WindowPpi > 0 ? s.WindowPpi : s.ScreenPpi;
  // 144 ppi gives 1.5, and a WindowPpi of 0 falls back to the screen's density.
  return ppi > 0 ? ppi / 96.0 : 1.0;
}

int ButtonHeight(int w, double r) {
  // A width of 1920 at rate 1.5 gives 35 + 3 + 3 = 41, and a width of 800 at rate 1 gives 30.
  int h = 35;
  if (w <= 1000) h -= 3;
  if (w <= 800) h -= 2;
  for (int step : {1500, 2000, 2500, 3000})
    if (w > step) h += 3;
  if (r > 1) h += 3;
  if (r >= 2) h += 5;
  return h;
}

int AppBorderWidth(int screenWidth, bool morePpi) {
  int b = 2;
  for (int step : {1800, 2800, 3800})
    if (screenWidth > step) ++b;
  return b + (morePpi ? 1 : 0);
}

int ProgressHeight(int screenHeight, bool morePpi) {
  int h = 2;
  if (screenHeight >= 1000) ++h;
  if (screenHeight > 1200) ++h;
  if (screenHeight > 2500) ++h;
  return h + (morePpi ? 1 : 0);
}

int WindowFontSize(bool customOn, int trackPosition, int messageFontHeight, int screenPpi) {
  // The track position is returned as it is, without the 9 .. 18 limit.
  if (customOn) return trackPosition;
  int points = 9;
  if (messageFontHeight != 0 && screenPpi > 0)
    points = static_cast<int>(std::lround(std::abs(messageFontHeight) * 72.0 / screenPpi));
  points = std::clamp(points, 9, 18);
  if (points == 9 && screenPpi > 96) points = 10;
  return points;
}

int NormalTabWidth(int mainPanelWidth, int visibleTabs, int logoWidth, int listMargin) {
  if (visibleTabs <= 0) return 1;
  // The panel and the logo are divided separately with truncation: 1000 wide, 3 tabs, logo 100 and
  // margin 5 give 333 - 33 - 5 - 2 = 293.
  return std::max(1, mainPanelWidth / visibleTabs - logoWidth / visibleTabs - listMargin - 2);
}

int CompactTabWidth(int textWidth) { return std::max(textWidth + 20, 150); }

std::u16string HeadingCaption(std::u16string_view text) {
  std::u16string s(text);
  if (s.find(u"...") != std::u16string::npos) return s;
  // Strips trailing spaces and stops at the first colon met from the end, along with one space
  // before it. "Name : " becomes "Name:", while "A::" loses only one colon and comes back as
  // "A::".
  while (!s.empty() && (s.back() == u' ' || s.back() == u':')) {
    const bool colon = s.back() == u':';
    s.pop_back();
    if (colon) {
      if (!s.empty() && s.back() == u' ') s.pop_back();
      break;
    }
  }
  return s + u":";
}

int TipLabelHeight(int textHeight) { return std::max(12, textHeight) + 2; }
int HeadingLabelHeight(int textHeight) { return std::max(20, textHeight) + 5; }

}  // namespace lw::app
