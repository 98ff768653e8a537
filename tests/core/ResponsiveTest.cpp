/*
 * Drives a hook that keeps a UI responsive during long work. It runs through an injected clock,
 * main-thread test, sleep and message pump, so every timing rule is checked against a fake clock.
 * KeepResponsive does nothing before Start or in the first second. After that, with at least 200
 * ms between passes, it pumps, repaints and pumps again on the main thread, or yields with a zero
 * sleep on a worker. Hold and Release nest to suspend main-thread pumping, and ResponsiveSleep
 * splits long main-thread waits into steps.
 */
#include "core/Responsive.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Platform.h"

namespace lw {
namespace {

// A fake world: a settable clock, a switch for "main thread", and counters of what happened.
struct World {
  // Static, so the plain function pointers built in Env can reach this state without captures.
  static inline uint64_t now = 0;
  static inline bool onMain = true;
  static inline int pumps = 0;
  static inline int repaints = 0;
  static inline std::vector<uint64_t> sleeps;

  static uint64_t Tick() { return now; }
  static bool Main() { return onMain; }
  static void Sleep(uint64_t ms) {
    sleeps.push_back(ms);
    // Advancing the clock inside Sleep lets sleep loops end under the fake clock.
    now += ms;  // time passes while we sleep
  }
  static void Pump() { ++pumps; }
  static void Repaint() { ++repaints; }

  static void Reset(uint64_t start) {
    now = start;
    onMain = true;
    pumps = repaints = 0;
    sleeps.clear();
  }
  static ResponsiveEnv Env() { return ResponsiveEnv{&Tick, &Main, &Sleep, MainThreadPump{&Pump, &Repaint}}; }
};

TEST(KeepResponsive, DoesNothingBeforeStartAndInTheFirstSecond) {
  World::Reset(10'000);
  TResponsiveHook hook(World::Env());
  EXPECT_FALSE(hook.KeepResponsive("x"));  // no start tick yet
  hook.Start();
  World::now += 500;
  EXPECT_FALSE(hook.KeepResponsive("x"));  // quiet first second
  World::now += 600;
  EXPECT_TRUE(hook.KeepResponsive("x"));
  EXPECT_EQ(World::pumps, 2);  // pending messages before and after the repaint
  EXPECT_EQ(World::repaints, 1);
}

TEST(KeepResponsive, HooksCloserThan200msAreSkipped) {
  World::Reset(50'000);
  TResponsiveHook hook(World::Env());
  hook.Start();
  World::now += 2000;
  EXPECT_TRUE(hook.KeepResponsive());
  World::now += 50;
  EXPECT_FALSE(hook.KeepResponsive());
  World::now += 199;
  // 50 + 199 = 249 ms have passed since the last pass, which is past the 200 ms spacing.
  EXPECT_TRUE(hook.KeepResponsive());
  EXPECT_EQ(World::repaints, 2);
}

TEST(KeepResponsive, AHeldHookDoesNotPumpTheMainThreadButWorkersStillYield) {
  World::Reset(70'000);
  TResponsiveHook hook(World::Env());
  hook.Start();
  World::now += 2000;
  hook.Hold();
  hook.Hold();
  EXPECT_FALSE(hook.KeepResponsive());
  World::onMain = false;
  World::now += 300;
  EXPECT_TRUE(hook.KeepResponsive());
  // The worker call yields once with a zero sleep even though the hook is held.
  EXPECT_EQ(World::sleeps, std::vector<uint64_t>{0});
  World::onMain = true;
  hook.Release();
  World::now += 300;
  EXPECT_FALSE(hook.KeepResponsive());  // still held once
  hook.Release();
  World::now += 300;
  EXPECT_TRUE(hook.KeepResponsive());
  EXPECT_EQ(World::pumps, 2);
  EXPECT_EQ(World::repaints, 1);
}

TEST(KeepResponsive, WorkerThreadsYieldInsteadOfPumping) {
  World::Reset(70'000);
  TResponsiveHook hook(World::Env());
  hook.Start();
  World::onMain = false;
  World::now += 1500;
  EXPECT_TRUE(hook.KeepResponsive());
  EXPECT_EQ(World::pumps, 0);
  ASSERT_EQ(World::sleeps.size(), 1u);
  EXPECT_EQ(World::sleeps[0], 0u);
  World::now += 200;  // the first gate passes, but the last yield was exactly 200 ms ago
  EXPECT_FALSE(hook.KeepResponsive());
  // 401 ms after the last yield, past the spacing, the worker yields again.
  World::now += 201;
  EXPECT_TRUE(hook.KeepResponsive());
}

TEST(KeepResponsive, AHookInsideTheMessagePumpDoesNotPumpAgain) {
  World::Reset(90'000);
  static TResponsiveHook* inner = nullptr;
  static int nested = 0;
  ResponsiveEnv env = World::Env();
  // The replacement pump advances time 300 ms and calls the hook again from inside itself; that
  // inner call returns false, so nested stays 0 and pumping never recurses.
  env.Pump.ProcessMessages = [] {
    World::now += 300;  // a slow handler, long past the spacing
    if (inner->KeepResponsive()) ++nested;
  };
  TResponsiveHook hook(env);
  inner = &hook;
  hook.Start();
  World::now += 5000;
  EXPECT_TRUE(hook.KeepResponsive());
  EXPECT_EQ(nested, 0);
}

TEST(ResponsiveSleep, MainThreadWakesEvery500msForLongWaits) {
  World::Reset(100'000);
  TResponsiveHook hook(World::Env());
  hook.Start();
  World::now += 5000;
  const uint64_t begin = World::now;
  hook.ResponsiveSleep(3000);
  const uint64_t took = World::now - begin;
  EXPECT_GE(took, 3000u);
  EXPECT_LE(took, 3500u);
  int steps = 0;
  for (uint64_t s : World::sleeps) steps += (s == 500);
  // 3000 ms in 500 ms steps gives six sleeps of 500, and the test expects at least one pump per
  // step.
  EXPECT_EQ(steps, 6);
  EXPECT_GE(World::pumps, 6);
}

TEST(ResponsiveSleep, ShortWaitsAndWorkersSleepPlainly) {
  World::Reset(200'000);
  TResponsiveHook hook(World::Env());
  hook.Start();
  World::now += 5000;
  hook.ResponsiveSleep(150);
  EXPECT_EQ(World::sleeps.back(), 150u);
  hook.ResponsiveSleep(0);
  EXPECT_EQ(World::sleeps.back(), 150u);  // returns at once
  World::onMain = false;
  World::sleeps.clear();
  hook.ResponsiveSleep(900);
  ASSERT_EQ(World::sleeps.size(), 1u);
  EXPECT_EQ(World::sleeps[0], 900u);
  World::onMain = true;
  World::sleeps.clear();
  hook.ResponsiveSleep(600);  // up to a second: steps of 200 ms
  int steps = 0;
  for (uint64_t s : World::sleeps) steps += (s == 200);
  EXPECT_EQ(steps, 3);
}

TEST(ResponsiveSleep, RealClockWaitsAtLeastTheDuration) {
  // These free functions run on the real platform clock; the worker thread checks that
  // KeepResponsive can be called off the main thread.
  ResponsiveStart();
  const uint64_t begin = platform::TickCount64();
  ResponsiveSleep(250);
  EXPECT_GE(platform::TickCount64() - begin, 240u);  // tick granularity on Windows is ~16 ms
  std::thread worker([] { KeepResponsive("worker"); });
  worker.join();
}

}  // namespace
}  // namespace lw
