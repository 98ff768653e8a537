// A search in the window: Start with its checks, the walkers' events, the result intake, the
// finish test with the limits, the progress bar, Stop, completion with the log block, the footer
// and Reset. The checks, the request, the session and the texts are app/search's, shared with the
// console program; what stays here is the window's: controls, timers, pages and message boxes.
#include <algorithm>

#include "app/search/PageSearch.h"
#include "app/settings/PathCounts.h"
#include "app/settings/Translations.h"
#include "app/window/ColorTheme.h"
#include "app/window/MainFormSearchState_win.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "extract/TempFolder.h"
#include "platform/Platform.h"
#include "platform/Utf.h"
#include "widgets/ZynProgressBar_win.h"

namespace lw::app {

namespace {

uint64_t Now() { return platform::TickCount64(); }

constexpr uint64_t kYieldMs = 40, kResultSliceMs = 25, kDrainMs = 15;
constexpr UINT kAfterStopMs = 150;
constexpr UINT kSearchTimerMs = 1000, kProgressTimerMs = 700, kScanDoneTimerMs = 1000, kAfterSearchMs = 3333;

}  // namespace

// ---- the state ----

TSearchState::TSearchState(TMainForm& form) : Form(form) {
  // Walkers and size checkers hand their calls over through this queue; a message wakes the
  // window when the first call waits, and the window runs every waiting call then.
  Sync.SetOnArrival([this] {
    if (!WakePosted.exchange(true)) PostMessageW(Form.Handle(), TMainForm::SearchMessage(), smWalkerCalls, 0);
  });
  Checkers = std::make_unique<TSizeCheckerManager>(&Sync);
  Session = std::make_unique<TSearchSession>(Sync);
}

TSearchState::~TSearchState() {
  Closing = true;
  // Closing: every walker and checker stops at its next check; both are joined here, with their
  // waiting calls served (no window is touched by them any more).
  SearchGlobals().RaiseAbortLevel(abAppClosing);
  Checkers->Shutdown();
  Session.reset();
  Sync.Shutdown();
}

TSearchState& TMainForm::SearchState() {
  if (!FSearch) FSearch = std::make_shared<TSearchState>(*this);
  return *FSearch;
}

int32_t TSearchState::MaxResults() const { return Session->Limits().MaxResults; }

// ---- the log ----

void TSearchState::AddToLog(const std::u16string& text, bool always) {
  if (!always && !Logging) return;
  HWND log = Form.FindControl(u"memLog");
  if (!log) return;
  KeepResponsive("log");
  const int end = GetWindowTextLengthW(log);
  SendMessageW(log, EM_SETSEL, end, end);
  const std::u16string line = (end > 0 ? u"\r\n" : u"") + text;
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
}

// ---- Start ----

void TSearchState::Start() {
  if (Form.FAppState == asSearching) return;
  ClosePopups();
  TSearchInputs in = Form.CurrentInputs();
  TGeneralSettings g = Form.CurrentGeneral();
  bool fileTypeBox = false;
  for (const char16_t* n : {u"chkFileTypeText", u"chkFileTypeCode", u"chkFileTypeDocuments", u"chkFileTypeImages",
                            u"chkFileTypeAudio", u"chkFileTypeVideo", u"chkFileTypeArchives"})
    fileTypeBox = fileTypeBox || Form.Checked(n);
  const bool readSizes = g.ShowSummary || (g.ResultsDetailed && g.ResultsSize);
  TSearchForm form = SearchFormFromPage(in, g, fileTypeBox, readSizes, Form.Defaults());

  auto refuse = [&](const TSearchCheckError& e) {
    Form.MessageDlg(TranslateN(e.English, e.Key, [&] {
                      std::vector<std::u16string_view> p(e.Params.begin(), e.Params.end());
                      return p;
                    }()),
                    true);
    Form.ShowPage(e.Page == scpIgnore ? pgIgnore : pgSearch);
    if (e.FocusSize)
      if (HWND size = Form.FindControl(u"edtFileSize")) SetFocus(size);
  };
  if (auto e = CheckSearchForm(form)) return refuse(*e);
  WriteBackCheckedForm(form, in);
  Form.ApplyInputs(in);
  const std::u16string temp = SearchGlobals().TempDir();
  if (!temp.empty() && !TempFolderWritable(temp))
    Form.MessageDlg(
        Translate(u"Failed to write to the system temporary data directory: {1}<br><br>Please ensure you are using the "
                  u"program with Right Click > Run As Administrator and ensure no third party software (such as an "
                  u"antivirus program) is preventing Lookwise from running.",
                  u"Lookwise.error-temp-dir", temp),
        true);
  TPreparedSources lists;
  if (auto e = PrepareSearchSources(form, lists)) return refuse(*e);
  Lists = lists;

  // Prepare the window.
  Form.UI_ApplyTexts();
  Form.FAppState = asSearching;
  Logging = true;
  Finished1 = Finished2 = false;
  Form.StopTimer(tmrOnScanDone);
  Results = {};
  Searched = {form.Kinds.Files, form.Kinds.Folders, form.Kinds.RegistryKeys, form.Kinds.RegistryEntries};
  if (auto* summary = Form.KitControl(u"pnlSummary")) summary->SetVisible(false);
  LockSearchTimer = LockResultsQueue = LockProgress = LockFooter = LockFilters = false;
  OnResultInterval = 10;
  ActiveSort = ActiveSortLast = rsmNone;
  for (const TResultSortInfo& o : ResultSortOrders()) Form.SetChecked(o.Control, false);
  LastFilterStage.clear();
  if (auto* bar = Form.Kit<widgets::TZynProgressBar>(u"pbProgress")) {
    bar->SetRange(0, 100);
    bar->SetValue(0);
  }
  if (HWND log = Form.FindControl(u"memLog")) SetWindowTextW(log, L"");
  ResultsQueue.clear();
  ClearResults();
  EnsureList();
  List->SetRebuildLock(4000);
  std::u16string sizeWord = Translate(u"Size: ", u"Lookwise.result-size");
  while (!sizeWord.empty() && (sizeWord.back() == u' ' || sizeWord.back() == u':')) sizeWord.pop_back();
  List->SetSizeStr(sizeWord + u": ");
  ShowResultsView();
  RefreshFooter();
  PumpWindowMessages();

  // The remembered path counts of the sources give the progress estimate.
  SourceLines = form.Sources;
  const TExpectedCounts expected = StoredPathCounts_Load(Form.Store(), SourceLines);
  MaxCountDirs = expected.Dirs;
  MaxCountKeys = expected.Keys;
  if (MaxCountDirs + MaxCountKeys != 0)
    Form.Progress().Start();
  else
    Form.Progress().StartIndeterminate();
  if (auto* bar = Form.KitControl(u"pbProgress")) bar->SetVisible(true);

  // The type filter boxes of the kinds searched for, all checked.
  const std::pair<const char16_t*, bool> boxes[] = {{u"chkFilterShowFolders", Searched.Folders},
                                                    {u"chkFilterShowFiles", Searched.Files},
                                                    {u"chkFilterShowEntries", Searched.Entries},
                                                    {u"chkFilterShowKeys", Searched.Keys}};
  for (const auto& [name, shown] : boxes) {
    Form.SetChecked(name, true);
    if (auto* box = Form.KitControl(name)) box->SetVisible(shown);
  }

  AddToLog(Translate(u"Search started!", u"Lookwise.log-start"), true);
  AddToLog(u"", true);
  Form.SetText(u"edtFilterInclude", u"");
  Form.SetText(u"edtFilterExclude", u"");

  // The limits, written back to their boxes as used.
  TSearchLimits limits = ReadLimitBoxes(g.MaxSeconds, g.MaxResults, g.MaxTimePerFile, g.MaxSizeDoc, g.MaxSizeZip);
  Form.SetText(u"edtMaxSeconds", g.MaxSeconds);
  Form.SetText(u"edtMaxResults", g.MaxResults);
  Form.SetText(u"edtMaxTimePerFile", g.MaxTimePerFile);
  const TSearchRequest request = BuildSearchRequest(form, Lists, u"");
  Form.ShowPage(pgResults);
  Form.UI_Responsive(false);
  Form.StartTimer(tmrUpdateProgerss, kProgressTimerMs);
  Form.Settings_Save(true, false, true);

  TSearchSessionHandlers h;
  h.OnResult = [this](const TThreadSearchResult& r) {
    if (List->CountAll() >= MaxResults()) return false;
    ResultsQueue.push_back(r);
    Form.EnsureTimer(tmrOnResult, OnResultInterval);
    return true;
  };
  h.OnSourceStart = [this](const std::u16string& path) {
    AddToLog(Translate(u"Starting to search: {1}", u"Lookwise.log-search-start", path), false);
  };
  h.OnSourceEnd = [this](const std::u16string& path) {
    AddToLog(Translate(u"Search completed: {1}", u"Lookwise.log-search-done", path), false);
  };
  h.OnWalkerDone = [this](const std::u16string&) {
    // The last walker's end is looked at soon rather than at the next full second.
    if (SearchGlobals().RunningWalkers.load() <= 0) Form.StartTimer(tmrSearch, 50);
  };
  try {
    Session->Start(request, limits, std::move(h), Now());
  } catch (const ESearchEngineError& e) {
    // A regular expression that does not compile: said as the console says it, and the window is
    // back where it was, ready for a corrected term.
    Form.StopTimer(tmrUpdateProgerss);
    Form.Progress().Reset();
    if (auto* bar = Form.KitControl(u"pbProgress")) bar->SetVisible(false);
    Form.FAppState = asPreSearch;
    AddToLog(Utf8ToUtf16(e.what()), true);
    Form.MessageDlg(Utf8ToUtf16(e.what()), true);
    Form.ShowPage(pgSearch);
    Form.UI_Responsive(false);
    return;
  }
  Form.StartTimer(tmrSearch, kSearchTimerMs);
  Form.StartTimer(tmrResponsive, 1000);
  Form.UI_Responsive(false);
  RefreshFooter();
}

// ---- the walkers' calls and the timers ----

void TSearchState::OnWalkerCalls() {
  WakePosted = false;
  // Every hit is a call a walker waits on. One posted message per call makes each hit a trip
  // through the message queue (under Wine a server round trip, ten times what the hit costs the
  // console program); once woken, go on taking calls as they come, as the console does, for a
  // short while, and stop as soon as none comes within a millisecond.
  const uint64_t drainStart = Now();
  for (int ran = Sync.ProcessPending(0); ran > 0 && !Closing && !Form.FKilled && Now() - drainStart < kDrainMs;)
    ran = Sync.ProcessPending(1);
  // In a search with many hits a walker queues its next call as soon as the last one ran, so a
  // wake-up is always waiting. Posted messages come before input, painting and timers, which
  // would then wait until the search ends (no rows shown, no Stop). Let them through every
  // 40 ms; the nested case (a menu's own loop) leaves it to the outer one, and a closing window
  // (whose walkers are being ended) takes no more input.
  const uint64_t now = Now();
  if (Yielding || Closing || Form.FKilled || now - LastYield < kYieldMs) return;
  LastYield = now;
  Yielding = true;
  MSG msg;
  for (int budget = 64; budget > 0; --budget) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_PAINT) &&
        !PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
      break;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Yielding = false;
}

