// The result list with 49,999 rows under Wine, beside what the same work would cost if every
// row were a panel window with a child window per label.
//
//   bash bench/resultlist/run.sh [runs]
//
// (builds build/win64/bench/resultlist/bench_resultlist.exe and runs it with a virtual display).
// runs defaults to 3; every figure is the best of the runs: the lowest wall time, and the
// thread's CPU time beside it, which a machine shared with other work inflates far less.
// Measured in one window of 1000 x 800 pixels with the main window's paddings and fonts:
//   add          49,999 results built into rows and added as the result timer does: batches of
//                7,000 (700 ms of a search finding 10,000 hits a second) inside an update lock,
//                the rebuild lock at 4,000 ms, the window painted after each batch; then the
//                search's end (handler lock released, full rebuild)
//   rebuild      a full rebuild after an include-filter change, after clearing it, after a
//                width change
//   sort         each of the twelve orders of the Results page as the window sorts them: by keys
//                (SortResultList), and once through the comparison event (ResultSortCompareEvent,
//                StrCmpLogicalW per pair); both lists go through the same orders and must end in
//                the same order of rows at every step
//   paint        one screen of rows; scrolling from top to bottom by page steps, every frame
//   memory       the heap the list holds with all rows in it (every allocation is counted)
// The reference is the same process building rows as windows: a panel window and six label
// windows per row, created, laid out and painted for a sample of rows; per-row costs are
// scaled to 49,999 rows (a process may own 10,000 window handles by default on Windows).
#include <windows.h>

#include <psapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "app/results/ResultSort.h"
#include "common/Timing.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchTypes.h"
#include "platform/Gdiplus_win.h"
#include "resultlist/ListItemBuild.h"
#include "resultlist/LookwiseList_win.h"

// Every allocation of this program is counted (size kept in front of the block), so the heap a
// step leaves behind is known exactly: under Wine the system's memory counters of a process do
// not follow its heap.
namespace {
std::atomic<long long> gHeapBytes{0}, gHeapBlocks{0};
constexpr size_t kHeader = 16;
void* CountedAlloc(size_t n) {
  void* p = std::malloc(n + kHeader);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  gHeapBytes += static_cast<long long>(n);
  ++gHeapBlocks;
  return static_cast<char*>(p) + kHeader;
}
void CountedFree(void* p) noexcept {
  if (!p) return;
  void* block = static_cast<char*>(p) - kHeader;
  gHeapBytes -= static_cast<long long>(*static_cast<size_t*>(block));
  --gHeapBlocks;
  std::free(block);
}
}  // namespace
void* operator new(size_t n) { return CountedAlloc(n); }
void* operator new[](size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }
// All of them: the program's own operators would otherwise come in for the ones left out.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return CountedAlloc(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace {

using lw::bench::WallMs;

constexpr int kRows = 49999;
constexpr int kBatch = 7000;
constexpr int kWidth = 1000, kHeight = 800;

struct TMemory {
  double WorkingSetMb = 0, PrivateMb = 0;  // as the system reports them
  double HeapMb = 0, Blocks = 0;           // counted by this program
};
TMemory Memory() {
  PROCESS_MEMORY_COUNTERS_EX pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc);
  return {pmc.WorkingSetSize / 1048576.0, pmc.PrivateUsage / 1048576.0, gHeapBytes / 1048576.0,
          static_cast<double>(gHeapBlocks)};
}

