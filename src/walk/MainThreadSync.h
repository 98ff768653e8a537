// "Run on the main thread and wait": the one way a worker thread (a walker, a size checker)
// hands something to the main thread. The worker blocks until the call has run there, so the
// main thread sees the calls one at a time and its queues, counters and lists need no lock.
//
// TDispatcherLoop below serves both front ends: the console program drains it in a loop, the
// window drains it when the wake-up it set (a message it posts to itself) arrives.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>

#include "walk/WaitLock.h"

namespace lw {

class IMainThreadSync {
 public:
  virtual ~IMainThreadSync() = default;

  // Worker side. Runs `call` on the main thread and returns once it has returned (spinning a
  // few microseconds for it before sleeping, in TDispatcherLoop). Called on the
  // main thread itself it runs `call` at once. An exception thrown by `call` is thrown again here,
  // in the waiting thread. After Shutdown the call is dropped and this returns at once.
  virtual void RunOnMainAndWait(const std::function<void()>& call) = 0;

  // Main side. Runs the calls that are waiting; when none is waiting, waits up to `timeoutMs` for
  // the first one (in TDispatcherLoop the first microseconds of that wait spin). Returns how many
  // calls ran. Only the main thread calls this.
  virtual int ProcessPending(uint32_t timeoutMs) = 0;

  // Refuses every later call and releases the waiting workers without running their calls; for
  // closing down, when nobody is left to receive them. Thread-safe; cannot be undone.
  virtual void Shutdown() = 0;
};

// A queue of waiting calls that the main thread drains with ProcessPending. Each waiting worker
// owns its own slot on its stack, so a call costs no allocation beyond the queue entry.
class TDispatcherLoop final : public IMainThreadSync {
 public:
  TDispatcherLoop() = default;
  TDispatcherLoop(const TDispatcherLoop&) = delete;
  TDispatcherLoop& operator=(const TDispatcherLoop&) = delete;
  ~TDispatcherLoop() override { Shutdown(); }

  void RunOnMainAndWait(const std::function<void()>& call) override;
  int ProcessPending(uint32_t timeoutMs) override;
  void Shutdown() override;

  // Calls waiting right now (for tests and progress displays).
  size_t PendingCount() const;

  // Called on the worker's thread each time a call is queued (under the queue's lock: it must not
  // block or call back into the loop). The window posts itself a message here and runs
  // ProcessPending(0) when the message arrives. Set it before any worker runs.
  void SetOnArrival(std::function<void()> onArrival) { FOnArrival = std::move(onArrival); }

 private:
  struct TSlot;

  mutable TWaitLock FLock;
  TWaitCondition FArrived;  // a call was queued (or shutdown)
  std::deque<TSlot*> FQueue;
  std::atomic<size_t> FQueued{0};  // FQueue's size, for a look without the lock
  bool FShutdown = false;
  std::function<void()> FOnArrival;
};

}  // namespace lw
