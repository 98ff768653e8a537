// Every rule of the progress helper, with a recording output and a clock of our own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/ProgressHelper.h"

namespace lw::widgets {
namespace {

// Records every output call in order, so tests can check the last value shown or count how often
// the animation started and stopped.
struct TRecorder : TProgressOutput {
  std::vector<int> Bar;
  std::vector<std::pair<TTaskbarProgressState, int>> Taskbar;
  std::vector<std::u16string> Texts;
  int AnimationStarts = 0, AnimationStops = 0;
  void ShowBarValue(int p) override { Bar.push_back(p); }
  void StartBarAnimation() override { ++AnimationStarts; }
  void StopBarAnimation() override { ++AnimationStops; }
  void ShowTaskbar(TTaskbarProgressState s, int p) override { Taskbar.emplace_back(s, p); }
  void ShowText(const std::u16string& t) override { Texts.push_back(t); }
};

struct ProgressHelperTest : testing::Test {
  TRecorder out;
  uint64_t now = 10000;
  // Declared after out and now so that both exist before the helper is built; the clock lambda
  // reads now live, so tests move time by adding to it.
  TProgressHelper helper{out, [this] { return now; }};
};

TEST_F(ProgressHelperTest, StartGoesDeterminateAtOneWithTheTaskbarNormal) {
  EXPECT_EQ(helper.Mode(), TProgressHelper::pmIdle);
  helper.Start();
  EXPECT_EQ(helper.Mode(), TProgressHelper::pmDeterminate);
  EXPECT_EQ(helper.Progress(), 1);
  ASSERT_FALSE(out.Taskbar.empty());
  EXPECT_EQ(out.Taskbar.back().first, TTaskbarProgressState::tpsNormal);
}

// SetProgress keeps the highest value so far: 40 after 60 is ignored, and 250 is clamped to 100.
TEST_F(ProgressHelperTest, ProgressNeverDecreasesAndIsCappedAt100) {
  helper.Start();
  helper.SetProgress(60);
  helper.SetProgress(40);
  EXPECT_EQ(helper.Progress(), 60);
  EXPECT_EQ(out.Bar.back(), 60);
  helper.SetProgress(250);
  EXPECT_EQ(helper.Progress(), 100);
}

TEST_F(ProgressHelperTest, ValueAndMaximum) {
  helper.Start();
  // One of three is 33.3 percent, which becomes 33.
  helper.SetProgress(int64_t{1}, int64_t{3});
  EXPECT_EQ(helper.Progress(), 33);
  helper.SetProgress(int64_t{5}, int64_t{0});  // a maximum of 0 does nothing
  // A negative value is ignored just like a zero maximum.
  helper.SetProgress(int64_t{-1}, int64_t{10});
  EXPECT_EQ(helper.Progress(), 33);
  helper.SetProgress(int64_t{1}, int64_t{8});  // 12.5 -> 12, below 33: stays
  EXPECT_EQ(helper.Progress(), 33);
  helper.SetProgress(int64_t{5}, int64_t{8});  // 62.5 -> 62 (half to even)
  EXPECT_EQ(helper.Progress(), 62);
}

// While idle or indeterminate, SetProgress and AutoProgress change nothing and never reach the
// bar; starting the indeterminate mode starts the animation once.
TEST_F(ProgressHelperTest, OnlyDeterminateModeTakesProgress) {
  helper.SetProgress(50);
  EXPECT_EQ(helper.Progress(), 0);
  helper.StartIndeterminate();
  helper.SetProgress(50);
  helper.AutoProgress(0);
  EXPECT_EQ(helper.Progress(), 0);
  EXPECT_TRUE(out.Bar.empty());
  EXPECT_EQ(out.AnimationStarts, 1);
  EXPECT_EQ(out.Taskbar.back().first, TTaskbarProgressState::tpsIndeterminate);
}

// The first AutoProgress after Start steps from 1 to 2 at once, and each later step needs strictly
// more than the delay since the previous one: 700 ms waits, 701 ms steps.
TEST_F(ProgressHelperTest, AutoProgressOncePerDelay) {
  helper.Start();
  helper.AutoProgress(700);
  EXPECT_EQ(helper.Progress(), 2);
  now += 700;
  helper.AutoProgress(700);  // 700 ms is not more than 700
  EXPECT_EQ(helper.Progress(), 2);
  now += 1;
  helper.AutoProgress(700);
  EXPECT_EQ(helper.Progress(), 3);
}

TEST_F(ProgressHelperTest, AutoProgressStopsAt100) {
  helper.Start();
  helper.SetProgress(100);
  now += 5000;
  helper.AutoProgress(1);
  EXPECT_EQ(helper.Progress(), 100);
}

// The taskbar shows a normal value only strictly between 0 and 100; at 100 and after Reset it
// shows no progress, and Reset also puts the bar back to 0.
TEST_F(ProgressHelperTest, TaskbarShowsNoProgressAtZeroAndAt100) {
  helper.Start();
  helper.SetProgress(30);
  EXPECT_EQ(out.Taskbar.back(), std::make_pair(TTaskbarProgressState::tpsNormal, 30));
  helper.SetProgress(100);
  EXPECT_EQ(out.Taskbar.back().first, TTaskbarProgressState::tpsNone);
  helper.Reset();
  EXPECT_EQ(out.Taskbar.back().first, TTaskbarProgressState::tpsNone);
  EXPECT_EQ(out.Bar.back(), 0);
}

// Text is ignored while idle and shown at once when first set. After progress has just changed, a
// new text is kept in Text() until the text shown last is more than 500 ms old, when a later
// SetProgress shows it. Once progress is 600 ms old, new text shows at once, and an empty text is
// ignored.
TEST_F(ProgressHelperTest, TextRidesWithFrequentProgressAndIsThrottled) {
  helper.SetTextProgress(u"ignored while idle");
  EXPECT_TRUE(out.Texts.empty());
  helper.Start();
  helper.SetTextProgress(u"first");
  ASSERT_FALSE(out.Texts.empty());
  EXPECT_EQ(out.Texts.back(), u"first");
  helper.SetProgress(10);
  now += 100;
  helper.SetTextProgress(u"second");  // text and progress shown, progress 100 ms old: wait
  EXPECT_EQ(out.Texts.back(), u"first");
  EXPECT_EQ(helper.Text(), u"second");
  now += 300;
  helper.SetProgress(20);  // the text shown last is 400 ms old: still waits
  EXPECT_EQ(out.Texts.back(), u"first");
  now += 101;
  helper.SetProgress(21);  // 501 ms: shown
  EXPECT_EQ(out.Texts.back(), u"second");
  now += 600;
  helper.SetTextProgress(u"third");  // progress 600 ms old: shown at once
  EXPECT_EQ(out.Texts.back(), u"third");
  helper.SetTextProgress(u"");  // empty text: nothing
  EXPECT_EQ(helper.Text(), u"third");
}

// Reset emits nothing while idle. Otherwise it shows an empty text, stops the animation and clears
// the taskbar.
TEST_F(ProgressHelperTest, ResetClearsEverythingAndIsANoOpWhenIdle) {
  helper.Reset();
  EXPECT_TRUE(out.Taskbar.empty());
  EXPECT_EQ(out.AnimationStops, 0);
  helper.StartIndeterminate();
  helper.SetTextProgress(u"searching");
  helper.Reset();
  EXPECT_EQ(helper.Mode(), TProgressHelper::pmIdle);
  EXPECT_EQ(helper.Progress(), 0);
  EXPECT_EQ(helper.Text(), u"");
  EXPECT_EQ(out.Texts.back(), u"");
  EXPECT_EQ(out.AnimationStops, 1);
  EXPECT_EQ(out.Taskbar.back().first, TTaskbarProgressState::tpsNone);
  // A new run starts from scratch.
  helper.Start();
  // After Reset the first AutoProgress steps at once again, so the time of the last step starts
  // over too.
  helper.AutoProgress(700);
  EXPECT_EQ(helper.Progress(), 2);
}

// The value is clamped to the range and mapped linearly to the width: 15 in 10 to 20 is halfway,
// giving 50 of 100; an empty range gives 0.
TEST(ProgressFillWidth, ClampsToTheRange) {
  EXPECT_EQ(ProgressFillWidth(150, 0, 100, 200), 200);  // a value of 150 shows a full bar
  EXPECT_EQ(ProgressFillWidth(-5, 0, 100, 200), 0);
  EXPECT_EQ(ProgressFillWidth(50, 0, 100, 200), 100);
  EXPECT_EQ(ProgressFillWidth(15, 10, 20, 100), 50);
  EXPECT_EQ(ProgressFillWidth(5, 0, 0, 100), 0);
}

// Start places the bar at -50 and each tick moves it 30: after eight ticks it is at -50 + 240 =
// 190, and the next tick would reach 220, past the width of 200, so it wraps to -50.
TEST(IndeterminateAnimation, MovesThirtyPixelsAndStartsOver) {
  TIndeterminateAnimation a;
  a.Start(200);
  EXPECT_EQ(a.Position(), -50);
  for (int i = 0; i < 8; ++i) a.Tick(200);
  EXPECT_EQ(a.Position(), 190);
  a.Tick(200);  // 220 passes the width
  EXPECT_EQ(a.Position(), -50);
}

}  // namespace
}  // namespace lw::widgets
