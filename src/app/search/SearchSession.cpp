/*
 * Runs one search over the walkers. Start resets the per-search state, writes the limits and the
 * logic into the shared search globals, and starts the walkers with the handlers built by
 * MakeEvents. Those handlers drop events of other sessions and, except for the walker-done event,
 * any event after a stop or abort. They mark sources completed in the globals' ThreadStatus, add
 * the walkers' progress into folder and key totals, and pass hits on up to the result limit. The
 * front end polls FinishTest, which can call Stop, and ends with Complete.
 */
#include "app/search/SearchSession.h"

#include "app/settings/Translations.h"
#include "core/Sha1.h"
#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

// A registry path is told apart by its "hkey_" prefix, in any case.
bool IsRegistryPath(std::u16string_view p) { return StartsWithNoCase(p, u"hkey_"); }

}  // namespace

TSearchSession::TSearchSession(IMainThreadSync& sync) : FWalkers(sync) {}

TSearchSession::~TSearchSession() = default;  // the walker owner stops and joins

void TSearchSession::Start(TSearchRequest request, const TSearchLimits& limits, TSearchSessionHandlers handlers,
                           uint64_t startTick) {
  // A fresh identifier each start: events still arriving from an earlier search fail the
  // identifier check in every handler.
  FSessionID = NewSessionID();
  request.SessionID = FSessionID;
  FLimits = limits;
  FHandlers = std::move(handlers);
  FStartTick = startTick;
  FTaken = 0;
  FThreadProgress.clear();
  FSearchedDirs = FSearchedKeys = 0;
  FPathCounts.Clear();
  FSearchDirs.clear();
  // Built with WalkerStatusKey, so the paths of the "<start>" and "<end>" lines match under the
  // same key.
  for (const auto& s : request.Sources) FSearchDirs.insert(WalkerStatusKey(s));

  TSearchGlobals& g = SearchGlobals();
  g.MaxSeconds = limits.MaxSeconds;
  g.MaxResults = limits.MaxResults;
  g.MaxSecondsPerFile = limits.MaxSecondsPerFile;
  g.MaxDocSize = limits.MaxDocSize;
  g.MaxZipSize = limits.MaxZipSize;
  g.LogicModeOR = request.LogicModeOR;
  // If starting the walkers throws, the session goes back to not running before the exception goes
  // on.
  FRunning = true;
  try {
    StartSearchThreads(FWalkers, request, MakeEvents());
  } catch (...) {
    FRunning = false;
    throw;
  }
}

TSearchThreadEvents TSearchSession::MakeEvents() {
  TSearchThreadEvents e;
  // Each handler runs on this thread while its walker waits. The session outlives its walkers
  // (the owner joins them in the destructor), so `this` stays valid.
  e.OnLog = [this](const std::u16string& sid, const std::u16string& text) {
    if (FHandlers.OnAnyEvent) FHandlers.OnAnyEvent();
    TSearchGlobals& g = SearchGlobals();
    if (sid != FSessionID || g.Aborted() || g.StopFlag.load()) return;
    // Only "<start>" and "<end>" lines count; the path follows the 7- or 5-character tag and is
    // trimmed.
    const bool start = text.starts_with(u"<start>"), end = text.starts_with(u"<end>");
    if (!start && !end) return;
    const std::u16string path = TrimText(std::u16string_view(text).substr(start ? 7 : 5));
    const std::u16string key = WalkerStatusKey(path);
    const auto status = g.ThreadStatus.find(key);
    if (start) {
      // A start is reported only for a source of this search with a status that is not yet
      // completed, so a start after its end is not reported.
      if (status != g.ThreadStatus.end() && status->second != tsCompleted && FSearchDirs.count(key) &&
          FHandlers.OnSourceStart)
        FHandlers.OnSourceStart(path);
    } else {
      if (FSearchDirs.count(key) && FHandlers.OnSourceEnd) FHandlers.OnSourceEnd(path);
      if (status != g.ThreadStatus.end()) status->second = tsCompleted;
    }
  };
  e.OnStatus = [this](const std::u16string& sid, const std::u16string& path, uint64_t done) {
    if (FHandlers.OnAnyEvent) FHandlers.OnAnyEvent();
    TSearchGlobals& g = SearchGlobals();
    if (sid != FSessionID || g.Aborted() || g.StopFlag.load()) return;
    // Each walker's latest count replaces its earlier one, and the totals are summed again from
    // all walkers.
    FThreadProgress[path] = done;
    RecomputeTotals();
    if (FHandlers.OnProgress) FHandlers.OnProgress();
  };
  e.OnResult = [this](const std::u16string& sid, const TThreadSearchResult& r) {
    if (FHandlers.OnAnyEvent) FHandlers.OnAnyEvent();
    TSearchGlobals& g = SearchGlobals();
    if (sid != FSessionID || g.Aborted() || g.StopFlag.load()) return;
    // A negative result limit counts as 0, so no hit is taken then; FTaken grows only when the
    // handler takes the hit or no handler is set.
    if (FTaken >= static_cast<uint64_t>(std::max(FLimits.MaxResults, 0))) return;
    if (!FHandlers.OnResult || FHandlers.OnResult(r)) ++FTaken;
  };
  e.OnDone = [this](const std::u16string& sid, const std::u16string& path) {
    if (FHandlers.OnAnyEvent) FHandlers.OnAnyEvent();
    // Unlike the other handlers, this one still runs after a stop or abort, so every walker of
    // this session is counted out.
    if (sid != FSessionID) return;
    TSearchGlobals& g = SearchGlobals();
    g.WalkerDone();
    const auto status = g.ThreadStatus.find(path);
    if (status != g.ThreadStatus.end()) status->second = tsCompleted;
    // The walker left its count for the stored path counts when it finished without a stop.
    const auto count = g.PathCounts.find(PathKeyHash(path, 255));
    if (count != g.PathCounts.end()) FPathCounts.Store(path, count->second);
    if (FHandlers.OnWalkerDone) FHandlers.OnWalkerDone(path);
  };
  return e;
}