void TSearchState::OnTimer(UINT_PTR id) {
  switch (id) {
    case tmrOnResult:
      OnResultsTimer();
      break;
    case tmrSearch:
      OnSearchTimer();
      break;
    case tmrUpdateProgerss:
      OnProgressTimer();
      break;
    case tmrOnScanDone:
      Completed();
      break;
    case tmrAfterSearch:
      AfterSearch();
      break;
    case tmrAfterStop:
      AfterStop();
      break;
    case tmrAutoSearch:
      OnAutoSearchTimer();
      break;
    case tmrIgnoreChange:
      Form.StopTimer(tmrIgnoreChange);
      UpdateUIFilters();
      break;
    default:
      Form.StopTimer(id);
      break;
  }
}

// Moves queued results into the list while searching in slices short enough that the list is
// painted well within 100 ms: new rows show as they come, not in jumps.
void TSearchState::OnResultsTimer() {
  TSearchGlobals& g = SearchGlobals();
  if (LockResultsQueue || g.StopFlag.load() || g.Aborted()) return;
  if (ResultsQueue.empty()) {
    Form.StopTimer(tmrOnResult);
  } else {
    LockResultsQueue = true;
    // A translation lookup inside (the summary's) does not pump messages here: that ran the
    // walkers' calls, timers and paints in the middle of the slice. The walkers are served
    // between two rows instead (below).
    const TResponsiveHold hold;
    const uint64_t start = Now();
    List->BeginUpdate();
    // Read once per tick, not per row: a box's state is a message to it, and under Wine a
    // message costs a server round trip (a tenth of a millisecond, more than the row itself).
    const bool showValue = Form.Checked(u"chkResultsValue"), summary = Form.Checked(u"chkShowSummary");
    while (!g.Aborted() && !g.StopFlag.load() && !ResultsQueue.empty()) {
      const TThreadSearchResult r = std::move(ResultsQueue.front());
      ResultsQueue.pop_front();
      ProcessIncomingResult(r, showValue, summary);
      // A walker waiting on its hand-over would wait the whole slice; served here, it walks on
      // beside the row making (on the other core, and with its own heap: see WorkerHeap.h).
      Sync.ProcessPending(0);
      if (Form.FAppState == asSearching && Now() - start > kResultSliceMs) break;
    }
    List->EndUpdate(false, true);
    // The walkers' hand-overs are posted messages, and the system makes a paint only when none
    // waits: paint the rows that came now rather than when the search ends.
    if (Form.FAppState == asSearching && List->Handle()) UpdateWindow(List->Handle());
    if (PlainDirty && !DetailedView()) ShowPlainText();
    UpdateUIFilters();
    LockResultsQueue = false;
  }
  if (ResultsQueue.empty() && Form.FAppState == asResults) Form.StartTimer(tmrAfterSearch, kAfterSearchMs);
}

