// The window's speed under Wine.
//   1. Start-up: lookwise.exe from process start until its main window is visible, opaque and laid
//      out (the moment the first show is done), against the least program that shows a window
//      (bench_window_reference.exe), both started and found the same way. Target: under 1.5 s.
//   2. Layout: a refresh of the whole layout after the window changed its size (in this process),
//      against one full repaint of the same window with every child. Target: under 50 ms.
// Timings are wall times, the best of several runs (other work on the machine only slows a run).
//   build/win64/wine-exec.sh build/win64/bench/window/bench_window.exe [--runs N]
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/MainForm_win.h"
#include "app/window/WindowProgram_win.h"
#include "common/Timing.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Gdiplus_win.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/Utf.h"

namespace {

namespace fs = std::filesystem;
using lw::bench::WallMs;

struct TFind {
  DWORD Pid;
  const wchar_t* Class;
  HWND Hwnd = nullptr;
};

BOOL CALLBACK FindProc(HWND hwnd, LPARAM lp) {
  auto* f = reinterpret_cast<TFind*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t cls[64]{};
  GetClassNameW(hwnd, cls, 64);
  if (pid == f->Pid && std::wcscmp(cls, f->Class) == 0) {
    f->Hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Visible and fully opaque: the main window is made transparent until its first show is done.
bool Shown(HWND h) {
  if (!IsWindowVisible(h)) return false;
  if (!(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_LAYERED)) return true;
  BYTE alpha = 0;
  DWORD flags = 0;
  return GetLayeredWindowAttributes(h, nullptr, &alpha, &flags) && alpha == 255;
}

// Milliseconds from CreateProcess until the program's window of `windowClass` is shown; then the
// window is closed and the process awaited. Negative when it did not start or show within 30 s.
double TimeStart(const fs::path& exe, const wchar_t* windowClass) {
  std::wstring cmd = L"\"" + exe.wstring() + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const double t0 = WallMs();
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
  lw::platform::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
  double shown = -1;
  HWND hwnd = nullptr;
  while (WallMs() - t0 < 30000) {
    if (!hwnd) {
      TFind f{pi.dwProcessId, windowClass};
      EnumWindows(FindProc, reinterpret_cast<LPARAM>(&f));
      hwnd = f.Hwnd;
    }
    if (hwnd && Shown(hwnd)) {
      shown = WallMs() - t0;
      break;
    }
    if (WaitForSingleObject(process.Get(), 2) == WAIT_OBJECT_0) break;
  }
  if (hwnd) PostMessageW(hwnd, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.Get(), 20000) != WAIT_OBJECT_0) TerminateProcess(process.Get(), 99);
  return shown;
}

struct TStats {
  double Best = 0, Median = 0;
};

TStats Of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {};
  return {v.front(), v[v.size() / 2]};
}

std::u16string P16(const fs::path& p) {
  const auto s = p.u8string();
  return lw::Utf8ToUtf16(std::string(s.begin(), s.end()));
}

void Pump(double ms) {
  const double end = WallMs() + ms;
  do {
    lw::app::PumpWindowMessages();
    Sleep(1);
  } while (WallMs() < end);
}

// The main window in this process, in folders of its own (its settings file stays there).
std::unique_ptr<lw::app::TMainForm> MakeForm(const fs::path& dir) {
  const fs::path app = dir / "app", temp = dir / "temp";
  fs::create_directories(app);
  fs::create_directories(temp);
  const std::u16string exe = P16(app / "lookwise.exe");
  lw::app::TMainFormOptions o;
  o.Args.push_back(exe);
  o.CommandLine = u"\"" + exe + u"\"";
  o.Folders = lw::app::ResolveAppFolders(exe, P16(temp), [](const std::u16string& d) {
    std::error_code ec;
    fs::create_directories(fs::path(d), ec);
    return !ec;
  });
  o.SingleInstance = false;
  o.QuitOnTerminate = false;
  o.RegisterAutoStart = false;
  o.ScreenReader = false;
  auto form = std::make_unique<lw::app::TMainForm>(std::move(o));
  if (!form->Create()) return nullptr;
  const double t0 = WallMs();
  while (!form->StartupDone() && !form->Terminated() && WallMs() - t0 < 15000) Pump(5);
  return form->StartupDone() ? std::move(form) : nullptr;
}

int Main(int runs) {
  wchar_t self[MAX_PATH]{};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const fs::path benchDir = fs::path(self).parent_path();
  const fs::path exe = benchDir.parent_path().parent_path() / "src/app/window/lookwise.exe";
  const fs::path reference = benchDir / "bench_window_reference.exe";
  const fs::path scratch =
      fs::temp_directory_path() / ("lookwise_bench_window_" + std::to_string(GetCurrentProcessId()));
  std::error_code ec;
  fs::create_directories(scratch / "program", ec);
  // A copy of the program in a folder of its own: its settings file is written there, not into
  // the build (and no copy of the user's is read).
  const fs::path program = scratch / "program" / "lookwise.exe";
  fs::copy_file(exe, program, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::fprintf(stderr, "cannot copy %s\n", exe.string().c_str());
    return 1;
  }

  // One unmeasured start of each warms the file cache and the prefix.
  TimeStart(program, L"LookwiseMainWindow");
  TimeStart(reference, L"LookwiseBenchReference");
  std::vector<double> ours, ref;
  for (int i = 0; i < runs; ++i) {
    ours.push_back(TimeStart(program, L"LookwiseMainWindow"));
    ref.push_back(TimeStart(reference, L"LookwiseBenchReference"));
  }
  if (std::any_of(ours.begin(), ours.end(), [](double t) { return t < 0; }) ||
      std::any_of(ref.begin(), ref.end(), [](double t) { return t < 0; })) {
    std::fprintf(stderr, "a program did not show its window\n");
    return 1;
  }
  const TStats o = Of(ours), r = Of(ref);
  std::printf("start to shown (wall ms, %d runs)      best   median\n", runs);
  std::printf("  lookwise.exe                      %7.0f  %7.0f\n", o.Best, o.Median);
  std::printf("  reference (bare window)           %7.0f  %7.0f\n", r.Best, r.Median);
  std::printf("  ratio lookwise / reference        %7.2f  %7.2f\n", o.Best / r.Best, o.Median / r.Median);
  std::printf("  target: under 1500 ms             %s\n", o.Best < 1500 ? "met" : "MISSED");

  // Layout after a resize, in this process.
  auto form = MakeForm(scratch / "inprocess");
  if (!form) {
    std::fprintf(stderr, "the main window could not be made\n");
    return 1;
  }
  const HWND hwnd = form->Handle();
  const SIZE sizes[] = {{1000, 700}, {1200, 800}, {900, 760}, {1150, 720}};
  std::printf("\nlayout after a resize (wall ms, best of %d)   layout   repaint   ratio\n", runs * 4);
  double worst = 0;
  for (lw::app::TPage page : {lw::app::pgSearch, lw::app::pgSettings, lw::app::pgAbout, lw::app::pgSaved}) {
    form->ShowPage(page);
    Pump(100);
    std::vector<double> layout, paint;
    for (int i = 0; i < runs * 4; ++i) {
      const SIZE s = sizes[i % 4];
      SetWindowPos(hwnd, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      const double t0 = WallMs();
      form->UI_Responsive(true);
      layout.push_back(WallMs() - t0);
      Pump(5);
      const double t1 = WallMs();
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      paint.push_back(WallMs() - t1);
    }
    const TStats l = Of(layout), p = Of(paint);
    worst = std::max(worst, l.Best);
    static const char* const kNames[] = {"Search", "Ignore", "Results", "Log", "Settings", "Saved", "About"};
    std::printf("  %-8s page                              %7.1f  %8.1f  %6.2f\n", kNames[page], l.Best, p.Best,
                l.Best / p.Best);
  }
  std::printf("  target: under 50 ms                             %s\n", worst < 50 ? "met" : "MISSED");
  form->App_Terminate();
  form.reset();
  fs::remove_all(scratch, ec);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i)
    if (std::wcscmp(argv[i], L"--runs") == 0 && i + 1 < argc) runs = std::max(1, _wtoi(argv[++i]));
  const lw::app::TWindowProgramScope program;
  return Main(runs);
}
