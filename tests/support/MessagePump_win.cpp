#include "support/MessagePump_win.h"

namespace lw::test {

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, uint32_t timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    // At most 50 ms of messages between two looks at `done`: a window flooded with posted
    // messages (a search with many hits) would otherwise keep the look from ever coming.
    const ULONGLONG slice = GetTickCount64() + 50;
    MSG msg;
    while (GetTickCount64() < slice && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(uint32_t ms) {
  PumpUntil([] { return false; }, ms);
}

namespace {

HWND Deepest(HWND hwnd, int x, int y, UINT skip) {
  POINT pt{x, y};
  HWND cur = hwnd;
  for (;;) {
    HWND child = ChildWindowFromPointEx(cur, pt, skip);
    if (child == nullptr || child == cur) return cur;
    MapWindowPoints(cur, child, &pt, 1);
    cur = child;
  }
}

}  // namespace

HWND ChildAt(HWND hwnd, int x, int y) { return Deepest(hwnd, x, y, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT); }

namespace {

// The deepest window at client point (x, y) of `hwnd`, and the point in its coordinates.
HWND Target(HWND hwnd, int x, int y, POINT& local) {
  // Input goes past disabled windows to the enabled window beneath, as the system routes it.
  HWND t = Deepest(hwnd, x, y, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT | CWP_SKIPDISABLED);
  local = POINT{x, y};
  MapWindowPoints(hwnd, t, &local, 1);
  // The real pointer goes there too, so that hover tracking (TrackMouseEvent) sees it inside.
  POINT screen{x, y};
  ClientToScreen(hwnd, &screen);
  TPointerHold hold;
  SetCursorPos(screen.x, screen.y);
  return t;
}

}  // namespace

TPointerHold::TPointerHold() {
  FMutex.Reset(CreateMutexW(nullptr, FALSE, L"Local\\LookwiseTestsPointer"));
  if (!FMutex) return;
  const DWORD r = WaitForSingleObject(FMutex.Get(), 60000);
  // Abandoned: the holder ended in the middle of a test; the pointer is ours now all the same.
  FHeld = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

TPointerHold::~TPointerHold() {
  if (FHeld) ReleaseMutex(FMutex.Get());
}

void MouseMove(HWND hwnd, int x, int y) {
  POINT p;
  HWND t = Target(hwnd, x, y, p);
  SendMessageW(t, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  PumpPending();
}

void Click(HWND hwnd, int x, int y, WPARAM keys) {
  POINT p;
  HWND t = Target(hwnd, x, y, p);
  SendMessageW(t, WM_MOUSEMOVE, keys, MAKELPARAM(p.x, p.y));
  PumpPending();
  SendMessageW(t, WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(p.x, p.y));
  PumpPending();
  // A button that captured the mouse gets the release, wherever it is.
  HWND up = GetCapture() != nullptr ? GetCapture() : t;
  POINT q{x, y};
  MapWindowPoints(hwnd, up, &q, 1);
  SendMessageW(up, WM_LBUTTONUP, keys, MAKELPARAM(q.x, q.y));
  PumpPending();
}

void MouseLeave(HWND hwnd) {
  TPointerHold hold;
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
  PumpPending();
}

void PressKey(UINT vk) {
  HWND focus = GetFocus();
  if (focus == nullptr) return;
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  SendMessageW(focus, WM_KEYDOWN, vk, 1 | (scan << 16));
  if (vk == VK_SPACE) SendMessageW(focus, WM_CHAR, L' ', 1 | (scan << 16));
  if (vk == VK_RETURN) SendMessageW(focus, WM_CHAR, L'\r', 1 | (scan << 16));
  PumpPending();
  SendMessageW(GetFocus(), WM_KEYUP, vk, 1 | (scan << 16) | (1u << 30) | (1u << 31));
  PumpPending();
}

void PressTab(HWND topLevel, bool shift) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE oldShift = keys[VK_SHIFT];
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  MSG msg{};
  msg.hwnd = GetFocus() != nullptr ? GetFocus() : topLevel;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_TAB;
  msg.lParam = 1 | (MapVirtualKeyW(VK_TAB, MAPVK_VK_TO_VSC) << 16);
  IsDialogMessageW(topLevel, &msg);
  keys[VK_SHIFT] = oldShift;
  SetKeyboardState(keys);
  PumpPending();
}

}  // namespace lw::test
