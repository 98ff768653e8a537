/*
 * Runs one search as a set of walker threads, one per start path, each with its own search engine,
 * done-path ring buffer and skip tree built from its skip list. TSearchThreadFS enters folders
 * recursively and tests each file by extension, attributes, name, size, metadata and content.
 * TSearchThreadReg hands its root and key path to WalkRoot. Every event (log, status, result,
 * done) crosses to the main thread through IMainThreadSync::RunOnMainAndWait, so the main thread
 * must keep serving pending calls while walkers run. StartSearchThreads stops an earlier search,
 * resets the shared SearchGlobals, builds, prunes and depth-limits the start paths, then creates
 * the walkers; each walker starts its thread from its own constructor.
 */
#include "walk/SearchThreads.h"

#include <algorithm>

#include "core/Sha1.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "extract/CommonCore.h"
#include "extract/FileMetaData.h"
#include "platform/Platform.h"
#include "platform/WorkerHeap.h"
#include "walk/RawTextFilter.h"
#include "walk/SearchSources.h"
#include "walk/SearchThreadsPlatform.h"

namespace lw {

namespace {

std::u16string WithTrailingBackslash(std::u16string s) {
  // An empty string becomes a lone backslash, and "c:\a" becomes "c:\a\".
  if (s.empty() || s.back() != u'\\') s.push_back(u'\\');
  return s;
}

bool StartsWithHkey(std::u16string_view s) {
  static constexpr std::u16string_view kHkey = u"hkey_";
  if (s.size() < kHkey.size()) return false;
  // Case is ignored through LowerCaseMap, so "HKEY_USERS" and "hkey_users" both count. A string
  // shorter than 5 characters never does.
  for (size_t i = 0; i < kHkey.size(); ++i)
    if (LowerCaseMap[s[i]] != kHkey[i]) return false;
  return true;
}

// The skip-list entries of one walker kind, each trimmed, lower-cased, with a trailing backslash.
std::vector<std::u16string> SkipEntriesOfKind(const std::vector<std::u16string>& skipPaths, bool registry) {
  std::vector<std::u16string> out;
  for (const auto& p : skipPaths) {
    const std::u16string t = TrimText(p);
    // A registry walker keeps only the "hkey_" entries and a file walker only the others. For
    // example, "HKEY_USERS\x" goes only into a registry walker's list, as "hkey_users\x\".
    if (t.empty() || StartsWithHkey(t) != registry) continue;
    out.push_back(WithTrailingBackslash(LowerCaseText(t)));
  }
  return out;
}

// Whether a user's type list means every type: empty, or holding "*" (or "*.*") as an item.
bool MeansEveryType(std::u16string_view list) {
  if (TrimText(list).empty()) return true;
  std::u16string item;
  // An item counts when it holds only '*' and '.' and at least one '*'. So "*", "*.*" and "**"
  // count, while "." and "*.txt" do not.
  auto isEvery = [&] {
    const std::u16string t = TrimText(item);
    return !t.empty() && t.find_first_not_of(u"*.") == std::u16string::npos && t.find(u'*') != std::u16string::npos;
  };
  for (char16_t c : list) {
    // Whitespace, ',', ';' and '|' separate items. For "txt, *.*", the item "txt" fails at the
    // comma and the last item is checked after the loop.
    if (IsWhiteSpace(c) || c == u',' || c == u';' || c == u'|') {
      if (isEvery()) return true;
      item.clear();
    } else {
      item.push_back(c);
    }
  }
  return isEvery();
}

}  // namespace

std::u16string WalkerStatusKey(std::u16string_view startPath) {
  // Builds the same form as the walker's FPath_LC (lower case, trailing backslash), but also
  // trimmed. StartSearchThreads keys ThreadStatus by it.
  return WithTrailingBackslash(LowerCaseText(TrimText(startPath)));
}

// ---- TSearchThread ------------------------------------------------------------------------------

TSearchThread::TSearchThread(IMainThreadSync& sync, const TSearchRequest& request, const std::u16string& path,
                             const std::vector<std::u16string>& skipPaths, bool registryWalker,
                             const TSearchThreadEvents& events, int ringCapacity)
    : FGlobals(SearchGlobals()),
      FSync(sync),
      FSessionID(request.SessionID),
      FPath(WithTrailingBackslash(path)),
      FPath_LC(WithTrailingBackslash(LowerCaseText(path))),
      FSearchDepth(request.SearchDepth),
      FSearchFor(request.Target),
      // File walkers tell folders apart by case: two folders whose names differ only in case
      // (a folder marked case-sensitive, a Unix drive) are both entered. A walk never builds
      // one folder's path in two cases, so nothing is entered twice. Registry keys ignore case.
      FDoneRingBuffer(ringCapacity, !registryWalker),
      FStartTime(platform::TickCount64()),
      FEvents(events) {
  // The path-count table is emptied once by the search start, not here: a walker that finishes
  // while later ones are still being created would otherwise lose its count.
  FSearchEngine = std::make_unique<TSearchEngine>(request, FGlobals.LogicModeOR.load());
  const std::vector<std::u16string> skip = SkipEntriesOfKind(skipPaths, registryWalker);
  FSkipPaths = TFastStringTree(skip);
}

// Joining an already joined or never started thread does nothing. The derived destructors join
// first, because the thread runs their Walk and members.
TSearchThread::~TSearchThread() { Join(); }

void TSearchThread::Start() {
  // The thread uses `this`, so the object must outlive it; every destructor joins for that reason.
  // Start is called at the end of the derived constructors, once all members are set.
  FThread = std::thread([this] {
    platform::UseWorkerHeap();
    Execute();
  });
}

void TSearchThread::Join() {
  if (FThread.joinable()) FThread.join();
}

void TSearchThread::Execute() {
  try {
    const int32_t running = FGlobals.WalkerStarted();
    // Later walkers start later, so the first ones get the disk to themselves for a moment. The
    // pause is cut short by a stop: with hundreds of walkers it would last seconds.
    platform::YieldThread();
    // Each walker waits 10 ms for every walker counted by WalkerStarted. For example, a count of
    // 30 gives 300 ms. A negative count is treated as 0.
    const uint64_t until = platform::TickCount64() + 10ull * static_cast<uint64_t>(std::max(running, 0));
    while (!Aborted() && platform::TickCount64() < until)
      platform::SleepMs(std::min<uint64_t>(10, until - platform::TickCount64()));
    Walk();
    ReportProgress(true);
  } catch (...) {
    // Whatever ended the walk, the done step below still runs.
  }
  // The done step has its own try block, so FFinished is set even when it throws. WaitForAll would
  // otherwise wait forever.
  try {
    DoneStep();
  } catch (...) {
  }
  // Set last: an owner that sees it true may join at once.
  FFinished.store(true, std::memory_order_release);
}

void TSearchThread::DoneStep() {
  FSync.RunOnMainAndWait([this] {
    if (!Aborted()) {
      // Records the number of folders walked, or the number of keys when no folder was counted.
      // The count is at least 1, so a finished path always stores a nonzero entry. Nothing is
      // stored after an abort, so partial walks leave no count. This runs on the main thread, as
      // does the clearing in StartSearchThreads.
      uint64_t count = FDirsDone.load() != 0 ? FDirsDone.load() : FKeysDone.load();
      if (count == 0) count = 1;
      FGlobals.PathCounts[PathKeyHash(FPath_LC, 255)] = count;
    }
    // OnDone is called whether or not the walk was aborted.
    if (FEvents.OnDone) FEvents.OnDone(FSessionID, FPath_LC);
  });
}

bool TSearchThread::TimeLimitExceeded() const {
  return SecondsLimitExceeded(FStartTime, platform::TickCount64(), FGlobals.MaxSeconds.load(std::memory_order_relaxed));
}

bool TSearchThread::CanEnterPath(const std::u16string& path, int depth) {
  // Order of checks: yield when more than 10 walkers run, then abort, then limits, then time, then
  // the ring buffer, then the start-path prefix, then the skip list. The start folder has depth 0,
  // so a search depth of 2 enters depths 0, 1 and 2. Paths longer than 512 characters or deeper
  // than 66 levels are refused.
  if (FGlobals.RunningWalkers.load(std::memory_order_relaxed) > 10) platform::YieldThread();
  if (Aborted()) return false;
  if (path.size() > 512 || depth > 66 || depth > FSearchDepth) return false;
  if (TimeLimitExceeded()) return false;
  if (FDoneRingBuffer.Exists(path)) return false;
  // The path is remembered before the prefix and skip tests, so a refused path is also refused at
  // once if it comes again.
  FDoneRingBuffer.Add(path);
  const std::u16string lc = LowerCaseText(path);
  if (!lc.starts_with(FPath_LC)) return false;
  if (FSkipPaths.Exists(lc)) return false;
  return true;
}

void TSearchThread::ReportProgress(bool force) {
  // Nothing is reported before the first folder or key is counted. FIncProgLock stops a nested
  // report on the same thread, for example through the content context's ForceProgressReport.
  if ((FDirsDone.load(std::memory_order_relaxed) == 0 && FKeysDone.load(std::memory_order_relaxed) == 0) ||
      FIncProgLock)
    return;
  FIncProgLock = true;
  struct TUnlock {
    bool& Flag;
    ~TUnlock() { Flag = false; }
  } unlock{FIncProgLock};
  ++FProgIncDone;
  const uint64_t now = platform::TickCount64();
  if (!force && FLastProgInc != 0) {
    // FProgIncDone counts calls, throttled ones included. The first 19 may report every 200 ms,
    // later ones every 800 ms. A forced call or the first report is never throttled. For example,
    // a 25th call 500 ms after the last report is skipped.
    const uint64_t interval = FProgIncDone < 20 ? 200 : 800;
    if (now - FLastProgInc < interval) return;
  }
  if (FEvents.OnStatus) {
    // The count is copied into a member so the main-thread lambda can read it. RunOnMainAndWait
    // blocks until then, so the member stays valid.
    FSynch_PathsDone = FDirsDone.load() != 0 ? FDirsDone.load() : FKeysDone.load();
    FSync.RunOnMainAndWait([this] { FEvents.OnStatus(FSessionID, FPath_LC, FSynch_PathsDone); });
  }
  FLastProgInc = now;
}

void TSearchThread::PostLog(const std::u16string& text) {
  if (!FEvents.OnLog) return;
  FSynch_LogStr = text;
  FSync.RunOnMainAndWait([this] { FEvents.OnLog(FSessionID, FSynch_LogStr); });
  FSynch_LogStr.clear();
}

void TSearchThread::HandOverResult(TSearchObject resultType, const std::function<void(TThreadSearchResult&)>& fill) {
  // Nothing is handed over after an abort or a timeout, or when no receiver is set. The lock is
  // taken by polling every 1 ms.
  if (Aborted() || TimeLimitExceeded() || !FEvents.OnResult) return;
  bool expected = false;
  while (!FSynch_ResultLock.compare_exchange_strong(expected, true)) {
    expected = false;
    platform::SleepMs(1);
  }
  TThreadSearchResult& r = FSynch_Result;
  r.ResultType = static_cast<uint8_t>(resultType);
  // These fields are reset because the fill lambdas do not always set them (a file's Size is set
  // only when it is above 0). FullPath, Name, Path and ItemType are set by every fill.
  r.EntryValue.clear();
  r.Size = 0;
  r.Created = 0;
  r.LastModified = 0;
  r.Attributes.clear();
  r.MetaHit.clear();
  try {
    fill(r);
  } catch (...) {
    // A failing fill releases the lock before the exception travels on, so later results are not
    // blocked.
    FSynch_ResultLock = false;
    throw;
  }
  FSync.RunOnMainAndWait([this] {
    // The flag is held while OnResult runs on the main thread. TUnlock clears it on every exit,
    // including an exception from OnResult.
    FSynch_ResultLock = true;
    struct TUnlock {
      std::atomic<bool>& Flag;
      ~TUnlock() { Flag = false; }
    } unlock{FSynch_ResultLock};
    FEvents.OnResult(FSessionID, FSynch_Result);
  });
  // A dropped hand-over (shut down) did not run the call above.
  FSynch_ResultLock = false;
}

void TSearchThread::ReportFileResult(TSearchObject resultType, const std::u16string& path, const TFindEntry& entry) {
  HandOverResult(resultType, [&](TThreadSearchResult& r) {
    r.FullPath = path;
    r.LastModified = walkplatform::FileTimeToLocalDateTime(entry.LastWriteTime);
    r.Created = walkplatform::FileTimeToLocalDateTime(entry.CreationTime);
    r.Attributes = ResultAttributeList(entry.Attributes);
    if (resultType == soFolder) {
      r.Name = LastPathSegment(path);
      r.Path = DisplayPath(ParentPathOfFolder(path));
      r.ItemType = 2;
    } else {
      // The name starts after the last backslash or colon. "c:\a\b.txt" gives name "b.txt" and
      // path "c:\a\"; "c:x.txt" gives name "x.txt" and path "c:".
      const size_t cut = path.find_last_of(u"\\:");
      const size_t nameStart = cut == std::u16string::npos ? 0 : cut + 1;
      r.Name = path.substr(nameStart);
      r.Path = DisplayPath(std::u16string_view(path).substr(0, nameStart));
      r.ItemType = 1;
      if (entry.Size > 0) r.Size = entry.Size;
    }
  });
}

void TSearchThread::ReportRegistryResult(TSearchObject resultType, const std::u16string& keyPath, double lastWrite,
                                         uint64_t size, const std::u16string& valueText,
                                         const std::u16string& valueName) {
  HandOverResult(resultType, [&](TThreadSearchResult& r) {
    // ItemType is 1 for a file, 2 for a folder, 3 for a key and 4 for a value. A value's FullPath
    // is its key path, then " : ", then the value name.
    if (resultType == soKey) {
      r.LastModified = lastWrite;
      r.FullPath = WithTrailingBackslash(DisplayPath(keyPath));
      r.Name = LastPathSegment(r.FullPath);
      r.Path = ParentPathOfFolder(r.FullPath);
      r.ItemType = 3;
    } else {
      r.Name = valueName;
      r.Path = WithTrailingBackslash(DisplayPath(keyPath));
      r.FullPath = r.Path + u" : " + valueName;
      r.EntryValue = valueText;
      r.Size = size;
      r.ItemType = 4;
    }
  });
}

// ---- TSearchThreadFS ----------------------------------------------------------------------------

TSearchThreadFS::TSearchThreadFS(IMainThreadSync& sync, const TSearchRequest& request, const std::u16string& path,
                                 const std::vector<std::u16string>& skipPaths, const TSearchThreadEvents& events)
    : TSearchThread(sync, request, path, skipPaths, false, events, 100),
      FFileSearchMode(request.FileSearchMode),
      FFileSearchSize(request.FileSearchSize),
      FSearchInsideFiles(request.SearchInsideFiles),
      FSearchInsideFilesExts(true),
      FNoHitSearchContent(true),
      FSearchMetaData(request.MetaData),
      FSearchByFilename(request.SearchByFilename),
      FFileAttribSearch(request.FileAttribSearch.Has(amAny) ? 0 : request.FileAttribSearch.ToBits()) {
  // The extension list for searching inside text files is taken from the request only when sifText
  // is set.
  if (FSearchInsideFiles.Has(sifText)) FSearchInsideFilesExts = SplitExtensionList(request.SearchInsideTextFiles);
  // The type filter compares exactly (extensions are lower case, so 'TXT' matches nothing).
  if (!MeansEveryType(request.FileExts)) {
    const TFastStringList exts = SplitExtensionList(request.FileExts);
    for (const auto& e : exts) FFileExts.push_back(e);
  }
  // The context holds pointers to this walker's members and lambdas that capture `this`. Both stay
  // valid because the walker joins its thread before its members go.
  if (!FSearchInsideFiles.Empty()) {
    FContentContext = std::make_unique<TContentTestContext>();
    TContentTestContext& ctx = *FContentContext;
    ctx.SearchInsideFiles = FSearchInsideFiles;
    ctx.SearchInsideFilesExts = &FSearchInsideFilesExts;
    ctx.NoHitSearchContent = &FNoHitSearchContent;
    ctx.StartTime = FStartTime;
    ctx.SearchEngine = FSearchEngine.get();
    FRawTextFilter = std::make_unique<TRawTextFilter>(*FSearchEngine);
    ctx.RawTextPreTest = [this](const std::u16string& p) { return RawTextPreTest(p); };
    ctx.ForceProgressReport = [this] { ReportProgress(true); };
    ctx.TextBuffer = &FTextBuffer;
  }
  // Started last, so the thread sees every member set.
  Start();
}

// Joins before the members of this class are destroyed, since the running thread uses them through
// Walk.
TSearchThreadFS::~TSearchThreadFS() { Join(); }

std::u16string TSearchThreadFS::ExtensionOfName(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  // "a.TXT " gives "txt". ".profile" (dot at 0), "a." and "readme" give an empty extension.
  if (dot == std::u16string_view::npos || dot == 0) return {};
  return LowerCaseText(TrimText(name.substr(dot + 1)));
}

void TSearchThreadFS::Walk() {
  std::shared_ptr<void> com;
  // The returned handle keeps the thread's metadata setup alive until Walk returns.
  if (FSearchMetaData) com = walkplatform::InitThreadForMetadata();
  // An ignored start path is not walked at all, and logs nothing.
  if (FSearchEngine->Query(FPath, qdtFilePath) == Match_Ignore) return;
  PostLog(u"<start> " + FPath);
  // The start folder is depth 0. CanEnterPath compares against this walker's own remaining depth.
  WalkFolder(FPath, 0);
  PostLog(u"<end> " + FPath);
}

void TSearchThreadFS::WalkFolder(const std::u16string& path, int depth) {
  if (!CanEnterPath(path, depth)) return;
  // Counted only once the folder passed CanEnterPath.
  FDirsDone.fetch_add(1, std::memory_order_relaxed);
  ReportProgress(false);
  const bool folders = FSearchFor.Has(soFolder);
  const bool files = FSearchFor.Has(soFile);
  walkplatform::EnumerateFolder(path, [&](const TFindEntry& e) {
    // The callback returns false on abort or timeout, and true to go on.
    if (Aborted()) return false;
    if (e.Name.empty() || e.Name == u"." || e.Name == u"..") return true;
    // Junctions, symbolic links and other reparse points: neither reported nor entered.
    if (e.Attributes & kAttrReparsePoint) return true;
    if (TimeLimitExceeded()) return false;
    if (e.Attributes & kAttrDirectory) {
      std::u16string sub;
      sub.reserve(path.size() + e.Name.size() + 1);
      sub += path;
      sub += e.Name;
      sub += u'\\';
      // Folders are queried only when folders are searched. An ignored folder is then neither
      // reported nor entered. When only files are searched, every folder is entered.
      if (folders) {
        const TMatchKind v = FSearchEngine->Query(sub, qdtFilePath);
        if (v == Match_Ignore) return true;
        if (v == Match_Search) ReportFileResult(soFolder, sub, e);
      }
      WalkFolder(sub, depth + 1);
    } else if (files) {
      TestFile(path, e);
    }
    return true;
  });
}

// The tests run from cheapest to dearest: extension, attributes, name, size, metadata, content. An
// ignore hit at the name or metadata step rejects the file before any content is read.
void TSearchThreadFS::TestFile(const std::u16string& folder, const TFindEntry& e) {
  const std::u16string ext = ExtensionOfName(e.Name);
  if (Aborted()) return;
  // An empty FFileExts means every type passes.
  if (!FFileExts.empty() && std::find(FFileExts.begin(), FFileExts.end(), ext) == FFileExts.end()) return;
  std::u16string full;
  full.reserve(folder.size() + e.Name.size());
  // The folder path already ends in a backslash, so the name is appended directly.
  full += folder;
  full += e.Name;
  if (!AttributeTest(full)) return;
  TMatchKind byName = Match_None;
  if (FSearchByFilename) byName = FSearchEngine->Query(full, qdtFilename);
  if (byName == Match_Ignore) return;
  const bool sizeOk = SizeTest(full);
  // A name hit counts only when the size also passes. A file that fails the size test is not
  // tested further.
  if (byName == Match_Search && sizeOk) {
    ReportFileResult(soFile, full, e);
    return;
  }
  if (!sizeOk) return;
  if (FSearchMetaData) {
    const TMatchKind m = MetadataTest(full, ext);
    if (m == Match_Ignore) return;
    if (m == Match_Search) {
      ReportFileResult(soFile, full, e);
      return;
    }
  }
  // The content search runs only when some inside-file search was requested.
  if (FContentContext && SearchInsideFile(*FContentContext, full, ext, e.Size)) ReportFileResult(soFile, full, e);
}

bool TSearchThreadFS::AttributeTest(const std::u16string& full) const {
  if (Aborted()) return false;
  // 0 means no attribute test. The constructor sets it when amAny is given.
  if (FFileAttribSearch == 0) return true;
  // The attributes are read from disk for the full path, not taken from the listing entry. A
  // failed read rejects the file.
  const auto attrs = walkplatform::ReadFileAttributes(full);
  if (!attrs) return false;
  const TFileAttribMode m = TFileAttribMode::FromBits(FFileAttribSearch);
  const bool readOnly = *attrs & kAttrReadOnly, hidden = *attrs & kAttrHidden, system = *attrs & kAttrSystem,
             archive = *attrs & kAttrArchive;
  // For each attribute, a "No" flag rejects files that have it and an "Only" flag rejects files
  // that lack it.
  if ((m.Has(amNoReadOnly) && readOnly) || (m.Has(amOnlyReadOnly) && !readOnly)) return false;
  if ((m.Has(amNoHidden) && hidden) || (m.Has(amOnlyHidden) && !hidden)) return false;
  if ((m.Has(amNoArchive) && archive) || (m.Has(amOnlyArchive) && !archive)) return false;
  if ((m.Has(amNoSystem) && system) || (m.Has(amOnlySystem) && !system)) return false;
  return true;
}

bool TSearchThreadFS::SizeTest(const std::u16string& full) const {
  if (Aborted()) return false;
  if (FFileSearchMode == fsmNone) return true;
  const uint64_t size = walkplatform::ReadFileSize(full);
  switch (FFileSearchMode) {
    case fsmOnlyBigger:
      // The comparisons are strict. With a size of 1000, "bigger" passes 1001 but not 1000.
      return size > FFileSearchSize;
    case fsmOnlySmaller:
      return size < FFileSearchSize;
    case fsmOnlyEqual:
      return size == FFileSearchSize;
    default:
      return true;
  }
}

TMatchKind TSearchThreadFS::MetadataTest(const std::u16string& full, const std::u16string& ext) {
  if (!IsMetaDataExtension(ext)) return Match_None;
  // Files of other extensions, or reached after an abort or the search's time limit, get no
  // metadata verdict and go on to the content test.
  if (Aborted() || TimeLimitExceeded()) return Match_None;
  // The per-file clock starts before GetFileMetaData, so a slow read uses up the file's time.
  // Running out of time also gives no verdict.
  const uint64_t t0 = platform::TickCount64();
  const TMetaDataEntries entries = GetFileMetaData(full);
  const int32_t perFile = FGlobals.MaxSecondsPerFile.load(std::memory_order_relaxed);
  auto outOfTime = [&] { return SecondsLimitExceeded(t0, platform::TickCount64(), perFile) || Aborted(); };
  // An ignore term in any value vetoes the file, even when another value holds a search term.
  for (const auto& entry : entries) {
    if (outOfTime()) return Match_None;
    if (FSearchEngine->Query(entry.Value, qdtText) == Match_Ignore) return Match_Ignore;
  }
  for (const auto& entry : entries) {
    if (outOfTime()) return Match_None;
    if (FSearchEngine->Query(entry.Value, qdtText) == Match_Search) return Match_Search;
  }
  return Match_None;
}

bool TSearchThreadFS::RawTextPreTest(const std::u16string& path) {
  if (Aborted()) return false;
  // Without a filter whose hits are hits of the text, the proper reader decides.
  if (!FRawTextFilter || !FRawTextFilter->Usable()) return false;
  // t0 starts the per-file limit for the filter.
  const uint64_t t0 = platform::TickCount64();
  // TRelease frees the text buffer on every exit, including a throwing filter.
  struct TRelease {
    TTextBuffer& Buffer;
    ~TRelease() { Buffer.Release(); }
  } release{FTextBuffer};
  std::span<char16_t> text;
  try {
    // A file that fails to load is filtered as empty text.
    text = FTextBuffer.Load(path);
  } catch (...) {
    text = {};
  }
  const int32_t perFile = FGlobals.MaxSecondsPerFile.load(std::memory_order_relaxed);
  // Both limits count whole seconds; the filter asks once per 4096 characters. The text is not
  // needed afterwards (the document's reader reads the file its own way), so it is filtered
  // where it lies.
  return FRawTextFilter->HitInPlace(*FSearchEngine, text, [&] {
    const uint64_t now = platform::TickCount64();
    return SecondsLimitExceeded(FStartTime, now, FGlobals.MaxSeconds.load(std::memory_order_relaxed)) ||
           SecondsLimitExceeded(t0, now, perFile);
  });
}

// ---- TSearchThreadReg ---------------------------------------------------------------------------

TSearchThreadReg::TSearchThreadReg(IMainThreadSync& sync, const TSearchRequest& request, const std::u16string& path,
                                   const std::vector<std::u16string>& skipPaths, const TSearchThreadEvents& events)
    : TSearchThread(sync, request, path, skipPaths, true, events, 64), FSkipReadOnlyKeys(request.SkipReadOnlyKeys) {
  Start();
}

TSearchThreadReg::~TSearchThreadReg() { Join(); }

void TSearchThreadReg::Walk() {
  // The path is split at the first backslash. "hkey_local_machine\software\" gives root
  // "hkey_local_machine" and rest "software\".
  const std::u16string p = FPath_LC;
  PostLog(u"<start> " + p);
  const size_t bs = p.find(u'\\');
  const std::u16string root = p.substr(0, bs);
  const std::u16string rest = bs == std::u16string::npos ? std::u16string() : p.substr(bs + 1);
  // Any other root (hkey_users included) logs its start and end but walks nothing.
  if (root == u"hkey_classes_root" || root == u"hkey_current_user" || root == u"hkey_local_machine")
    WalkRoot(root, rest);
  PostLog(u"<end> " + p);
}

// ---- Owner and search start ---------------------------------------------------------------------

TSearchThreads::~TSearchThreads() {
  // Walkers are told to close only when some still run. The destructor then waits either way.
  if (!AllFinished()) SearchGlobals().RaiseAbortLevel(abClose);
  WaitForAll();
}

bool TSearchThreads::AllFinished() const {
  return std::all_of(FWalkers.begin(), FWalkers.end(), [](const auto& w) { return w->Finished(); });
}

void TSearchThreads::WaitForAll() {
  while (!AllFinished()) FSync.ProcessPending(10);
  for (auto& w : FWalkers) w->Join();
  FWalkers.clear();
}

void TSearchThreads::ReapFinished() {
  // Joined and dropped in place: std::remove_if would leave moved-from (empty) owners behind the
  // walkers it keeps, and those are no walkers to join.
  for (auto& w : FWalkers)
    if (w->Finished()) {
      w->Join();
      w.reset();
    }
  // Drops the owners reset above, keeping the order of the rest.
  FWalkers.erase(std::remove(FWalkers.begin(), FWalkers.end(), nullptr), FWalkers.end());
}

void AbortSearchThreads(int32_t level) {
  TSearchGlobals& g = SearchGlobals();
  g.RaiseAbortLevel(level);
  // The status map is emptied along with raising the abort level.
  g.ThreadStatus.clear();
}

void StartSearchThreads(TSearchThreads& owner, const TSearchRequest& request, const TSearchThreadEvents& events) {
  TSearchGlobals& g = SearchGlobals();
  // Walkers of an earlier search would run on once the abort level is cleared below.
  if (!owner.AllFinished()) {
    g.RaiseAbortLevel(abStop);
    owner.WaitForAll();
  }
  // Drops finished walkers of earlier searches, so only this search's walkers remain.
  owner.ReapFinished();

  g.ResetRunState();
  g.StartPhase = spCreating;
  // The path counts are emptied here, once per search start, before any walker exists.
  g.PathCounts.clear();
  g.LogicModeOR = request.LogicModeOR;
  ClearTextFileCache();

  // A search with nothing to do is complete at once (the receiver's finish test waits for
  // phase 2 and an all-completed status map, which an empty map is).
  auto nothingToDo = [&] { g.StartPhase = spCreated; };
  // With no sources, or no search term left after preparation, the phase goes straight to
  // spCreated and no walker is made.
  if (request.Sources.empty()) return nothingToDo();
  std::vector<std::u16string> terms = request.SearchPatterns;
  PrepareTermList(terms);
  if (terms.empty()) return nothingToDo();
  std::vector<std::u16string> ignores = request.IgnorePatterns;
  PrepareTermList(ignores);
  if (request.MetaData) BuildMetaDataNames();

  TSourceKinds kinds;
  // File paths are wanted for file or folder targets, registry paths for key, entry or data
  // targets.
  kinds.FilePaths = request.Target.Has(soFile) || request.Target.Has(soFolder);
  kinds.RegistryPaths = request.Target.Has(soKey) || request.Target.Has(soEntry) || request.Target.Has(soData);
  TPathList startPaths = ExpandSources(request.SearchDepth, request.Sources, request.Excludes, kinds);
  PruneStartPaths(startPaths, terms, ignores, request.Excludes);
  // A start path below its source walks only the levels left of the search depth; one that lies
  // deeper than that needs no walker (the walker above it never reaches it either).
  std::vector<int> depths;
  {
    TPathList kept;
    for (const std::u16string& sp : startPaths) {
      const int d = StartPathDepth(sp, request.Sources, request.SearchDepth);
      if (d < 0) continue;
      kept.push_back(sp);
      // The depths stay index-aligned with the kept start paths.
      depths.push_back(d);
    }
    startPaths = std::move(kept);
  }
  // The estimate is the number of start paths kept. It can be larger than the number of walkers
  // made, when creation stops on an abort.
  g.ThreadsMaxEst = static_cast<int32_t>(startPaths.size());

  TSearchRequest walkerRequest = request;
  for (size_t i = 0; i < startPaths.size(); ++i) {
    const std::u16string& sp = startPaths[i];
    // Skip lists are built against the kept list, so a start path dropped for depth is in no
    // walker's skip list.
    const TPathList skip = SkipListFor(sp, request.Excludes, startPaths);
    // The status is set before the walker is built, because its constructor starts the thread at
    // once.
    g.ThreadStatus[WalkerStatusKey(sp)] = tsCreated;
    // Each walker gets a copy of the request with its own remaining depth.
    walkerRequest.SearchDepth = depths[i];
    if (StartsWithHkey(sp))
      owner.Add(std::make_unique<TSearchThreadReg>(owner.Sync(), walkerRequest, sp, skip, events));
    else
      owner.Add(std::make_unique<TSearchThreadFS>(owner.Sync(), walkerRequest, sp, skip, events));
    // Pending calls are served after each creation, so the first walkers need not wait for the
    // rest. An abort stops creating walkers.
    owner.Sync().ProcessPending(0);
    if (g.Aborted()) break;
  }

  // Serve the walkers for half a second (less when they are all done by then).
  const uint64_t t0 = platform::TickCount64();
  for (;;) {
    const uint64_t elapsed = platform::TickCount64() - t0;
    if (elapsed >= 500 || owner.AllFinished()) break;
    // Waits at most 20 ms per round and never past the 500 ms mark.
    owner.Sync().ProcessPending(static_cast<uint32_t>(std::min<uint64_t>(20, 500 - elapsed)));
  }
  // After an abort the phase stays spCreating.
  if (!g.Aborted()) g.StartPhase = spCreated;
}

}  // namespace lw