void TSearchState::ProcessIncomingResult(const TThreadSearchResult& r, bool showValue, bool summary) {
  TSearchGlobals& g = SearchGlobals();
  if (g.Aborted() || g.StopFlag.load() || List->CountAll() >= MaxResults()) return;
  if (g.RunningWalkers.load() < 2 && OnResultInterval != 1) {
    OnResultInterval = 1;
    Form.StartTimer(tmrOnResult, 1);
  }
  TLookwiseListItem item = Builder.Build(r, static_cast<uint64_t>(List->CountAll()), showValue);
  switch (item.ItemType) {
    case itFile:
      ++Results.Files;
      break;
    case itFolder:
      ++Results.Folders;
      break;
    case itKey:
      ++Results.Keys;
      break;
    case itEntry:
      ++Results.Entries;
      break;
    default:
      break;
  }
  List->Add(std::move(item));
  PlainLines.push_back(r.FullPath);
  PlainDirty = true;
  StartSizeCheckFor(*Checkers, Session->SessionID(), r,
                    [this](const std::u16string& sid, const std::u16string& path, uint64_t size) {
                      if (sid != Session->SessionID() || !List) return;
                      List->UpdateItemSize(path, UI_Helper_FormatFilesize(size), size);
                      UpdateSummary(false);
                    });
  if (summary) UpdateSummary(false);
  ProcessIncomingQueueLast = Now();
}