// CPU time of this thread in milliseconds (user + kernel). Wine counts it in 10 ms steps, so
// short steps are timed over many repetitions; on a shared machine it shows the work itself,
// where wall time also holds the waits for a processor.
double ThreadCpuMs() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  const auto ms = [](const FILETIME& t) {
    return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Typical hits of a file search: mostly files a few folders deep, some folders, some registry.
std::vector<lw::TThreadSearchResult> MakeResults() {
  static const char16_t* const kWords[] = {u"Documents", u"Projects", u"Lookwise", u"src",      u"module",
                                           u"Reports",   u"2024",     u"Archive",  u"Pictures", u"Holiday",
                                           u"notes",     u"build",    u"tests",    u"Music",    u"Library"};
  static const char16_t* const kExt[] = {u"txt", u"pdf", u"docx", u"cpp", u"h", u"jpg", u"mp3", u"zip"};
  std::mt19937 rng(42);
  std::vector<lw::TThreadSearchResult> results;
  results.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    lw::TThreadSearchResult r;
    const int kind = static_cast<int>(rng() % 100);
    if (kind < 3) {
      r.ResultType = lw::soKey;
      r.ItemType = 3;
      r.Path = u"HKEY_CURRENT_USER\\Software\\Lookwise\\Key" + std::u16string(1, u'A' + (i % 26)) + u"\\";
      r.Name = u"Setting" + std::u16string(1, u'0' + (i % 10));
      r.FullPath = r.Path + r.Name + u"\\";
      results.push_back(std::move(r));
      continue;
    }
    if (kind < 6) {
      r.ResultType = lw::soEntry_REG_SZ;
      r.ItemType = 4;
      r.Path = u"HKEY_CURRENT_USER\\Software\\Lookwise\\Recent\\";
      r.Name = u"Item" + std::u16string(1, u'0' + (i % 10));
      r.FullPath = r.Path + u" : " + r.Name;
      r.EntryValue = u"C:\\Users\\Public\\Documents\\report " + std::u16string(1, u'a' + (i % 26)) + u".pdf";
      r.Size = 80;
      results.push_back(std::move(r));
      continue;
    }
    std::u16string path = u"C:\\Users\\Maria\\";
    const int depth = 2 + static_cast<int>(rng() % 6);
    for (int d = 0; d < depth; ++d) path += std::u16string(kWords[rng() % 15]) + u"\\";
    const bool folder = kind < 20;
    r.ResultType = folder ? lw::soFolder : lw::soFile;
    r.ItemType = folder ? 2 : 1;
    r.Path = path;
    r.Name = std::u16string(kWords[rng() % 15]) + u"_" + std::u16string(1, u'a' + (i % 26)) +
             std::u16string(1, u'0' + (i / 26 % 10)) + std::u16string(1, u'0' + (i / 260 % 10));
    if (!folder) r.Name += u"." + std::u16string(kExt[rng() % 8]);
    r.FullPath = path + r.Name + (folder ? u"\\" : u"");
    r.Size = folder ? 0 : rng() % 5000000;
    r.Created = 44000.0 + (rng() % 2000);
    r.LastModified = r.Created + (rng() % 100);
    r.Attributes = {32};
    results.push_back(std::move(r));
  }
  return results;
}

int Natural(const lw::TLookwiseListItem& a, const lw::TLookwiseListItem& b) {
  return StrCmpLogicalW(reinterpret_cast<const wchar_t*>(a.FullPath.c_str()),
                        reinterpret_cast<const wchar_t*>(b.FullPath.c_str()));
}

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }  // ASCII captions

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }

HWND MakeHost() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LookwiseBenchHost";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClassExW(&wc);
  HWND host = CreateWindowExW(0, wc.lpszClassName, L"Lookwise list benchmark", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                              kHeight, nullptr, nullptr, wc.hInstance, nullptr);
  Pump();
  return host;
}

void SetUpList(lw::TLookwiseList& list) {
  list.Options.PaddingVertical = 5;
  list.Options.PaddingHorizontal = 10;
  list.Options.PaddingIcon = 20;
  list.Options.IconSize = 24;
  list.SetMinRowWidth(20);
}

void PaintAll(lw::TLookwiseList& list) {
  Pump();  // the posted scroll-bar update
  InvalidateRect(list.Handle(), nullptr, FALSE);
  UpdateWindow(list.Handle());
}

// A wall time and the thread's CPU time of one step, in milliseconds.
struct TCost {
  double Wall = 0, Cpu = 0;
};
template <class F>
TCost Time(F&& f) {
  const double w = WallMs(), c = ThreadCpuMs();
  f();
  return {WallMs() - w, ThreadCpuMs() - c};
}
// Best wall time and mean CPU time of `n` repetitions.
template <class F>
TCost Repeat(int n, F&& f) {
  TCost best{1e300, 0};
  for (int i = 0; i < n; ++i) {
    const TCost t = Time(f);
    best.Wall = std::min(best.Wall, t.Wall);
    best.Cpu += t.Cpu / n;
  }
  return best;
}
TCost Best(const TCost& a, const TCost& b) { return {std::min(a.Wall, b.Wall), std::min(a.Cpu, b.Cpu)}; }

struct TListFigures {
  TCost Add, AddBuild, AddBatchMax, EndOfSearch;
  TCost RebuildFilter, RebuildClear, RebuildWidth;
  std::vector<TCost> Sorts;  // the twelve orders, by keys
  TCost PaintScreen, ScrollFrameMax, ScrollMean;
  int ScrollFrames = 0;
  int ScrollWorstFrame = 0;     // its number (0 = the first page down)
  int ScrollSlowFrames = 0;     // frames over 16 ms of wall time
  int ScrollSlowCpuFrames = 0;  // frames over 16 ms of CPU time (the clock counts in 10 ms steps here)
  TMemory Added;
};

