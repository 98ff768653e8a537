// Starts the real lookwise.exe, waits for its main window and closes it like a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/Handle.h"

namespace lw {
namespace {

struct Found {
  DWORD pid;
  HWND hwnd;
};

BOOL CALLBACK FindMainWindow(HWND hwnd, LPARAM lp) {
  auto* f = reinterpret_cast<Found*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  if (pid == f->pid && std::wstring(title) == L"Lookwise") {
    f->hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

TEST(LookwiseExe, ShowsItsMainWindowAndExitsCleanlyWhenClosed) {
  std::string exe = std::string(LW_TEST_BINARY_DIR) + "/src/app/window/lookwise.exe";
  std::wstring cmd = L"\"" + std::wstring(exe.begin(), exe.end()) + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      << "cannot start " << exe;
  platform::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);

  // The window exists, invisible and off screen, while the program starts; it shows itself once
  // its pages are laid out.
  Found found{pi.dwProcessId, nullptr};
  for (int i = 0; i < 300 && (found.hwnd == nullptr || !IsWindowVisible(found.hwnd)); ++i) {
    if (found.hwnd == nullptr) EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&found));
    Sleep(100);
  }
  if (found.hwnd == nullptr) TerminateProcess(process.Get(), 99);
  ASSERT_NE(found.hwnd, nullptr) << "no window titled Lookwise appeared within 30 s";
  EXPECT_TRUE(IsWindowVisible(found.hwnd)) << "the window was not shown within 30 s";

  PostMessageW(found.hwnd, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.Get(), 20000), WAIT_OBJECT_0);
  DWORD code = 1234;
  GetExitCodeProcess(process.Get(), &code);
  EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace lw