// The finish test, every second while searching.
void TSearchState::OnSearchTimer() {
  Form.StartTimer(tmrSearch, kSearchTimerMs);
  if (Form.FAppState != asSearching || LockSearchTimer) return;
  LockSearchTimer = true;
  const TSearchFinish f = Session->FinishTest(Now(), static_cast<uint64_t>(List->CountAll()), 2000);
  if (f == sfResultLimit || f == sfTimeLimit) {
    AddToLog(u"", false);
    AddToLog(f == sfResultLimit
                 ? Translate(u"Maximum search results reached. Stopping search ...", u"Lookwise.timeout1")
                 : Translate(u"Maximum search time reached. Stopping search ...", u"Lookwise.timeout2"),
             false);
    Stop();
    Form.UI_Responsive(false);
    Logging = false;
  }
  if (f != sfRunning) Form.StartTimer(tmrOnScanDone, f == sfDone ? 10 : kScanDoneTimerMs);
  Session->Walkers().ReapFinished();
  UpdateSummary(false);
  LockSearchTimer = false;
}

void TSearchState::OnProgressTimer() {
  if (Form.FAppState != asSearching || LockProgress) return;
  LockProgress = true;
  UpdateProgress(false);
  UpdateSummary(false);
  LockProgress = false;
}

void TSearchState::UpdateProgress(bool final) {
  widgets::TProgressHelper& p = Form.Progress();
  if (Finished2 || p.Mode() != widgets::TProgressHelper::pmDeterminate) return;
  if (!final) {
    TProgressInputs in;
    const TSearchGlobals& g = SearchGlobals();
    in.Running = g.RunningWalkers.load();
    in.MaxWalkers = std::max(g.ThreadsMaxAct.load(), g.ThreadsMaxEst.load());
    in.Searched = Session->SearchedDirs() + Session->SearchedKeys();
    in.Expected = MaxCountDirs + MaxCountKeys;
    if (const auto next = ProgressStep(p.Progress(), 100, in)) p.SetProgress(*next);
  } else {
    Finished2 = true;
    for (int value : FinalProgressSteps(p.Progress(), 100)) {
      p.SetProgress(value);
      PumpWindowMessages();
      platform::SleepMs(200);
    }
    p.Reset();
    if (auto* bar = Form.KitControl(u"pbProgress")) bar->SetVisible(false);
  }
  RefreshFooter();
}

