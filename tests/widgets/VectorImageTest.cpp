// The glyph vector format and its rasteriser.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Rasterise.h"
#include "widgets/VectorImage.h"

namespace lw::widgets {
namespace {

TEST(VectorImage, RejectsMalformedLinesWithTheirLineNumber) {
  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"size 0\nfill ink circle 1 1 1", "line 1: bad size"},
      {"fill #12345 circle 1 1 1", "line 1: bad colour"},
      {"fill #12345G circle 1 1 1", "line 1: bad colour"},
      {"fill ink@1.5 circle 1 1 1", "line 1: bad colour"},
      {"# comment\nstroke ink 0 M 1 1 L 2 2", "line 2: bad stroke width"},
      {"fill ink L 1 1", "line 1: bad path"},
      {"fill ink M 1 1 L 2", "line 1: bad path"},
      {"fill ink circle 1 1 -1", "line 1: bad path"},
      {"fill ink", "line 1: bad colour"},
      {"paint ink circle 1 1 1", "line 1: unknown command"},
      {"# only a comment", "line 1: no shapes"},
      {"", "line 1: no shapes"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseVectorImage(c.text, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(VectorImage, ReadsShapesColoursAndFigures) {
  std::string error;
  const auto img = ParseVectorImage(
      "size 48\n"
      "fill #A5509F@0.5 rect 1 2 10 20 3 circle 5 5 2\n"
      "stroke ink 2.5 M 1 1 L 5 1 H 9 V 4 Q 9 8 5 8 C 4 8 3 7 1 1 Z M 0 0 L 1 1\n",
      &error);
  ASSERT_TRUE(img) << error;
  EXPECT_EQ(img->ViewBox, 48.0f);
  ASSERT_EQ(img->Shapes.size(), 2u);
  const TVectorShape& fill = img->Shapes[0];
  EXPECT_FALSE(fill.Stroke);
  EXPECT_FALSE(fill.Ink);
  EXPECT_EQ(fill.Color, TColor::FromRgb(0xA5509F));
  EXPECT_FLOAT_EQ(fill.Opacity, 0.5f);
  ASSERT_EQ(fill.Figures.size(), 2u);
  EXPECT_EQ(fill.Figures[0].Cubics.size(), 8u * 3);  // four sides and four rounded corners
  EXPECT_TRUE(fill.Figures[0].Closed);
  EXPECT_EQ(fill.Figures[1].Cubics.size(), 4u * 3);  // a circle is four arcs
  const TVectorShape& stroke = img->Shapes[1];
  EXPECT_TRUE(stroke.Stroke);
  EXPECT_TRUE(stroke.Ink);
  EXPECT_FLOAT_EQ(stroke.Width, 2.5f);
  ASSERT_EQ(stroke.Figures.size(), 2u);
  EXPECT_EQ(stroke.Figures[0].Cubics.size(), 5u * 3);
  EXPECT_TRUE(stroke.Figures[0].Closed);
  EXPECT_FALSE(stroke.Figures[1].Closed);
  // The quadratic curve ends where it should; H and V keep the other coordinate.
  EXPECT_FLOAT_EQ(stroke.Figures[0].Cubics[5].X, 9.0f);
  EXPECT_FLOAT_EQ(stroke.Figures[0].Cubics[8].Y, 4.0f);
  EXPECT_FLOAT_EQ(stroke.Figures[0].Cubics[11].X, 5.0f);
}

TEST(VectorImage, FlattensLinesToTheirEndsAndCurvesFinely) {
  const auto img = ParseVectorImage("fill ink M 0 0 L 10 0 L 10 10 Z circle 50 50 10");
  ASSERT_TRUE(img);
  EXPECT_EQ(FlattenFigure(img->Shapes[0].Figures[0], 1.0f).size(), 3u);
  const std::vector<TPathPoint> circle = FlattenFigure(img->Shapes[0].Figures[1], 4.0f);
  EXPECT_GT(circle.size(), 40u);
  for (const TPathPoint& p : circle) EXPECT_NEAR(std::hypot(p.X - 50, p.Y - 50), 10.0, 0.03);
}

uint8_t Alpha(uint32_t p) { return static_cast<uint8_t>(p >> 24); }

TEST(Rasterise, CoverageAtEdgesAndUnionOfStrokePieces) {
  // The left half filled: columns 0..5 opaque, 6..11 empty; an edge through the middle of
  // column 6 covers it half.
  auto img = ParseVectorImage("size 12\nfill #FF0000 M 0 0 H 6 V 12 H 0 Z\nfill #0000FF M 6.5 0 H 7 V 12 H 6.5 Z");
  ASSERT_TRUE(img);
  std::vector<uint32_t> px = icons::Rasterise(*img, 12);
  EXPECT_EQ(px[5 * 12 + 0], 0xFFFF0000u);
  EXPECT_EQ(px[5 * 12 + 5], 0xFFFF0000u);
  EXPECT_NEAR(Alpha(px[5 * 12 + 6]), 128, 2);
  EXPECT_EQ(px[5 * 12 + 6] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(px[5 * 12 + 9], 0u);

  // A half-transparent stroke over itself (a joint disc and two pieces overlap): one coverage,
  // not a darker joint.
  img = ParseVectorImage("size 20\nstroke #000000@0.5 4 M 2 10 L 10 10 L 18 10");
  ASSERT_TRUE(img);
  px = icons::Rasterise(*img, 20);
  EXPECT_NEAR(Alpha(px[10 * 20 + 10]), 128, 1);  // at the joint
  EXPECT_NEAR(Alpha(px[10 * 20 + 6]), 128, 1);   // along a piece
  EXPECT_EQ(px[2 * 20 + 10], 0u);

  // Ink shapes take the caller's colour.
  img = ParseVectorImage("fill ink rect 0 0 24 24");
  px = icons::Rasterise(*img, 4, TColor::FromRgb(0x123456));
  EXPECT_EQ(px[5], 0xFF123456u);
}

}  // namespace
}  // namespace lw::widgets
