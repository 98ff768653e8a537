// Placement rules of the aligner.
#include <gtest/gtest.h>

#include <vector>

#include "widgets/AlignerLayout.h"

namespace lw::widgets {
namespace {

// Bounds reads left, top, width, height: a 40 by 20 child at 3,4 centred in 200 by 100 goes to
// 80,40.
TLayoutChild Child(int left, int top, int w, int h, bool visible = true) {
  TLayoutChild c;
  c.Bounds = {left, top, w, h};
  c.Visible = visible;
  return c;
}

TEST(AlignerLayout, EveryAlignment) {
  using A = TGUIPanelAlign;
  struct Case {
    A align;
    std::vector<TRect> expected;  // for the children below in a 200 x 100 aligner
  };
  const std::vector<TLayoutChild> ch = {Child(3, 4, 40, 20), Child(7, 8, 30, 10)};
  // For the second child, centring gives (200 - 30) / 2 = 85 and (100 - 10) / 2 = 45. Docked
  // bottom, it goes to 80 - 10 = 70. Docked left or right, it only moves to the edge, x 0 or 200 -
  // 30 = 170, keeping its top of 8.
  const std::vector<Case> cases = {
      {A::alpNone, {ch[0].Bounds, ch[1].Bounds}},
      {A::alpTopLeft, {ch[0].Bounds, ch[1].Bounds}},
      {A::alpBottomRight, {ch[0].Bounds, ch[1].Bounds}},
      {A::alpCenter, {{80, 40, 40, 20}, {85, 45, 30, 10}}},
      {A::alpHorizontalCenter, {{80, 4, 40, 20}, {85, 8, 30, 10}}},
      {A::alpVerticalCenter, {{3, 40, 40, 20}, {7, 45, 30, 10}}},
      // The first child spans the side it is docked to; the others stack after it.
      {A::alpTop, {{0, 0, 200, 20}, {7, 20, 30, 10}}},
      {A::alpBottom, {{0, 80, 200, 20}, {7, 70, 30, 10}}},
      {A::alpLeft, {{0, 0, 40, 100}, {0, 8, 30, 10}}},
      {A::alpRight, {{160, 0, 40, 100}, {170, 8, 30, 10}}},
  };
  for (const Case& c : cases) {
    // The alignment's integer value names the failing case in the output.
    SCOPED_TRACE(static_cast<int>(c.align));
    EXPECT_EQ(LayoutAligner(c.align, 200, 100, ch), c.expected);
  }
}

TEST(AlignerLayout, MarginsAndHiddenChildren) {
  std::vector<TLayoutChild> ch = {Child(0, 0, 40, 20), Child(0, 0, 30, 10, false), Child(0, 0, 30, 10)};
  ch[0].UseMargins = true;
  // With these margins the top-docked child gets x 2, y 3 and width 200 - 2 - 4 = 194, and the
  // right-docked one x 200 - 40 - 4 = 156.
  ch[0].Margins = {2, 3, 4, 5};
  std::vector<TRect> r = LayoutAligner(TGUIPanelAlign::alpTop, 200, 100, ch);
  EXPECT_EQ(r[0], (TRect{2, 3, 194, 20}));
  EXPECT_EQ(r[1], ch[1].Bounds);  // hidden: not placed, no room
  EXPECT_EQ(r[2].Top, 23);        // after 20 + top margin 3
  r = LayoutAligner(TGUIPanelAlign::alpCenter, 200, 100, ch);
  EXPECT_EQ(r[0].Left, 80 + 2);
  EXPECT_EQ(r[0].Top, 40 + 3);
  r = LayoutAligner(TGUIPanelAlign::alpRight, 200, 100, ch);
  EXPECT_EQ(r[0].Left, 200 - 40 - 4);
  // No children give an empty result, whatever the alignment and size.
  EXPECT_TRUE(LayoutAligner(TGUIPanelAlign::alpCenter, 10, 10, {}).empty());
}

}  // namespace
}  // namespace lw::widgets
