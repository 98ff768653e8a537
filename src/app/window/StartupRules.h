// The portable rules of start-up and lifecycle: the start switches, the names of the
// single-instance and show-signal mutexes, the search for a show signal, the process priority,
// the screen-reader process names and the display fingerprint of the environment watch.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace lw::app {

// "/tray" anywhere (any case): start hidden in the tray. Any other "/" left once "/tray" is
// removed: a command-line start, exempt from the single-instance rule. "/admin": the copy started
// by the elevation request.
struct TStartSwitches {
  bool Tray = false;
  bool CommandLineStart = false;
  bool Admin = false;
};
// `arguments`: the command line without the program's own path.
TStartSwitches ReadStartSwitches(std::u16string_view arguments);

// The text of the command line after the program's path (quoted or not); the whole line when the
// path cannot be told apart.
std::u16string_view ArgumentsOf(std::u16string_view commandLine);

// The named mutexes (visible system-wide): held by the running copy for its whole life, and made
// by a second copy, with a number from 0 to 98 appended, to ask the first to show itself.
inline constexpr std::u16string_view kInstanceMutexName = u"Global\\Lookwise1.8";
inline constexpr std::u16string_view kShowMutexPrefix = u"Global\\Lookwise_Show1.8";
std::u16string ShowMutexName(int index);

// The tray show poll: the first index from 0 to 99, skipping `lastIndex`, for which `exists`
// answers true; -1 when none.
int FindShowSignal(int lastIndex, const std::function<bool(int)>& exists);

enum TProcPriority { ppNormal, ppLow, ppHigh, ppNULL };
// Hidden: low (idle class); shown: normal, or high while a search runs.
TProcPriority PriorityFor(bool hidden, bool searching);

// Executable names of the screen readers recognised (matched at the end of a process's name
// without regard to case).
std::span<const std::u16string_view> ScreenReaderProcessNames();
bool IsScreenReaderProcess(std::u16string_view exeName);

// The environment watch's display fingerprint.
std::u16string EnvironmentFingerprint(int windowPpi, int screenPpi, int screenWidth, int screenHeight,
                                      int monitorNumber, int monitorWidth, int monitorHeight);

}  // namespace lw::app
