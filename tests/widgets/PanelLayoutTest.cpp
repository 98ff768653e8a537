// Layout rules of the horizontal and vertical lists, the bounding-box panel and docking.
#include <gtest/gtest.h>

#include <vector>

#include "widgets/PanelLayout.h"

namespace lw::widgets {
namespace {

// ClassId separates classes for the class-change gap (MarginSeparator). Only kLabel also sets the
// child kind to ckLabel.
constexpr int kLabel = 1, kCheck = 2, kEdit = 3;

// Builds a layout input child with the given bounds, class, tag and visibility. A kLabel class
// also marks it as a label.
TLayoutChild Child(int left, int top, int w, int h, int cls = kCheck, int tag = 0, bool visible = true) {
  TLayoutChild c;
  c.Bounds = {left, top, w, h};
  c.ClassId = cls;
  c.Tag = tag;
  c.Visible = visible;
  if (cls == kLabel) c.Kind = TChildKind::ckLabel;
  return c;
}

// Result rectangles come back in input order, not in placement order. That is why the sorted cases
// below still list lefts by input index.
std::vector<int> Lefts(const TListLayout& r) {
  std::vector<int> v;
  for (const TRect& b : r.Children) v.push_back(b.Left);
  return v;
}
std::vector<int> Tops(const TListLayout& r) {
  std::vector<int> v;
  for (const TRect& b : r.Children) v.push_back(b.Top);
  return v;
}

struct HCase {
  const char* name;
  TListSettings settings;
  std::vector<TLayoutChild> children;
  std::vector<int> lefts, tops;
  // Every case lays out a 400 × 40 list; width and height are the list's size after the layout.
  int width, height;  // the list's size afterwards (input 400 x 40)
};

// The auto parameter makes this a function template. Each case changes only the settings it is
// about and keeps the defaults for the rest.
TListSettings With(auto f) {
  TListSettings s;
  f(s);
  return s;
}

// With the defaults, children start at MarginLeft 5 with gaps of 5, so three 50-wide children sit
// at 5, 60 and 115. Each top is MarginTop + tallest/2 − own height/2 (integer division). With the
// tallest at 30 that centre line is 5 + 15 = 20, giving 10, 5 and 15 for heights 20, 30 and 11. A
// hidden child is left at its input bounds. Under ReverseFill the last right edge is 400 − 5 − 1 =
// 394.
TEST(HListLayout, PlacesChildrenByTheRules) {
  const std::vector<HCase> cases = {
      {"three equal children from MarginLeft, gaps of MarginHorizontal, centred on the tallest",
       TListSettings{},
       {Child(0, 0, 50, 20), Child(1, 0, 50, 20), Child(2, 0, 50, 20)},
       {5, 60, 115},
       {5, 5, 5},
       400,
       40},
      {"label then check box: MarginSeparator 10 adds to the gap, two check boxes do not",
       With([](TListSettings& s) { s.MarginSeparator = 10; }),
       {Child(0, 0, 40, 20, kLabel), Child(1, 0, 50, 20), Child(2, 0, 50, 20)},
       {5, 5 + 40 + 15, 5 + 40 + 15 + 50 + 5},
       {5, 5, 5},
       400,
       40},
      {"a hidden child takes no room with IgnoreInvisibleControls on (keeps its place)",
       TListSettings{},
       {Child(0, 0, 50, 20), Child(1, 7, 50, 20, kCheck, 0, false), Child(2, 0, 50, 20)},
       {5, 1, 60},
       {5, 7, 5},
       400,
       40},
      {"with IgnoreInvisibleControls off the hidden child keeps its gap",
       With([](TListSettings& s) { s.IgnoreInvisibleControls = false; }),
       {Child(0, 0, 50, 20), Child(1, 7, 50, 20, kCheck, 0, false), Child(2, 0, 50, 20)},
       {5, 60, 115},
       {5, 5, 5},
       400,
       40},
      {"SortByTags: tag 1 comes before tag 5 whatever their positions",
       With([](TListSettings& s) { s.SortByTags = true; }),
       {Child(0, 0, 50, 20, kCheck, 5), Child(200, 0, 30, 20, kCheck, 1)},
       {40, 5},
       {5, 5},
       400,
       40},
      {"SortByTags with ReverseFill: tag 1 is rightmost",
       With([](TListSettings& s) { s.SortByTags = true, s.ReverseFill = true; }),
       {Child(0, 0, 50, 20, kCheck, 5), Child(200, 0, 30, 20, kCheck, 1)},
       {400 - 5 - 1 - 30 - 5 - 50, 400 - 5 - 1 - 30},
       {5, 5},
       400,
       40},
      {"ReverseFill without tags: the rightmost child stays rightmost",
       With([](TListSettings& s) { s.ReverseFill = true; }),
       {Child(10, 0, 50, 20), Child(300, 0, 40, 20)},
       {394 - 40 - 5 - 50, 394 - 40},
       {5, 5},
       400,
       40},
      {"different heights centre on the tallest collected child",
       TListSettings{},
       {Child(0, 0, 50, 20), Child(1, 0, 50, 30), Child(2, 0, 50, 11)},
       {5, 60, 115},
       {15 + 5 - 10, 15 + 5 - 15, 15 + 5 - 5},
       400,
       40},
      {"ResizeControls stretches across the flow",
       With([](TListSettings& s) { s.ResizeControls = true, s.MarginTop = 3; }),
       {Child(0, 9, 50, 20), Child(1, 9, 50, 11)},
       {5, 60},
       {3, 3},
       400,
       40},
      {"AutoSizeW: the right margin equals MarginLeft",
       With([](TListSettings& s) { s.AutoSizeW = true; }),
       {Child(0, 0, 50, 20), Child(1, 0, 50, 20)},
       {5, 60},
       {5, 5},
       115,
       40},
      {"a list docked to the top ignores AutoSizeW",
       With([](TListSettings& s) { s.AutoSizeW = true, s.OwnDock = TDock::dkTop; }),
       {Child(0, 0, 50, 20), Child(1, 0, 50, 20)},
       {5, 60},
       {5, 5},
       400,
       40},
      {"AutoSizeH takes the tallest child, hidden ones included",
       With([](TListSettings& s) { s.AutoSizeH = true; }),
       {Child(0, 0, 50, 20), Child(1, 0, 50, 34, kCheck, 0, false)},
       {5, 1},
       {17 + 5 - 10, 0},
       400,
       34},
      {"a list docked left ignores AutoSizeH",
       With([](TListSettings& s) { s.AutoSizeH = true, s.OwnDock = TDock::dkLeft; }),
       {Child(0, 0, 50, 20)},
       {5},
       {5},
       400,
       40},
  };
  for (const HCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same 400 × 40 input is used for every case; the list size must match the case's
    // expectation afterwards.
    const TListLayout r = LayoutHList(c.settings, 400, 40, c.children);
    EXPECT_EQ(Lefts(r), c.lefts);
    EXPECT_EQ(Tops(r), c.tops);
    EXPECT_EQ(r.Width, c.width);
    EXPECT_EQ(r.Height, c.height);
  }
}

TEST(HListLayout, ChildMarginsAndResizedHeights) {
  TListSettings s;
  std::vector<TLayoutChild> ch = {Child(0, 0, 50, 20), Child(1, 0, 50, 20)};
  ch[1].UseMargins = true;
  ch[1].Margins = {7, 0, 0, 0};
  // The second child's left margin of 7 adds to the normal gap: 5 + 50 + 5 + 7 = 67.
  EXPECT_EQ(Lefts(LayoutHList(s, 400, 40, ch)), (std::vector<int>{5, 5 + 50 + 5 + 7}));
  ch[1].UseMargins = false;  // margins count only when used
  EXPECT_EQ(Lefts(LayoutHList(s, 400, 40, ch)), (std::vector<int>{5, 60}));

  s.ResizeControls = true;
  const TListLayout r = LayoutHList(s, 400, 40, ch);
  // With ResizeControls the height is stretched to 40 minus top and bottom margins of 5, which is
  // 30. The width is not changed.
  EXPECT_EQ(r.Children[0].Height, 30);
  EXPECT_EQ(r.Children[0].Width, 50);
}

TEST(HListLayout, ReverseFillWithAutoSizeKeepsTheMarginsOnBothSides) {
  TListSettings s;
  s.ReverseFill = true;
  s.AutoSizeW = true;
  // Content 50 + 5 + 30 = 85, plus 5 on each side, plus the one pixel of reverse fill, makes 96.
  // The second child then ends at 96 − 6 = 90 and starts at 60, and the first child starts at 60 −
  // 5 − 50 = 5.
  const TListLayout r = LayoutHList(s, 400, 40, std::vector<TLayoutChild>{Child(0, 0, 50, 20), Child(1, 0, 30, 20)});
  // Content: 50 + 5 + 30 = 85, MarginLeft on both sides.
  EXPECT_EQ(r.Width, 85 + 10 + 1);
  // The child further right stays rightmost, one pixel in from the margin as reverse fill starts.
  EXPECT_EQ(r.Children[1].Left + r.Children[1].Width, r.Width - 5 - 1);
  EXPECT_EQ(r.Children[0].Left, 5);
}

TEST(HListLayout, EmptyListKeepsItsSize) {
  // With no children the list keeps the size it was given; the layout does not collapse it to
  // zero.
  const TListLayout r = LayoutHList(TListSettings{}, 123, 45, {});
  EXPECT_TRUE(r.Children.empty());
  EXPECT_EQ(r.Width, 123);
  EXPECT_EQ(r.Height, 45);
}

TEST(VListLayout, PlacesChildrenByTheRules) {
  TListSettings s;
  s.MarginBetween = 4;
  s.ExtraLabelMargin = 3;
  s.ExtraMemoMargin = 8;
  s.ExtraLabelSeparation = 6;
  s.MarginSeparator = 2;
  std::vector<TLayoutChild> ch = {Child(0, 0, 80, 15, kLabel), Child(0, 10, 80, 20, kCheck), Child(0, 20, 80, 20),
                                  Child(0, 30, 100, 50, kEdit), Child(0, 40, 60, 15, kLabel)};
  ch[3].Kind = TChildKind::ckMemo;
  const TListLayout r = LayoutVList(s, 300, 500, ch);
  // Labels are indented by ExtraLabelMargin (5 + 3 = 8) and the memo by ExtraMemoMargin (5 + 8 =
  // 13). Other children sit at MarginLeft 5.
  EXPECT_EQ(Lefts(r), (std::vector<int>{8, 5, 5, 13, 8}));
  // label 5..20; check (class change: 2 + 4) 26..46; check (4) 50..70; memo (2 + 4) 76..126;
  // label (2 + 4 + 6) 138.
  EXPECT_EQ(Tops(r), (std::vector<int>{5, 26, 50, 76, 138}));
  EXPECT_EQ(r.Height, 500);
  EXPECT_EQ(r.Children[3].Width, 100);  // no ResizeControls: widths stay
}

TEST(VListLayout, ResizeControlsStretchesAndLabelsGetTheSampleHeight) {
  TListSettings s;
  s.ResizeControls = true;
  s.ExtraLabelMargin = 10;
  std::vector<TLayoutChild> ch = {Child(0, 0, 80, 4, kLabel), Child(0, 10, 80, 20), Child(0, 20, 80, 30, kLabel)};
  std::vector<size_t> asked;
  // The sampler is called only for label children (indices 0 and 2). It raises a shorter label to
  // the sampled height of 17 and leaves a taller one unchanged.
  const TListLayout r = LayoutVList(s, 300, 500, ch, [&](size_t i) {
    asked.push_back(i);
    return 17;
  });
  EXPECT_EQ(asked, (std::vector<size_t>{0, 2}));
  EXPECT_EQ(r.Children[0].Height, 17);  // raised to the sample height
  EXPECT_EQ(r.Children[2].Height, 30);  // already taller: stays
  // A stretched label loses its ExtraLabelMargin on both sides: 300 − 2 × (5 + 10). Other children
  // lose only 5 on each side.
  EXPECT_EQ(r.Children[0].Width, 300 - 2 * 15);
  EXPECT_EQ(r.Children[1].Width, 300 - 2 * 5);
}

TEST(VListLayout, AutoSizeAndReverseFillAndTags) {
  TListSettings s;
  s.AutoSizeH = true;
  s.AutoSizeW = true;
  s.OwnMargins = {0, 2, 0, 3};
  std::vector<TLayoutChild> ch = {Child(0, 0, 80, 20), Child(0, 30, 120, 20, kCheck, 0, false), Child(0, 60, 90, 20)};
  // The hidden child adds nothing to the height but still counts toward the width. The bottom
  // margin of 3 and the top margin of 2 are taken from OwnMargins.
  TListLayout r = LayoutVList(s, 300, 500, ch);
  // y: 5 + 20 + 5 + 20 = 50, one more gap: 55; height = 2 + 55 + 3.
  EXPECT_EQ(r.Height, 60);
  EXPECT_EQ(r.Width, 120);  // the widest child, hidden ones included

  TListSettings rev;
  rev.ReverseFill = true;
  r = LayoutVList(rev, 300, 200, std::vector<TLayoutChild>{Child(0, 0, 80, 20), Child(0, 50, 80, 30)});
  // Reverse fill stacks from the bottom: 200 − 5 − 1 − 30 = 164 for the lower child, then 164 − 5
  // − 20 = 139.
  EXPECT_EQ(r.Children[1].Top, 200 - 5 - 1 - 30);  // the lowest child stays lowest
  EXPECT_EQ(r.Children[0].Top, 200 - 5 - 1 - 30 - 5 - 20);

  TListSettings tags;
  tags.SortByTags = true;
  r = LayoutVList(tags, 300, 200,
                  std::vector<TLayoutChild>{Child(0, 0, 80, 20, kCheck, 9), Child(0, 90, 80, 20, kCheck, 2)});
  // The tag 2 child goes first at 5, and the tag 9 child follows at 5 + 20 + 5 = 30, whatever
  // their input tops.
  EXPECT_EQ(Tops(r), (std::vector<int>{30, 5}));
}

TEST(BoundingBoxLayout, ShiftsChildrenAndSizesToThem) {
  const std::vector<TLayoutChild> ch = {Child(20, 30, 50, 10), Child(60, 15, 40, 40)};
  // The children's union spans x 20..100 and y 15..55, so the box is 80 × 40. Each child is moved
  // by (−20, −15).
  TListLayout r = LayoutBoundingBox(true, true, 500, 500, ch);
  EXPECT_EQ(r.Width, 80);
  EXPECT_EQ(r.Height, 40);
  EXPECT_EQ(r.Children[0], (TRect{0, 15, 50, 10}));
  EXPECT_EQ(r.Children[1], (TRect{40, 0, 40, 40}));
  // With the vertical flag off, the height stays 500 and the tops are not shifted. With both flags
  // off, every child keeps its bounds.
  r = LayoutBoundingBox(true, false, 500, 500, ch);
  EXPECT_EQ(r.Height, 500);
  EXPECT_EQ(r.Children[0].Top, 30);
  r = LayoutBoundingBox(false, false, 500, 500, ch);
  EXPECT_EQ(r.Children[0], ch[0].Bounds);
}

TEST(Docking, SidesInOrderThenFill) {
  std::vector<TLayoutChild> ch(6);
  ch[0] = Child(0, 0, 10, 30);
  ch[0].Dock = TDock::dkTop;  // title bar
  ch[1] = Child(0, 0, 10, 40);
  ch[1].Dock = TDock::dkBottom;
  ch[2] = Child(0, 0, 25, 10);
  ch[2].Dock = TDock::dkLeft;
  ch[3] = Child(0, 0, 35, 10);
  ch[3].Dock = TDock::dkRight;
  ch[3].UseMargins = true;
  ch[3].Margins = {1, 2, 3, 4};
  ch[4] = Child(0, 0, 1, 1);
  ch[4].Dock = TDock::dkFill;
  ch[5] = Child(7, 8, 9, 10);  // not docked: untouched
  // Sides are taken in this order: top (0..30), bottom (260..300), left (25 wide over the 230 left
  // between them), then right. The right child's margins {1, 2, 3, 4} put it at x 400 − 3 − 35, y
  // 30 + 2 and height 230 − 6. Fill gets what remains: x 25, width 400 − 25 − 39, where 39 is 35 +
  // 1 + 3.
  const std::vector<TRect> r = ArrangeDocked(400, 300, ch);
  EXPECT_EQ(r[0], (TRect{0, 0, 400, 30}));
  EXPECT_EQ(r[1], (TRect{0, 260, 400, 40}));
  EXPECT_EQ(r[2], (TRect{0, 30, 25, 230}));
  EXPECT_EQ(r[3], (TRect{400 - 3 - 35, 32, 35, 230 - 6}));
  EXPECT_EQ(r[4], (TRect{25, 30, 400 - 25 - 39, 230}));
  EXPECT_EQ(r[5], (TRect{7, 8, 9, 10}));
}

TEST(Docking, TwoTopChildrenStackInTheirOrderAndHiddenOnesTakeNoRoom) {
  std::vector<TLayoutChild> ch = {Child(0, 50, 10, 20), Child(0, 0, 10, 30), Child(0, 10, 10, 99, kCheck, 0, false)};
  for (auto& c : ch) c.Dock = TDock::dkTop;
  ch[0].UseMargins = true;
  ch[0].Margins = {2, 2, 2, 2};
  // Top-docked children stack by their input Top, so ch[1] (top 0) goes first and ch[0] (top 50)
  // follows at 30 + 2 with 2 px margins. The hidden child keeps its input bounds and takes no
  // room.
  const std::vector<TRect> r = ArrangeDocked(100, 100, ch);
  EXPECT_EQ(r[1], (TRect{0, 0, 100, 30}));
  EXPECT_EQ(r[0], (TRect{2, 32, 96, 20}));
  EXPECT_EQ(r[2], ch[2].Bounds);
}

TEST(ListFingerprint, ChangesWithEveryInputThatMoves) {
  const TListSettings s;
  std::vector<TLayoutChild> ch = {Child(0, 0, 50, 20), Child(60, 0, 50, 20, kCheck, 3)};
  // Identical input must give an equal fingerprint. Changing the list size, any later argument, a
  // setting, or any field of a child must change it.
  const TLayoutFingerprint base = ListFingerprint(s, 300, 40, 800, 600, 2, ch);
  EXPECT_EQ(base, ListFingerprint(s, 300, 40, 800, 600, 2, ch));
  EXPECT_NE(base, ListFingerprint(s, 301, 40, 800, 600, 2, ch));
  EXPECT_NE(base, ListFingerprint(s, 300, 40, 801, 600, 2, ch));
  TListSettings s2 = s;
  s2.ReverseFill = true;
  EXPECT_NE(base, ListFingerprint(s2, 300, 40, 800, 600, 2, ch));
  auto changed = [&](auto f) {
    std::vector<TLayoutChild> c2 = ch;
    f(c2[1]);
    return ListFingerprint(s, 300, 40, 800, 600, 2, c2) != base;
  };
  EXPECT_TRUE(changed([](TLayoutChild& c) { c.Visible = false; }));
  EXPECT_TRUE(changed([](TLayoutChild& c) { c.Tag = 4; }));
  EXPECT_TRUE(changed([](TLayoutChild& c) { c.Bounds.Width = 51; }));
  EXPECT_TRUE(changed([](TLayoutChild& c) { c.Bounds.Top = 1; }));
  EXPECT_TRUE(changed([](TLayoutChild& c) { c.Margins.Bottom = 1; }));
}

TEST(ListQueries, AverageWidthBottomTopAndVisibleCount) {
  const std::vector<TLayoutChild> ch = {Child(0, 10, 50, 20), Child(0, 90, 30, 20), Child(0, 300, 99, 5, 0, 0, false)};
  // Only visible children count: (50 + 30) / 2 = 40, and the lowest top is 90, not the hidden 300.
  // An empty list averages to 0, so there is no division by zero.
  EXPECT_EQ(AverageChildWidth(ch), 40);
  EXPECT_EQ(BottomChildTop(ch), 90);
  EXPECT_EQ(VisibleChildCount(ch), 2);
  EXPECT_EQ(AverageChildWidth({}), 0);
}

}  // namespace
}  // namespace lw::widgets
