// A search with many hits in the window against the same search in the console program, under Wine.
//   1. Time: the real main window (in this process, made from its command line as lookwise.exe
//      makes it) from its creation until the search has ended and every hit is a row of the
//      list, against lookwise-cli.exe as a child process from its start until it exits (its
//      output goes to a file). Both are also timed with the same search over an empty folder;
//      that fixed cost (window creation and show, process start) is taken off each side for the
//      net ratio. The target is about the search itself: the window's from the search session's
//      start until every hit is a row of the list, against the console's net time (its process
//      start taken off). Target: at most 1.3. Also shown: to the search's completion (the log
//      block written, the progress bar run out in its 200 ms steps).
//   2. Paints: every WM_PAINT of the result list (the list window subclassed as soon as the
//      search has made it) is timed; the longest gap from its making to the first paint, between
//      two paints, or from the last one to the end of the search is the longest the list went
//      without showing new hits. A list whose screen shows nothing new has no reason to paint,
//      so a second thread sends the window WM_NULL every 10 ms (SendMessageTimeout), keeping
//      the longest wait for an answer, and in a second window run of each round also invalidates
//      the list every 50 ms and times the wait for the paint that follows. Target: the list
//      painted at most 100 ms after it was asked, throughout every such run. A full repaint of
//      the list every 50 ms is work a search does not otherwise make, so those runs' times are
//      shown apart from the plain runs' that the time target is about.
// Both search with /max:45000 (the default stops at 9999 hits). The tree (40,000 empty files with
// the term in their names, 200 to a folder) is made in the temp folder at the start and removed at
// the end. Timings are wall times, the best of N runs of each side (other work on the machine
// only slows a run), with the medians beside them; the paint gaps are of the quickest plain run.
//   source scripts/wine-session.sh; wine_session_start "$PWD/build/win64" need-display
//   build/win64/wine-exec.sh build/win64/bench/window/bench_window_search.exe [N]
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/window/MainFormSearchState_win.h"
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

constexpr int kFolders = 200, kFilesPerFolder = 200;
constexpr const char16_t* kTerm = u"quokka";
constexpr double kSearchWaitMs = 10 * 60 * 1000;

std::u16string P16(const fs::path& p) {
  const auto s = p.u8string();
  return lw::Utf8ToUtf16(std::string(s.begin(), s.end()));
}

