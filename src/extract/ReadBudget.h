// The limits one read of one file runs under: a deadline (the per-file time limit), the search's
// abort level, and a cap on unpacked bytes. Readers check it every few hundred steps and stop
// with what they have gathered so far.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Platform.h"

namespace lw {

struct TReadBudget {
  // Default cap on bytes a reader may unpack (inflate, decode) for one file: far above any real
  // document, far below what a decompression bomb would demand.
  static constexpr uint64_t kDefaultMaxUnpackedBytes = 256ull * 1024 * 1024;

  uint64_t DeadlineTick = 0;                      // platform::TickCount64() value; 0 = no deadline
  const std::atomic<int>* AbortLevel = nullptr;   // stop once it is above 0; null = never
  uint64_t MaxUnpackedBytes = kDefaultMaxUnpackedBytes;

  // A budget that ends `seconds` whole seconds after now (none when seconds <= 0), the way the
  // per-file limit counts: exceeded only when more whole seconds than the limit have passed.
  static TReadBudget ForSeconds(int64_t seconds, const std::atomic<int>* abortLevel = nullptr) {
    TReadBudget b;
    if (seconds > 0) b.DeadlineTick = platform::TickCount64() + static_cast<uint64_t>(seconds + 1) * 1000;
    b.AbortLevel = abortLevel;
    return b;
  }

  bool Aborted() const { return AbortLevel != nullptr && AbortLevel->load(std::memory_order_relaxed) > 0; }
  bool TimedOut() const { return DeadlineTick != 0 && platform::TickCount64() >= DeadlineTick; }
  // True when the reader must stop now.
  bool Exhausted() const { return Aborted() || TimedOut(); }
};

}  // namespace lw