// The completion step, once the queue is drained.
void TSearchState::Completed() {
  if (!ResultsQueue.empty()) return;
  Form.StopTimer(tmrSearch);
  Form.StopTimer(tmrUpdateProgerss);
  Form.StopTimer(tmrOnScanDone);
  if (Finished1) return;
  Finished1 = true;
  const TSearchCompletion c = Session->Complete(Now(), Lists.SourceCountDirs, Lists.SourceCountKeys);
  Runtime = c.RuntimeSeconds;
  StoredPathCounts_Save(Form.Store(), Session->PathCounts(), SourceLines, c.AbortLevel, c.SearchedDirs,
                        c.SearchedKeys);
  UpdateSummary(true);
  const bool detailed = Logging;
  Logging = false;
  for (const std::u16string& line : CompletionLogLines(c, Results, RowCount(), detailed)) AddToLog(line, true);
  Form.Progress().Reset();
  if (auto* bar = Form.KitControl(u"pbProgress")) bar->SetVisible(false);
  Form.FAppState = asResults;
  Form.UI_Responsive(false);
  UpdateProgress(true);
  if (PlainDirty && !DetailedView()) ShowPlainText();  // else when the text view is shown
  List->EndHandlerLocks();
  LastFilterStage.clear();
  UpdateUIFilters();
  RefreshFooter();
}

void TSearchState::AfterSearch() {
  Form.StopTimer(tmrAfterSearch);
  Form.UI_Responsive(false);
  if (SearchGlobals().StartPhase.load() != spIdle) return;
  // Stopped or aborted: the levels are cleared, the list takes input again.
  SearchGlobals().AbortLevel = 0;
  SearchGlobals().StopFlag = 0;
  List->EndHandlerLocks();
}

// ---- Stop ----

void TSearchState::Stop() {
  Session->SetStopFlag();
  bool first = true;
  for (const auto& [path, status] : SearchGlobals().ThreadStatus) {
    if (status == tsCompleted) continue;
    if (first) AddToLog(u"", false);
    first = false;
    AddToLog(Translate(u"Search aborted: {1}", u"Lookwise.log-search-abort", path), false);
  }
  if (auto* bar = Form.KitControl(u"pbProgress")) bar->SetVisible(true);
  Form.StopTimer(tmrSearch);
  Form.StopTimer(tmrOnResult);
  ResultsQueue.clear();
  Form.FAppState = asResults;
  SetFooter(Translate(u"Search aborted - Stop button clicked!", u"Lookwise.log-abort-user"), false);
  StopSearch(abStop);
  Form.Progress().Reset();
  // The window's new layout (the progress bar gone, the page as after a search) comes a moment
  // later: a layout costs up to half a second under Wine, and the walkers, whose last calls this
  // thread serves, would wait for it before they can end.
  Form.StartTimer(tmrAfterStop, kAfterStopMs);
  // The text view is filled when it is shown: thousands of lines into it take a second.
  if (PlainDirty && !DetailedView()) ShowPlainText();
  // The rows found stay: they can be filtered, sorted and saved.
  List->EndHandlerLocks();
  LastFilterStage.clear();
  RefreshFooter();
}

void TSearchState::AfterStop() {
  Form.StopTimer(tmrAfterStop);
  if (Form.FAppState == asSearching) return;  // a new search has its bar and its layout
  if (auto* bar = Form.KitControl(u"pbProgress")) bar->SetVisible(false);
  Form.UI_Responsive(false);
}

void TSearchState::StopSearch(int32_t level) {
  Session->Stop(level);
  if (level == abClose || level == abAppClosing) Checkers->CancelPending();
}

// ---- footer ----

