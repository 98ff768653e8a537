// The result list with 49,999 rows under Wine, beside what the same work would cost if every
// row were a panel window with a child window per label.
//
//   build/win64/wine-exec.sh build/win64/bench/resultlist/bench_resultlist.exe [runs]
//
// (with a display: scripts/wine-session.sh's wine_session_start build/win64 need-display gives
// one). runs defaults to 3; every figure is the best of the runs, the per-frame and per-batch
// maxima the worst frame of the best run. Measured in one window of 1000 x 800 pixels with the
// main window's paddings and fonts:
//   add          49,999 results built into rows and added as the result timer does: batches of
//                7,000 (700 ms of a search finding 10,000 hits a second) inside an update lock,
//                the rebuild lock at 4,000 ms, the window painted after each batch; then the
//                search's end (handler lock released, full rebuild)
//   rebuild      a full rebuild after an include-filter change, after clearing it, after a
//                width change
//   sort         each of the twelve orders of the Results page (natural compare of full paths
//                through StrCmpLogicalW for the ties, as the window sorts)
//   paint        one screen of rows; scrolling from top to bottom by page steps, every frame
//   memory       the working set and private bytes the list adds with all rows in it
// The reference is the same process building the spec-style rows: a panel window and six label
// windows per row, created, laid out and painted for a sample of rows; per-row costs are
// scaled to 49,999 rows (a process may own 10,000 window handles by default on Windows).
#include <windows.h>
#include <psapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/Timing.h"
#include "engine/SearchTypes.h"
#include "platform/Gdiplus_win.h"
#include "resultlist/ListItemBuild.h"
#include "resultlist/LookwiseList_win.h"

namespace {

using lw::bench::WallMs;

constexpr int kRows = 49999;
constexpr int kBatch = 7000;
constexpr int kWidth = 1000, kHeight = 800;

struct TMemory {
  double WorkingSetMb = 0, PrivateMb = 0;
};
TMemory Memory() {
  PROCESS_MEMORY_COUNTERS_EX pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc);
  return {pmc.WorkingSetSize / 1048576.0, pmc.PrivateUsage / 1048576.0};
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

// The twelve orders of the Results page, as the window compares rows.
struct TOrder {
  const char* Name;
  std::function<int(const lw::TLookwiseListItem&, const lw::TLookwiseListItem&)> Compare;
};
std::vector<TOrder> Orders() {
  using Item = lw::TLookwiseListItem;
  const auto byNumber = [](auto field) {
    return [field](const Item& a, const Item& b) {
      if (field(a) == field(b)) return Natural(a, b);
      return field(a) > field(b) ? -1 : 1;
    };
  };
  const auto size1 = byNumber([](const Item& i) { return static_cast<double>(i.SizeInt); });
  const auto age1 = byNumber([](const Item& i) { return i.Created; });
  const auto lm1 = byNumber([](const Item& i) { return i.LastModified; });
  const auto type1 = [](const Item& a, const Item& b) {
    const bool ra = a.ItemType >= lw::itKey, rb = b.ItemType >= lw::itKey;
    if (ra != rb) return ra ? -1 : 1;
    const std::u16string ka = std::u16string(1, u'0' + a.ItemType) + u":" + a.FullPath;
    const std::u16string kb = std::u16string(1, u'0' + b.ItemType) + u":" + b.FullPath;
    return StrCmpLogicalW(reinterpret_cast<const wchar_t*>(ka.c_str()), reinterpret_cast<const wchar_t*>(kb.c_str()));
  };
  const auto negate = [](auto f) { return [f](const Item& a, const Item& b) { return -f(a, b); }; };
  return {{"Name (A to Z)", Natural},
          {"Name (Z to A)", negate(Natural)},
          {"Path (A to Z)", Natural},
          {"Path (Z to A)", negate(Natural)},
          {"Size (Largest first)", size1},
          {"Size (Smallest first)", negate(size1)},
          {"Age (Newest first)", age1},
          {"Age (Oldest first)", negate(age1)},
          {"Last Modified (Newest first)", lm1},
          {"Last Modified (Oldest first)", negate(lm1)},
          {"Type (Keys first)", type1},
          {"Type (Folders first)", negate(type1)}};
}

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

struct TListFigures {
  double AddTotal = 0, AddBatchMax = 0, EndOfSearch = 0;
  double RebuildFilter = 0, RebuildClear = 0, RebuildWidth = 0;
  std::vector<double> Sorts;
  double PaintScreen = 0, ScrollFrameMax = 0, ScrollFrameMean = 0;
  int ScrollFrames = 0;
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

  const double start = WallMs();
  for (size_t i = 0; i < results.size(); i += kBatch) {
    const double t0 = WallMs();
    list->BeginUpdate();
    for (size_t k = i; k < std::min(results.size(), i + kBatch); ++k)
      list->Add(builder.Build(results[k], static_cast<uint64_t>(list->CountAll()), true));
    list->EndUpdate(false, true);
    PaintAll(*list);
    f.AddBatchMax = std::max(f.AddBatchMax, WallMs() - t0);
  }
  f.AddTotal = WallMs() - start;
  double t0 = WallMs();
  list->EndHandlerLocks();
  PaintAll(*list);
  f.EndOfSearch = WallMs() - t0;
  const TMemory after = Memory();
  f.Added = {after.WorkingSetMb - before.WorkingSetMb, after.PrivateMb - before.PrivateMb};

