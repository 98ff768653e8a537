/*
 * Runs one download on a detached thread and reports its end to a window by a posted message.
 * TShared is the only state the thread and the owning task share, and it lives as long as either
 * holds it. Start creates it, the thread fills in Result and Done, and TakeResult collects them,
 * after which a new Start is allowed. OpenURL sends addresses to the shell or to a hook that tests
 * set.
 */
#include "app/update/UpdateCheckTask_win.h"

#include <shellapi.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/FastStringCaseUtils.h"
#include "platform/WinText.h"

namespace lw::app {

// What the check's thread and its owner share. The thread keeps it alive, so an owner that goes
// away first leaves nothing dangling behind.
struct TUpdateCheckTask::TShared {
  // The download reads this without the lock, hence atomic; only the destructor sets it.
  std::atomic<bool> Cancel{false};
  std::mutex Lock;  // guards the fields below
  HWND Target = nullptr;
  UINT Message = 0;
  WPARAM WParam = 0;
  LPARAM Number = 0;
  bool Done = false;
  TDownloadResult Result;
};

TUpdateCheckTask::~TUpdateCheckTask() {
  if (!FShared) return;
  // Target is cleared under Lock because the thread reads Target and posts while holding the same
  // lock. Once this section ends, no message can follow.
  FShared->Cancel = true;
  std::lock_guard<std::mutex> lock(FShared->Lock);
  FShared->Target = nullptr;
}

bool TUpdateCheckTask::Start(HWND target, UINT message, WPARAM wParam, std::u16string url, std::u16string agent,
                             std::u16string tempDir, TDownloadLimits limits) {
  if (Running()) return false;
  auto shared = std::make_shared<TShared>();
  shared->Target = target;
  shared->Message = message;
  shared->WParam = wParam;
  shared->Number = ++FNumber;
  FShared = shared;
  try {
    // The thread holds its own copy of `shared`, so TShared outlives a destroyed task. std::thread
    // throws std::system_error when no thread can be made, which the catch below handles.
    std::thread([shared, url = std::move(url), agent = std::move(agent), tempDir = std::move(tempDir), limits] {
      TDownloadResult result = DownloadUrlToText(url, agent, tempDir, limits, &shared->Cancel);
      std::lock_guard<std::mutex> lock(shared->Lock);
      shared->Result = std::move(result);
      shared->Done = true;
      if (shared->Target) PostMessageW(shared->Target, shared->Message, shared->WParam, shared->Number);
    }).detach();
  } catch (const std::system_error&) {
    // No thread: the check ends at once with an empty reply, as a failed download does.
    std::lock_guard<std::mutex> lock(shared->Lock);
    shared->Done = true;
    PostMessageW(target, message, wParam, shared->Number);
  }
  return true;
}

// This stays true after Done until TakeResult runs, so Start refuses a new check until the last
// result is taken.
bool TUpdateCheckTask::Running() const { return FShared != nullptr; }

std::optional<TDownloadResult> TUpdateCheckTask::TakeResult() {
  if (!FShared) return std::nullopt;
  TDownloadResult r;
  {
    std::lock_guard<std::mutex> lock(FShared->Lock);
    if (!FShared->Done) return std::nullopt;
    r = std::move(FShared->Result);
  }
  // Releasing the shared part lets Start run again; a second TakeResult then gives nullopt.
  FShared.reset();
  return r;
}

namespace {

std::function<void(const std::u16string&)>& OpenURLHook() {
  static std::function<void(const std::u16string&)> hook;
  return hook;
}

}  // namespace

void SetOpenURLHook(std::function<void(const std::u16string&)> hook) { OpenURLHook() = std::move(hook); }

void OpenURL(std::u16string_view url) {
  const std::u16string u = TrimText(url);
  if (u.empty()) return;
  // A set hook receives every address instead of the shell. An empty std::function tests false, so
  // the shell is used again.
  if (OpenURLHook()) return OpenURLHook()(u);
  ShellExecuteW(nullptr, L"open", platform::W(u), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace lw::app
