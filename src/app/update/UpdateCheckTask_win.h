// The update check off the main thread: the download runs on a thread of its own and, when it
// ends, a message tells the window, which then takes the reply. The window stays responsive
// however long the server takes.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/update/UpdateDownload_win.h"

namespace lw::app {

class TUpdateCheckTask {
 public:
  TUpdateCheckTask() = default;
  // Tells a running check to stop at its next step and lets it go: it owns everything it uses, and
  // no message follows. Never waits for the network.
  ~TUpdateCheckTask();
  TUpdateCheckTask(const TUpdateCheckTask&) = delete;
  TUpdateCheckTask& operator=(const TUpdateCheckTask&) = delete;

  // Main thread. Starts fetching `url` (DownloadUrlToText) unless a check runs already (false).
  // When it ends, `message` is posted to `target` with `wParam` and lParam = the check's number
  // (see Number).
  bool Start(HWND target, UINT message, WPARAM wParam, std::u16string url, std::u16string agent,
             std::u16string tempDir, TDownloadLimits limits = {});
  // A check was started and has not been taken yet.
  bool Running() const;
  // The number of the last check started (1, 2, ...).
  LPARAM Number() const { return FNumber; }
  // Main thread. The result of the finished check, once; nullopt while it runs or when none ran.
  std::optional<TDownloadResult> TakeResult();

 private:
  struct TShared;
  std::shared_ptr<TShared> FShared;
  LPARAM FNumber = 0;
};

// Asks the shell to open a web address (trimmed) in the default browser; errors are ignored.
void OpenURL(std::u16string_view url);
// Tests see the addresses instead of a browser opening (an empty hook restores the shell).
void SetOpenURLHook(std::function<void(const std::u16string&)> hook);

}  // namespace lw::app
