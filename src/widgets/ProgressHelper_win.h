// The Windows outputs of TProgressHelper: the kit's progress bar, a platform progress bar, an
// edit and two memos for the text, and the taskbar button's progress (ITaskbarList3).
//
//   TProgressOutputWin out;                    // lives as long as the window
//   out.SetProgressBar(&progressBar);          // range 0 ... 100, value 0
//   out.SetTaskbarWindow(mainWindow);
//   TProgressHelper progress(out);
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include "platform/Handle.h"
#include "widgets/ProgressHelper.h"

namespace lw::widgets {

class TZynProgressBar;

class TProgressOutputWin : public TProgressOutput {
 public:
  TProgressOutputWin();
  ~TProgressOutputWin() override;
  TProgressOutputWin(const TProgressOutputWin&) = delete;
  TProgressOutputWin& operator=(const TProgressOutputWin&) = delete;

  // Either bar kind (one of each); sets its range to 0 ... 100 and its value to 0. Null clears.
  void SetProgressBar(TZynProgressBar* bar);
  void SetProgressBar(HWND platformBar);
  // An edit, or a memo (multi-line edit): the first memo fills the first slot, later ones the
  // second.
  void SetProgressTextControl(HWND control);
  // The top-level window whose taskbar button shows the progress. The taskbar interface is made
  // on first use; without it (or without COM on this thread) the taskbar part is skipped.
  void SetTaskbarWindow(HWND topLevel);

  void ShowBarValue(int percent) override;
  void StartBarAnimation() override;
  void StopBarAnimation() override;
  void ShowTaskbar(TTaskbarProgressState state, int percent) override;
  void ShowText(const std::u16string& text) override;

  // The last taskbar state and value given (for tests; also when no taskbar interface exists).
  TTaskbarProgressState TaskbarState() const { return FTaskbarState; }
  int TaskbarValue() const { return FTaskbarValue; }
  bool TaskbarAvailable() const { return FTaskbar.Valid(); }

 private:
  TZynProgressBar* FBar = nullptr;
  HWND FPlatformBar = nullptr, FEdit = nullptr, FMemo1 = nullptr, FMemo2 = nullptr, FTopLevel = nullptr;
  platform::ComPtr<ITaskbarList3> FTaskbar;
  bool FTaskbarTried = false;
  TTaskbarProgressState FTaskbarState = TTaskbarProgressState::tpsNone;
  int FTaskbarValue = 0;
};

}  // namespace lw::widgets
