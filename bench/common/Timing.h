// Clocks and best-of timing shared by the benchmarks (both builds).
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>

namespace lw::bench {

// Process CPU time in milliseconds (std::clock), which other work on a busy machine inflates
// less than wall time. Under Windows std::clock is wall time.
inline double CpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Wall time in milliseconds (std::chrono::steady_clock).
inline double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A steady-clock duration in seconds.
inline double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The best (lowest) of `runs` timings of f(), read from `now` (CpuMs or WallMs) and in its unit.
template <class Now, class F>
double BestOf(int runs, Now now, F&& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const double start = now();
    f();
    best = std::min(best, now() - start);
  }
  return best;
}

}  // namespace lw::bench
