#include <windows.h>

#include "platform/Platform.h"

namespace lw::platform {

uint64_t TickCount64() { return GetTickCount64(); }

void SleepMs(uint64_t ms) {
  // Sleep takes a 32-bit count; INFINITE (0xFFFFFFFF) must never be passed by accident.
  while (ms > 0x7FFFFFFFull) {
    Sleep(0x7FFFFFFF);
    ms -= 0x7FFFFFFFull;
  }
  Sleep(static_cast<DWORD>(ms));
}

void YieldThread() { Sleep(0); }

uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

}  // namespace lw::platform
