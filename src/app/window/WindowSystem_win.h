// What the window asks of Windows outside its own controls: the single-instance and show-signal
// mutexes, administrator rights and elevation, the start-with-Windows entry, screen-reader
// detection, the process priority, the system's colour choice, the screen's facts and the
// taskbar button. Every call is wrapped: a failure gives the stated default and the program goes
// on without the feature. Main thread only.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/window/StartupRules.h"
#include "app/window/WindowGeometry.h"
#include "app/window/WindowMetrics.h"
#include "platform/Handle.h"

namespace lw::app {

// Mutex_Create: creates the named mutex, owned initially, open to everyone (a null access list).
// True unless it already existed (then the handle is closed). On true, `keep` receives the handle,
// which holds the mutex until it is closed.
bool Mutex_Create(std::u16string_view name, platform::UniqueKernelHandle& keep);
// Mutex_Exists: the named mutex opens; when opening fails, true unless the error says there is
// no such mutex (ERROR_FILE_NOT_FOUND, ERROR_INVALID_NAME).
bool Mutex_Exists(std::u16string_view name);
// True when a visible top-level window of class `windowClass` belongs to a process other than
// `ownPid`.
bool AnotherCopyShown(DWORD ownPid, const wchar_t* windowClass);

// Membership of the current token in the built-in Administrators group; false on any failure.
bool IsUserAdmin();
// Starts the program's own executable elevated ("runas") with "/admin". False when it could not
// be started (refused or failed); the caller ends this copy either way.
bool RestartAsAdmin(const std::u16string& exePath);

// The start-with-Windows entry: HKCU "Software\Microsoft\Windows\CurrentVersion\Run", string value
// "Lookwise". Register writes the executable path; Unregister deletes the value when it exists.
// Both ignore errors (false); Registered reads it (nullopt when missing).
inline constexpr std::u16string_view kRunKeyPath = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
bool AutoStart_Register(const std::u16string& exePath);
bool AutoStart_Unregister();
std::optional<std::u16string> AutoStart_Registered();

// IsScreenReaderActive, tested once per object: the system's screen-reader flag, and only when it
// is set, a running process whose executable is a known screen reader.
class TScreenReaderDetector {
 public:
  bool IsScreenReaderActive();
  int State() const { return FScreenReader; }  // 0 not tested, 1 none, 2 found

 private:
  int FScreenReader = 0;
};

// UpdateProcessPriority: sets the class for `wanted` when it differs from `current` (updated).
void ApplyProcessPriority(TProcPriority wanted, TProcPriority& current);

// The system's colour choice: "AppsUseLightTheme" of the current user (nullopt when missing or
// unreadable) and the high-contrast flag (false on failure).
std::optional<uint32_t> ReadAppsUseLightTheme();
bool HighContrastOn();

// The screen facts of the window's monitor (the primary monitor without a window).
TScreenFacts QueryScreenFacts(HWND hwnd);
// The screen's work area (SPI_GETWORKAREA) and that of the window's monitor.
TRect ScreenWorkArea();
TRect MonitorWorkArea(HWND hwnd);
// The index of the window's monitor among the monitors (0 for the first).
int MonitorNumber(HWND hwnd);
// The system message font's height in pixels (negative as the system gives it); 0 on failure.
int MessageFontHeight();

// HideFromTaskbar: the tool-window style, so that no taskbar button shows (the window stays
// where it is). ShowOnTaskbar undoes it.
void HideFromTaskbar(HWND hwnd);
void ShowOnTaskbar(HWND hwnd);

}  // namespace lw::app
