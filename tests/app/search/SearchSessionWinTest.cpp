// The running search over real folders and registry keys under Wine, driven as the front ends
// drive it: the session's event rules, the finish test with its limits, stop and completion.
#include "app/search/SearchSession.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

// Gives the path with backslashes and exactly one trailing backslash, the form the prepared
// sources use. The path must not be empty, since back() is read.
std::u16string FolderOf(const fs::path& p) {
  std::u16string s = p.u16string();
  std::replace(s.begin(), s.end(), u'/', u'\\');
  if (s.back() != u'\\') s.push_back(u'\\');
  return s;
}

// A search as a front end runs it: the session's handlers record, the loop serves the walkers
// and asks the finish test.
struct TRun {
  // Sync is declared before Session, so it exists when the session is built with a reference to
  // it.
  TDispatcherLoop Sync;
  TSearchSession Session{Sync};
  std::vector<TThreadSearchResult> Results;
  std::vector<std::u16string> Starts, Ends, Done;
  int Progress = 0;
  TSearchFinish Finish = sfRunning;

  TSearchSessionHandlers Handlers() {
    TSearchSessionHandlers h;
    h.OnResult = [this](const TThreadSearchResult& r) {
      Results.push_back(r);
      return true;
    };
    h.OnSourceStart = [this](const std::u16string& p) { Starts.push_back(p); };
    h.OnSourceEnd = [this](const std::u16string& p) { Ends.push_back(p); };
    h.OnProgress = [this] { ++Progress; };
    h.OnWalkerDone = [this](const std::u16string& p) { Done.push_back(p); };
    return h;
  }
  // The form is copied because the checks mend it. The prepared lists feed the request, which gets
  // an empty session ID, yet the first test expects an eight-character ID from the session.
  void Start(const TSearchForm& form, TSearchLimits limits = {}) {
    TSearchForm f = form;
    ASSERT_FALSE(CheckSearchForm(f).has_value());
    ASSERT_FALSE(PrepareSearchSources(f, Lists).has_value());
    Session.Start(BuildSearchRequest(f, Lists, u""), limits, Handlers(), platform::TickCount64());
  }
  // Serves the walkers until the finish test says more than "running" (or 20 s pass).
  TSearchFinish Wait(uint64_t minRunMs = 0) {
    // The loop stops at 20 s so a hung search fails the test instead of blocking it.
    const uint64_t end = platform::TickCount64() + 20000;
    while (platform::TickCount64() < end) {
      Sync.ProcessPending(20);
      Finish = Session.FinishTest(platform::TickCount64(), Results.size(), minRunMs);
      if (Finish != sfRunning) break;
    }
    // Waiting for every walker thread keeps any of them from running past the test that started
    // it.
    Session.Walkers().WaitForAll();
    return Finish;
  }
  std::set<std::u16string> Names() const {
    std::set<std::u16string> s;
    for (const auto& r : Results)
      s.insert(LowerCaseText(r.FullPath.substr(r.FullPath.find_last_of(u'\\', r.FullPath.size() - 2) + 1)));
    return s;
  }
  TPreparedSources Lists;
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Five needle files in the root and needle-deep in sub give six matches. hay.txt and the
    // folder "sub" do not match "needle".
    for (int i = 1; i <= 5; ++i) test::WriteFileBytes(Dir.Path() / ("needle" + std::to_string(i) + ".txt"), "x");
    test::WriteFileBytes(Dir.Path() / "sub" / "hay.txt", "x");
    test::WriteFileBytes(Dir.Path() / "sub" / "needle-deep.txt", "x");
    Root = FolderOf(Dir.Path());
    Form.SearchTerms = {u"needle"};
    Form.QuickSources = false;
    Form.Sources = {Root};
    Form.Kinds = {true, true, false, false};
  }
  test::ScratchDir Dir{"session"};
  std::u16string Root;
  TSearchForm Form;
};

TEST_F(SessionTest, RunsToItsEndWithSourceLinesTotalsAndPathCounts) {
  TRun run;
  run.Start(Form);
  EXPECT_EQ(run.Session.SessionID().size(), 8u);
  EXPECT_EQ(run.Wait(), sfDone);
  EXPECT_EQ(run.Results.size(), 6u);
  EXPECT_EQ(run.Session.ResultsTaken(), 6u);
  const std::u16string rootLC = LowerCaseText(Root);
  ASSERT_EQ(run.Starts.size(), 1u);
  EXPECT_EQ(LowerCaseText(run.Starts[0]), rootLC);
  ASSERT_EQ(run.Ends.size(), 1u);
  EXPECT_EQ(run.Done.size(), 2u);  // the source's own files and its subfolder: two start paths
  EXPECT_GT(run.Progress, 0);
  EXPECT_EQ(run.Session.SearchedDirs(), 2u);  // the source and its subfolder
  EXPECT_EQ(run.Session.SearchedKeys(), 0u);
  EXPECT_EQ(run.Session.PathCounts().SumUnder(rootLC), 2u);
  // 2500 ms give a runtime of 2, so seconds are counted whole.
  const TSearchCompletion c = run.Session.Complete(run.Session.StartTick() + 2500, 1, 0);
  EXPECT_EQ(c.RuntimeSeconds, 2u);
  EXPECT_EQ(c.SearchedDirs, 2u);
  EXPECT_EQ(c.SearchedKeys, 0u);  // no registry source
  EXPECT_EQ(c.AbortLevel, 0);
  EXPECT_FALSE(run.Session.Running());
}

