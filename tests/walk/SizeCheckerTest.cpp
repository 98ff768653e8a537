// Size checkers on a made-up file system and registry: totals, level and value limits, the
// caches, the stop flags, the thread cap and orderly shutdown.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <tuple>

#include "platform/Platform.h"
#include "walk/DirSizeChecker.h"
#include "walk/FakeSizeSource.h"
#include "walk/KeySizeChecker.h"
#include "walk/MainThreadSync.h"
#include "walk/SizeCheckerTestSupport.h"

namespace lw {
namespace {

using test::TFakeSizeSource;
using TResults = test::TSizeResults;

// Each test gets its own fake file system and registry, but the folder and key size caches outlive
// any one manager. That is why a later measurement in the same test can be answered from an
// earlier one.
class SizeCheckerTest : public test::SizeCheckerFixture {
 protected:
  // Builds a throwaway manager with no main-thread sync for one folder measurement and returns the
  // size it reports.
  uint64_t MeasureDir(const std::u16string& path) {
    TSizeCheckerManager m(nullptr, FSource);
    return MeasureOne(m, false, path);
  }
  uint64_t MeasureKey(const std::u16string& path) {
    TSizeCheckerManager m(nullptr, FSource);
    return MeasureOne(m, true, path);
  }
  // Checks only whether the path is in the cache; the stored size is discarded.
  static bool Cached(TThreadStringUInt64List& cache, const std::u16string& path) {
    uint64_t size = 0;
    return cache.TryGetValue(path, size);
  }

