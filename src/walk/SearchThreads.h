// The search threads: the search start that turns a request into one walker thread per start
// path, the walker base with its entry check, progress and result hand-over, the file-system
// walker and the registry walker.
//
// Threads. Walkers talk to the main thread only through IMainThreadSync::RunOnMainAndWait, so
// every event handler runs on the main thread, one at a time, while the walker waits. The
// process-wide values (SearchGlobals(): abort level, limits, logic mode, running-walker count)
// are atomics; the walker status map and the path-count table are touched on the main thread
// only. Walkers are owned by a TSearchThreads object, which joins them: closing or stopping
// never leaves a thread running against freed state. Every walker sends exactly one done event,
// whatever ends its walk (unless the hand-over was shut down, when nobody is left to receive it).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/FastRingBuffer.h"
#include "core/FastStringList.h"
#include "engine/SearchTypes.h"
#include "extract/CommonCore.h"
#include "walk/FastStringTree.h"
#include "walk/MainThreadSync.h"
#include "walk/SearchResult.h"

namespace lw {

class TSearchEngine;
class TRawTextFilter;

// ---- Events (each called on the main thread; sessionID tags the search) -------------------------

// "<start> " + path and "<end> " + path around a walk.
using TLWThreadEvent_Log = std::function<void(const std::u16string& sessionID, const std::u16string& text)>;
// Progress of one walker: its start path (lower case, trailing backslash) and the folders or keys
// entered so far.
using TLWThreadEvent_Status =
    std::function<void(const std::u16string& sessionID, const std::u16string& path, uint64_t pathsDone)>;
// One hit. The record is the walker's; copy what you keep.
using TLWThreadEvent_Result = std::function<void(const std::u16string& sessionID, const TThreadSearchResult& result)>;
// The walker has finished (its start path, lower case, trailing backslash). The receiver counts
// the walker out (SearchGlobals().WalkerDone()) and marks its status tsCompleted.
using TLWThreadEvent_Done = std::function<void(const std::u16string& sessionID, const std::u16string& path)>;

// The four handlers; any may be empty except OnDone.
struct TSearchThreadEvents {
  TLWThreadEvent_Log OnLog;
  TLWThreadEvent_Status OnStatus;
  TLWThreadEvent_Result OnResult;
  TLWThreadEvent_Done OnDone;
};

// ---- Folder entries -----------------------------------------------------------------------------

// Attribute flags of folder entries (the Win32 values).
enum : uint32_t {
  kAttrReadOnly = 0x1,
  kAttrHidden = 0x2,
  kAttrSystem = 0x4,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
  kAttrReparsePoint = 0x400,
};

// One entry of a folder listing; Name points into the enumerator's buffer and is valid during the
// callback only.
struct TFindEntry {
  std::u16string_view Name;
  uint32_t Attributes = 0;
  uint64_t Size = 0;
  uint64_t CreationTime = 0;   // 100-ns units since 1601-01-01 UTC; 0 = unknown
  uint64_t LastWriteTime = 0;  // likewise
};

// ---- The walker base ----------------------------------------------------------------------------

class TSearchThread {
 public:
  virtual ~TSearchThread();
  TSearchThread(const TSearchThread&) = delete;
  TSearchThread& operator=(const TSearchThread&) = delete;

  const std::u16string& Path() const { return FPath; }       // start path, trailing backslash
  const std::u16string& PathLC() const { return FPath_LC; }  // the same lower-cased
  // True once the done step has run (or was dropped): the thread is about to end.
  bool Finished() const { return FFinished.load(std::memory_order_acquire); }
  // Waits for the thread to end. Only after Finished(), or while the main thread keeps
  // processing hand-overs: a walker waiting for the main thread cannot end otherwise.
  void Join();
  // Folders and keys entered (final once Finished()).
  uint64_t DirsDone() const { return FDirsDone.load(std::memory_order_relaxed); }
  uint64_t KeysDone() const { return FKeysDone.load(std::memory_order_relaxed); }

