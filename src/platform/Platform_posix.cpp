/*
 * Provides the clock, sleeping, yielding and the process id on POSIX through CLOCK_MONOTONIC,
 * nanosleep, sched_yield and getpid.
 */
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Platform.h"

namespace lw::platform {

uint64_t TickCount64() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The monotonic clock does not move when the wall clock is set. For example, 5 s and 250,000,000
  // ns give 5250.
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

void SleepMs(uint64_t ms) {
  if (ms == 0) {
    sched_yield();
    return;
  }
  // Splits into seconds and nanoseconds, so 1500 ms becomes {1, 500000000}. A sleep cut short by a
  // signal resumes with the remaining time from rem.
  timespec req{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000)};
  timespec rem{};
  while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

void YieldThread() { sched_yield(); }

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

}  // namespace lw::platform