TListFigures MeasureList(HWND host, const std::vector<lw::TThreadSearchResult>& results,
                         lw::TListImageCollection& images) {
  TListFigures f;
  lw::TListItemBuilder builder(lw::EnglishListItemTexts());
  const TMemory before = Memory();
  auto list = std::make_unique<lw::TLookwiseList>();
  SetUpList(*list);
  list->Create(host, RECT{0, 0, kWidth, kHeight});
  list->SetImageCollection(&images);
  list->SetSizeStr(u"Size: ");
  list->SetRebuildLock(4000);

  std::vector<lw::TLookwiseListItem> batch;
  f.Add = Time([&] {
    for (size_t i = 0; i < results.size(); i += kBatch) {
      const TCost t = Time([&] {
        const TCost build = Time([&] {
          batch.clear();
          for (size_t k = i; k < std::min(results.size(), i + kBatch); ++k)
            batch.push_back(builder.Build(results[k], static_cast<uint64_t>(list->CountAll() + batch.size()), true));
        });
        f.AddBuild.Wall += build.Wall;
        f.AddBuild.Cpu += build.Cpu;
        list->BeginUpdate();
        for (const lw::TLookwiseListItem& item : batch) list->Add(item);
        list->EndUpdate(false, true);
        PaintAll(*list);
      });
      f.AddBatchMax.Wall = std::max(f.AddBatchMax.Wall, t.Wall);
      f.AddBatchMax.Cpu = std::max(f.AddBatchMax.Cpu, t.Cpu);
    }
  });
  batch = {};
  f.EndOfSearch = Time([&] {
    list->EndHandlerLocks();
    PaintAll(*list);
  });
  const TMemory after = Memory();
  f.Added = {after.WorkingSetMb - before.WorkingSetMb, after.PrivateMb - before.PrivateMb, after.HeapMb - before.HeapMb,
             after.Blocks - before.Blocks};

  // Each change is made anew in every repetition, so every rebuild is a full one.
  f.RebuildFilter = Repeat(5, [&] {
    list->FilterPos = list->FilterPos == u"proj" ? u"Proj" : u"proj";
    list->Rebuild(true);
    PaintAll(*list);
  });
  f.RebuildClear = Repeat(5, [&] {
    list->FilterPos = list->FilterPos.empty() ? u" " : u"";
    list->Rebuild(true);
    PaintAll(*list);
  });
  list->FilterPos.clear();
  list->Rebuild(true);
  int width = kWidth;
  f.RebuildWidth = Repeat(5, [&] {
    width = width == kWidth ? kWidth - 60 : kWidth;
    list->SetBounds(RECT{0, 0, width, kHeight});
    list->Rebuild(true);
    PaintAll(*list);
  });
  list->SetBounds(RECT{0, 0, kWidth, kHeight});
  list->Rebuild(true);

  for (const lw::app::TResultSortInfo& order : lw::app::ResultSortOrders()) {
    f.Sorts.push_back(Time([&] {
      lw::app::SortResultList(*list, order.Mode);
      PaintAll(*list);
    }));
  }

  list->ScrollTo(0);
  PaintAll(*list);
  f.PaintScreen = Repeat(20, [&] { PaintAll(*list); });
  const TCost all = Time([&] {
    while (list->ScrollTop() < list->MaxScrollTop()) {
      const TCost frame = Time([&] {
        SendMessageW(list->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(list->Handle());
      });
      if (frame.Wall > f.ScrollFrameMax.Wall) f.ScrollWorstFrame = f.ScrollFrames;
      f.ScrollFrameMax.Wall = std::max(f.ScrollFrameMax.Wall, frame.Wall);
      f.ScrollFrameMax.Cpu = std::max(f.ScrollFrameMax.Cpu, frame.Cpu);
      f.ScrollSlowFrames += frame.Wall > 16;
      f.ScrollSlowCpuFrames += frame.Cpu > 16;
      ++f.ScrollFrames;
    }
  });
  if (f.ScrollFrames) f.ScrollMean = {all.Wall / f.ScrollFrames, all.Cpu / f.ScrollFrames};
  return f;
}

// The twelve orders through the comparison event (StrCmpLogicalW for every pair), timed once (it
// takes seconds under Wine), beside a second list sorted by keys through the same orders: the
// rows must stand in the same order after every step. `mismatches` counts the steps that differ.
std::vector<TCost> MeasureComparisonSorts(HWND host, const std::vector<lw::TThreadSearchResult>& results,
                                          lw::TListImageCollection& images, double& perCallUs, int& mismatches) {
  lw::TListItemBuilder builder(lw::EnglishListItemTexts());
  auto makeList = [&] {
    auto list = std::make_unique<lw::TLookwiseList>();
    SetUpList(*list);
    list->Create(host, RECT{0, 0, kWidth, kHeight});
    list->SetImageCollection(&images);
    for (const lw::TThreadSearchResult& r : results)
      list->Add(builder.Build(r, static_cast<uint64_t>(list->CountAll()), true));
    list->EndHandlerLocks();
    return list;
  };
  auto byCompare = makeList(), byKey = makeList();
  auto arrivalOrder = [](const lw::TLookwiseList& list) {
    std::vector<uint32_t> order;
    for (const auto* row : list.VisibleRows()) order.push_back(row->ItemIdx);
    return order;
  };
  std::vector<TCost> sorts;
  mismatches = 0;
  for (const lw::app::TResultSortInfo& order : lw::app::ResultSortOrders()) {
    byCompare->OnCompare = lw::app::ResultSortCompareEvent(order.Mode);
    sorts.push_back(Time([&] {
      byCompare->Sort();
      PaintAll(*byCompare);
    }));
    lw::app::SortResultList(*byKey, order.Mode);
    if (arrivalOrder(*byCompare) != arrivalOrder(*byKey)) {
      ++mismatches;
      std::fprintf(stderr, "order differs: %s\n", Narrow(order.Caption).c_str());
    }
  }
  const lw::TLookwiseListItem& a = byCompare->VisibleRows()[0]->RefData;
  const lw::TLookwiseListItem& b = byCompare->VisibleRows()[1]->RefData;
  int sink = 0;
  const TCost c = Time([&] {
    for (int i = 0; i < 100000; ++i) sink += Natural(a, b);
  });
  perCallUs = (sink == 12345 ? 1 : 0) + c.Cpu * 1000.0 / 100000;
  return sorts;
}

// A row of windows: a panel window holding six label windows (name, path, value, size, type
// and the icon), laid out by moving each, painted by each painting itself.
struct TWindowRowFigures {
  TCost Create, Move, Paint;  // per row
  double MemoryPerRowKb = 0, HeapPerRowKb = 0;
};

TWindowRowFigures MeasureWindowRows(HWND host, int rows) {
  TWindowRowFigures f;
  HWND area = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, host,
                              nullptr, nullptr, nullptr);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const TMemory before = Memory();
  std::vector<HWND> panels, labels;
  const TCost create = Time([&] {
    for (int i = 0; i < rows; ++i) {
      HWND panel = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 5 + i * 71, 960, 66,
                                   area, nullptr, nullptr, nullptr);
      panels.push_back(panel);
      const wchar_t* texts[] = {
          L"notes_a12.txt", L"C:\\Users\\Maria\\Documents\\Projects\\", L"", L"2 KB", L"File: TXT", L""};
      for (int k = 0; k < 6; ++k) {
        HWND label = CreateWindowExW(0, L"STATIC", texts[k], WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 64, 10 + k * 8, 300,
                                     16, panel, nullptr, nullptr, nullptr);
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        labels.push_back(label);
      }
    }
  });
  f.Create = {create.Wall / rows, create.Cpu / rows};
  Pump();
  const TMemory after = Memory();
  f.MemoryPerRowKb = (after.WorkingSetMb - before.WorkingSetMb) * 1024.0 / rows;
  f.HeapPerRowKb = (after.HeapMb - before.HeapMb) * 1024.0 / rows;
  // A full rebuild moves every panel and lays out every label.
  const TCost move = Time([&] {
    for (int i = 0; i < rows; ++i) {
      SetWindowPos(panels[static_cast<size_t>(i)], nullptr, 10, 5 + i * 71, 940, 66, SWP_NOZORDER | SWP_NOACTIVATE);
      for (int k = 0; k < 6; ++k)
        SetWindowPos(labels[static_cast<size_t>(i * 6 + k)], nullptr, 64, 10 + k * 8, 290, 16,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
  });
  f.Move = {move.Wall / rows, move.Cpu / rows};
  // A paint of the rows on screen: every panel and label there paints itself.
  const int onScreen = std::min(rows, kHeight / 71 + 1);
  const TCost paint = Repeat(5, [&] {
    RedrawWindow(area, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    RedrawWindow(area, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  });
  f.Paint = {paint.Wall / onScreen, paint.Cpu / onScreen};
  DestroyWindow(area);
  Pump();
  return f;
}

std::string Fmt(const char* format, double v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// | measure | wall | CPU | target | rows of windows, estimated |
void Line(const char* what, const TCost& ours, const char* target, const std::string& windows) {
  std::printf("| %-42s | %9.1f | %8.1f | %-7s | %-38s |\n", what, ours.Wall, ours.Cpu, target, windows.c_str());
}

double LoadAverage() {
  HANDLE f = CreateFileW(L"Z:\\proc\\loadavg", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return -1;
  char buf[128] = {};
  DWORD got = 0;
  ReadFile(f, buf, sizeof buf - 1, &got, nullptr);
  CloseHandle(f);
  return std::strtod(buf, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
  lw::InitCaseMaps();
  lw::platform::TGdiplusSession gdiplus;
  HWND host = MakeHost();
  auto images = lw::TListImageCollection::RowIcons();
  const std::vector<lw::TThreadSearchResult> results = MakeResults();
  const double loadBefore = LoadAverage();

  TListFigures best;
  for (int run = 0; run < runs; ++run) {
    const TListFigures f = MeasureList(host, results, *images);
    std::fprintf(stderr,
                 "run %d: add %.0f ms (cpu %.0f), paint %.1f ms (cpu %.1f), scroll frame %.1f ms (cpu %.1f), "
                 "worst frame %d: %.1f ms (cpu %.1f), %d of %d frames over 16 ms (%d by CPU)\n",
                 run + 1, f.Add.Wall, f.Add.Cpu, f.PaintScreen.Wall, f.PaintScreen.Cpu, f.ScrollMean.Wall,
                 f.ScrollMean.Cpu, f.ScrollWorstFrame, f.ScrollFrameMax.Wall, f.ScrollFrameMax.Cpu, f.ScrollSlowFrames,
                 f.ScrollFrames, f.ScrollSlowCpuFrames);
    if (run == 0) {
      best = f;
      continue;
    }
    if (f.Add.Wall < best.Add.Wall) {
      best.AddBatchMax = f.AddBatchMax;
      best.Added = f.Added;
    }
    best.Add = Best(best.Add, f.Add);
    best.AddBuild = Best(best.AddBuild, f.AddBuild);
    best.EndOfSearch = Best(best.EndOfSearch, f.EndOfSearch);
    best.RebuildFilter = Best(best.RebuildFilter, f.RebuildFilter);
    best.RebuildClear = Best(best.RebuildClear, f.RebuildClear);
    best.RebuildWidth = Best(best.RebuildWidth, f.RebuildWidth);
    best.PaintScreen = Best(best.PaintScreen, f.PaintScreen);
    if (f.ScrollFrameMax.Wall < best.ScrollFrameMax.Wall) {
      best.ScrollFrameMax = f.ScrollFrameMax;
      best.ScrollWorstFrame = f.ScrollWorstFrame;
    }
    best.ScrollSlowFrames = std::min(best.ScrollSlowFrames, f.ScrollSlowFrames);
    best.ScrollSlowCpuFrames = std::min(best.ScrollSlowCpuFrames, f.ScrollSlowCpuFrames);
    best.ScrollMean = Best(best.ScrollMean, f.ScrollMean);
    for (size_t i = 0; i < f.Sorts.size(); ++i) best.Sorts[i] = Best(best.Sorts[i], f.Sorts[i]);
  }
  double naturalUs = 0;
  int mismatches = 0;
  const std::vector<TCost> natural = MeasureComparisonSorts(host, results, *images, naturalUs, mismatches);
  TWindowRowFigures w = MeasureWindowRows(host, 300);
  for (int run = 1; run < runs; ++run) {
    const TWindowRowFigures again = MeasureWindowRows(host, 300);
    w.Create = Best(w.Create, again.Create);
    w.Move = Best(w.Move, again.Move);
    w.Paint = Best(w.Paint, again.Paint);
    w.MemoryPerRowKb = std::min(w.MemoryPerRowKb, again.MemoryPerRowKb);
  }
  const double loadAfter = LoadAverage();
  const int rowsOnScreen = kHeight / 71 + 1;
  const auto scaled = [](const TCost& perRow, double rows) {
    return Fmt("%.0f ms", perRow.Wall * rows) + Fmt(" (CPU %.0f ms)", perRow.Cpu * rows);
  };

  std::printf(
      "Result list, %d rows, window %d x %d, best of %d runs; load average %.1f before, %.1f after (2 cores)\n\n",
      kRows, kWidth, kHeight, runs, loadBefore, loadAfter);
  std::printf("| %-42s | %9s | %8s | %-7s | %-38s |\n", "measure (ms)", "wall", "CPU", "target",
              "rows of windows (a window per label)");
  std::printf("|%s|%s|%s|%s|%s|\n", std::string(44, '-').c_str(), std::string(11, '-').c_str(),
              std::string(10, '-').c_str(), std::string(9, '-').c_str(), std::string(40, '-').c_str());
  Line("add 49,999 results as a search does", best.Add, "< 2000", scaled(w.Create, kRows) + " to create");
  Line("  of which building the row items", best.AddBuild, "", "the same");
  Line("  slowest batch of 7,000, painted", best.AddBatchMax, "< 100", scaled(w.Create, kBatch));
  Line("  end of search (handler lock off)", best.EndOfSearch, "", "");
  Line("full rebuild: include filter changed", best.RebuildFilter, "< 100", scaled(w.Move, kRows) + " to move");
  Line("full rebuild: include filter cleared", best.RebuildClear, "< 100", scaled(w.Move, kRows));
  Line("full rebuild: width changed", best.RebuildWidth, "< 100", scaled(w.Move, kRows));
  const auto orders = lw::app::ResultSortOrders();
  for (size_t i = 0; i < orders.size(); ++i)
    Line(("sort " + Narrow(orders[i].Caption)).c_str(), best.Sorts[i], "< 300",
         Fmt("%.1fx faster than by pairs; ", natural[i].Cpu / std::max(best.Sorts[i].Cpu, 0.1)) + "+ " +
             scaled(w.Move, kRows));
  for (size_t i = 0; i < orders.size(); ++i)
    Line(("  by pairs (StrCmpLogicalW): " + Narrow(orders[i].Caption)).c_str(), natural[i], "", "");
  Line("paint one screen", best.PaintScreen, "< 16", scaled(w.Paint, rowsOnScreen));
  Line("scroll to the end by pages: mean frame", best.ScrollMean, "< 16", scaled(w.Paint, rowsOnScreen));
  Line("  worst frame", best.ScrollFrameMax, "< 16",
       Fmt("frame %.0f", best.ScrollWorstFrame) + Fmt(" of %.0f", best.ScrollFrames) +
           Fmt(", over 16 ms: %.0f wall", best.ScrollSlowFrames) + Fmt(", %.0f CPU", best.ScrollSlowCpuFrames));
  // A heap block costs about 24 bytes more than asked for: its header and the rounding to 16.
  const double heapHeld = best.Added.HeapMb + best.Added.Blocks * 24.0 / 1048576.0;
  std::printf("| %-42s | %9.1f | %8s | %-7s | %-38s |\n", "memory: heap held by the list (MB)", heapHeld, "", "< 60",
              Fmt("%.0f MB resident (window objects)", w.MemoryPerRowKb * kRows / 1024.0).c_str());
  std::printf("| %-42s | %9.1f | %8s | %-7s | %-38s |\n", "  of which row data asked for (MB)", best.Added.HeapMb, "",
              "", Fmt("%.0f blocks", best.Added.Blocks).c_str());
  std::printf("| %-42s | %9.1f | %8s | %-7s | %-38s |\n", "  working set as Wine reports it (MB)",
              best.Added.WorkingSetMb, "", "", "");
  std::printf("| %-42s | %9d | %8s | %-7s | %-38s |\n", "window handles", 2, "", "",
              Fmt("%.0f (Windows allows 10,000)", 7.0 * kRows + 1).c_str());
  std::printf(
      "\nSorted by keys and by pairs, the rows stood in the same order after %d of %d orders.\n"
      "StrCmpLogicalW costs %.2f us of CPU per call here. Rows of windows measured on 300 rows of 7 "
      "windows, per row: create %.3f ms (CPU %.3f), move %.3f ms (CPU %.3f), paint %.3f ms (CPU %.3f), "
      "%.1f KB resident.\n",
      static_cast<int>(orders.size()) - mismatches, static_cast<int>(orders.size()), naturalUs, w.Create.Wall,
      w.Create.Cpu, w.Move.Wall, w.Move.Cpu, w.Paint.Wall, w.Paint.Cpu, w.MemoryPerRowKb);
  DestroyWindow(host);
  return mismatches == 0 ? 0 : 1;
}
