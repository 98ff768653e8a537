// One running search as both front ends follow it: the limits and the logic written for the
// walkers, the session identifier, the walkers started and owned, their events filtered by the
// same rules (another session's, or any after a stop or abort, are dropped; hits beyond the result
// limit too), the progress totals, the finish test with the result and time limits, the stop
// levels and what completion reports. Portable; main thread only. The window drives it from its
// timers, the console program from a loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/search/SearchForm.h"
#include "app/settings/PathCounts.h"
#include "walk/MainThreadSync.h"
#include "walk/SearchThreads.h"
#include "walk/SizeChecker.h"

namespace lw {

// What the front end does with the events that pass the session's rules. Any may be empty.
struct TSearchSessionHandlers {
  // Before every event of the walkers (any session): the console looks at Ctrl+C here.
  std::function<void()> OnAnyEvent;
  // A hit of this search, while no stop or abort is set and fewer than MaxResults were taken. The
  // record is the walker's: copy what you keep. Returns whether the hit was taken (counts against
  // the result limit); the console leaves out its own output file.
  std::function<bool(const TThreadSearchResult&)> OnResult;
  // A walker begins a source of this search (its "<start>" line) / ends it ("<end>").
  std::function<void(const std::u16string& path)> OnSourceStart;
  std::function<void(const std::u16string& path)> OnSourceEnd;
  // The progress totals changed.
  std::function<void()> OnProgress;
  // A walker of this search has finished (counted out, its status completed).
  std::function<void(const std::u16string& path)> OnWalkerDone;
};

enum TSearchFinish : uint8_t {
  sfRunning,      // not finished
  sfDone,         // every walker created and completed
  sfResultLimit,  // stopped now: the result limit was reached (abort level 2)
  sfTimeLimit,    // stopped now: more whole seconds than the time limit passed (abort level 1)
  sfStopped,      // a stop or abort was set earlier
};

// What a finished search reports.
struct TSearchCompletion {
  uint64_t RuntimeSeconds = 0;  // whole seconds since the start
  uint64_t SearchedDirs = 0;    // FSearched_Dirs: at least the number of folder sources; 0 without any
  uint64_t SearchedKeys = 0;    // FSearched_Keys, likewise for registry sources
  int32_t AbortLevel = 0;       // 0 when it ran to its end
};

class TSearchSession {
 public:
  // `sync` hands walker calls to this (the main) thread; it must outlive the session.
  explicit TSearchSession(IMainThreadSync& sync);
  // Stops walkers still running (abort level 99 unless one is set) and joins them.
  ~TSearchSession();
  TSearchSession(const TSearchSession&) = delete;
  TSearchSession& operator=(const TSearchSession&) = delete;

  // The start: a new session identifier (into the request), the limits and the logic written for
  // the walkers, the per-search state reset, the sources remembered for the log rules, and one
  // walker per start path created (StartSearchThreads: serves the events for half a second after
  // the last). Walkers of an earlier search are stopped first. Throws ESearchEngineError when a
  // term does not compile (no walker of this search runs then).
  void Start(TSearchRequest request, const TSearchLimits& limits, TSearchSessionHandlers handlers, uint64_t startTick);

  const std::u16string& SessionID() const { return FSessionID; }
  uint64_t StartTick() const { return FStartTick; }
  const TSearchLimits& Limits() const { return FLimits; }
  bool Running() const { return FRunning; }
  uint64_t ResultsTaken() const { return FTaken; }
  // FSearched_Dirs / FSearched_Keys so far: the walkers' counts added up by kind.
  uint64_t SearchedDirs() const { return FSearchedDirs; }
  uint64_t SearchedKeys() const { return FSearchedKeys; }
  // The counts of this search's walkers that finished without a stop, by start path.
  const app::TPathCountTable& PathCounts() const { return FPathCounts; }
  TSearchThreads& Walkers() { return FWalkers; }

  // The finish test. `rows`: what counts against the result limit (the window's list rows, the
  // console's hits). A limit reached stops the search here (abort level 2 or 1). `minRunMs`: the
  // window waits two seconds before it calls a search finished; the console does not.
  TSearchFinish FinishTest(uint64_t now, uint64_t rows, uint64_t minRunMs);

  // UI_StopSearch: the abort level (the first one set wins), the walker status emptied, the start
  // phase back to 0.
  void Stop(int32_t level);
  // Stop pressed: the stop flag (results arriving after it are dropped).
  void SetStopFlag();

  // Completion (once the queue is drained): run time, the totals raised to the source counts,
  // the abort level. The session is no longer running afterwards.
  TSearchCompletion Complete(uint64_t now, int sourceCountDirs, int sourceCountKeys);

 private:
  TSearchThreadEvents MakeEvents();
  void RecomputeTotals();

  TSearchThreads FWalkers;
  std::u16string FSessionID;
  TSearchLimits FLimits;
  TSearchSessionHandlers FHandlers;
  uint64_t FStartTick = 0;
  bool FRunning = false;
  uint64_t FTaken = 0;
  std::set<std::u16string> FSearchDirs;                // the sources, lower case, trailing backslash
  std::map<std::u16string, uint64_t> FThreadProgress;  // start path -> paths searched
  uint64_t FSearchedDirs = 0, FSearchedKeys = 0;
  app::TPathCountTable FPathCounts;
};

// The log's and the footer's word for an abort level: "Search aborted - timeout!", "... - too many
// results!", "... - Stop button clicked!", else "Search aborted!" (in the interface language).
std::u16string AbortReasonText(int32_t level);

// Starts the size checker of a folder or key hit (its total then reaches `onDone`); false for
// other kinds.
bool StartSizeCheckFor(TSizeCheckerManager& checkers, const std::u16string& sessionID,
                       const TThreadSearchResult& result, TOnDoneEvent onDone);

}  // namespace lw
