// The update check off the main thread: the download runs on a thread of its own and, when it
// ends, a message tells the window, which then takes the reply. The window stays responsive
// however long the server takes.
#pragma once

#include <windows.h>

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
  // When it ends, `message` is posted to `target` with wParam = the check's number (see Number).
  bool Start(HWND target, UINT message, std::u16string url, std::u16string agent, std::u16string tempDir,
             TDownloadLimits limits = {});
  // A check was started and has not been taken yet.
  bool Running() const;
  // The number of the last check started (1, 2, ...).
  WPARAM Number() const { return FNumber; }
  // Main thread. The result of the finished check, once; nullopt while it runs or when none ran.
  std::optional<TDownloadResult> TakeResult();

 private:
  struct TShared;
  std::shared_ptr<TShared> FShared;
  WPARAM FNumber = 0;
};

// Asks the shell to open a web address (trimmed) in the default browser; errors are ignored.
void OpenURL(std::u16string_view url);

}  // namespace lw::app
