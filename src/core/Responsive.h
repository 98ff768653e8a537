// The throttled responsiveness hook for long loops. On the main thread it lets the window system
// deliver pending messages; on any other thread it gives up the time slice; both at most every
// 200 ms, so a loop may call it on every step. The core knows no windows: the application
// registers how the main thread pumps its messages and repaints.
#pragma once

#include <atomic>
#include <cstdint>

namespace lw {

// What the application supplies for the main-thread branch. Either pointer may be null.
struct MainThreadPump {
  void (*ProcessMessages)() = nullptr;    // deliver every pending window message
  void (*RepaintMainWindow)() = nullptr;  // repaint the main window if visible and not fading
};

// The services the hook runs on; the defaults are the platform's. Tests pass their own clock.
struct ResponsiveEnv {
  uint64_t (*Tick)() = nullptr;
  bool (*IsMainThread)() = nullptr;
  void (*Sleep)(uint64_t ms) = nullptr;
  MainThreadPump Pump;
};

// The hook's state; one process-wide instance serves KeepResponsive and ResponsiveSleep.
class TResponsiveHook {
 public:
  static constexpr uint64_t kSpacingMs = 200;
  static constexpr uint64_t kQuietMs = 1000;

  explicit TResponsiveHook(const ResponsiveEnv& env) : FEnv(env) {}

  // Records the start tick; until then the hook does nothing.
  void Start() { FStartTick.store(Now(), std::memory_order_relaxed); }
  void SetPump(const MainThreadPump& pump) { FEnv.Pump = pump; }

  // Returns true when it pumped messages or yielded (for tests and statistics only).
  bool KeepResponsive(const char* label = nullptr);
  // While held (counted), the main thread does not pump: the window is in the middle of changing
  // its layout and must not paint or take input until it is done. Workers still yield.
  void Hold() { FHeld.fetch_add(1, std::memory_order_relaxed); }
  void Release() { FHeld.fetch_sub(1, std::memory_order_relaxed); }
  void ResponsiveSleep(uint64_t ms);

 private:
  uint64_t Now() const { return FEnv.Tick(); }
  void ProcessMessages() const;

  ResponsiveEnv FEnv;
  std::atomic<uint64_t> FStartTick{0};
  std::atomic<uint64_t> FLastAccepted{0};
  std::atomic<bool> FInHook{false};
  std::atomic<int> FHeld{0};
  std::atomic<uint64_t> FMainPumpStart{0};
  std::atomic<uint64_t> FLastMainPump{0};
  std::atomic<uint64_t> FWorkerYieldStart{0};
  std::atomic<uint64_t> FLastWorkerYield{0};
};

// The process-wide hook on the platform's clock and threads.
TResponsiveHook& GlobalResponsiveHook();

// Start-up: record the start tick (call once the main thread is marked).
void ResponsiveStart();
// The application's message pump for the main-thread branch.
void SetMainThreadPump(const MainThreadPump& pump);
// Call from any thread, as often as wanted; label names the call site and has no effect.
void KeepResponsive(const char* label = nullptr);
// Returns after at least `ms` milliseconds; on the main thread keeps the window alive meanwhile.
void ResponsiveSleep(uint64_t ms);

// Holds the process-wide hook for its lifetime (see TResponsiveHook::Hold).
class TResponsiveHold {
 public:
  TResponsiveHold() { GlobalResponsiveHook().Hold(); }
  ~TResponsiveHold() { GlobalResponsiveHook().Release(); }
  TResponsiveHold(const TResponsiveHold&) = delete;
  TResponsiveHold& operator=(const TResponsiveHold&) = delete;
};

}  // namespace lw