 protected:
  // Main thread. Copies what the walker needs from the request; builds its engine (throws
  // ESearchEngineError for a regular expression that does not compile) and its skip set from the
  // entries of skipPaths of its kind (registry entries begin with "hkey_").
  TSearchThread(IMainThreadSync& sync, const TSearchRequest& request, const std::u16string& path,
                const std::vector<std::u16string>& skipPaths, bool registryWalker, const TSearchThreadEvents& events,
                int ringCapacity);
  // Starts the thread; the most derived constructor calls it last.
  void Start();

  // The walk between the log lines; the base adds the staggered start before and the forced
  // progress report and the done step after.
  virtual void Walk() = 0;

  // May the walker enter this folder or key at this depth (0 = the start path)?
  bool CanEnterPath(const std::u16string& path, int depth);
  // Hands the count of paths entered to the status handler: at once when forced, otherwise at
  // most every 200 ms for the first 20 attempts and every 800 ms afterwards.
  void ReportProgress(bool force);
  void PostLog(const std::u16string& text);
  // A file (ResultType soFile) or folder (soFolder, path ending in a backslash) hit.
  void ReportFileResult(TSearchObject resultType, const std::u16string& path, const TFindEntry& entry);
  // A key (soKey; lastWrite in local date-time, 0 when unknown) or value (soEntry_REG_*) hit.
  void ReportRegistryResult(TSearchObject resultType, const std::u16string& keyPath, double lastWrite, uint64_t size,
                            const std::u16string& valueText, const std::u16string& valueName);

  bool Aborted() const { return FGlobals.Aborted(); }
  // More whole seconds than the search time limit have passed since the walker was built.
  bool TimeLimitExceeded() const;

  TSearchGlobals& FGlobals;
  IMainThreadSync& FSync;
  std::u16string FSessionID;
  std::u16string FPath;
  std::u16string FPath_LC;
  std::unique_ptr<TSearchEngine> FSearchEngine;
  int FSearchDepth;
  TSearchObjects FSearchFor;
  std::atomic<uint64_t> FKeysDone{0};
  std::atomic<uint64_t> FDirsDone{0};
  uint64_t FLastProgInc = 0;
  int FProgIncDone = 0;
  bool FIncProgLock = false;
  TFastStringTree FSkipPaths;
  TFastRingBuffer FDoneRingBuffer;
  uint64_t FStartTime;
  std::u16string FSynch_LogStr;
  uint64_t FSynch_PathsDone = 0;
  TThreadSearchResult FSynch_Result;
  std::atomic<bool> FSynch_ResultLock{false};
  TSearchThreadEvents FEvents;

 private:
  void Execute();
  void DoneStep();
  // Fills FSynch_Result around `fill` and hands it over (the common part of both reports).
  void HandOverResult(TSearchObject resultType, const std::function<void(TThreadSearchResult&)>& fill);

  std::thread FThread;
  std::atomic<bool> FFinished{false};
};

// ---- The file-system walker ---------------------------------------------------------------------

class TSearchThreadFS final : public TSearchThread {
 public:
  // Main thread; starts the thread at its end.
  TSearchThreadFS(IMainThreadSync& sync, const TSearchRequest& request, const std::u16string& path,
                  const std::vector<std::u16string>& skipPaths, const TSearchThreadEvents& events);
  ~TSearchThreadFS() override;

  // The content test's cheap first look: the file's text, filtered down to the characters the
  // terms can use (see RawTextFilter.h), matched as text. True only when the whole text is a hit
  // as well; false only means "ask the proper reader".
  bool RawTextPreTest(const std::u16string& path);

  // The extension rule: the text after the name's last "." (not a leading one), trimmed and
  // lower-cased; empty otherwise.
  static std::u16string ExtensionOfName(std::u16string_view name);

 protected:
  void Walk() override;

