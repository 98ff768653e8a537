// File writing for the Windows build's platform-specific code (never included by portable code).
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace lw::platform {

// Writes all of `bytes` at the file's position, in pieces of at most 1 GB; false on any failure
// (some bytes may have been written).
bool WriteAll(HANDLE file, std::span<const uint8_t> bytes);

}  // namespace lw::platform
