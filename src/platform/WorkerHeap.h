// A heap of their own for the worker threads (walkers, size checkers). Under Wine every allocation
// takes the process heap's one lock, and a walker allocating beside the window's thread made each
// allocation of either several times slower (a row of the result list took 27 µs instead of 8),
// so the window could not make its rows while the walkers went on.
// On Windows, once a thread has called UseWorkerHeap, its C++ allocations (operator new) come
// from a heap of the workers; memory is freed into the heap it came from, whichever thread frees
// it. Other threads, and the native build, keep the usual allocator.
#pragma once

#include <cstddef>

namespace lw::platform {

// Sends the calling thread's later C++ allocations to the workers' heap. Call it first thing on a
// worker thread; memory allocated before stays where it is. Cannot fail: when the workers' heap
// cannot be made or is full, allocations fall back to the usual allocator.
void UseWorkerHeap();

// True when `p` (from operator new) lies in the workers' heap; false for null and everything else.
bool InWorkerHeap(const void* p);

#ifdef _WIN32
// What the program's operator new and delete call (WorkerHeapNew_win.cpp): from the workers' heap
// on a worker thread, else (and when it is full) from the C library's. Allocate follows operator
// new's rules (new handler, std::bad_alloc); TryAllocate returns null instead; Release takes null
// and blocks of either heap, from any thread.
void* WorkerHeapAllocate(std::size_t n);
void* WorkerHeapTryAllocate(std::size_t n) noexcept;
void WorkerHeapRelease(void* p) noexcept;
#endif

}  // namespace lw::platform
