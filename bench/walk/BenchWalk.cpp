// The cost of a name search against the bare folder enumeration it rests on, under Wine.
//
//   build-walk-win64/wine-exec.sh build-walk-win64/bench/walk/bench_walk.exe [tree] [rounds]
//
// tree defaults to Z:\usr\ (the machine's /usr), rounds to 3. Each round measures, in turn:
//   enum x1      FindFirstFileExW (basic, large fetch) recursion over the tree on one thread: the
//                floor of any Windows program here;
//   enum xN      the same split like the search splits it: one thread per direct subfolder;
//   walker x1    one file-system walker in this process over the whole tree (no hits);
//   walkers xN   the search start in this process: one walker per start path (no hits);
//   cli none     lookwise-cli.exe as a child process, files and folders, a term found nowhere;
//   cli hits     the same with "include|locale|perl" (tens of thousands of hits, written to a pipe);
//   cli start    lookwise-cli.exe /? (the cost of starting a Windows process under Wine).
// It prints the medians and the ratios against "enum x1". Wine does not report another
// process's memory; bench/walk/cli_memory.sh measures the console program's peak from Linux.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "engine/SearchTypes.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "support/ChildProcess_win.h"
#include "walk/MainThreadSync.h"
#include "walk/SearchThreads.h"

namespace {

using lw::platform::FromW;
using lw::platform::UniqueFindHandle;
using lw::test::QuoteArgument;

struct TCounts {
  uint64_t Files = 0, Folders = 0;
};

void Enumerate(const std::wstring& folder, TCounts& c) {
  WIN32_FIND_DATAW fd;
  const UniqueFindHandle h(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch,
                                            nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!h) return;
  ++c.Folders;
  do {
    const wchar_t* n = fd.cFileName;
    if ((n[0] == L'.' && n[1] == 0) || (n[0] == L'.' && n[1] == L'.' && n[2] == 0)) continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      Enumerate(folder + n + L"\\", c);
    else
      ++c.Files;
  } while (FindNextFileW(h.Get(), &fd));
}

// One thread per direct subfolder, the root's own files on this thread.
TCounts EnumerateSplit(const std::wstring& root, size_t& threads) {
  std::vector<std::wstring> subs;
  TCounts rootCounts;
  WIN32_FIND_DATAW fd;
  const UniqueFindHandle h(FindFirstFileExW((root + L"*").c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr,
                                            FIND_FIRST_EX_LARGE_FETCH));
  if (h) {
    ++rootCounts.Folders;
    do {
      const std::wstring n = fd.cFileName;
      if (n == L"." || n == L".." || (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        subs.push_back(root + n + L"\\");
      else
        ++rootCounts.Files;
    } while (FindNextFileW(h.Get(), &fd));
  }
  std::vector<TCounts> counts(subs.size());
  std::vector<std::thread> pool;
  for (size_t i = 0; i < subs.size(); ++i) pool.emplace_back([&, i] { Enumerate(subs[i], counts[i]); });
  for (auto& t : pool) t.join();
  threads = subs.size();
  for (const auto& c : counts) {
    rootCounts.Files += c.Files;
    rootCounts.Folders += c.Folders;
  }
  return rootCounts;
}

double Seconds(uint64_t t0) { return static_cast<double>(lw::platform::TickCount64() - t0) / 1000.0; }

struct TChild {
  double Seconds = 0;
  uint64_t Lines = 0;
  std::string Err;
  DWORD Exit = 0;
};

// Runs the console program with its output in a pipe (lines counted).
TChild RunChild(const std::u16string& commandLine) {
  TChild r;
  const uint64_t t0 = lw::platform::TickCount64();
  const lw::test::TChildRun child = lw::test::RunChildProcess(commandLine);
  if (!child.Started) {
    std::fprintf(stderr, "cannot start the console program\n");
    return r;
  }
  r.Seconds = Seconds(t0);
  r.Lines = static_cast<uint64_t>(std::count(child.Out.begin(), child.Out.end(), '\n'));
  r.Err = child.Err;
  r.Exit = child.Exit;
  return r;
}

// Files and folders anywhere below the tree, by a name found nowhere; at most an hour.
lw::TSearchRequest NoHitRequest(const std::wstring& tree) {
  lw::SearchGlobals().MaxSeconds = 3600;
  lw::TSearchRequest r;
  r.SessionID = u"BENCH";
  r.Sources = {FromW(tree.c_str())};
  r.SearchPatterns = {u"lookwise-never-matches"};
  r.Target = lw::TSearchObjects{lw::soFile, lw::soFolder};
  r.SearchDepth = 99;
  return r;
}

// The only event a walker run needs here: its end.
lw::TSearchThreadEvents DoneEvents() {
  lw::TSearchThreadEvents e;
  e.OnDone = [](const std::u16string&, const std::u16string&) { lw::SearchGlobals().WalkerDone(); };
  return e;
}

// One walker over the whole tree in this process, serving its hand-overs on this thread.
double RunOneWalker(const std::wstring& tree, uint64_t& folders) {
  lw::SearchGlobals().ResetRunState();
  const lw::TSearchRequest r = NoHitRequest(tree);
  lw::TDispatcherLoop sync;
  const lw::TSearchThreadEvents e = DoneEvents();
  const uint64_t t0 = lw::platform::TickCount64();
  lw::TSearchThreadFS walker(sync, r, lw::LowerCaseText(r.Sources[0]), {}, e);
  while (!walker.Finished()) sync.ProcessPending(20);
  walker.Join();
  folders = walker.DirsDone();
  return Seconds(t0);
}

// The search start over the tree in this process: one walker per start path, as the console
// program runs it, without its output.
double RunAllWalkers(const std::wstring& tree, size_t& walkers) {
  const lw::TSearchRequest r = NoHitRequest(tree);
  lw::TDispatcherLoop sync;
  const lw::TSearchThreadEvents e = DoneEvents();
  const uint64_t t0 = lw::platform::TickCount64();
  lw::TSearchThreads owner(sync);
  lw::StartSearchThreads(owner, r, e);
  walkers = owner.Count();
  owner.WaitForAll();
  return Seconds(t0);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  lw::platform::MarkMainThread();
  lw::InitCaseMaps();
  std::wstring tree = argc > 1 ? argv[1] : L"Z:\\usr\\";
  if (tree.back() != L'\\') tree += L'\\';
  const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
  // A third argument runs one measurement alone (for profilers): enum1, enumN, walker1, walkersN.
  const std::wstring only = argc > 3 ? argv[3] : L"";
  if (!only.empty()) {
    for (int round = 0; round < rounds; ++round) {
      uint64_t t0 = lw::platform::TickCount64(), folders = 0;
      size_t n = 0;
      TCounts c;
      if (only == L"enum1")
        Enumerate(tree, c);
      else if (only == L"enumN")
        EnumerateSplit(tree, n);
      else if (only == L"walker1")
        RunOneWalker(tree, folders);
      else if (only == L"walkersN")
        RunAllWalkers(tree, n);
      std::printf("%ls %.2f s\n", only.c_str(), Seconds(t0));
    }
    return 0;
  }

  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring cli = self;
  cli = cli.substr(0, cli.rfind(L'\\'));  // bench\walk
  cli = cli.substr(0, cli.rfind(L'\\'));  // bench
  cli = cli.substr(0, cli.rfind(L'\\')) + L"\\src\\app\\lookwise-cli.exe";
  if (GetFileAttributesW(cli.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::fprintf(stderr, "build lookwise-cli first (not found next to the benchmark)\n");
    return 1;
  }
  const std::u16string base = QuoteArgument(FromW(cli.c_str()));
  const std::u16string from = QuoteArgument(u"/From:" + FromW(tree.c_str()));
  const std::u16string none = base + u" lookwise-never-matches /FD " + from + u" /Depth:99 /timeout:3600";
  const std::u16string hits = base + u" include|locale|perl /FD " + from + u" /Depth:99 /timeout:3600 /max:49999";

  TCounts warm;
  Enumerate(tree, warm);  // the page cache and Wine's own caches
  std::printf("tree: %ls  files: %llu  folders: %llu  cores: %u\n", tree.c_str(),
              static_cast<unsigned long long>(warm.Files), static_cast<unsigned long long>(warm.Folders),
              std::thread::hardware_concurrency());

  std::vector<double> tEnum, tEnumSplit, tWalker, tWalkers, tNone, tHits, tStart;
  size_t walkerCount = 0;
  size_t splitThreads = 0;
  uint64_t walkerFolders = 0, hitLines = 0;
  std::string summaryNone, summaryHits;
  for (int round = 0; round < rounds; ++round) {
    TCounts c;
    uint64_t t0 = lw::platform::TickCount64();
    Enumerate(tree, c);
    tEnum.push_back(Seconds(t0));
    t0 = lw::platform::TickCount64();
    EnumerateSplit(tree, splitThreads);
    tEnumSplit.push_back(Seconds(t0));
    tWalker.push_back(RunOneWalker(tree, walkerFolders));
    tWalkers.push_back(RunAllWalkers(tree, walkerCount));
    TChild n = RunChild(none);
    tNone.push_back(n.Seconds);
    summaryNone = n.Err;
    TChild h = RunChild(hits);
    tHits.push_back(h.Seconds);
    hitLines = h.Lines;
    summaryHits = h.Err;
    tStart.push_back(RunChild(base + u" /?").Seconds);
  }
  const double e = Median(tEnum);
  std::printf("%-11s %8.2f s\n", "enum x1", e);
  std::printf("%-11s %8.2f s  ratio %.2f  (%zu threads)\n", "enum xN", Median(tEnumSplit), Median(tEnumSplit) / e,
              splitThreads);
  std::printf("%-11s %8.2f s  ratio %.2f  (%llu folders)\n", "walker x1", Median(tWalker), Median(tWalker) / e,
              static_cast<unsigned long long>(walkerFolders));
  std::printf("%-11s %8.2f s  ratio %.2f  (%zu walkers)\n", "walkers xN", Median(tWalkers), Median(tWalkers) / e,
              walkerCount);
  std::printf("%-11s %8.2f s  ratio %.2f  | %s", "cli none", Median(tNone), Median(tNone) / e, summaryNone.c_str());
  std::printf("%-11s %8.2f s  ratio %.2f  %llu lines | %s", "cli hits", Median(tHits), Median(tHits) / e,
              static_cast<unsigned long long>(hitLines), summaryHits.c_str());
  std::printf("%-11s %8.2f s  (process start under Wine, included in both cli figures)\n", "cli start", Median(tStart));
  return 0;
}
