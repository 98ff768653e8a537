#include "walk/MainThreadSync.h"

#include <exception>

#include "platform/Platform.h"

namespace lw {

// Lives on the waiting worker's stack; the queue only points at it. The worker does not return
// before Done is set, so the pointer never dangles.
struct TDispatcherLoop::TSlot {
  const std::function<void()>* Call = nullptr;
  std::exception_ptr Error;
  bool Done = false;
  // One condition per waiter: with a hundred walkers waiting, completing one call wakes one thread.
  TWaitCondition Finished;
};

void TDispatcherLoop::RunOnMainAndWait(const std::function<void()>& call) {
  if (platform::IsMainThread()) {
    call();
    return;
  }
  TSlot slot;
  slot.Call = &call;
  {
    TWaitLockGuard guard(FLock);
    if (FShutdown) return;
    FQueue.push_back(&slot);
    FArrived.NotifyOne();
    if (FOnArrival) FOnArrival();
    while (!slot.Done) slot.Finished.Wait(FLock);
  }
  if (slot.Error) std::rethrow_exception(slot.Error);
}

int TDispatcherLoop::ProcessPending(uint32_t timeoutMs) {
  FLock.Lock();
  if (FQueue.empty() && timeoutMs > 0 && !FShutdown) {
    const uint64_t deadline = platform::TickCount64() + timeoutMs;
    for (;;) {
      const uint64_t now = platform::TickCount64();
      if (!FQueue.empty() || FShutdown || now >= deadline) break;
      FArrived.WaitFor(FLock, static_cast<uint32_t>(deadline - now));
    }
  }
  int ran = 0;
  // Only what is queued now: calls queued meanwhile by other workers wait for the next round,
  // so a busy search cannot keep the main thread in here forever.
  size_t budget = FQueue.size();
  while (budget-- > 0 && !FQueue.empty() && !FShutdown) {
    TSlot* slot = FQueue.front();
    FQueue.pop_front();
    FLock.Unlock();
    std::exception_ptr error;
    try {
      (*slot->Call)();
    } catch (...) {
      error = std::current_exception();
    }
    FLock.Lock();
    slot->Error = error;
    slot->Done = true;
    slot->Finished.NotifyOne();
    ++ran;
  }
  FLock.Unlock();
  return ran;
}

void TDispatcherLoop::Shutdown() {
  TWaitLockGuard guard(FLock);
  FShutdown = true;
  for (TSlot* slot : FQueue) {
    slot->Done = true;
    slot->Finished.NotifyOne();
  }
  FQueue.clear();
  FArrived.NotifyAll();
}

size_t TDispatcherLoop::PendingCount() const {
  TWaitLockGuard guard(FLock);
  return FQueue.size();
}

}  // namespace lw
