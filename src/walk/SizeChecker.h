// Background size checking of folder and registry-key hits. The window starts one checker per
// folder or key row; each adds up the sizes below its path (reusing and filling the kind's
// process-wide cache) and hands the total to a done handler.
//
// The checkers run on threads owned by TSizeCheckerManager: at most a fixed number at once, the
// rest queued in the order they were started, so thousands of hits never mean thousands of
// threads. Destroying the manager ends every checker at its next check and joins every thread:
// nothing keeps running against freed state.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "walk/SizeSource.h"

namespace lw {

class IMainThreadSync;
class TThreadStringUInt64List;

// The total of one checker: its session, the path given at the start (as given) and the size.
using TOnDoneEvent = std::function<void(const std::u16string& sessionID, const std::u16string& path, uint64_t size)>;

// One measurement. Run on a checker thread; not copied, not shared between threads.
class TThreadedSizeChecker {
 public:
  static constexpr int kMaxLevel = 10;         // the start path is level 1
  static constexpr uint64_t kStepPauseMs = 10;  // per folder or key: never compete with the walkers

  TThreadedSizeChecker(std::u16string sessionID, std::u16string path, TOnDoneEvent onDone, const ISizeSource& source);
  virtual ~TThreadedSizeChecker() = default;
  TThreadedSizeChecker(const TThreadedSizeChecker&) = delete;
  TThreadedSizeChecker& operator=(const TThreadedSizeChecker&) = delete;

  // Measures and hands the total over: through sync on the main thread (waiting for it) when
  // sync is given, else by calling the handler on this thread. Does nothing when there is no
  // handler or when told to end (or stopped) before measuring; once measuring began, the handler
  // gets what was summed, also when stopped meanwhile. An error while measuring gives 0.
  void Execute(const std::atomic<bool>& terminated, IMainThreadSync* sync);

  const std::u16string& SessionID() const { return FSessionID; }
  const std::u16string& Path() const { return FPath; }

 protected:
  // The size below `path` (with a trailing backslash) at `level`.
  virtual uint64_t Measure(const std::u16string& path, int level) = 0;
  // Told to end, or this kind's process-wide stop flag is set.
  bool Stopped() const;
  virtual bool KindStopped() const = 0;
  // Yield, then the step pause.
  static void Pause();

  const ISizeSource& FSource;

 private:
  std::u16string FSessionID;
  std::u16string FPath;
  TOnDoneEvent FOnDone;
  const std::atomic<bool>* FTerminated = nullptr;
};

class TSizeCheckerManager {
 public:
  static constexpr size_t kDefaultMaxThreads = 16;

  // sync: where done handlers run (the main thread); nullptr calls them on the checker thread.
  // source: the file system and registry to read. Both must outlive the manager.
  explicit TSizeCheckerManager(IMainThreadSync* sync = nullptr, const ISizeSource& source = PlatformSizeSource(),
                               size_t maxThreads = kDefaultMaxThreads);
  // Shutdown().
  ~TSizeCheckerManager();
  TSizeCheckerManager(const TSizeCheckerManager&) = delete;
  TSizeCheckerManager& operator=(const TSizeCheckerManager&) = delete;

  // Queues a folder / key checker; it starts as soon as a thread is free. The handler is called
  // once with the total (see TThreadedSizeChecker::Execute). Ignored after Shutdown.
  void StartDirSizeChecker(const std::u16string& sessionID, const std::u16string& dir, TOnDoneEvent onDone);
  void StartKeySizeChecker(const std::u16string& sessionID, const std::u16string& key, TOnDoneEvent onDone);

  // Drops the checkers that have not started yet (their handlers are never called).
  void CancelPending();
  // Tells every checker to end at its next check, drops the queued ones and joins every thread;
  // running checkers still hand over what they summed. On the main thread it keeps running the
  // sync's waiting calls meanwhile, so a checker waiting for the main thread cannot dead-lock it.
  // Idempotent.
  void Shutdown();
  // Waits until no checker is queued or running (tests and orderly closing), running the sync's
  // waiting calls meanwhile when called on the main thread.
  void WaitIdle();

  size_t QueuedCount() const;
  size_t RunningCount() const;
  size_t ThreadCount() const;

 private:
  void Enqueue(std::unique_ptr<TThreadedSizeChecker> checker);
  void WorkerLoop();
  // Waits for `done` (under FLock), running sync calls in between on the main thread.
  void WaitUntil(const std::function<bool()>& done);

  IMainThreadSync* FSync;
  const ISizeSource& FSource;
  const size_t FMaxThreads;
  std::atomic<bool> FTerminated{false};

  mutable std::mutex FLock;
  std::condition_variable FWork;     // a checker was queued, or shutdown
  std::condition_variable FChanged;  // a checker finished, or a thread left
  std::deque<std::unique_ptr<TThreadedSizeChecker>> FQueue;
  std::vector<std::thread> FThreads;
  size_t FIdleThreads = 0;
  size_t FRunning = 0;
  size_t FLiveThreads = 0;
  bool FShutdown = false;
};

}  // namespace lw