  TFakeSizeSource FSource;
};

// Both spellings become the same entry: spaces trimmed, case folded, a trailing backslash added.
// So the second AddValue leaves 5 in place, and Count stays 1. A prefix such as c:\dat is not a
// match.
TEST(ThreadSafeSizeCache, NormalisesPathsAndKeepsTheFirstSize) {
  TThreadStringUInt64List cache;
  cache.AddValue(u"  C:\\Data ", 5);
  cache.AddValue(u"c:\\data\\", 7);
  uint64_t size = 0;
  EXPECT_TRUE(cache.TryGetValue(u"C:\\DATA\\", size));
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_FALSE(cache.TryGetValue(u"c:\\dat", size));
  cache.Clear();
  EXPECT_FALSE(cache.TryGetValue(u"c:\\data", size));
}

// Expected total is 10+20+100+1000 = 1130. The subfolder a is cached on its own as 100+1000 =
// 1100. A folder with no files still gets a cache entry.
TEST_F(SizeCheckerTest, FolderTotalCoversAllFilesBelowAndHandsOverSessionAndPath) {
  FSource.AddFile(u"x:\\d\\", u"one", 10);
  FSource.AddFile(u"x:\\d\\", u"two", 20);
  FSource.AddFile(u"x:\\d\\a\\", u"f", 100);
  FSource.AddFile(u"x:\\d\\a\\b\\", u"f", 1000);
  FSource.AddFolder(u"x:\\d\\empty\\");

  TResults r;
  {
    TSizeCheckerManager m(nullptr, FSource);
    m.StartDirSizeChecker(u"A1B2", u"X:\\D", r.Handler());
    m.WaitIdle();
  }
  ASSERT_EQ(r.Items.size(), 1u);
  EXPECT_EQ(std::get<0>(r.Items[0]), u"A1B2");
  EXPECT_EQ(std::get<1>(r.Items[0]), u"X:\\D");  // the path as given
  EXPECT_EQ(std::get<2>(r.Items[0]), 1130u);
  uint64_t sub = 0;
  EXPECT_TRUE(DirSizeCache().TryGetValue(u"x:\\d\\a\\", sub));
  EXPECT_EQ(sub, 1100u);
  EXPECT_TRUE(Cached(DirSizeCache(), u"x:\\d\\empty\\"));
}

// Levels 1 to 10 add 1+2+...+512 = 1023. The 1024 and 2048 bytes on levels 11 and 12 are left out.
TEST_F(SizeCheckerTest, FolderLevelsBelowTheTenthAreNotCounted) {
  // Level k (the start folder is level 1) holds one file of 2^(k-1) bytes, twelve levels deep.
  std::u16string folder = u"x:\\deep\\";
  for (int level = 1; level <= 12; ++level) {
    FSource.AddFile(folder, u"f", uint64_t{1} << (level - 1));
    folder += u"l\\";
  }
  EXPECT_EQ(MeasureDir(u"x:\\deep\\"), 1023u);
}

// Measuring sub first stores 5 in the cache. The parent then takes that 5 instead of listing sub
// again, so the later 100-byte file stays unseen and the parent is 1+5 = 6.
TEST_F(SizeCheckerTest, ASubfolderMeasuredBeforeIsReusedByItsParent) {
  FSource.AddFile(u"x:\\data\\", u"top", 1);
  FSource.AddFile(u"x:\\data\\sub\\", u"f", 5);
  EXPECT_EQ(MeasureDir(u"x:\\data\\sub\\"), 5u);

  FSource.AddFile(u"x:\\data\\sub\\", u"later", 100);  // not seen: the cache answers
  EXPECT_EQ(MeasureDir(u"x:\\data\\"), 6u);
  EXPECT_EQ(FSource.Listings(u"x:\\data\\sub\\"), 1);
  EXPECT_EQ(MeasureDir(u"X:\\Data\\"), 6u);
  EXPECT_EQ(FSource.Listings(u"x:\\data\\"), 1);
}

// The gate holds the walk inside c after a and b are done, so raising the stop flag there leaves a
// partial sum of 1+10 = 11. That sum is handed over but not cached for the folder; only the
// finished child a is cached.
TEST_F(SizeCheckerTest, StopFlagEndsAMeasurementWhichHandsOverWhatItHasAndRemembersNoPartialSum) {
  FSource.AddFile(u"x:\\s\\a\\", u"f", 1);
  FSource.AddFile(u"x:\\s\\b\\", u"f", 10);
  FSource.AddFile(u"x:\\s\\c\\", u"f", 100);  // the last child: its parent's loop ends normally
  FSource.GateAt(u"x:\\s\\c\\");

  TResults r;
  TSizeCheckerManager m(nullptr, FSource);
  m.StartDirSizeChecker(u"S", u"x:\\s\\", r.Handler());
  FSource.WaitUntilReached();
  SetDirSizeCheckersStopped(true);
  FSource.Open();
  m.WaitIdle();

  ASSERT_EQ(r.Count(), 1u);
  EXPECT_EQ(std::get<2>(r.Items[0]), 11u);
  EXPECT_TRUE(Cached(DirSizeCache(), u"x:\\s\\a\\"));
  EXPECT_FALSE(Cached(DirSizeCache(), u"x:\\s\\c\\"));
  EXPECT_FALSE(Cached(DirSizeCache(), u"x:\\s\\"));  // 11 is not the folder's size

  // Raised before a checker begins: it measures nothing and hands nothing over.
  m.StartDirSizeChecker(u"S", u"x:\\s\\b\\", r.Handler());
  // The stop flag is still raised, so this checker never lists b again; its one listing is from
  // the first walk.
  m.WaitIdle();
  EXPECT_EQ(r.Count(), 1u);
  EXPECT_EQ(FSource.Listings(u"x:\\s\\b\\"), 1);

  // The key checkers have their own flag.
  FSource.SetKey(u"hkey_current_user\\k\\", {{{1, 2}}, {}});
  // One value with a 1-character name and 2 data bytes gives 3, even though the folder flag is
  // raised.
  m.StartKeySizeChecker(u"S", u"hkey_current_user\\k\\", r.Handler());
  m.WaitIdle();
  ASSERT_EQ(r.Count(), 2u);
  EXPECT_EQ(std::get<2>(r.Items[1]), 3u);
}

// A null handler means nothing is measured at all; the folder is never listed.
TEST_F(SizeCheckerTest, WithoutAHandlerNothingIsMeasured) {
  FSource.AddFile(u"x:\\n\\", u"f", 1);
  TSizeCheckerManager m(nullptr, FSource);
  m.StartDirSizeChecker(u"S", u"x:\\n\\", nullptr);
  m.WaitIdle();
  EXPECT_EQ(FSource.Listings(u"x:\\n\\"), 0);
}

// Expected 39 is made of 'Path' (4+20 = 24), the default value (0+4 = 4) and subkey A (3+8 = 11).
// The blank-named subkey is skipped. B, with 2000 values, counts 0, and Gone cannot be opened.
TEST_F(SizeCheckerTest, KeyTotalAddsNameCharactersAndDataBytes) {
  TFakeSizeSource::TKey top;
  top.Values = {{4, 20}, {0, 4}};  // 'Path' with 20 bytes, the default value with 4
  top.SubKeys = {u"A", u" ", u"B", u"Gone"};
  FSource.SetKey(u"hkey_current_user\\software\\t\\", top);
  FSource.SetKey(u"hkey_current_user\\software\\t\\a\\", {{{3, 8}}, {}});
  TFakeSizeSource::TKey big;  // a data store: counts nothing, and nothing below it is visited
  big.Values.assign(2000, {5, 5});
  big.SubKeys = {u"Deep"};
  FSource.SetKey(u"hkey_current_user\\software\\t\\b\\", big);
  FSource.SetKey(u"hkey_current_user\\software\\t\\b\\deep\\", {{{1, 1}}, {}});

  EXPECT_EQ(MeasureKey(u"HKEY_CURRENT_USER\\Software\\T\\"), 24u + 4u + 11u);
  EXPECT_EQ(FSource.KeyOpens(u"hkey_current_user\\software\\t\\b\\deep\\"), 0);
  EXPECT_EQ(FSource.KeyOpens(u"hkey_current_user\\software\\t\\ \\"), 0);  // blank name skipped
  uint64_t size = 0;
  // The data-store key B is cached with size 0, so it is not opened again.
  EXPECT_TRUE(KeySizeCache().TryGetValue(u"hkey_current_user\\software\\t\\b\\", size));
  EXPECT_EQ(size, 0u);
  // A key that cannot be opened counts 0 and is asked again next time.
  EXPECT_FALSE(Cached(KeySizeCache(), u"hkey_current_user\\software\\t\\gone\\"));
  EXPECT_EQ(MeasureKey(u"hkey_current_user\\software\\t\\gone\\"), 0u);
  // Two opens: one during the parent's walk, one for the direct measurement, since a failed open
  // leaves no cache entry.
  EXPECT_EQ(FSource.KeyOpens(u"hkey_current_user\\software\\t\\gone\\"), 2);
}

// Each key level holds one unnamed value of 2^(k-1) bytes and one subkey L. As with folders, only
// levels 1 to 10 count, giving 1023.
TEST_F(SizeCheckerTest, KeyLevelsBelowTheTenthAreNotCountedAndValueLimitIsExact) {
  std::u16string key = u"hkey_local_machine\\deep\\";
  for (int level = 1; level <= 12; ++level) {
    FSource.SetKey(key, {{{0, uint64_t{1} << (level - 1)}}, {u"L"}});
    key += u"l\\";
  }
  EXPECT_EQ(MeasureKey(u"hkey_local_machine\\deep\\"), 1023u);

  TFakeSizeSource::TKey just;
  just.Values.assign(1023, {1, 0});
  FSource.SetKey(u"hkey_local_machine\\just\\", just);
  // 1023 values with 1-character names and no data still count, at 1023. Adding a 1024th makes the
  // key a data store that counts 0.
  EXPECT_EQ(MeasureKey(u"hkey_local_machine\\just\\"), 1023u);
  just.Values.emplace_back(1, 0);
  FSource.SetKey(u"hkey_local_machine\\over\\", just);
  EXPECT_EQ(MeasureKey(u"hkey_local_machine\\over\\"), 0u);
}

// With a cap of 3, forty queued checkers never raise the thread count above 3. Leaving the scope
// still delivers all forty results.
TEST_F(SizeCheckerTest, ManyCheckersShareAFewThreads) {
  TResults r;
  {
    TSizeCheckerManager m(nullptr, FSource, 3);
    for (int i = 0; i < 40; ++i) {
      const std::u16string folder = u"x:\\many\\f" + std::u16string(1, char16_t(u'A' + i)) + u"\\";
      FSource.AddFile(folder, u"f", 1);
      m.StartDirSizeChecker(u"S", folder, r.Handler());
      EXPECT_LE(m.ThreadCount(), 3u);
    }
    m.WaitIdle();
    EXPECT_LE(m.ThreadCount(), 3u);
  }
  EXPECT_EQ(r.Count(), 40u);
}

// A single worker is held inside b while ten more folders wait in the queue. Shutdown runs on its
// own thread because it blocks until the gated walk ends.
TEST_F(SizeCheckerTest, ShutdownEndsTheRunningCheckerDropsTheQueuedAndJoinsEveryThread) {
  FSource.AddFile(u"x:\\run\\a\\", u"f", 1);
  FSource.AddFile(u"x:\\run\\b\\", u"f", 10);
  FSource.AddFile(u"x:\\run\\c\\", u"f", 100);
  FSource.GateAt(u"x:\\run\\b\\");
  for (int i = 0; i < 10; ++i) FSource.AddFile(u"x:\\queued" + std::u16string(1, char16_t(u'0' + i)), u"f", 1);

  TResults r;
  auto m = std::make_unique<TSizeCheckerManager>(nullptr, FSource, 1);
  m->StartDirSizeChecker(u"S", u"x:\\run\\", r.Handler());
  for (int i = 0; i < 10; ++i)
    m->StartDirSizeChecker(u"S", u"x:\\queued" + std::u16string(1, char16_t(u'0' + i)), r.Handler());
  FSource.WaitUntilReached();

  std::thread closer([&] { m->Shutdown(); });
  while (m->QueuedCount() > 0) platform::SleepMs(1);  // Shutdown has begun
  FSource.Open();
  closer.join();

  // Only the running walk reports, with just a's 1 byte. Every thread is joined and no listing is
  // left open in the source.
  EXPECT_EQ(m->ThreadCount(), 0u);
  EXPECT_EQ(FSource.Active(), 0);
  ASSERT_EQ(r.Count(), 1u);  // the running one hands over what it has; the queued never ran
  EXPECT_EQ(std::get<1>(r.Items[0]), u"x:\\run\\");
  EXPECT_EQ(std::get<2>(r.Items[0]), 1u);
  m->StartDirSizeChecker(u"S", u"x:\\run\\a\\", r.Handler());  // ignored after shutdown
  m.reset();
  EXPECT_EQ(r.Count(), 1u);
}

// A minimal main-thread hand-over: workers queue calls, the main thread runs them.
class TTestSync final : public IMainThreadSync {
 public:
  // A call made on the main thread runs at once. Otherwise the worker queues pointers to its call
  // and a local flag, then blocks until the main thread marks it done or Shutdown wakes it. After
  // shutdown, calls return without running.
  void RunOnMainAndWait(const std::function<void()>& call) override {
    if (platform::IsMainThread()) return call();
    std::unique_lock<std::mutex> lock(FLock);
    if (FShutdown) return;
    bool done = false;
    FQueue.push_back({&call, &done});
    FCv.notify_all();
    FCv.wait(lock, [&] { return done || FShutdown; });
  }
  // Waits up to timeoutMs for work, then drains the queue. The lock is released around each call
  // so workers can keep queueing meanwhile. Each done flag is set under the lock, and the final
  // notify wakes every waiting worker; the return value is how many calls ran.
  int ProcessPending(uint32_t timeoutMs) override {
    std::unique_lock<std::mutex> lock(FLock);
    FCv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !FQueue.empty(); });
    int n = 0;
    while (!FQueue.empty()) {
      auto [call, done] = FQueue.front();
      FQueue.pop_front();
      lock.unlock();
      (*call)();
      lock.lock();
      *done = true;
      ++n;
    }
    FCv.notify_all();
    return n;
  }
  // Wakes every waiting worker so each returns without its call having run.
  void Shutdown() override {
    std::lock_guard<std::mutex> lock(FLock);
    FShutdown = true;
    FCv.notify_all();
  }
  size_t Pending() {
    std::lock_guard<std::mutex> lock(FLock);
    return FQueue.size();
  }

