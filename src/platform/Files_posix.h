// File descriptors for the native build's platform-specific code (never included by portable
// code): the POSIX counterpart of the owners in Handle.h.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <span>

namespace lw::platform {

// Owns one file descriptor and closes it when it goes (a negative one is none). Not copyable.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) noexcept : FFd(fd) {}
  ~UniqueFd() {
    if (FFd >= 0) close(FFd);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int Get() const noexcept { return FFd; }

 private:
  int FFd;
};

// Writes all of `bytes` at the descriptor's position, going on after interruptions; false on
// any failure (some bytes may have been written).
bool WriteAll(int fd, std::span<const uint8_t> bytes);

}  // namespace lw::platform
