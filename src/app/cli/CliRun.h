// The console program's run: arguments in, hits out, exit status back. Portable; the console's
// main (CliMain_win.cpp) supplies the argument vector, the output streams and Ctrl+C.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/cli/CliRequest.h"

namespace lw {

enum : int { kCliExitFound = 0, kCliExitNothing = 1, kCliExitBadInput = 2 };

// A place to write UTF-8 bytes to.
using TCliWriter = std::function<void(std::string_view utf8)>;

// What a path names: nothing, a file, or a folder (for "HKEY_..." paths: a registry key).
enum class TCliPathKind : uint8_t { Missing, File, Folder };

struct TCliEnvironment {
  TCliWriter Out;  // standard output
  TCliWriter Err;  // standard error
  // /Out:file: a writer that replaces the file, or an empty function when it cannot be created.
  std::function<TCliWriter(const std::u16string& path)> OpenOutFile;
  // The built-in quick sources and exclusions; called only when needed.
  std::function<TDefaultSourceLists()> DefaultLists;
  // Set (from any thread) when the user presses Ctrl+C.
  const std::atomic<bool>* Interrupted = nullptr;
  // What a source or /Extract path names; empty: every path counts as a folder.
  std::function<TCliPathKind(const std::u16string& path)> PathKind;
  // The full path the system makes of a relative or unusual one (/Out:); empty: the path as given.
  std::function<std::u16string(const std::u16string& path)> FullPath;
  // Standard output is a terminal or a console: /Extract then shows control characters as escapes.
  bool OutIsTerminal = false;
};

// Runs one invocation: checks the arguments, searches, writes one line per hit and a summary
// line on standard error. Returns kCliExitFound, kCliExitNothing or kCliExitBadInput (a message
// on standard error). Main thread; uses the process-wide search values.
int RunCli(std::span<const std::u16string> args, const TCliEnvironment& env);

}  // namespace lw
