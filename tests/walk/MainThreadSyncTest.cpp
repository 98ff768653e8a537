/*
 * Tests a dispatcher loop that lets worker threads hand callables to the main thread and block
 * until they have run. Workers call RunOnMainAndWait. The main thread drains the queue with
 * ProcessPending, either polling in a loop or only after the arrival callback set by SetOnArrival
 * has fired. The tests check that every call runs on the main thread and finishes before its
 * worker resumes. They also check that a call made on the main thread runs at once, that an
 * exception reaches the waiting worker, and that Shutdown releases waiting and later callers
 * without running their calls.
 */
#include "walk/MainThreadSync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/Platform.h"

namespace lw {
namespace {

TEST(DispatcherLoop, CallsRunOnTheMainThreadOneAtATimeAndWorkersWait) {
  TDispatcherLoop loop;
  constexpr int kWorkers = 8, kCalls = 50;
  int counter = 0;  // touched only on the main thread: no lock
  // Counts calls that ran off the main thread; it is atomic because a wrong-thread call would
  // touch it from a worker.
  std::atomic<int> offMain{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&] {
      for (int i = 0; i < kCalls; ++i) {
        int seen = -1;
        loop.RunOnMainAndWait([&] {
          if (!platform::IsMainThread()) ++offMain;
          seen = ++counter;
        });
        // The call has run before RunOnMainAndWait returns.
        EXPECT_GT(seen, 0);
      }
      ++finished;
    });
  // Sums ProcessPending's return value, the number of calls it ran. Each worker waits for its own
  // calls, so once all workers finish, 8 × 50 = 400 calls have run.
  int ran = 0;
  while (finished.load() < kWorkers) ran += loop.ProcessPending(10);
  for (auto& t : workers) t.join();
  EXPECT_EQ(ran, kWorkers * kCalls);
  EXPECT_EQ(counter, kWorkers * kCalls);
  EXPECT_EQ(offMain.load(), 0);
}

// The window's way: no loop waits; each queued call raises the wake-up, and the main thread
// drains the queue only when woken.
TEST(DispatcherLoop, WakeUpOnEveryArrivalLetsAWaitlessMainThreadServeTheWorkers) {
  TDispatcherLoop loop;
  std::atomic<int> wakes{0};
  loop.SetOnArrival([&] { ++wakes; });
  constexpr int kWorkers = 4, kCalls = 25;
  std::atomic<int> finished{0};
  int served = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&] {
      for (int i = 0; i < kCalls; ++i) loop.RunOnMainAndWait([&] { ++served; });
      ++finished;
    });
  int handled = 0;
  while (finished.load() < kWorkers) {
    // No arrival since the last drain, so the thread sleeps instead of draining. This shows that
    // the wake-up alone is enough to get every worker served.
    if (wakes.load() == handled) {
      platform::SleepMs(1);
      continue;
    }
    handled = wakes.load();
    loop.ProcessPending(0);
  }
  for (auto& t : workers) t.join();
  EXPECT_EQ(served, kWorkers * kCalls);
  // One wake-up per queued call: 4 workers × 25 calls = 100.
  EXPECT_EQ(wakes.load(), kWorkers * kCalls);
  loop.RunOnMainAndWait([&] { ++served; });  // on the main thread: at once, no wake-up
  EXPECT_EQ(wakes.load(), kWorkers * kCalls);
}

TEST(DispatcherLoop, OnTheMainThreadTheCallRunsAtOnce) {
  TDispatcherLoop loop;
  bool ran = false;
  loop.RunOnMainAndWait([&] { ran = true; });
  EXPECT_TRUE(ran);
  // The call ran directly and was never queued, so nothing is left to process.
  EXPECT_EQ(loop.ProcessPending(0), 0);
}

TEST(DispatcherLoop, AnExceptionOfTheCallReachesTheWaitingWorker) {
  TDispatcherLoop loop;
  std::atomic<bool> caught{false}, done{false};
  std::thread worker([&] {
    try {
      loop.RunOnMainAndWait([] { throw std::runtime_error("handler failed"); });
    } catch (const std::runtime_error&) {
      caught = true;
    }
    done = true;
  });
  while (!done.load()) loop.ProcessPending(10);
  worker.join();
  EXPECT_TRUE(caught.load());
}

TEST(DispatcherLoop, ShutdownReleasesWaitersWithoutRunningTheirCalls) {
  TDispatcherLoop loop;
  std::atomic<int> ran{0};
  std::atomic<int> released{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i)
    workers.emplace_back([&] {
      loop.RunOnMainAndWait([&] { ++ran; });
      ++released;
    });
  while (loop.PendingCount() < 4) platform::SleepMs(1);
  loop.Shutdown();
  for (auto& t : workers) t.join();
  EXPECT_EQ(released.load(), 4);
  EXPECT_EQ(ran.load(), 0);
  // Later calls return at once as well.
  std::thread late([&] { loop.RunOnMainAndWait([&] { ++ran; }); });
  late.join();
  EXPECT_EQ(ran.load(), 0);
  EXPECT_EQ(loop.ProcessPending(0), 0);
}

}  // namespace
}  // namespace lw