 private:
  void WalkFolder(const std::u16string& path, int depth);
  void TestFile(const std::u16string& folder, const TFindEntry& entry);
  bool AttributeTest(const std::u16string& full) const;
  bool SizeTest(const std::u16string& full) const;
  TMatchKind MetadataTest(const std::u16string& full, const std::u16string& ext);

  TFileSizeSearchMode FFileSearchMode;
  uint64_t FFileSearchSize;
  std::vector<std::u16string> FFileExts;  // compared exactly; empty = every type
  TSearchInsideFiles FSearchInsideFiles;
  TFastStringList FSearchInsideFilesExts;
  TFastStringList FNoHitSearchContent;
  bool FSearchMetaData;
  bool FSearchByFilename;
  uint16_t FFileAttribSearch;  // TFileAttribMode bits; 0 = off
  std::unique_ptr<TContentTestContext> FContentContext;
  std::unique_ptr<TRawTextFilter> FRawTextFilter;  // with the content test only
  TTextBuffer FTextBuffer;                         // text files and the pre-test read into it
};

// ---- The registry walker ------------------------------------------------------------------------

class TSearchThreadReg final : public TSearchThread {
 public:
  // Main thread; starts the thread at its end. Keys are opened for reading in the 64-bit view,
  // or for full access when the request skips read-only keys.
  TSearchThreadReg(IMainThreadSync& sync, const TSearchRequest& request, const std::u16string& path,
                   const std::vector<std::u16string>& skipPaths, const TSearchThreadEvents& events);
  ~TSearchThreadReg() override;

 protected:
  void Walk() override;

 private:
  // Walks the key `rest` (trailing backslash, or empty for the root) below the named root;
  // the platform's part. Without a registry it walks nothing.
  void WalkRoot(const std::u16string& rootName, const std::u16string& rest);
  struct TRegWalk;  // the platform's helper, friend by nesting

  bool FSkipReadOnlyKeys;
};

// ---- Owning and starting the walkers ------------------------------------------------------------

// Owns the walkers of the searches started through it and joins them. Main thread only.
class TSearchThreads {
 public:
  explicit TSearchThreads(IMainThreadSync& sync) : FSync(sync) {}
  // Walkers still running are stopped (abort level abClose when none is set) and joined, the
  // main thread serving their hand-overs meanwhile.
  ~TSearchThreads();
  TSearchThreads(const TSearchThreads&) = delete;
  TSearchThreads& operator=(const TSearchThreads&) = delete;

  IMainThreadSync& Sync() { return FSync; }
  // Takes a walker built by the search start.
  void Add(std::unique_ptr<TSearchThread> walker) { FWalkers.push_back(std::move(walker)); }
  size_t Count() const { return FWalkers.size(); }
  bool AllFinished() const;
  // Serves hand-overs until every walker has finished, then joins and drops them.
  void WaitForAll();
  // Joins and drops the walkers that have finished.
  void ReapFinished();

 private:
  IMainThreadSync& FSync;
  std::vector<std::unique_ptr<TSearchThread>> FWalkers;
};

// The search start (main thread): resets the process-wide values, expands the sources into start
// paths and skip lists, and creates one walker per start path (registry walker for "hkey_" paths),
// serving hand-overs between creations. Returns once the last walker is created and a further
// 500 ms have passed (or every walker has finished before). Walkers of an earlier search that
// still run are stopped and joined first. Throws ESearchEngineError when a walker's engine cannot
// be built (a regular expression that does not compile); walkers created before keep running.
void StartSearchThreads(TSearchThreads& owner, const TSearchRequest& request, const TSearchThreadEvents& events);

// Sets the abort level when none is set yet (the first level wins) and empties the walker status
// map. Main thread.
void AbortSearchThreads(int32_t level);

// The key of a start path in the walker status map: trimmed, lower-cased, trailing backslash.
std::u16string WalkerStatusKey(std::u16string_view startPath);

}  // namespace lw
