// Start size and place, validation, the program's own maximised state and the frame hit test.
#include <gtest/gtest.h>

#include "app/window/WindowGeometry.h"

namespace lw::app {
namespace {

TEST(WindowGeometry, StartPlacementByDesktopSize) {
  struct Case {
    TSize desktop;
    TSize min;
    TRect rect;
  } cases[] = {
      {{2560, 1400}, {1200, 999}, {680, 201, 1200, 999}},  // wide: at most 1200 x 800, but the minimum is 999 high
      {{1920, 1040}, {999, 999}, {384, 21, 1152, 999}},
      {{1280, 1024}, {800, 800}, {240, 112, 800, 800}},
      {{900, 850}, {700, 700}, {100, 75, 700, 700}},
      {{780, 600}, {500, 400}, {140, 100, 500, 400}},  // below 800 x 800: 60 % but at least 500 x 400
      {{1000, 700}, {600, 420}, {200, 140, 600, 420}},
  };
  for (const Case& c : cases) {
    const TStartPlacement p = StartPlacement(c.desktop, std::nullopt, false);
    EXPECT_EQ(p.MinSize, c.min) << c.desktop.Width << "x" << c.desktop.Height;
    EXPECT_EQ(p.Rect, c.rect) << c.desktop.Width << "x" << c.desktop.Height;
  }
}

TEST(WindowGeometry, StoredPlaceWinAndMissingValuesFallBack) {
  TStoredPlace stored;
  stored.Width = 900;
  stored.Top = 33;
  const TStartPlacement p = StartPlacement({2560, 1400}, stored, false);
  EXPECT_EQ(p.Rect.Width, 900);
  EXPECT_EQ(p.Rect.Height, 999);
  EXPECT_EQ(p.Rect.Top, 33);
  EXPECT_EQ(p.Rect.Left, 2560 / 2 - 1200 / 2);  // the centred place of the computed size
  EXPECT_TRUE(StartPlacement({1920, 1040}, std::nullopt, true).Maximise);
}

TEST(WindowGeometry, FirstShowResetsARectangleOutsideTheWorkArea) {
  const TRect work{0, 0, 1920, 1040};
  const TSize desktop{1920, 1040};
  EXPECT_EQ(FirstShowRect({100, 50, 1000, 800}, work, desktop, {800, 800}), (TRect{100, 50, 1000, 800}));
  // Off to the right: 60 % of the desktop, centred, but at least the minimum size.
  EXPECT_EQ(FirstShowRect({1500, 50, 1000, 800}, work, desktop, {800, 600}), (TRect{384, 208, 1152, 624}));
  EXPECT_EQ(FirstShowRect({-5, 50, 1000, 800}, work, desktop, {1200, 600}), (TRect{384, 208, 1200, 624}));
}

TEST(WindowGeometry, ValidationKeepsTheWindowOnTheDesktop) {
  const TRect work{0, 30, 1280, 994};
  const TValidated v = ValidateNormalRect({-20, 10, 1400, 1200}, {1200, 999}, work, work, {1280, 994});
  EXPECT_EQ(v.MinSize, (TSize{1024, 795}));  // lowered to 80 % of the desktop
  EXPECT_EQ(v.Rect.Left, 0);
  EXPECT_EQ(v.Rect.Top, 30);
  EXPECT_EQ(v.Rect.Width, 1280);
  EXPECT_EQ(v.Rect.Height, 994 - 30);
  const TValidated inside = ValidateNormalRect({100, 100, 600, 500}, {500, 400}, work, work, {1280, 994});
  EXPECT_EQ(inside.Rect, (TRect{100, 100, 600, 500}));
}

TEST(WindowGeometry, MaximisedStateAndRestore) {
  const TRect work{0, 0, 1280, 1024};
  EXPECT_TRUE(StillFillsWorkArea({5, 8, 1275, 1010}, work, {1280, 1024}));
  EXPECT_FALSE(StillFillsWorkArea({5, 8, 1200, 1010}, work, {1280, 1024}));
  EXPECT_FALSE(StillFillsWorkArea({0, 0, 1280, 1000}, work, {1280, 1024}));
  // Restoring a window that fills the work area: half its size, centred.
  EXPECT_EQ(RestoreRect(work, work), (TRect{320, 256, 640, 512}));
  EXPECT_EQ(RestoreRect({2, 2, 1277, 1021}, work), (TRect{320, 256, 640, 512}));  // 2 + 2 + 3 + 3 = 10
  EXPECT_EQ(RestoreRect({3, 3, 1276, 1020}, work), (TRect{3, 3, 1276, 1020}));    // 3 + 3 + 4 + 4 = 14
}

TEST(WindowGeometry, HitTestEdgesAndCorners) {
  struct Case {
    int x, y;
    THitZone zone;
  } cases[] = {
      {5, 5, hzTopLeft},         {0, 0, hzTopLeft},     {794, 3, hzTopRight}, {2, 596, hzBottomLeft},
      {799, 599, hzBottomRight}, {400, 0, hzTop},       {400, 6, hzTop},      {400, 7, hzCaption},
      {0, 300, hzLeft},          {799, 300, hzRight},   {400, 599, hzBottom}, {7, 300, hzCaption},
      {6, 300, hzLeft},          {400, 300, hzCaption},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameHitTest(c.x, c.y, 800, 600), c.zone) << c.x << "," << c.y;
}

}  // namespace
}  // namespace lw::app