void TSearchState::SetFooter(const std::u16string& text, bool link) {
  if (!Form.lblFooter) return;
  Form.lblFooter->SetLink(link, ThemeColors(Form.FUI_DarkMode).LinkHover);
  Form.lblFooter->SetCaption(text);
}

void TSearchState::RefreshFooter() {
  if (LockFooter) return;
  LockFooter = true;
  if (Form.FAppState == asSearching) {
    SetFooter(SearchingFooterText(Session->SearchedDirs(), Session->SearchedKeys(), Now() - Session->StartTick(),
                                  Lists.SourceCountDirs, Lists.SourceCountKeys),
              false);
  } else if (Form.FAppState == asResults) {
    const uint64_t dirs = Lists.SourceCountDirs > 0 ? std::max<uint64_t>(Session->SearchedDirs(), 0) : 0;
    const uint64_t keys = Lists.SourceCountKeys > 0 ? Session->SearchedKeys() : 0;
    const bool filtersSet =
        BarFiltersSet(TypeBoxes(), Searched, Form.Text(u"edtFilterInclude"), Form.Text(u"edtFilterExclude"));
    SetFooter(ResultsFooterText(dirs + keys, Runtime, RowCount(), List ? List->CountVisible() : 0, filtersSet,
                                SearchGlobals().AbortLevel.load()),
              false);
  } else if (!Footer.VersionCheckToWebsite()) {
    // Before a search: the version, and a click asks for the latest one.
    SetFooter(FooterVersionText(), true);
  }
  LockFooter = false;
  UpdateSummary(false);
}

// ---- Reset ----

void TSearchState::Reset() {
  if (Form.FAppState == asSearching) return;
  ClearResults();
  if (HWND log = Form.FindControl(u"memLog")) SetWindowTextW(log, L"");
  Form.FAppState = asPreSearch;
  TSearchInputs in = Init_Search_Settings_UI(Form.Defaults());
  in.Sources = Init_DefaultSources(Form.Store(), Form.Defaults(), true);
  in.Exclude = Init_DefaultExcludes(Form.Store(), Form.Defaults(), true);
  Form.ApplyInputs(in);
  SetFooter(FooterVersionText(), true);
  Form.UI_Responsive(false);
  Form.ShowPage(pgSearch);
}

// ---- the window's entry points ----

void TMainForm::btnStartXClick() { SearchState().Start(); }

void TMainForm::btnStopXClick() {
  if (FAppState == asSearching) SearchState().Stop();
}

void TMainForm::btnStartSaveClick() {
  // The checks first: a search that cannot start is not saved either.
  TSearchInputs in = CurrentInputs();
  TSearchForm form = SearchFormFromPage(in, CurrentGeneral(), false, false, Defaults());
  form.AnyFileCriterion = true;  // the file-type boxes are the start's business
  if (auto e = CheckSearchForm(form)) return SearchState().Start();  // shows the message
  const std::u16string proposal = SavedSearch_ProposedName(Text(u"memSearch"));
  for (;;) {
    const auto name = InputBox(Translate(u"Saved searches", u"Lookwise.button-saved"),
                               Translate(u"Please enter a name for this saved search.",
                                         u"Lookwise.please-enter-saved-name"),
                               proposal);
    if (!name) return;
    if (!SavedSearch_NameAccepted(*name)) continue;
    if (!SaveSearchWithName(*name)) return;
    break;
  }
  SearchState().Start();
}

void TMainForm::mnuResetClick() { SearchState().Reset(); }

void TMainForm::UI_StopSearch(int stopCode) {
  if (FSearch) FSearch->StopSearch(stopCode);
}

void TMainForm::OnSearchTimer(UINT_PTR id) { SearchState().OnTimer(id); }

UINT TMainForm::SearchMessage() {
  static const UINT msg = RegisterWindowMessageW(L"Lookwise.SearchEvent");
  return msg;
}

LRESULT TMainForm::OnSearchMessage(WPARAM wp, LPARAM lp) {
  if (FKilled && wp != smWalkerCalls) return 0;
  switch (wp) {
    case smWalkerCalls:
      SearchState().OnWalkerCalls();
      break;
    case smUpdateCheck:
      SearchState().OnUpdateCheckDone(lp);
      break;
    default:
      break;
  }
  return 0;
}

void TMainForm::AddToLog(const std::u16string& text, bool always) { SearchState().AddToLog(text, always); }

}  // namespace lw::app