 private:
  std::mutex FLock;
  std::condition_variable FCv;
  // Each entry points into a waiting worker's stack: its call and its done flag.
  std::deque<std::pair<const std::function<void()>*, bool*>> FQueue;
  bool FShutdown = false;
};

// The handler's thread id is compared with the main thread's to show the result was handed over
// there.
TEST_F(SizeCheckerTest, WithASyncTheHandlerRunsOnTheMainThreadAndShutdownDoesNotDeadlock) {
  ASSERT_TRUE(platform::IsMainThread());
  FSource.AddFile(u"x:\\m\\", u"f", 7);
  FSource.AddFile(u"x:\\m2\\", u"f", 8);
  TTestSync sync;
  TResults r;
  TSizeCheckerManager m(&sync, FSource);
  m.StartDirSizeChecker(u"S", u"x:\\m\\", r.Handler());
  m.WaitIdle();  // runs the waiting hand-over here
  ASSERT_EQ(r.Count(), 1u);
  EXPECT_EQ(r.Threads[0], std::this_thread::get_id());

  // A checker waits for the main thread while the main thread shuts the manager down.
  m.StartDirSizeChecker(u"S", u"x:\\m2\\", r.Handler());
  while (sync.Pending() == 0) platform::SleepMs(1);
  // A worker is already waiting on the main thread here, yet Shutdown still runs its hand-over on
  // this thread before joining. That is why the second result arrives with 8 bytes and the main
  // thread's id.
  m.Shutdown();
  ASSERT_EQ(r.Count(), 2u);
  EXPECT_EQ(std::get<2>(r.Items[1]), 8u);
  EXPECT_EQ(r.Threads[1], std::this_thread::get_id());
  EXPECT_EQ(m.ThreadCount(), 0u);
}

}  // namespace
}  // namespace lw
