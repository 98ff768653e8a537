#include "walk/MainThreadSync.h"

#include <chrono>
#include <exception>
#include <thread>
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
#include <immintrin.h>
#endif

#include "platform/Platform.h"

namespace lw {

namespace {

// How long either side spins before it sleeps on its condition. A hand-over is two thread
// wake-ups; under Wine each one costs some 40 µs (80-95 µs per hand-over were measured), while
// the other side's answer usually comes within a few: a walker with a hit to hand over is
// back with the next one soon, and the main thread runs a call in microseconds. Spinning this
// long cut a hand-over to about 4 µs; a side that does not answer within it costs at most this
// much more CPU per hand-over.
constexpr auto kSpin = std::chrono::microseconds(50);

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// Spins until `ready` or kSpin has passed; true when `ready` came.
template <class TReady>
bool SpinFor(TReady ready) {
  const auto start = std::chrono::steady_clock::now();
  for (unsigned n = 0;; ++n) {
    if (ready()) return true;
    CpuRelax();
    if ((n & 15) == 15 && std::chrono::steady_clock::now() - start >= kSpin) return ready();
  }
}

}  // namespace

// Lives on the waiting worker's stack; the queue only points at it. The worker does not return
// before Done is set, so the pointer never dangles.
struct TDispatcherLoop::TSlot {
  const std::function<void()>* Call = nullptr;
  std::exception_ptr Error;
  bool Done = false;
  // Set last of all by the main thread, after which it does not touch the slot again: a worker
  // that sees it may return (and free the slot) without taking the lock.
  std::atomic<bool> Released{false};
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
    FQueued.fetch_add(1, std::memory_order_release);
    FArrived.NotifyOne();
    if (FOnArrival) FOnArrival();
  }
  if (!SpinFor([&] { return slot.Released.load(std::memory_order_acquire); })) {
    TWaitLockGuard guard(FLock);
    // Done, the wake-up and Released are set in one hold of the lock, so a slot seen done here
    // is no longer touched by the main thread.
    while (!slot.Done) slot.Finished.Wait(FLock);
  }
  if (slot.Error) std::rethrow_exception(slot.Error);
}

int TDispatcherLoop::ProcessPending(uint32_t timeoutMs) {
  if (timeoutMs > 0) SpinFor([this] { return FQueued.load(std::memory_order_acquire) > 0; });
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
    FQueued.fetch_sub(1, std::memory_order_relaxed);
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
    slot->Released.store(true, std::memory_order_release);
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
    slot->Released.store(true, std::memory_order_release);
  }
  FQueue.clear();
  FQueued.store(0, std::memory_order_relaxed);
  FArrived.NotifyAll();
}

size_t TDispatcherLoop::PendingCount() const {
  TWaitLockGuard guard(FLock);
  return FQueue.size();
}

}  // namespace lw
