// The program as a user starts it: one interactive copy, the second asking the first to show
// itself from the tray, /tray starting hidden, and closing while it starts. Each test runs its
// own copy of lookwise.exe from a scratch folder, so its settings file stays there.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/window/MainForm_win.h"
#include "platform/Handle.h"
#include "support/TestSupport.h"

namespace lw::test {
namespace {

struct TRunning {
  platform::UniqueKernelHandle Process, Thread;
  DWORD Pid = 0;
};

std::filesystem::path ProgramCopy(const ScratchDir& dir) {
  const std::filesystem::path exe = std::filesystem::path(LW_TEST_BINARY_DIR) / "src/app/window/lookwise.exe";
  const std::filesystem::path copy = dir.Path() / "lookwise.exe";
  std::filesystem::copy_file(exe, copy, std::filesystem::copy_options::overwrite_existing);
  return copy;
}

TRunning Start(const std::filesystem::path& exe, const std::wstring& args) {
  std::wstring cmd = L"\"" + exe.wstring() + L"\"" + (args.empty() ? L"" : L" " + args);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  TRunning r;
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return r;
  r.Process.Reset(pi.hProcess);
  r.Thread.Reset(pi.hThread);
  r.Pid = pi.dwProcessId;
  return r;
}

struct TFind {
  DWORD Pid;
  HWND Hwnd = nullptr;
};

BOOL CALLBACK FindProc(HWND hwnd, LPARAM lp) {
  auto* f = reinterpret_cast<TFind*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t cls[64]{};
  GetClassNameW(hwnd, cls, 64);
  if (pid == f->Pid && std::wstring(cls) == L"LookwiseMainWindow") {
    f->Hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND MainWindowOf(DWORD pid) {
  TFind f{pid};
  EnumWindows(FindProc, reinterpret_cast<LPARAM>(&f));
  return f.Hwnd;
}

template <typename Pred>
bool WaitFor(Pred p, int ms) {
  for (int t = 0; t < ms; t += 50) {
    if (p()) return true;
    Sleep(50);
  }
  return p();
}

bool Shown(HWND h) {
  if (!IsWindowVisible(h)) return false;
  if (!(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_LAYERED)) return true;
  BYTE alpha = 0;
  DWORD flags = 0;
  return GetLayeredWindowAttributes(h, nullptr, &alpha, &flags) && alpha == 255;
}

void CloseFromTrayMenu(HWND h) { PostMessageW(h, WM_COMMAND, app::mnuClose, 0); }

DWORD ExitCodeAfter(const TRunning& r, DWORD ms) {
  if (WaitForSingleObject(r.Process.Get(), ms) != WAIT_OBJECT_0) {
    TerminateProcess(r.Process.Get(), 99);
    return 12345;
  }
  DWORD code = 0;
  GetExitCodeProcess(r.Process.Get(), &code);
  return code;
}

TEST(LookwiseProcess, TrayStartHidesAndASecondCopyBringsTheFirstForward) {
  ScratchDir dir("window_process_tray");
  const auto exe = ProgramCopy(dir);
  TRunning first = Start(exe, L"/tray");
  ASSERT_TRUE(first.Process);
  HWND h = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (h = MainWindowOf(first.Pid)) != nullptr; }, 30000));
  // /tray: after the start-up the window is gone to the tray.
  Sleep(1500);
  EXPECT_FALSE(Shown(h));

  // A second copy without switches signals the first and ends within about 3 seconds.
  const DWORD t0 = GetTickCount();
  TRunning second = Start(exe, L"");
  ASSERT_TRUE(second.Process);
  // The second copy's own start under Wine takes seconds on a loaded machine before it signals.
  EXPECT_TRUE(WaitFor([&] { return Shown(h); }, 30000)) << "the first copy did not show itself";
  EXPECT_EQ(ExitCodeAfter(second, 15000), 0u);
  EXPECT_GE(GetTickCount() - t0, 2500u);  // it held its signal for 3 s
  EXPECT_EQ(MainWindowOf(second.Pid), nullptr);

  CloseFromTrayMenu(h);
  EXPECT_EQ(ExitCodeAfter(first, 15000), 0u);
}

TEST(LookwiseProcess, ASecondCopyWithASwitchRunsBesideTheFirst) {
  ScratchDir dir("window_process_beside");
  const auto exe = ProgramCopy(dir);
  TRunning first = Start(exe, L"");
  ASSERT_TRUE(first.Process);
  HWND h1 = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (h1 = MainWindowOf(first.Pid)) != nullptr && Shown(h1); }, 30000));
  TRunning second = Start(exe, L"needle /F /NOSTART");
  ASSERT_TRUE(second.Process);
  HWND h2 = nullptr;
  EXPECT_TRUE(WaitFor([&] { return (h2 = MainWindowOf(second.Pid)) != nullptr && Shown(h2); }, 30000));
  PostMessageW(h2, WM_CLOSE, 0, 0);
  PostMessageW(h1, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCodeAfter(second, 15000), 0u);
  EXPECT_EQ(ExitCodeAfter(first, 15000), 0u);
}

TEST(LookwiseProcess, ClosingWhileItStartsEndsCleanly) {
  ScratchDir dir("window_process_early");
  const auto exe = ProgramCopy(dir);
  TRunning r = Start(exe, L"");
  ASSERT_TRUE(r.Process);
  HWND h = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (h = MainWindowOf(r.Pid)) != nullptr; }, 30000));
  PostMessageW(h, WM_CLOSE, 0, 0);  // as early as the window exists
  EXPECT_EQ(ExitCodeAfter(r, 15000), 0u);
}

}  // namespace
}  // namespace lw::test
