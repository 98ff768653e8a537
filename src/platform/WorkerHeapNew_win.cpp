// The program's operator new and delete (see WorkerHeap_win.cpp). Aligned new and delete are left
// to the C++ library: they pair with each other, not with these.
#include <new>

#include "platform/WorkerHeap.h"

void* operator new(std::size_t n) { return lw::platform::WorkerHeapAllocate(n); }
void* operator new[](std::size_t n) { return lw::platform::WorkerHeapAllocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return lw::platform::WorkerHeapTryAllocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return lw::platform::WorkerHeapTryAllocate(n); }
void operator delete(void* p) noexcept { lw::platform::WorkerHeapRelease(p); }
void operator delete[](void* p) noexcept { lw::platform::WorkerHeapRelease(p); }
void operator delete(void* p, std::size_t) noexcept { lw::platform::WorkerHeapRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { lw::platform::WorkerHeapRelease(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { lw::platform::WorkerHeapRelease(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { lw::platform::WorkerHeapRelease(p); }
