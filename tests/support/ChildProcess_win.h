// A console program run as a child process with its standard output and error read back through
// pipes (Windows builds only). Used by the end-to-end tests and by the walker benchmark.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace lw::test {

// One argument quoted so that CommandLineToArgvW gives it back unchanged.
std::u16string QuoteArgument(std::u16string_view arg);

struct TChildRun {
  bool Started = false;  // false when the process could not be created (nothing else is set)
  DWORD Exit = 0;        // STILL_ACTIVE when the time ran out before the child ended
  std::string Out, Err;  // everything the child wrote to standard output and standard error
};

// Runs `commandLine` (program and arguments, already quoted) with this process's standard input
// and collects both outputs until the child has exited or `timeoutMs` have passed (0: no
// limit). A child still running then is left running.
TChildRun RunChildProcess(const std::u16string& commandLine, uint64_t timeoutMs = 0);

}  // namespace lw::test
