// Colour fades of the buttons and the window buttons' symbol fade.
#include <gtest/gtest.h>

#include "widgets/Fade.h"

namespace lw::widgets {
namespace {

TEST(FadeColor, MovesEachChannelByTheRoundedShare) {
  const TColor normal = TColor::FromRgb(0xE1E1E1), target = TColor::FromRgb(0x28A0FF);
  struct Case {
    int step, steps;
    uint32_t expected;
  };
  const Case cases[] = {
      {0, 4, 0xE1E1E1},
      {-1, 4, 0xE1E1E1},
      {4, 4, 0x28A0FF},
      {9, 4, 0x28A0FF},
      {0, 0, 0x28A0FF},  // no steps: the target at once
      // |0x28 - 0xE1| = 185: 46.25 -> 46; |0xA0 - 0xE1| = 65: 16.25 -> 16; 30 / 4 = 7.5 -> 8 (even)
      {1, 4, 0xB3D1E9},
      {2, 4, 0x85C1F0},  // 92.5 -> 92, 32.5 -> 32, 15 -> 15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(FadeColor(normal, target, c.step, c.steps).ToRgb(), c.expected);
  }
}

TEST(Fade, StepsUpOnEachTickAndEndsWithATickAtTheLastStep) {
  TFadeSettings s;
  s.InSteps = 3;
  s.InDelayMs = 25;
  TFade f;
  f.Start(TFadeDirection::fdIn, s, 1000);
  EXPECT_TRUE(f.Running());
  EXPECT_EQ(f.Level(), 0);
  EXPECT_TRUE(f.Tick(1010));
  EXPECT_EQ(f.Step(), 1);
  EXPECT_TRUE(f.Tick(1020));
  EXPECT_EQ(f.Step(), 2);
  EXPECT_TRUE(f.Tick(1030));
  EXPECT_EQ(f.Step(), 3);
  EXPECT_FALSE(f.Tick(1040));  // the tick at the last step discards the timer
  EXPECT_FALSE(f.Running());
  EXPECT_EQ(f.Level(), 3);
}

TEST(Fade, JumpsToTheLastStepWhenLate) {
  TFadeSettings s;
  s.InSteps = 10;
  s.InDelayMs = 5;  // 10 x 5 = 50 ms in all
  TFade f;
  f.Start(TFadeDirection::fdIn, s, 0);
  f.Tick(20);
  EXPECT_EQ(f.Step(), 1);
  f.Tick(51);
  EXPECT_EQ(f.Step(), 10);

  s.InDelayMs = 50;  // 500 ms in all, but never more than 100 ms
  f.Start(TFadeDirection::fdIn, s, 0);
  f.Tick(101);
  EXPECT_EQ(f.Step(), 10);
}

TEST(Fade, OutAndReleaseGoBackDownAndZeroStepsDoNotRun) {
  TFadeSettings s;
  s.OutSteps = 2;
  s.ClickSteps = 0;
  TFade f;
  f.Start(TFadeDirection::fdOut, s, 0);
  EXPECT_EQ(f.Level(), 2);
  f.Tick(1);
  EXPECT_EQ(f.Level(), 1);
  f.Tick(2);
  EXPECT_EQ(f.Level(), 0);
  f.Start(TFadeDirection::fdClick, s, 0);
  EXPECT_FALSE(f.Running());
  EXPECT_FALSE(f.Tick(5));
}

TEST(SymbolFade, PhaseRisesToThreeAndFallsBack) {
  TSymbolFade f;
  f.SetHot(true);
  EXPECT_TRUE(f.Tick());
  EXPECT_TRUE(f.Tick());
  EXPECT_FALSE(f.Tick());  // reached 3
  EXPECT_EQ(f.Phase(), 3);
  EXPECT_FALSE(f.Tick());
  f.SetHot(false);
  EXPECT_TRUE(f.Tick());
  EXPECT_EQ(f.Phase(), 2);
  EXPECT_TRUE(f.Tick());
  EXPECT_FALSE(f.Tick());
  EXPECT_EQ(f.Phase(), 0);
}

TEST(SymbolFadeColor, QuarterOfTheLargestDifferencePerPhase) {
  const TColor idle = TColor::FromRgb(0xA8A8A8), hi = TColor::FromRgb(0xFFFFFF);
  // Largest difference 87, step 21.
  EXPECT_EQ(SymbolFadeColor(idle, hi, 0).ToRgb(), 0xA8A8A8u);
  EXPECT_EQ(SymbolFadeColor(idle, hi, 1).ToRgb(), 0xBDBDBDu);
  EXPECT_EQ(SymbolFadeColor(idle, hi, 2).ToRgb(), 0xD2D2D2u);
  EXPECT_EQ(SymbolFadeColor(idle, hi, 3).ToRgb(), 0xFFFFFFu);
  // A darker highlight darkens; a channel without difference stays.
  EXPECT_EQ(SymbolFadeColor(TColor::FromRgb(0x80FF40), TColor::FromRgb(0x00FF40), 1).ToRgb(), 0x60FF40u);
}

}  // namespace
}  // namespace lw::widgets
