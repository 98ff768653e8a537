// Self-sizing of check boxes and radio buttons.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "widgets/AutoSize.h"

namespace lw::widgets {
namespace {

// Every case starts from a 100 by 15 caption, a character width of 7 and a square of 13 counted as
// 16. Both modes give min(7 + 1, 10) + 16 + 100 + 2 = 126 wide and max(15, 16) + 2 = 18 high.
TEST(CheckAutoSize, ByModeWidthWrapMarginsAndLimits) {
  using Z = TZynAutoSize;
  struct Case {
    const char* name;
    Z mode;
    int curW, curH;
    std::function<void(TAutoSizeInput&)> change;
    int width, height;
  };
  // The wrap allowance is added to max(caption height, square) + 2: 16 + 16 + 2 = 34 by default,
  // and 21 + 30 + 2 = 53 for a 30-high font. The margins case adds 1 + 2 to 126 and 3 + 4 to 18.
  // The tall-caption case gives min(31, 10) + 20 + 100 + 2 = 132 and max(40, 20) + 2 = 42.
  const std::vector<Case> cases = {
      {"both: min(a+1,10) + s + cx + 2; height max(cy,s) + 2", Z::zynBoth, 5, 5, {}, 8 + 16 + 100 + 2, 18},
      {"width only keeps the height", Z::zynWidth, 5, 40, {}, 126, 40},
      {"height in a wide control: no wrap allowance", Z::zynHeight, 300, 5, {}, 300, 18},
      {"height below caption + box: wrap allowance max(round(10.5), 16)", Z::zynHeight, 115, 5, {}, 115, 34},
      {"wider than caption + box but below 1.1 x caption: wrap allowance", Z::zynHeight, 218, 5,
       [](TAutoSizeInput& i) { i.TextWidth = 200; }, 218, 34},
      {"wrap allowance from a tall font: round(30 x 0.7) = 21", Z::zynHeight, 50, 5,
       [](TAutoSizeInput& i) { i.TextHeight = 30; }, 50, 21 + 30 + 2},
      {"none keeps both", Z::zynNone, 33, 44, {}, 33, 44},
      {"margins widen the sized dimensions", Z::zynBoth, 0, 0,
       [](TAutoSizeInput& i) { i.MarginLeft = 1, i.MarginRight = 2, i.MarginTop = 3, i.MarginBottom = 4; }, 129, 25},
      {"margins do not grow a kept dimension", Z::zynHeight, 300, 0, [](TAutoSizeInput& i) { i.MarginLeft = 5; }, 300,
       18},
      {"minimums", Z::zynBoth, 0, 0, [](TAutoSizeInput& i) { i.MinWidth = 200, i.MinHeight = 30; }, 200, 30},
      {"a tall caption beats the box; the character allowance is at most 10", Z::zynBoth, 0, 0,
       [](TAutoSizeInput& i) { i.TextHeight = 40, i.AverageCharWidth = 30, i.SquareSize = 20; }, 10 + 20 + 100 + 2, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAutoSizeInput in;
    in.Mode = c.mode;
    in.TextWidth = 100;
    in.TextHeight = 15;
    in.AverageCharWidth = 7;
    in.SquareSize = 13;  // counts as 16
    in.CurrentWidth = c.curW;
    in.CurrentHeight = c.curH;
    // Applied after the defaults, so each case overrides only the fields it names.
    if (c.change) c.change(in);
    const TAutoSizeResult r = ComputeCheckAutoSize(in);
    EXPECT_EQ(r.Width, c.width);
    EXPECT_EQ(r.Height, c.height);
  }
}

// KeepsWidth is true for zynBoth and zynWidth and false for zynHeight. KeepsHeight is true for
// zynHeight and false for zynNone.
TEST(CheckAutoSize, KeptDimensionsByMode) {
  EXPECT_TRUE(KeepsWidth(TZynAutoSize::zynBoth));
  EXPECT_TRUE(KeepsWidth(TZynAutoSize::zynWidth));
  EXPECT_FALSE(KeepsWidth(TZynAutoSize::zynHeight));
  EXPECT_TRUE(KeepsHeight(TZynAutoSize::zynHeight));
  EXPECT_FALSE(KeepsHeight(TZynAutoSize::zynNone));
}

}  // namespace
}  // namespace lw::widgets
