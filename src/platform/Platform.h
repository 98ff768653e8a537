// Clock, sleeping and thread identity: the few operating-system services the portable core uses.
#pragma once

#include <cstdint>

namespace lw::platform {

// Milliseconds since an arbitrary fixed point (system start on Windows); never wraps in practice.
uint64_t TickCount64();

// Blocks the calling thread for at least `ms` milliseconds; 0 gives up the rest of the time slice.
void SleepMs(uint64_t ms);

// Gives up the rest of the calling thread's time slice (a zero-length sleep).
void YieldThread();

// The operating system's identifier of this process.
uint32_t CurrentProcessId();

// Records the calling thread as the main (window) thread. Call once at start-up, before any
// worker thread exists; later calls move the mark.
void MarkMainThread();

// True on the thread last passed to MarkMainThread; false on every thread while none was marked.
bool IsMainThread();

}  // namespace lw::platform
