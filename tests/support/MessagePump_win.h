// Message pumping and input for in-process window tests: pump until a condition holds, and send
// a window the mouse and key messages a user's input would give.
#pragma once

#include <windows.h>

#include "platform/Handle.h"

#include <cstdint>
#include <functional>

namespace lw::test {

// Dispatches every waiting message of this thread (none waited for).
void PumpPending();

// Dispatches messages until `done` returns true or `timeoutMs` have passed; true when done held.
bool PumpUntil(const std::function<bool()>& done, uint32_t timeoutMs = 5000);

// Dispatches messages for `ms` milliseconds (lets timers and fades run).
void PumpFor(uint32_t ms);

// The screen's one pointer is shared by every test program running at the same time (ctest runs
// two at once on one display): a program that moves it ends another's hover. A test that checks
// what hovering shows holds the pointer for its whole length; the moves below hold it for the
// move itself, so they wait while another program's hover test runs. Reentrant on one thread;
// waits at most a minute (then goes on unheld, as a run without a partner would).
class TPointerHold {
public:
  TPointerHold();
  ~TPointerHold();
  TPointerHold(const TPointerHold&) = delete;
  TPointerHold& operator=(const TPointerHold&) = delete;

private:
  platform::UniqueKernelHandle FMutex;
  bool FHeld = false;
};

// Mouse at client point (x, y) of `hwnd` (the deepest visible child there gets the messages, in
// its own coordinates): move, button down and up, with pumping in between.
void MouseMove(HWND hwnd, int x, int y);
void Click(HWND hwnd, int x, int y, WPARAM keys = 0);  // keys: MK_SHIFT, MK_CONTROL ...
// The pointer leaves the window (WM_MOUSELEAVE after a move outside).
void MouseLeave(HWND hwnd);

// A key press (down and up, with the character for Space and Enter) sent to the focused window.
void PressKey(UINT vk);
// Tab / Shift+Tab as the dialog manager moves focus in `topLevel`.
void PressTab(HWND topLevel, bool shift = false);

// The window under client point (x, y) of `hwnd` (deepest visible, enabled or not).
HWND ChildAt(HWND hwnd, int x, int y);

}  // namespace lw::test
