/*
 * Implements the hook on one function-local static instance to which the free functions forward.
 * It runs on the platform's tick, thread test and sleep, with an empty pump until
 * SetMainThreadPump. KeepResponsive acts only once the hook is started, not already running, 200
 * ms past the last accepted call and 1000 ms past Start. Only then does it branch to a main-thread
 * pump or a worker yield.
 */
#include "core/Responsive.h"

#include "platform/Platform.h"

namespace lw {

namespace {

// Clears the re-entry flag on every way out of a hook call.
struct ReentryGuard {
  std::atomic<bool>& flag;
  ~ReentryGuard() { flag.store(false, std::memory_order_relaxed); }
};

}  // namespace

void TResponsiveHook::ProcessMessages() const {
  if (FEnv.Pump.ProcessMessages == nullptr) return;
  try {
    FEnv.Pump.ProcessMessages();
  } catch (...) {
    // A failing message handler must not break the loop that merely wanted to stay responsive.
  }
}

bool TResponsiveHook::KeepResponsive(const char* /*label*/) {
  const uint64_t start = FStartTick.load(std::memory_order_relaxed);
  if (start == 0 || FInHook.load(std::memory_order_relaxed)) return false;

  uint64_t now = Now();
  const uint64_t last = FLastAccepted.load(std::memory_order_relaxed);
  // FLastAccepted is shared by all threads, so a call that passes here on a worker also makes
  // main-thread calls within the next 200 ms return false.
  if (last != 0 && now - last < kSpacingMs) return false;
  FLastAccepted.store(now, std::memory_order_relaxed);
  FInHook.store(true, std::memory_order_relaxed);
  // Set before any later return, so a message handler that calls the hook during the pump returns
  // at once; the guard clears the flag on every way out.
  ReentryGuard guard{FInHook};

  if (now - start < kQuietMs) return false;

  if (FEnv.IsMainThread()) {
    if (FHeld.load(std::memory_order_relaxed) > 0) return false;
    const uint64_t pumpStart = FMainPumpStart.load(std::memory_order_relaxed);
    if (pumpStart != 0 && now - pumpStart < kQuietMs) return false;
    FMainPumpStart.store(now, std::memory_order_relaxed);
    // Example: a pump that ran from 4850 to 5000 blocks a call at 5060 here, although 210 ms
    // passed since the last accepted call.
    if (now - FLastMainPump.load(std::memory_order_relaxed) < kSpacingMs) {
      FMainPumpStart.store(0, std::memory_order_relaxed);
      return false;
    }
    ProcessMessages();
    if (FEnv.Pump.RepaintMainWindow != nullptr) {
      try {
        FEnv.Pump.RepaintMainWindow();
      } catch (...) {
      }
    }
    ProcessMessages();
    FLastMainPump.store(Now(), std::memory_order_relaxed);
    FMainPumpStart.store(0, std::memory_order_relaxed);
    return true;
  }

  const uint64_t lastYield = FLastWorkerYield.load(std::memory_order_relaxed);
  if (FWorkerYieldStart.load(std::memory_order_relaxed) != 0 && now - lastYield < kQuietMs) return false;
  FWorkerYieldStart.store(now, std::memory_order_relaxed);
  if (now - lastYield <= kSpacingMs) {
    FWorkerYieldStart.store(0, std::memory_order_relaxed);
    return false;
  }
  FLastWorkerYield.store(now, std::memory_order_relaxed);
  FEnv.Sleep(0);
  FWorkerYieldStart.store(0, std::memory_order_relaxed);
  return true;
}

void TResponsiveHook::ResponsiveSleep(uint64_t ms) {
  if (!FEnv.IsMainThread()) {
    FEnv.Sleep(ms);
    return;
  }
  KeepResponsive("ResponsiveSleep");
  if (ms == 0) return;
  // Longer waits run in steps of 200 ms, or 500 ms above one second, and check the clock after
  // each step. So 300 ms takes two steps and ends after about 400 ms. Each step also delivers
  // messages directly, outside the throttle and Hold.
  if (ms < kSpacingMs) {
    FEnv.Sleep(ms);
    return;
  }
  const uint64_t step = ms > 1000 ? 500 : 200;
  const uint64_t begin = Now();
  while (Now() - begin < ms) {
    KeepResponsive("ResponsiveSleep");
    ProcessMessages();
    FEnv.Sleep(0);
    FEnv.Sleep(step);
  }
  KeepResponsive("ResponsiveSleep");
}

TResponsiveHook& GlobalResponsiveHook() {
  static TResponsiveHook hook(ResponsiveEnv{
      &platform::TickCount64,
      &platform::IsMainThread,
      &platform::SleepMs,
      MainThreadPump{},
  });
  return hook;
}

void ResponsiveStart() { GlobalResponsiveHook().Start(); }
void SetMainThreadPump(const MainThreadPump& pump) { GlobalResponsiveHook().SetPump(pump); }
void KeepResponsive(const char* label) { GlobalResponsiveHook().KeepResponsive(label); }
void ResponsiveSleep(uint64_t ms) { GlobalResponsiveHook().ResponsiveSleep(ms); }

}  // namespace lw
