// Threads that called UseWorkerHeap allocate from one heap of the workers (its own lock), every
// other thread from the C library's heap as before. Freeing tells the two apart by address: the
// workers' heap is made with a fixed size, so it lives in one reservation of address space that
// nothing else shares, and a pointer inside it came from it. The operators themselves are in
// WorkerHeapNew_win.cpp, so that a program with operators of its own (a bench counting its
// allocations) links without them.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "platform/WorkerHeap.h"

namespace lw::platform {

namespace {

// Address space only; pages are committed as the heap grows into it.
constexpr SIZE_T kWorkerHeapReserve = SIZE_T(1) << 30;

HANDLE gHeap = nullptr;
std::atomic<uintptr_t> gBegin{0}, gEnd{0};  // the heap's reservation; 0, 0 while there is none
std::once_flag gMade;
thread_local bool tWorker = false;

void MakeWorkerHeap() {
  HANDLE heap = HeapCreate(0, SIZE_T(1) << 20, kWorkerHeapReserve);
  if (!heap) return;
  // The reservation the heap sits in, measured rather than assumed: delete trusts it.
  MEMORY_BASIC_INFORMATION mbi{};
  if (!VirtualQuery(heap, &mbi, sizeof mbi) || mbi.State == MEM_FREE) {
    HeapDestroy(heap);
    return;
  }
  const uintptr_t begin = reinterpret_cast<uintptr_t>(mbi.AllocationBase);
  uintptr_t end = begin;
  while (VirtualQuery(reinterpret_cast<const void*>(end), &mbi, sizeof mbi) &&
         reinterpret_cast<uintptr_t>(mbi.AllocationBase) == begin && mbi.State != MEM_FREE)
    end = reinterpret_cast<uintptr_t>(mbi.BaseAddress) + mbi.RegionSize;
  gHeap = heap;
  gEnd.store(end, std::memory_order_relaxed);
  gBegin.store(begin, std::memory_order_release);
}

bool InRange(const void* p) {
  const uintptr_t begin = gBegin.load(std::memory_order_acquire);
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  return begin != 0 && a >= begin && a < gEnd.load(std::memory_order_relaxed);
}

}  // namespace

void* WorkerHeapTryAllocate(std::size_t n) noexcept {
  if (n == 0) n = 1;
  if (tWorker && gBegin.load(std::memory_order_acquire) != 0) {
    if (void* p = HeapAlloc(gHeap, 0, n)) {
      if (InRange(p)) return p;
      // A block outside the reservation could not be told apart later: not used.
      HeapFree(gHeap, 0, p);
    }
    // Full (or a block too large for a fixed-size heap): the C library's heap takes it.
  }
  return std::malloc(n);
}

void* WorkerHeapAllocate(std::size_t n) {
  for (;;) {
    if (void* p = WorkerHeapTryAllocate(n)) return p;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void WorkerHeapRelease(void* p) noexcept {
  if (!p) return;
  if (InRange(p))
    HeapFree(gHeap, 0, p);
  else
    std::free(p);
}

void UseWorkerHeap() {
  std::call_once(gMade, MakeWorkerHeap);
  tWorker = true;
}

bool InWorkerHeap(const void* p) { return p && InRange(p); }

}  // namespace lw::platform
