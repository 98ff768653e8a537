// The search's side of the main window: what one search keeps while it runs and afterwards (the
// session, the result queue and the counters, the timers' guards), the result list and what the
// user does with it (filters, sorts, actions, export), and the update check of the footer. The
// rules are portable (app/search, app/results, app/update); this is the window's glue. Its
// functions run on the main thread only; the walkers reach them through the hand-over.
//
//   MainFormSearch_win.cpp   start, walker events, the timers, stop, completion, footer, reset
//   MainFormResults_win.cpp  the list, filters and sorts, pop-ups, summary, menu, actions, saving
//   MainFormUpdate_win.cpp   the footer's update check and the web links
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/results/ResultActions.h"
#include "app/results/ResultFilter.h"
#include "app/results/ResultSort.h"
#include "app/search/SearchProgress.h"
#include "app/search/SearchSession.h"
#include "app/update/UpdateCheck.h"
#include "app/update/UpdateCheckTask_win.h"
#include "app/window/MainForm_win.h"
#include "resultlist/ListImages_win.h"
#include "resultlist/ListItemBuild.h"
#include "resultlist/LookwiseList_win.h"
#include "walk/MainThreadSync.h"
#include "walk/SizeChecker.h"

namespace lw::app {

// wParam of TMainForm::SearchMessage(): what the message is about.
enum TSearchMessageKind : WPARAM {
  smWalkerCalls = 1,  // walkers or size checkers wait for the main thread
  smUpdateCheck = 2,  // the update check has ended (lParam: its number)
};

struct TSearchState {
  explicit TSearchState(TMainForm& form);
  // Ends the size checkers and the walkers (joined, their hand-overs served) before anything of
  // the window goes.
  ~TSearchState();
  TSearchState(const TSearchState&) = delete;
  TSearchState& operator=(const TSearchState&) = delete;

  TMainForm& Form;
  TDispatcherLoop Sync;
  std::atomic<bool> WakePosted{false};  // a wake-up message is on its way (set by workers)
  uint64_t LastYield = 0;                // input, painting and timers last let through
  bool Yielding = false;
  bool Closing = false;  // being destroyed: walkers are served, nothing else
  std::unique_ptr<TSizeCheckerManager> Checkers;
  std::unique_ptr<TSearchSession> Session;

  // ---- one search (the window's fields of the same names) ----
  std::deque<TThreadSearchResult> ResultsQueue;  // FResultsQueue
  TResultKindCounts Results;                     // FResults_File ...
  TSearchedKinds Searched;                       // the kinds searched for (type boxes shown)
  TPreparedSources Lists;                        // the sources and exclusions as the walkers got them
  std::vector<std::u16string> SourceLines;       // the source lines for the stored path counts
  uint64_t MaxCountDirs = 0, MaxCountKeys = 0;   // FMaxCount_Dirs, FMaxCount_Keys
  uint64_t Runtime = 0;                          // FRuntime
  bool Logging = false;                          // FLogging
  bool Finished1 = false, Finished2 = false;     // FSearchFinished1, FSearchFinished2
  uint64_t LastSummaryUpdate = 0;
  uint64_t ProcessIncomingQueueLast = 0;
  UINT OnResultInterval = 10;
  std::vector<std::u16string> PlainLines;  // the text view's lines (memResultsList)
  bool PlainDirty = false;                 // the text view does not show all of them yet
  bool LockSearchTimer = false, LockResultsQueue = false, LockProgress = false, LockFooter = false,
       LockFilters = false;

  // ---- the list and its filters ----
  std::unique_ptr<TListImageCollection> RowIcons;
  std::unique_ptr<TLookwiseList> List;
  TListItemBuilder Builder;
  TResultSortMode ActiveSort = rsmNone;     // FActiveSortMode
  TResultSortMode ActiveSortLast = rsmNone;  // FActiveSortLast
  std::u16string LastFilterStage;           // FLastUpdateUIFiltersStage
  uint64_t LastSearchInput = 0;             // FLastSearchInput

  // ---- actions ----
  std::u16string LastSaveFilename;   // FLastSaveFilename
  bool CanShowRegEditAdmTip = true;  // FCanShowRegEditAdmTip

  // ---- the footer's update check ----
  TUpdateFooter Footer;
  TUpdateCheckTask UpdateCheck;
  TDownloadLimits UpdateLimits;  // tests shorten them

  // ---- MainFormSearch_win.cpp ----
  void Start();
  void Stop();
  void StopSearch(int32_t level);  // UI_StopSearch
  void Reset();
  void OnTimer(UINT_PTR id);
  void OnWalkerCalls();
  void OnResultsTimer();
  void ProcessIncomingResult(const TThreadSearchResult& r, bool showValue, bool summary);
  void OnSearchTimer();
  void OnProgressTimer();
  void UpdateProgress(bool final);
  void Completed();
  void AfterSearch();
  void AfterStop();
  void RefreshFooter();
  void SetFooter(const std::u16string& text, bool link);
  void AddToLog(const std::u16string& text, bool always);
  int32_t MaxResults() const;

  // ---- MainFormResults_win.cpp ----
  void EnsureList();
  void ApplyListTheme();
  void ApplyColumns();
  void LayoutList();
  int RowCount() const;
  void ClearResults();
  void UpdateUIFilters();
  void OnFilterControlsChanged();
  void OnFilterTextChanged();
  void OnAutoSearchTimer();
  void RefreshBar();
  void TogglePopup(bool filters);
  void ClosePopups();
  void UpdateSummary(bool force);
  TTypeBoxes TypeBoxes() const;
  bool DetailedView() const;
  void ShowPlainText();
  void ShowResultsView();
  void AddMenuItems(HMENU menu);
  void OnMenuCommand(int id);
  bool ShowContextMenu(HWND from, int x, int y);
  void OnDoubleClick();
  void OpenPath(const std::u16string& path);
  void IgnoreHighlighted(int kind);
  void SaveResultList();
  bool PreTranslate(MSG& msg);

  // ---- MainFormUpdate_win.cpp ----
  void FooterClicked();
  void OnUpdateCheckDone(LPARAM number);
  void OpenWebLink(const std::u16string& link);
};

}  // namespace lw::app
