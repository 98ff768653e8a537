// Lookwise main program: the main window and its message loop.
#include <windows.h>

#include <cstdio>

#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Platform.h"

namespace {

constexpr wchar_t kWindowClass[] = L"LookwiseMainWindow";

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

void PumpPendingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the main loop
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void ReportStartFailure(const char* what) {
  // A GUI program has no console; stderr still reaches a terminal that started it under Wine.
  std::fprintf(stderr, "Lookwise: %s (error %lu)\n", what, static_cast<unsigned long>(GetLastError()));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCmd) {
  lw::platform::MarkMainThread();
  lw::InitCaseMaps();
  lw::ResponsiveStart();
  lw::SetMainThreadPump(lw::MainThreadPump{&PumpPendingMessages, nullptr});

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&wc)) {
    ReportStartFailure("cannot register the window class");
    return 1;
  }
  HWND hwnd = CreateWindowExW(0, kWindowClass, L"Lookwise", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 900, 600,
                              nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) {
    ReportStartFailure("cannot create the main window (is a display available?)");
    return 1;
  }
  ShowWindow(hwnd, showCmd);
  UpdateWindow(hwnd);

  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