void TSearchSession::RecomputeTotals() {
  FSearchedDirs = FSearchedKeys = 0;
  for (const auto& [path, done] : FThreadProgress) {
    if (done == 0) continue;
    (IsRegistryPath(path) ? FSearchedKeys : FSearchedDirs) += done;
  }
}

// The order matters: an earlier stop wins, then an idle phase, then the start delay; the result
// limit is tested before the time limit.
TSearchFinish TSearchSession::FinishTest(uint64_t now, uint64_t rows, uint64_t minRunMs) {
  TSearchGlobals& g = SearchGlobals();
  if (g.Aborted() || g.StopFlag.load()) return sfStopped;
  if (g.StartPhase.load() == spIdle) return sfRunning;
  // A start tick below 10 counts as not yet started.
  if (FStartTick < 10 || now < FStartTick + minRunMs) return sfRunning;
  if (rows >= static_cast<uint64_t>(std::max(FLimits.MaxResults, 0))) {
    Stop(abTooManyResults);
    return sfResultLimit;
  }
  if (SecondsLimitExceeded(FStartTick, now, FLimits.MaxSeconds)) {
    Stop(abTimeout);
    return sfTimeLimit;
  }
  if (g.StartPhase.load() == spCreated) {
    for (const auto& [path, status] : g.ThreadStatus)
      if (status != tsCompleted) return sfRunning;
    return sfDone;
  }
  return sfRunning;
}

void TSearchSession::Stop(int32_t level) {
  AbortSearchThreads(level);
  SearchGlobals().StartPhase = spIdle;
}

void TSearchSession::SetStopFlag() { SearchGlobals().StopFlag = 1; }

TSearchCompletion TSearchSession::Complete(uint64_t now, int sourceCountDirs, int sourceCountKeys) {
  TSearchCompletion c;
  // Whole seconds, truncated; a clock before the start gives 0.
  c.RuntimeSeconds = now > FStartTick ? (now - FStartTick) / 1000 : 0;
  // Example: no folder counted but 2 folder sources gives 2; without folder sources the figure is
  // 0, whatever was counted.
  c.SearchedDirs = sourceCountDirs > 0 ? std::max<uint64_t>(FSearchedDirs, sourceCountDirs) : 0;
  c.SearchedKeys = sourceCountKeys > 0 ? std::max<uint64_t>(FSearchedKeys, sourceCountKeys) : 0;
  c.AbortLevel = SearchGlobals().AbortLevel.load();
  FRunning = false;
  return c;
}

std::u16string AbortReasonText(int32_t level) {
  switch (level) {
    case abTimeout:
      return app::Translate(u"Search aborted - timeout!", u"Lookwise.log-abort-timeout");
    case abTooManyResults:
      return app::Translate(u"Search aborted - too many results!", u"Lookwise.log-abort-maxres");
    case abStop:
      return app::Translate(u"Search aborted - Stop button clicked!", u"Lookwise.log-abort-user");
    default:
      return app::Translate(u"Search aborted!", u"Lookwise.log-abort");
  }
}

bool StartSizeCheckFor(TSizeCheckerManager& checkers, const std::u16string& sessionID,
                       const TThreadSearchResult& result, TOnDoneEvent onDone) {
  // Type 2 goes to the folder checker and type 3 to the key checker; `onDone` is moved into the
  // checker.
  if (result.ItemType == 2) {
    checkers.StartDirSizeChecker(sessionID, result.FullPath, std::move(onDone));
    return true;
  }
  if (result.ItemType == 3) {
    checkers.StartKeySizeChecker(sessionID, result.FullPath, std::move(onDone));
    return true;
  }
  return false;
}

}  // namespace lw
