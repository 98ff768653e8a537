#include "platform/WorkerHeap.h"

namespace lw::platform {

// glibc's allocator keeps an arena per thread already.
void UseWorkerHeap() {}

bool InWorkerHeap(const void*) { return false; }

}  // namespace lw::platform
