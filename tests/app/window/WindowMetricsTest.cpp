// Sizes and fonts of the window as functions of the screen.
#include <gtest/gtest.h>

#include "app/window/WindowMetrics.h"
#include "support/U16.h"

namespace lw::app {
namespace {

// Every width field gets w. The work heights get workH, or h when workH is left at its default of
// -1.
TScreenFacts Screen(int w, int h, int workH = -1) {
  TScreenFacts s;
  s.ScreenWidth = s.ScreenWorkWidth = s.MonitorWorkWidth = s.MonitorWidth = w;
  s.ScreenHeight = h;
  s.ScreenWorkHeight = s.MonitorWorkHeight = workH < 0 ? h : workH;
  return s;
}

TEST(WindowMetrics, DesktopIsTheSmallestKnownSize) {
  // The desktop uses the smallest known width and height, and a zero value counts as unknown and
  // is skipped.
  TScreenFacts s = Screen(1920, 1080, 1040);
  s.MonitorWorkWidth = 1900;
  EXPECT_EQ(DesktopWidth(s), 1900);
  EXPECT_EQ(DesktopHeight(s), 1040);
  s.MonitorWorkWidth = 0;  // unknown
  EXPECT_EQ(DesktopWidth(s), 1920);
}

// The screen counts as small when the desktop is below 1921 wide or below 1081 high, where the
// height comes from the work area.
TEST(WindowMetrics, SmallScreen) {
  struct Case {
    int w, h, workH;
    bool small;
  } cases[] = {
      {1920, 1080, 1080, true},   // 1920 is below 1921
      {2560, 1440, 1400, false},  //
      {2560, 1440, 1080, true},   // the work area makes the desktop lower than 1081
      {2560, 1440, 1081, false},  //
      {1280, 1024, 1024, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSmallScreen(Screen(c.w, c.h, c.workH)), c.small) << c.w << "x" << c.h << " work " << c.workH;
}

// 1500 and 1501 mark the step from 35 to 38. The second value raises the height, so 1920 gives 38
// at 1.0 and 41 at 1.25.
TEST(WindowMetrics, ButtonHeight) {
  struct Case {
    int w;
    double r;
    int h;
  } cases[] = {
      {1280, 1.0, 35}, {1000, 1.0, 32},  {800, 1.0, 30},  {1920, 1.0, 38}, {2560, 1.0, 44},
      {3840, 1.0, 47}, {1920, 1.25, 41}, {3840, 2.0, 55}, {1501, 1.0, 38}, {1500, 1.0, 35},
  };
  for (const Case& c : cases) EXPECT_EQ(ButtonHeight(c.w, c.r), c.h) << c.w << " @ " << c.r;
}

// The border stays 2 up to at least 1800 and is 3 at 1920. The progress bar steps from 2 to 3 at
// 1000, and the flag gives 6 on the largest widths.
TEST(WindowMetrics, BorderAndProgressHeights) {
  EXPECT_EQ(AppBorderWidth(1280, false), 2);
  EXPECT_EQ(AppBorderWidth(1920, false), 3);
  EXPECT_EQ(AppBorderWidth(3840, true), 6);
  EXPECT_EQ(AppBorderWidth(1800, false), 2);
  EXPECT_EQ(ProgressHeight(999, false), 2);
  EXPECT_EQ(ProgressHeight(1000, false), 3);
  EXPECT_EQ(ProgressHeight(1440, false), 4);
  EXPECT_EQ(ProgressHeight(2560, true), 6);
}

// A negative height is in pixels and gives points at 72 per inch, so -12 at 96 ppi gives 9. Sizes
// below 9 are raised to 9, 18 is the most, a failed metric gives 9, and a custom size takes the
// track bar's value.
TEST(WindowMetrics, FontSize) {
  struct Case {
    bool custom;
    int track, height, ppi, points;
  } cases[] = {
      {false, 0, -11, 96, 9},    // Wine's "MS Shell Dlg": 8 points, raised to 9
      {false, 0, -12, 96, 9},    // 9 points
      {false, 0, -16, 96, 12},   // 12 points
      {false, 0, 40, 96, 18},    // capped
      {false, 0, -12, 120, 10},  // 9 on a denser screen becomes 10
      {false, 0, 0, 96, 9},      // the metric failed
      {true, 14, -12, 96, 14},   // the track bar wins
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowFontSize(c.custom, c.track, c.height, c.ppi), c.points) << c.height << " @ " << c.ppi;
}

TEST(WindowMetrics, TabWidths) {
  // 1200 / 6 - 60 / 6 - 5 - 2 = 183. A count of zero gives 1 and does not divide.
  EXPECT_EQ(NormalTabWidth(1200, 6, 60, 5), 1200 / 6 - 60 / 6 - 5 - 2);
  EXPECT_EQ(NormalTabWidth(100, 0, 60, 5), 1);
  // The narrowest width is 150, and 200 gives 220.
  EXPECT_EQ(CompactTabWidth(40), 150);
  EXPECT_EQ(CompactTabWidth(200), 220);
}

TEST(WindowMetrics, HeadingCaptions) {
  // Spaces are trimmed and exactly one colon ends the caption with no space before it, while text
  // ending in "..." is left as it is.
  EXPECT_EQ(HeadingCaption(u"Search terms"), u"Search terms:");
  EXPECT_EQ(HeadingCaption(u"Search terms:"), u"Search terms:");
  EXPECT_EQ(HeadingCaption(u"Search terms :"), u"Search terms:");
  EXPECT_EQ(HeadingCaption(u"Options: "), u"Options:");
  EXPECT_EQ(HeadingCaption(u"Search for files based on their content ..."),
            u"Search for files based on their content ...");
  EXPECT_EQ(TipLabelHeight(5), 14);
  EXPECT_EQ(TipLabelHeight(30), 32);
  EXPECT_EQ(HeadingLabelHeight(12), 25);
}

}  // namespace
}  // namespace lw::app
