/*
 * Runs size checkers on a bounded pool of worker threads. Enqueue appends a checker to a FIFO
 * queue and starts a new thread only when no worker is idle and fewer than FMaxThreads are alive.
 * Each worker pops checkers under FLock, runs them with the lock released, and signals FChanged
 * when one finishes. A checker's Execute adds a trailing backslash to its path, measures from
 * level 1 and hands the total to its handler, through the main-thread sync when one is given.
 * FTerminated is shared by every checker, so Shutdown stops running checkers at their next Stopped
 * call, while WaitUntil pumps the sync on the main thread so that a checker waiting on a hand-over
 * can still finish.
 */
#include "walk/SizeChecker.h"

#include "platform/Platform.h"
#include "platform/WorkerHeap.h"
#include "walk/DirSizeChecker.h"
#include "walk/KeySizeChecker.h"
#include "walk/MainThreadSync.h"

namespace lw {

// ---- One checker -----------------------------------------------------------------------------

TThreadedSizeChecker::TThreadedSizeChecker(std::u16string sessionID, std::u16string path, TOnDoneEvent onDone,
                                           const ISizeSource& source)
    : FSource(source), FSessionID(std::move(sessionID)), FPath(std::move(path)), FOnDone(std::move(onDone)) {}

bool TThreadedSizeChecker::Stopped() const {
  // FTerminated stays null until Execute stores it, so a Stopped call before that consults only
  // the kind's own flag.
  return (FTerminated && FTerminated->load(std::memory_order_relaxed)) || KindStopped();
}

void TThreadedSizeChecker::Pause() {
  platform::YieldThread();
  platform::SleepMs(kStepPauseMs);
}

void TThreadedSizeChecker::Execute(const std::atomic<bool>& terminated, IMainThreadSync* sync) {
  FTerminated = &terminated;
  // Without a handler nothing would receive the total, so measuring is skipped entirely.
  if (!FOnDone || Stopped()) return;

  uint64_t total = 0;
  try {
    std::u16string start = FPath;
    // For example, "C:\Data" becomes "C:\Data\", "C:\Data\" stays as it is, and an empty path
    // becomes "\".
    if (start.empty() || start.back() != u'\\') start += u'\\';
    total = Measure(start, 1);
  } catch (...) {
    total = 0;
  }

  // The handler gets FPath as it was given, without the backslash added for measuring.
  const auto handOver = [&] { FOnDone(FSessionID, FPath, total); };
  try {
    if (sync)
      sync->RunOnMainAndWait(handOver);
    else
      handOver();
  } catch (...) {
    // The handler's failure is the handler's; the checker is done either way.
  }
}

// ---- The manager -----------------------------------------------------------------------------

TSizeCheckerManager::TSizeCheckerManager(IMainThreadSync* sync, const ISizeSource& source, size_t maxThreads)
    : FSync(sync), FSource(source), FMaxThreads(maxThreads == 0 ? 1 : maxThreads) {}

TSizeCheckerManager::~TSizeCheckerManager() { Shutdown(); }

void TSizeCheckerManager::StartDirSizeChecker(const std::u16string& sessionID, const std::u16string& dir,
                                              TOnDoneEvent onDone) {
  Enqueue(std::make_unique<TThreadedDirSizeChecker>(sessionID, dir, std::move(onDone), FSource));
}

void TSizeCheckerManager::StartKeySizeChecker(const std::u16string& sessionID, const std::u16string& key,
                                              TOnDoneEvent onDone) {
  Enqueue(std::make_unique<TThreadedKeySizeChecker>(sessionID, key, std::move(onDone), FSource));
}

void TSizeCheckerManager::Enqueue(std::unique_ptr<TThreadedSizeChecker> checker) {
  std::lock_guard<std::mutex> lock(FLock);
  if (FShutdown) return;
  FQueue.push_back(std::move(checker));
  // A thread is spawned only when no idle worker can take the new checker; with a limit of 16 and
  // 16 live but busy threads, the checker just waits in the queue.
  if (FIdleThreads == 0 && FLiveThreads < FMaxThreads) {
    try {
      FThreads.emplace_back([this] {
        platform::UseWorkerHeap();
        WorkerLoop();
      });
      ++FLiveThreads;
    } catch (...) {
      // No new thread (the system is out of them): the queued checker waits for a running one.
      if (FLiveThreads == 0) FQueue.pop_back();
      return;
    }
  }
  FWork.notify_one();
}

void TSizeCheckerManager::WorkerLoop() {
  LowerCurrentThreadPriority();
  std::unique_lock<std::mutex> lock(FLock);
  for (;;) {
    ++FIdleThreads;
    // FIdleThreads counts the waiting workers so that Enqueue can tell whether a new thread is
    // needed.
    FWork.wait(lock, [this] { return FShutdown || !FQueue.empty(); });
    --FIdleThreads;
    if (FShutdown) break;
    std::unique_ptr<TThreadedSizeChecker> checker = std::move(FQueue.front());
    FQueue.pop_front();
    ++FRunning;
    // The lock is released while measuring, so Enqueue, the counters and other workers are not
    // blocked for the whole walk.
    lock.unlock();
    checker->Execute(FTerminated, FSync);
    // The checker is destroyed before FRunning drops, so when WaitIdle returns no checker object
    // remains.
    checker.reset();
    lock.lock();
    --FRunning;
    FChanged.notify_all();
  }
  // FLiveThreads is decremented under the lock, and Shutdown waits for it to reach zero before it
  // joins.
  --FLiveThreads;
  FChanged.notify_all();
}

void TSizeCheckerManager::WaitUntil(const std::function<bool()>& done) {
  const bool pump = FSync && platform::IsMainThread();
  std::unique_lock<std::mutex> lock(FLock);
  while (!done()) {
    if (pump) {
      // A checker may be waiting for the main thread to take its total: let it.
      lock.unlock();
      // The lock is released while pumping so that workers can take FLock and finish while the
      // main thread runs the pending calls.
      FSync->ProcessPending(10);
      lock.lock();
    } else {
      // The 50 ms timeout rechecks done even if no FChanged signal arrives.
      FChanged.wait_for(lock, std::chrono::milliseconds(50));
    }
  }
}

void TSizeCheckerManager::WaitIdle() {
  WaitUntil([this] { return FQueue.empty() && FRunning == 0; });
}

void TSizeCheckerManager::CancelPending() {
  std::lock_guard<std::mutex> lock(FLock);
  FQueue.clear();
}

void TSizeCheckerManager::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(FLock);
    // Set under the lock together with FShutdown: running checkers see it through Stopped, and
    // idle workers are woken through the FWork predicate.
    FTerminated.store(true, std::memory_order_relaxed);
    FShutdown = true;
    FQueue.clear();
  }
  FWork.notify_all();
  WaitUntil([this] { return FLiveThreads == 0; });
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(FLock);
    // The threads are swapped out under the lock and joined outside it, so a second Shutdown, such
    // as the one from the destructor, finds an empty vector.
    threads.swap(FThreads);
  }
  for (std::thread& t : threads)
    if (t.joinable()) t.join();
}

size_t TSizeCheckerManager::QueuedCount() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FQueue.size();
}

size_t TSizeCheckerManager::RunningCount() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FRunning;
}

size_t TSizeCheckerManager::ThreadCount() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FLiveThreads;
}

}  // namespace lw