TEST_F(SessionTest, WindowWaitsTwoSecondsBeforeItCallsASearchFinished) {
  TRun run;
  run.Start(Form);
  const uint64_t start = run.Session.StartTick();
  while (run.Done.empty()) run.Sync.ProcessPending(20);
  // With a minimum of 2000 ms, 1999 ms still counts as running and 2000 ms as done.
  EXPECT_EQ(run.Session.FinishTest(start + 1999, 0, 2000), sfRunning);
  EXPECT_EQ(run.Session.FinishTest(start + 2000, 0, 2000), sfDone);
  run.Session.Walkers().WaitForAll();
}

TEST_F(SessionTest, ResultLimitTakesNoMoreAndStopsWithLevelTwo) {
  TRun run;
  TSearchLimits limits;
  limits.MaxResults = 2;
  run.Start(Form, limits);
  EXPECT_EQ(run.Wait(), sfResultLimit);
  EXPECT_EQ(run.Results.size(), 2u);
  EXPECT_EQ(SearchGlobals().AbortLevel.load(), abTooManyResults);
  EXPECT_EQ(SearchGlobals().StartPhase.load(), spIdle);
  EXPECT_EQ(run.Session.Complete(platform::TickCount64(), 1, 0).AbortLevel, abTooManyResults);
  EXPECT_EQ(AbortReasonText(abTooManyResults), u"Search aborted - too many results!");
}

TEST_F(SessionTest, TimeLimitCountsWholeSecondsAboveTheLimit) {
  TRun run;
  TSearchLimits limits;
  limits.MaxSeconds = 5;
  run.Start(Form, limits);
  const uint64_t start = run.Session.StartTick();
  // 5999 ms is 5 whole seconds, not above the limit of 5, and 6000 ms is 6. After the time-limit
  // result, the next test reports the search as stopped.
  EXPECT_NE(run.Session.FinishTest(start + 5999, 0, 2000), sfTimeLimit);  // 5 whole seconds: not above
  EXPECT_EQ(run.Session.FinishTest(start + 6000, 0, 2000), sfTimeLimit);
  EXPECT_EQ(SearchGlobals().AbortLevel.load(), abTimeout);
  EXPECT_EQ(run.Session.FinishTest(start + 7000, 0, 2000), sfStopped);
  run.Session.Walkers().WaitForAll();
  EXPECT_EQ(AbortReasonText(abTimeout), u"Search aborted - timeout!");
}

TEST_F(SessionTest, StopDropsLaterResultsAndTheFirstLevelWins) {
  TRun run;
  run.Start(Form);
  run.Session.SetStopFlag();
  // The second Stop call leaves the level at abStop, the first one given.
  run.Session.Stop(abStop);
  run.Session.Stop(abClose);
  const size_t before = run.Results.size();
  EXPECT_EQ(run.Wait(), sfStopped);
  EXPECT_EQ(run.Results.size(), before);
  EXPECT_EQ(SearchGlobals().AbortLevel.load(), abStop);
  EXPECT_EQ(AbortReasonText(abStop), u"Search aborted - Stop button clicked!");
  EXPECT_EQ(AbortReasonText(abClose), u"Search aborted!");

  // The next search starts clean and hears only its own walkers.
  TRun next;
  TSearchForm f = Form;
  f.SearchTerms = {u"hay"};
  next.Start(f);
  // A fresh session gets a new ID, and its results hold only hay.txt, none from the stopped run.
  EXPECT_NE(next.Session.SessionID(), run.Session.SessionID());
  EXPECT_EQ(next.Wait(), sfDone);
  EXPECT_EQ(next.Names(), (std::set<std::u16string>{u"hay.txt"}));
}

TEST(SearchSession, RegistryKeysAndTheirSourceLines) {
  const std::u16string keyName = u"Software\\LookwiseSessionTest";
  platform::UniqueRegKey key, sub;
  // The test creates its own key with a subkey "NeedleKey" and a value "Name" holding "needle
  // value": one key match and one value match.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, platform::W(keyName), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                            nullptr, key.Put(), nullptr),
            ERROR_SUCCESS);
  RegCreateKeyExW(key.Get(), L"NeedleKey", 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, sub.Put(),
                  nullptr);
  const wchar_t value[] = L"needle value";
  RegSetValueExW(key.Get(), L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
  TRun run;
  TSearchForm f;
  f.SearchTerms = {u"needle"};
  f.QuickSources = false;
  f.Sources = {u"HKEY_CURRENT_USER\\" + keyName};
  f.Kinds = {false, false, true, true};
  run.Start(f);
  EXPECT_EQ(run.Wait(), sfDone);
  int keys = 0, values = 0;
  // Rows with ItemType 3 are counted as keys and all others as values.
  for (const auto& r : run.Results) (r.ItemType == 3 ? keys : values) += 1;
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(values, 1);
  EXPECT_EQ(run.Starts.size(), 1u);
  // At least the test key and its subkey are walked, so two or more keys are counted.
  EXPECT_GE(run.Session.SearchedKeys(), 2u);
  EXPECT_EQ(run.Session.SearchedDirs(), 0u);
  const TSearchCompletion c = run.Session.Complete(platform::TickCount64(), 0, 1);
  EXPECT_EQ(c.SearchedDirs, 0u);
  EXPECT_GE(c.SearchedKeys, 2u);
  // Both handles are closed before RegDeleteTreeW removes the test key and its subkey.
  sub.Reset();
  key.Reset();
  RegDeleteTreeW(HKEY_CURRENT_USER, platform::W(keyName));
}

}  // namespace
}  // namespace lw