std::wstring W(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

// Files named after the term, none of the folders is; every file is one hit.
bool MakeTree(const fs::path& root) {
  std::error_code ec;
  for (int d = 0; d < kFolders; ++d) {
    const fs::path dir = root / ("d" + std::to_string(d));
    fs::create_directories(dir, ec);
    if (ec) return false;
    for (int f = 0; f < kFilesPerFolder; ++f) {
      std::ofstream out(dir / ("quokka_" + std::to_string(f) + ".txt"), std::ios::binary);
      if (!out) return false;
    }
  }
  return true;
}

// ---- the list's paints ----

std::vector<double> GPaints;
std::atomic<int> GPaintCount{0};

LRESULT CALLBACK CountPaints(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == WM_PAINT) {
    GPaints.push_back(WallMs());
    ++GPaintCount;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

// The list is made when the first search starts.
HWND ListWindow(lw::app::TMainForm& form) {
  const auto& list = form.SearchState().List;
  return list ? list->Handle() : nullptr;
}

struct TWindowRun {
  double Ms = -1;       // creation to the end of the search, every hit in the list
  double SearchMs = -1; // the search alone: from its start (the session's) to its completion
  double RowsMs = -1;   // from the search's start to the moment every hit was a row of the list
  int Rows = 0;         // rows of the list at the end
  double PaintGap = 0;  // longest gap between two paints of the list (or the last one and the end)
  int Paints = 0;
  int Looks = 0, LooksShown = 0;  // looks at the window after the list was made, and how many found it shown
  double AnswerMs = 0;            // longest wait for the window to answer WM_NULL
  double PaintWaitMs = 0;         // longest wait for a paint of the list after it was invalidated
  int PaintAsks = 0;              // how often it was invalidated during the search
};

// The main window in this process with `args` after the program's path, in folders of its own
// (its settings file stays there), until its search has ended.
TWindowRun RunWindow(const fs::path& dir, const std::vector<std::u16string>& args, int expectRows, bool askPaints) {
  TWindowRun r;
  const fs::path app = dir / "app", temp = dir / "temp";
  fs::create_directories(app);
  fs::create_directories(temp);
  const std::u16string exe = P16(app / "lookwise.exe");
  lw::app::TMainFormOptions o;
  o.Args.push_back(exe);
  o.CommandLine = u"\"" + exe + u"\"";
  for (const std::u16string& a : args) {
    o.Args.push_back(a);
    o.CommandLine += u" \"" + a + u"\"";
  }
  o.Folders = lw::app::ResolveAppFolders(exe, P16(temp), [](const std::u16string& d) {
    std::error_code ec;
    fs::create_directories(fs::path(d), ec);
    return !ec;
  });
  o.SingleInstance = false;
  o.QuitOnTerminate = false;
  o.RegisterAutoStart = false;
  o.ScreenReader = false;
  GPaints.clear();
  std::vector<std::u16string> said;

  const double t0 = WallMs();
  auto form = std::make_unique<lw::app::TMainForm>(std::move(o));
  // A message box would wait for a person: its text is kept and shown at the end instead.
  form->FOnMessage = [&said](const std::u16string& text, bool) { said.push_back(text); };
  if (!form->Create()) {
    std::fprintf(stderr, "the main window could not be made\n");
    return r;
  }
  std::atomic<bool> probing{true}, probed{false};
  std::atomic<double> answer{0}, paintWait{0};
  std::atomic<HWND> probeList{nullptr};
  std::atomic<int> paintAsks{0};
  const HWND hwnd = form->Handle();
  std::thread probe([&] {
    double nextAsk = 0;
    while (probing) {
      const double s = WallMs();
      DWORD_PTR res = 0;
      SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &res);
      answer = std::max(answer.load(), WallMs() - s);
      // Every 50 ms the list is asked to paint itself again (as new rows or a moved scroll box
      // would), and the wait for that paint is timed: a list with nothing new to show has no
      // reason to paint, so the paints alone would not say whether it could.
      const HWND list = probeList.load();
      if (askPaints && list && WallMs() >= nextAsk) {
        const int before = GPaintCount.load();
        const double asked = WallMs();
        InvalidateRect(list, nullptr, FALSE);
        while (probing && GPaintCount.load() == before && WallMs() - asked < 30000) Sleep(1);
        if (GPaintCount.load() != before) {
          paintWait = std::max(paintWait.load(), WallMs() - asked);
          ++paintAsks;
        }
        nextAsk = WallMs() + 50;
      }
      Sleep(10);
    }
    probed = true;
  });
  HWND list = nullptr;
  double end = -1, lastLook = t0, listMade = -1;
  while (WallMs() - t0 < kSearchWaitMs && !form->Terminated()) {
    // Messages for at most 50 ms between two looks (a window flooded with hits would otherwise
    // keep the look from coming), then a wait for the next one as the program's own loop waits.
    const double slice = WallMs() + 50;
    MSG msg;
    while (WallMs() < slice && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!list && (list = ListWindow(*form))) {
      listMade = WallMs();
      SetWindowSubclass(list, CountPaints, 1, 0);
      probeList = list;
    }
    if (r.RowsMs < 0 && expectRows > 0 && form->ResultRowCount() >= expectRows)
      r.RowsMs = static_cast<double>(GetTickCount64() - form->SearchState().Session->StartTick());
    if (list) {
      ++r.Looks;
      if (IsWindowVisible(list)) ++r.LooksShown;
    }
    if (form->AppState() == lw::app::asResults && form->SearchState().Finished1 &&
        form->ResultRowCount() >= expectRows) {
      end = WallMs();
      r.SearchMs = static_cast<double>(GetTickCount64() - form->SearchState().Session->StartTick());
      break;
    }
    if (WallMs() - lastLook > 10000) {
      lastLook = WallMs();
      std::fprintf(stderr, "  waiting: state %d, finished %d, rows %d\n", static_cast<int>(form->AppState()),
                   form->SearchState().Finished1 ? 1 : 0, form->ResultRowCount());
    }
    // Messages left in the queue by the slice count as waiting (as for GetMessage); without
    // MWMO_INPUTAVAILABLE only messages newer than the last look would end the wait, and the
    // walkers' wake-up left over from the slice would wait 10 ms.
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  // The probe may be waiting for this thread's answer: answer until it has seen the stop.
  probing = false;
  while (!probed) {
    lw::app::PumpWindowMessages();
    Sleep(1);
  }
  probe.join();
  if (end < 0)
    std::fprintf(stderr, "the window's search did not end: state %d, finished %d, rows %d, closed %d\n",
                 static_cast<int>(form->AppState()), form->SearchState().Finished1 ? 1 : 0, form->ResultRowCount(),
                 form->Terminated() ? 1 : 0);
  if (end >= 0) {
    r.Ms = end - t0;
    r.Rows = form->ResultRowCount();
    r.Paints = static_cast<int>(GPaints.size());
    // From the list's making (blank until its first paint) over every paint to the end.
    std::vector<double> marks{listMade};
    marks.insert(marks.end(), GPaints.begin(), GPaints.end());
    marks.push_back(end);
    if (listMade >= 0)
      for (size_t i = 1; i < marks.size(); ++i) r.PaintGap = std::max(r.PaintGap, marks[i] - marks[i - 1]);
    r.AnswerMs = answer;
    r.PaintWaitMs = paintWait;
    r.PaintAsks = paintAsks;
  }
  for (const std::u16string& m : said) std::fprintf(stderr, "the window said: %s\n", lw::Utf16ToUtf8(m).c_str());
  if (list) RemoveWindowSubclass(list, CountPaints, 1);
  form->App_Terminate();
  form.reset();
  lw::app::PumpWindowMessages();
  return r;
}

// lookwise-cli.exe with `args`, from process start until it exits; its output goes to `out`.
// Negative when it did not start or run to its end within the wait.
double RunConsole(const fs::path& cli, const std::vector<std::u16string>& args, const fs::path& out) {
  std::wstring cmd = L"\"" + cli.wstring() + L"\"";
  for (const std::u16string& a : args) cmd += L" \"" + W(a) + L"\"";
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  lw::platform::UniqueKernelHandle file(
      CreateFileW(out.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) return -1;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = file.Get();
  si.hStdError = file.Get();
  PROCESS_INFORMATION pi{};
  const double t0 = WallMs();
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return -1;
  lw::platform::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
  if (WaitForSingleObject(process.Get(), static_cast<DWORD>(kSearchWaitMs)) != WAIT_OBJECT_0) {
    TerminateProcess(process.Get(), 99);
    return -1;
  }
  return WallMs() - t0;
}

int CountLines(const fs::path& file, const std::string& with) {
  std::ifstream in(file, std::ios::binary);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(with) != std::string::npos) ++n;
  return n;
}

std::string LoadAverage() {
  std::ifstream in("Z:\\proc\\loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return in ? a + " " + b + " " + c : "unknown";
}

double Best(const std::vector<double>& v) { return v.empty() ? -1 : *std::min_element(v.begin(), v.end()); }

// The middle value (the lower of the two middle ones for an even count); -1 for none.
double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[(v.size() - 1) / 2];
}

int Main(int runs) {
  wchar_t self[MAX_PATH]{};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const fs::path benchDir = fs::path(self).parent_path();
  const fs::path cli = benchDir.parent_path().parent_path() / "src/app/cli/lookwise-cli.exe";
  const fs::path scratch =
      fs::temp_directory_path() / ("lookwise_bench_search_" + std::to_string(GetCurrentProcessId()));
  const fs::path tree = scratch / "tree", empty = scratch / "empty";
  std::error_code ec;
  fs::create_directories(empty, ec);
  const double m0 = WallMs();
  if (!MakeTree(tree)) {
    std::fprintf(stderr, "cannot make the tree in %s\n", tree.string().c_str());
    fs::remove_all(scratch, ec);
    return 1;
  }
  const int hits = kFolders * kFilesPerFolder;
  std::printf("tree: %d files in %d folders made in %.1f s\n", hits, kFolders, (WallMs() - m0) / 1000);

  const std::vector<std::u16string> full{kTerm, u"/F", u"/max:45000", u"/From:" + P16(tree)};
  const std::vector<std::u16string> none{kTerm, u"/F", u"/max:45000", u"/From:" + P16(empty)};
  const fs::path out = scratch / "cli.txt";
  int dirs = 0;
  auto window = [&](const std::vector<std::u16string>& args, int rows, bool askPaints = false) {
    return RunWindow(scratch / ("w" + std::to_string(dirs++)), args, rows, askPaints);
  };

  // One unmeasured run of each warms the file cache and the prefix.
  window(full, hits);
  RunConsole(cli, full, out);
  std::vector<double> wFull, wNone, cFull, cNone, wSearch, wRows, wRowsAsked;
  TWindowRun best, asked;  // the quickest plain run; the asked runs' longest waits
  int cliHits = 0;
  for (int i = 0; i < runs; ++i) {
    const TWindowRun w = window(full, hits);
    const TWindowRun a = window(full, hits, true);
    for (const TWindowRun* run : {&w, &a})
      if (run->Ms < 0 || run->Rows != hits) {
        std::fprintf(stderr, "the window's search did not end with %d rows (%d)\n", hits, run->Rows);
        fs::remove_all(scratch, ec);
        return 1;
      }
    if (best.Ms < 0 || w.Ms < best.Ms) best = w;
    asked.PaintAsks += a.PaintAsks;
    asked.Paints += a.Paints;
    asked.PaintWaitMs = std::max(asked.PaintWaitMs, a.PaintWaitMs);
    asked.AnswerMs = std::max(asked.AnswerMs, a.AnswerMs);
    wFull.push_back(w.Ms);
    wSearch.push_back(w.SearchMs);
    wRows.push_back(w.RowsMs);
    wRowsAsked.push_back(a.RowsMs);
    wNone.push_back(window(none, 0).Ms);
    cFull.push_back(RunConsole(cli, full, out));
    cliHits = CountLines(out, "quokka_");
    cNone.push_back(RunConsole(cli, none, out));
  }
  if (Best(cFull) < 0 || Best(cNone) < 0 || Best(wNone) < 0) {
    std::fprintf(stderr, "a search did not run to its end\n");
    fs::remove_all(scratch, ec);
    return 1;
  }
  const double wf = Best(wFull), wn = Best(wNone), cf = Best(cFull), cn = Best(cNone);
  std::printf("search for \"quokka\" (wall s, best of %d)   %d hits   empty folder   net\n", runs, hits);
  std::printf("  window (in this process)             %8.2f   %12.2f   %5.2f   (%d rows)\n", wf / 1000, wn / 1000,
              (wf - wn) / 1000, best.Rows);
  std::printf("  lookwise-cli.exe (whole process)     %8.2f   %12.2f   %5.2f   (%d lines)\n", cf / 1000, cn / 1000,
              (cf - cn) / 1000, cliHits);
  const double net = (wf - wn) / (cf - cn);
  std::printf("  ratio window / console               %8.2f   %12s   %5.2f\n", wf / cf, "", net);
  // The window's start-up and the end of a search (its progress bar runs out, the finish test
  // comes each second) vary by seconds from one run to the next under Wine, so the empty-folder
  // run does not take them off reliably: the search alone is timed from the session's start.
  const double ws = Best(wSearch), wr = Best(wRows), searchRatio = ws / (cf - cn), rowsRatio = wr / (cf - cn);
  std::printf("  the search alone, window from its start    to every hit a row %6.2f s  to completion %6.2f s\n",
              wr / 1000, ws / 1000);
  std::printf("  ratio to the console's net %.2f s          %23.2f  %20.2f\n", (cf - cn) / 1000, rowsRatio,
              searchRatio);
  std::printf("  target: every hit shown in at most 1.3x the console's time   %s\n",
              rowsRatio <= 1.3 ? "met" : "MISSED");
  // Under Wine on a small machine the walker and the window's thread share two cores with the
  // Wine server and the X server, and single runs swing by a factor of two: the medians show
  // how far the best is from the usual. The runs that ask for paints (below) carry a full
  // repaint of the list every 50 ms, which a search does not otherwise make: their times are
  // shown on their own.
  std::vector<double> cNet;
  for (size_t i = 0; i < cFull.size(); ++i) cNet.push_back(cFull[i] - cNone[i]);
  std::printf("  medians: console net %.2f s, window to every hit a row %.2f s (%.2f)\n", Median(cNet) / 1000,
              Median(wRows) / 1000, Median(wRows) / Median(cNet));
  std::printf("  with a repaint asked every 50 ms: to every hit a row best %.2f s (%.2f), median %.2f s (%.2f)\n",
              Best(wRowsAsked) / 1000, Best(wRowsAsked) / (cf - cn), Median(wRowsAsked) / 1000,
              Median(wRowsAsked) / Median(cNet));
  std::printf("paints of the list\n");
  std::printf("  quickest run: paints %d, longest gap %.0f ms; longest wait for WM_NULL %.0f ms\n", best.Paints,
              best.PaintGap, best.AnswerMs);
  std::printf("  the list was shown at %d of %d looks at the window from its making to the end\n", best.LooksShown,
              best.Looks);
  std::printf("  runs asking for a repaint every 50 ms: %d asks, longest wait for the paint %.0f ms (all %d runs)\n",
              asked.PaintAsks, asked.PaintWaitMs, runs);
  std::printf("  target: a paint at least every 100 ms   %s\n",
              asked.PaintAsks > 0 && asked.PaintWaitMs <= 100 ? "met" : "MISSED");
  std::printf("load average at the end: %s\n", LoadAverage().c_str());
  fs::remove_all(scratch, ec);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
  const lw::app::TWindowProgramScope program;
  return Main(runs);
}
