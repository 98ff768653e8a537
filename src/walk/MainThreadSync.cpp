#include "walk/MainThreadSync.h"

#include <chrono>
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
  std::condition_variable Finished;
};

void TDispatcherLoop::RunOnMainAndWait(const std::function<void()>& call) {
  if (platform::IsMainThread()) {
    call();
    return;
  }
  TSlot slot;
  slot.Call = &call;
  std::unique_lock<std::mutex> lock(FLock);
  if (FShutdown) return;
  FQueue.push_back(&slot);
  FArrived.notify_one();
  slot.Finished.wait(lock, [&] { return slot.Done; });
  if (slot.Error) std::rethrow_exception(slot.Error);
}

int TDispatcherLoop::ProcessPending(uint32_t timeoutMs) {
  std::unique_lock<std::mutex> lock(FLock);
  if (FQueue.empty() && timeoutMs > 0 && !FShutdown)
    FArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !FQueue.empty() || FShutdown; });
  int ran = 0;
  // Only what is queued now: calls queued meanwhile by other workers wait for the next round,
  // so a busy search cannot keep the main thread in here forever.
  size_t budget = FQueue.size();
  while (budget-- > 0 && !FQueue.empty() && !FShutdown) {
    TSlot* slot = FQueue.front();
    FQueue.pop_front();
    lock.unlock();
    std::exception_ptr error;
    try {
      (*slot->Call)();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    slot->Error = error;
    slot->Done = true;
    slot->Finished.notify_one();
    ++ran;
  }
  return ran;
}

void TDispatcherLoop::Shutdown() {
  std::lock_guard<std::mutex> lock(FLock);
  FShutdown = true;
  for (TSlot* slot : FQueue) {
    slot->Done = true;
    slot->Finished.notify_one();
  }
  FQueue.clear();
  FArrived.notify_all();
}

size_t TDispatcherLoop::PendingCount() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FQueue.size();
}

}  // namespace lw