  list->FilterPos = u"proj";
  t0 = WallMs();
  list->Rebuild(true);
  PaintAll(*list);
  f.RebuildFilter = WallMs() - t0;
  list->FilterPos.clear();
  t0 = WallMs();
  list->Rebuild(true);
  PaintAll(*list);
  f.RebuildClear = WallMs() - t0;
  t0 = WallMs();
  list->SetBounds(RECT{0, 0, kWidth - 60, kHeight});
  list->Rebuild(true);
  PaintAll(*list);
  f.RebuildWidth = WallMs() - t0;
  list->SetBounds(RECT{0, 0, kWidth, kHeight});
  list->Rebuild(true);

  for (const TOrder& order : Orders()) {
    list->OnCompare = [&order](const lw::TLookwiseListItem& a, const lw::TLookwiseListItem& b, int32_t& c) {
      c = order.Compare(a, b);
    };
    t0 = WallMs();
    list->Sort();
    PaintAll(*list);
    f.Sorts.push_back(WallMs() - t0);
  }

  list->ScrollTo(0);
  PaintAll(*list);
  f.PaintScreen = 1e9;
  for (int i = 0; i < 20; ++i) {
    t0 = WallMs();
    PaintAll(*list);
    f.PaintScreen = std::min(f.PaintScreen, WallMs() - t0);
  }
  double sum = 0;
  while (list->ScrollTop() < list->MaxScrollTop()) {
    t0 = WallMs();
    SendMessageW(list->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    UpdateWindow(list->Handle());
    const double frame = WallMs() - t0;
    f.ScrollFrameMax = std::max(f.ScrollFrameMax, frame);
    sum += frame;
    ++f.ScrollFrames;
  }
  f.ScrollFrameMean = f.ScrollFrames ? sum / f.ScrollFrames : 0;
  return f;
}

// The spec-style row: a panel window holding six label windows (name, path, value, size, type
// and the icon), laid out by moving each, painted by each painting itself.
struct TWindowRowFigures {
  double CreatePerRow = 0, MovePerRow = 0, PaintPerRow = 0, MemoryPerRowKb = 0;
  int HandlesPerRow = 7;
};

TWindowRowFigures MeasureWindowRows(HWND host, int rows) {
  TWindowRowFigures f;
  HWND area = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, host,
                              nullptr, nullptr, nullptr);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const TMemory before = Memory();
  std::vector<HWND> panels, labels;
  double t0 = WallMs();
  for (int i = 0; i < rows; ++i) {
    HWND panel = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 5 + i * 71, 960, 66,
                                 area, nullptr, nullptr, nullptr);
    panels.push_back(panel);
    const wchar_t* texts[] = {L"notes_a12.txt", L"C:\\Users\\Maria\\Documents\\Projects\\", L"", L"2 KB",
                              L"File: TXT", L""};
    for (int k = 0; k < 6; ++k) {
      HWND label = CreateWindowExW(0, L"STATIC", texts[k], WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 64, 10 + k * 8, 300,
                                   16, panel, nullptr, nullptr, nullptr);
      SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      labels.push_back(label);
    }
  }
  f.CreatePerRow = (WallMs() - t0) / rows;
  Pump();
  const TMemory after = Memory();
  f.MemoryPerRowKb = (after.PrivateMb - before.PrivateMb) * 1024.0 / rows;
  // A full rebuild moves every panel and lays out every label.
  t0 = WallMs();
  for (int i = 0; i < rows; ++i) {
    SetWindowPos(panels[static_cast<size_t>(i)], nullptr, 10, 5 + i * 71, 940, 66, SWP_NOZORDER | SWP_NOACTIVATE);
    for (int k = 0; k < 6; ++k)
      SetWindowPos(labels[static_cast<size_t>(i * 6 + k)], nullptr, 64, 10 + k * 8, 290, 16,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  f.MovePerRow = (WallMs() - t0) / rows;
  // A paint of the rows on screen: every panel and label there paints itself.
  const int onScreen = std::min(rows, kHeight / 71 + 1);
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    RedrawWindow(area, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    t0 = WallMs();
    RedrawWindow(area, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    best = std::min(best, WallMs() - t0);
  }
  f.PaintPerRow = best / onScreen;
  DestroyWindow(area);
  Pump();
  return f;
}

void Row(const char* what, double ours, const char* unit, const char* target, const std::string& spec) {
  std::printf("| %-44s | %10.1f %-3s | %-9s | %-34s |\n", what, ours, unit, target, spec.c_str());
}

std::string Fmt(const char* format, double v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
  lw::InitCaseMaps();
  lw::platform::TGdiplusSession gdiplus;
  HWND host = MakeHost();
  auto images = lw::TListImageCollection::RowIcons();
  const std::vector<lw::TThreadSearchResult> results = MakeResults();

  TListFigures best;
  for (int run = 0; run < runs; ++run) {
    const TListFigures f = MeasureList(host, results, *images);
    std::fprintf(stderr, "run %d: add %.0f ms (batch max %.1f), sort max %.0f ms, scroll frame max %.1f ms\n", run + 1,
                 f.AddTotal, f.AddBatchMax, *std::max_element(f.Sorts.begin(), f.Sorts.end()), f.ScrollFrameMax);
    if (run == 0 || f.AddTotal < best.AddTotal) {
      best.AddTotal = f.AddTotal;
      best.AddBatchMax = f.AddBatchMax;
      best.EndOfSearch = f.EndOfSearch;
      best.Added = f.Added;
    }
    const auto keep = [&](double& b, double v) { b = run == 0 ? v : std::min(b, v); };
    keep(best.RebuildFilter, f.RebuildFilter);
    keep(best.RebuildClear, f.RebuildClear);
    keep(best.RebuildWidth, f.RebuildWidth);
    keep(best.PaintScreen, f.PaintScreen);
    if (run == 0 || f.ScrollFrameMax < best.ScrollFrameMax) {
      best.ScrollFrameMax = f.ScrollFrameMax;
      best.ScrollFrameMean = f.ScrollFrameMean;
      best.ScrollFrames = f.ScrollFrames;
    }
    if (run == 0) best.Sorts = f.Sorts;
    for (size_t i = 0; i < f.Sorts.size(); ++i) best.Sorts[i] = std::min(best.Sorts[i], f.Sorts[i]);
  }
  TWindowRowFigures w = MeasureWindowRows(host, 300);
  for (int run = 1; run < runs; ++run) {
    const TWindowRowFigures again = MeasureWindowRows(host, 300);
    w.CreatePerRow = std::min(w.CreatePerRow, again.CreatePerRow);
    w.MovePerRow = std::min(w.MovePerRow, again.MovePerRow);
    w.PaintPerRow = std::min(w.PaintPerRow, again.PaintPerRow);
    w.MemoryPerRowKb = std::min(w.MemoryPerRowKb, again.MemoryPerRowKb);
  }
  const int rowsOnScreen = kHeight / 71 + 1;

  std::printf("Result list, %d rows, window %d x %d, best of %d runs\n\n", kRows, kWidth, kHeight, runs);
  std::printf("| %-44s | %14s | %-9s | %-34s |\n", "measure", "this list", "target", "spec-style (window per label)");
  std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(16, '-').c_str(),
              std::string(11, '-').c_str(), std::string(36, '-').c_str());
  Row("add 49,999 rows (batches of 7,000), total", best.AddTotal, "ms", "< 2000",
      Fmt("%.0f ms (create only)", w.CreatePerRow * kRows));
  Row("  slowest batch, painted", best.AddBatchMax, "ms", "< 100", Fmt("%.0f ms", w.CreatePerRow * kBatch));
  Row("  end of search (handler lock off)", best.EndOfSearch, "ms", "", "");
  Row("full rebuild: include filter set", best.RebuildFilter, "ms", "< 100",
      Fmt("%.0f ms (move every window)", w.MovePerRow * kRows));
  Row("full rebuild: include filter cleared", best.RebuildClear, "ms", "< 100", Fmt("%.0f ms", w.MovePerRow * kRows));
  Row("full rebuild: width change", best.RebuildWidth, "ms", "< 100", Fmt("%.0f ms", w.MovePerRow * kRows));
  const std::vector<TOrder> orders = Orders();
  for (size_t i = 0; i < orders.size(); ++i)
    Row((std::string("sort: ") + orders[i].Name).c_str(), best.Sorts[i], "ms", "< 300",
        Fmt("sort + %.0f ms moving windows", w.MovePerRow * kRows));
  Row("paint one screen", best.PaintScreen, "ms", "< 16", Fmt("%.1f ms", w.PaintPerRow * rowsOnScreen));
  Row("scroll top to bottom by pages: worst frame", best.ScrollFrameMax, "ms", "< 16",
      Fmt("%.1f ms a page of rows", w.PaintPerRow * rowsOnScreen));
  Row("  mean frame", best.ScrollFrameMean, "ms", "", Fmt("%d frames", best.ScrollFrames));
  Row("memory: working set added", best.Added.WorkingSetMb, "MB", "< 60",
      Fmt("%.0f MB (private, per-row windows)", w.MemoryPerRowKb * kRows / 1024.0));
  Row("memory: private bytes added", best.Added.PrivateMb, "MB", "", "");
  Row("window handles", 2, "", "", Fmt("%.0f (quota 10,000)", 7.0 * kRows));
  std::printf("\nSpec-style costs measured on 300 rows of 7 windows: create %.3f ms, move %.3f ms, paint %.3f ms "
              "per row, %.1f KB private memory per row.\n",
              w.CreatePerRow, w.MovePerRow, w.PaintPerRow, w.MemoryPerRowKb);
  DestroyWindow(host);
  return 0;
}
