/*
 * Implements the progress output on Windows. The setters register the controls, and each display
 * call then reaches every registered control that is non-null, so any subset of bars, text
 * controls and taskbar button works. The taskbar interface is created on the first ShowTaskbar
 * that has a top-level window, and creation is tried only once.
 */
#include "widgets/ProgressHelper_win.h"

#include <commctrl.h>

#include "platform/WinText.h"
#include "widgets/ZynProgressBar_win.h"

namespace lw::widgets {

TProgressOutputWin::TProgressOutputWin() = default;
TProgressOutputWin::~TProgressOutputWin() = default;

// Null only clears the pointer. A bar given here is reset to 0 ... 100, so the percentages passed
// to ShowBarValue map straight onto its value.
void TProgressOutputWin::SetProgressBar(TZynProgressBar* bar) {
  FBar = bar;
  if (bar != nullptr) {
    bar->SetRange(0, 100);
    bar->SetValue(0);
  }
}

void TProgressOutputWin::SetProgressBar(HWND platformBar) {
  FPlatformBar = platformBar;
  if (platformBar != nullptr) {
    SendMessageW(platformBar, PBM_SETRANGE32, 0, 100);
    SendMessageW(platformBar, PBM_SETPOS, 0, 0);
  }
}

void TProgressOutputWin::SetProgressTextControl(HWND control) {
  if (control == nullptr) return;
  // Multi-line edits count as memos. A later single-line edit replaces the earlier one. Giving the
  // first memo again keeps it in its slot, and a third distinct memo replaces the second.
  const bool memo = (GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE) != 0;
  if (!memo)
    FEdit = control;
  else if (FMemo1 == nullptr || FMemo1 == control)
    FMemo1 = control;
  else
    FMemo2 = control;
}

void TProgressOutputWin::SetTaskbarWindow(HWND topLevel) { FTopLevel = topLevel; }

void TProgressOutputWin::ShowBarValue(int percent) {
  if (FBar != nullptr) FBar->SetValue(percent);
  if (FPlatformBar != nullptr) SendMessageW(FPlatformBar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

void TProgressOutputWin::StartBarAnimation() {
  if (FBar != nullptr) FBar->StartIndeterminate();
  if (FPlatformBar != nullptr) {
    // The marquee style must be on before PBM_SETMARQUEE starts the animation; 30 is the update
    // interval in milliseconds.
    SetWindowLongW(FPlatformBar, GWL_STYLE, GetWindowLongW(FPlatformBar, GWL_STYLE) | PBS_MARQUEE);
    SendMessageW(FPlatformBar, PBM_SETMARQUEE, TRUE, 30);
  }
}

void TProgressOutputWin::StopBarAnimation() {
  if (FBar != nullptr) FBar->StopIndeterminate();
  if (FPlatformBar != nullptr) {
    SendMessageW(FPlatformBar, PBM_SETMARQUEE, FALSE, 0);
    SetWindowLongW(FPlatformBar, GWL_STYLE, GetWindowLongW(FPlatformBar, GWL_STYLE) & ~PBS_MARQUEE);
  }
}

void TProgressOutputWin::ShowTaskbar(TTaskbarProgressState state, int percent) {
  // These are recorded before any check, so TaskbarState and TaskbarValue report the request even
  // when there is no window or no taskbar interface.
  FTaskbarState = state;
  FTaskbarValue = percent;
  if (FTopLevel == nullptr) return;
  if (!FTaskbarTried) {
    // Needs COM on this thread (the window's); without it the taskbar part is skipped.
    FTaskbarTried = true;
    ITaskbarList3* list = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                   reinterpret_cast<void**>(&list))) &&
        list != nullptr) {
      FTaskbar.Reset(list);
      // HrInit must succeed before the list is used. On failure the interface is dropped, and
      // since the attempt is not repeated, the taskbar stays unused.
      if (FAILED(FTaskbar.Get()->HrInit())) FTaskbar.Reset();
    }
  }
  if (!FTaskbar) return;
  switch (state) {
    case TTaskbarProgressState::tpsNone:
      FTaskbar.Get()->SetProgressState(FTopLevel, TBPF_NOPROGRESS);
      break;
    case TTaskbarProgressState::tpsIndeterminate:
      FTaskbar.Get()->SetProgressState(FTopLevel, TBPF_INDETERMINATE);
      break;
    case TTaskbarProgressState::tpsNormal:
      FTaskbar.Get()->SetProgressState(FTopLevel, TBPF_NORMAL);
      FTaskbar.Get()->SetProgressValue(FTopLevel, static_cast<ULONGLONG>(percent), 100);
      break;
  }
}

void TProgressOutputWin::ShowText(const std::u16string& text) {
  for (HWND h : {FEdit, FMemo1, FMemo2})
    if (h != nullptr) SetWindowTextW(h, platform::W(text));
}

}  // namespace lw::widgets
