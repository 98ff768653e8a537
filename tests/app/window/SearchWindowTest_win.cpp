// Searching from the real window under Wine and Xvfb, in this process: searches given on the
// command line over a test tree and test registry keys run to their end; Stop, the limits, the
// size of a folder row, the type filters, the include and exclude boxes, every sort order, the
// ignore actions, saving through the real save dialog, the double-click, saved searches, closing
// during a search and the footer's update check; screenshots of a finished search and its pop-ups.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "../results/SaveDialogUser_win.h"
#include "../update/LocalHttpServer_win.h"
#include "MainWindowTestSupport_win.h"
#include "app/results/ResultFiles_win.h"
#include "app/window/ColorTheme.h"
#include "app/window/MainFormSearchState_win.h"
#include "app/window/WindowControls_win.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "support/MessagePump_win.h"
#include "support/U16.h"
#include "support/WindowCapture_win.h"

namespace lw::test {
namespace {

using app::TMainForm;
namespace fs = std::filesystem;

std::u16string Folder(const fs::path& p) {
  std::u16string s = p.u16string();
  std::replace(s.begin(), s.end(), u'/', u'\\');
  if (s.back() != u'\\') s.push_back(u'\\');
  return s;
}

// A small tree: five files and a folder named after the needle (the folder's file matches by its
// path), and a folder without it.
struct TTree {
  ScratchDir Dir{"searchtree"};
  std::u16string Root;
  TTree() {
    for (int i = 1; i <= 5; ++i) WriteFileBytes(Dir.Path() / ("needle" + std::to_string(i) + ".txt"), "x");
    WriteFileBytes(Dir.Path() / "needle-dir" / "inside.dat", "0123456789");
    WriteFileBytes(Dir.Path() / "other" / "hay.txt", "x");
    Root = Folder(Dir.Path());
  }
};

app::TSearchState& S(TMainForm& f) { return f.SearchState(); }
TLookwiseList& ListOf(TMainForm& f) { return *S(f).List; }

std::u16string Footer(const TWindowUnderTest& w) { return app::WindowText(w.Ctl(u"lblFooter")); }

// Pumps until the search has run its completion step (or `ms` passed).
bool WaitForResults(TMainForm& f, uint32_t ms = 60000) {
  return PumpUntil([&] { return f.AppState() == app::asResults && S(f).Finished1; }, ms);
}

bool Contains(const std::u16string& text, std::u16string_view part) { return text.find(part) != std::u16string::npos; }

std::vector<std::u16string> VisibleNames(TMainForm& f) {
  std::vector<std::u16string> names;
  for (const auto& item : ListOf(f).GetItems(false)) names.push_back(item.Name);
  return names;
}

// Clicks the list at the middle of visible row i (the row is highlighted).
void ClickRow(TMainForm& f, size_t i) {
  TLookwiseList& l = ListOf(f);
  ASSERT_LT(i, l.VisibleRows().size());
  const auto* row = l.VisibleRows()[i];
  l.MouseDown(l.Options.PaddingHorizontal + l.RowWidth() / 2, row->Top + row->Height / 2 - l.ScrollTop(), lmbLeft, 0);
  PumpFor(20);
}

std::set<DWORD> ThreadIds() {
  platform::UniqueFileHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 te{};
  te.dwSize = sizeof te;
  std::set<DWORD> ids;
  if (Thread32First(snap.Get(), &te)) do
      if (te.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(te.th32ThreadID);
    while (Thread32Next(snap.Get(), &te));
  return ids;
}

// ---- a search from the command line ----

TEST(SearchWindow, CommandLineSearchOverAFolderRunsToItsEnd) {
  TTree tree;
  auto w = StartWindow("search_cmdline", {{u"needle", u"/FD", u"/From:" + tree.Root}});
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  ASSERT_TRUE(WaitForResults(f));
  EXPECT_EQ(f.ActivePage(), app::pgResults);
  EXPECT_EQ(f.ResultRowCount(), 7);  // five files, the folder, the file inside it
  EXPECT_TRUE(Contains(Footer(w), u"seconds and found 7 results")) << N(Footer(w));
  const std::u16string log = f.Text(u"memLog");
  for (const char16_t* line : {u"Search started!", u"Starting to search: ", u"Search completed!", u"Analyzed:",
                               u" > Files: 6", u" > Folders: 1", u" > Total: 7", u" > Total search time: "})
    EXPECT_TRUE(Contains(log, line)) << N(line) << "\n" << N(log);
  // The folder row's size arrives from its checker.
  EXPECT_TRUE(PumpUntil(
      [&] {
        for (const auto& item : ListOf(f).GetItems(true))
          if (item.ItemType == itFolder && item.SizeInt == 10) return true;
        return false;
      },
      10000));
  // The text view holds one full path per line.
  f.SetChecked(u"rdResultsDetailed", false);
  f.SetChecked(u"rdResultsText", true);
  f.ApplyResultColumns();
  EXPECT_TRUE(IsWindowVisible(w.Ctl(u"memResultsList")));
  EXPECT_EQ(app::SplitLines(f.Text(u"memResultsList")).size(), 7u);
}

TEST(SearchWindow, RegistryKeysAndValuesAndAKeyRowSize) {
  const std::u16string keyName = u"Software\\LookwiseWindowSearchTest";
  platform::UniqueRegKey key, sub;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, platform::W(keyName), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Put(),
                            nullptr),
            ERROR_SUCCESS);
  RegCreateKeyExW(key.Get(), L"NeedleKey", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, sub.Put(), nullptr);
  const wchar_t data[] = L"some data";
  RegSetValueExW(sub.Get(), L"Inner", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data);
  const wchar_t value[] = L"the needle value";
  RegSetValueExW(key.Get(), L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
  sub.Reset();
  key.Reset();
  {
    auto w = StartWindow("search_registry", {{u"needle", u"/KE", u"/From:HKEY_CURRENT_USER\\" + keyName}});
    ASSERT_TRUE(w.Form);
    TMainForm& f = *w.Form;
    ASSERT_TRUE(WaitForResults(f));
    int keys = 0, values = 0;
    for (const auto& item : ListOf(f).GetItems(true)) (item.ItemType == itKey ? keys : values) += 1;
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(values, 1);
    EXPECT_TRUE(Contains(f.Text(u"memLog"), u" > Registry keys: 1"));
    EXPECT_TRUE(PumpUntil(
        [&] {
          for (const auto& item : ListOf(f).GetItems(true))
            if (item.ItemType == itKey && item.SizeInt > 0) return true;
          return false;
        },
        10000));
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, platform::W(keyName));
}

// ---- stop and the limits ----

TEST(SearchWindow, StopEndsALargeSearchWithinASecondAndKeepsTheRows) {
  auto w = StartWindow("search_stop", {{u"e", u"/F", u"/From:Z:\\usr\\", u"/timeout:600"}});
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  const bool got = PumpUntil([&] { return f.AppState() == app::asSearching && f.ResultRowCount() > 200; }, 30000);
  ASSERT_TRUE(got);
  const uint64_t pressed = platform::TickCount64();
  f.btnStopXClick();
  EXPECT_EQ(f.AppState(), app::asResults);
  EXPECT_TRUE(PumpUntil([&] { return S(f).Session->Walkers().AllFinished(); }, 1000));
  EXPECT_LT(platform::TickCount64() - pressed, 1000u);
  const int rows = f.ResultRowCount();
  EXPECT_GT(rows, 200);
  PumpFor(300);
  EXPECT_EQ(f.ResultRowCount(), rows);  // nothing arrives after the stop
  EXPECT_TRUE(Contains(Footer(w), u" - Search aborted - Stop button clicked!")) << N(Footer(w));
  const std::u16string log = f.Text(u"memLog");
  EXPECT_TRUE(Contains(log, u"Search aborted: "));
  EXPECT_FALSE(Contains(log, u"Search completed!"));
  // The rows of a stopped search can still be filtered.
  f.SetText(u"edtFilterInclude", u"zzzz-no-such-row");
  S(f).LastSearchInput = 1;
  S(f).OnAutoSearchTimer();
  EXPECT_EQ(ListOf(f).CountVisible(), 0);
}

TEST(SearchWindow, ResultLimitStopsTheSearchAndTheBoxesShowTheLimitsUsed) {
  TTree tree;
  auto w = StartWindow("search_maxres", {{u"needle", u"/FD", u"/From:" + tree.Root, u"/max:3"}});
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  ASSERT_TRUE(WaitForResults(f));
  EXPECT_EQ(f.ResultRowCount(), 3);
  EXPECT_TRUE(Contains(Footer(w), u" - Search aborted - too many results!")) << N(Footer(w));
  EXPECT_TRUE(Contains(f.Text(u"memLog"), u"Maximum search results reached. Stopping search ..."));
  EXPECT_TRUE(Contains(f.Text(u"memLog"), u"Search completed!"));
  EXPECT_FALSE(Contains(f.Text(u"memLog"), u"Analyzed:"));
  // A max-results box of 60000 runs with 49999; an empty max-seconds box with 190.
  f.SetText(u"edtMaxResults", u"60000");
  f.SetText(u"edtMaxSeconds", u"");
  f.btnStartXClick();
  EXPECT_EQ(f.Text(u"edtMaxResults"), u"49999");
  EXPECT_EQ(f.Text(u"edtMaxSeconds"), u"190");
  EXPECT_EQ(S(f).Session->Limits().MaxResults, 49999);
  EXPECT_EQ(S(f).Session->Limits().MaxSeconds, 190);
  ASSERT_TRUE(WaitForResults(f));
  EXPECT_EQ(f.ResultRowCount(), 7);
}

TEST(SearchWindow, TimeLimitStopsAfterMoreWholeSecondsThanAllowed) {
  auto w = StartWindow("search_timeout", {{u"no-such-name-anywhere-9184", u"/FD", u"/From:Z:\\usr\\", u"/timeout:1"}});
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  const uint64_t start = platform::TickCount64();
  ASSERT_TRUE(WaitForResults(f, 20000));
  EXPECT_GE(platform::TickCount64() - start, 2000u);
  EXPECT_TRUE(Contains(f.Text(u"memLog"), u"Maximum search time reached. Stopping search ..."));
  EXPECT_TRUE(Contains(Footer(w), u" - Search aborted - timeout!")) << N(Footer(w));
}

TEST(SearchWindow, BadInputShowsItsMessageOnItsPage) {
  auto w = StartWindow("search_checks");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  f.SetText(u"memSearch", u"my temp files");
  f.SetText(u"memIgnore", u"temp");
  f.btnStartXClick();
  ASSERT_FALSE(w.Messages->empty());
  EXPECT_EQ(w.Messages->back(), u"Your search terms seem to include your ignore terms.");
  EXPECT_EQ(f.ActivePage(), app::pgIgnore);
  EXPECT_NE(f.AppState(), app::asSearching);
  // A regular expression that does not compile is said and nothing runs.
  f.SetText(u"memIgnore", u"");
  f.SetText(u"memSearch", u"/[unclosed/");
  f.SetChecked(u"rdSourceQuick", false);
  f.SetChecked(u"rdSourceCustom", true);
  f.SetText(u"memSources", u"c:\\windows\\");
  f.btnStartXClick();
  EXPECT_TRUE(Contains(w.Messages->back(), u"[unclosed")) << N(w.Messages->back());
  EXPECT_EQ(f.AppState(), app::asPreSearch);
}

// ---- filters, sorts and actions on the rows ----

class FinishedSearch : public testing::Test {
 protected:
  void SetUp() override {
    w = StartWindow("search_rows", {{u"needle", u"/FD", u"/From:" + tree.Root}});
    ASSERT_TRUE(w.Form);
    ASSERT_TRUE(WaitForResults(*w.Form));
    ASSERT_EQ(w.Form->ResultRowCount(), 7);
  }
  TMainForm& F() { return *w.Form; }
  TTree tree;
  TWindowUnderTest w;
};

TEST_F(FinishedSearch, TypeFiltersIncludeAndExcludeBoxes) {
  TMainForm& f = F();
  f.btnResFiltersClick();
  ASSERT_TRUE(IsWindowVisible(w.Ctl(u"vlistFilters")));
  EXPECT_EQ(app::WindowText(w.Ctl(u"chkFilterShowFolders")), u"Show folders (1)");
  EXPECT_EQ(app::WindowText(w.Ctl(u"chkFilterShowFiles")), u"Show files (6)");
  HWND folders = w.Ctl(u"chkFilterShowFolders");
  const POINT c = Centre(folders);
  Click(folders, c.x, c.y);
  PumpFor(30);
  EXPECT_FALSE(f.Checked(u"chkFilterShowFolders"));
  EXPECT_EQ(ListOf(f).CountVisible(), 6);
  EXPECT_TRUE(Contains(Footer(w), u"found 7 results - 1 results hidden with filters")) << N(Footer(w));
  EXPECT_TRUE(Contains(app::WindowText(w.Ctl(u"btnResFilters")), u"(1)"));
  Click(folders, c.x, c.y);
  PumpFor(30);
  EXPECT_EQ(ListOf(f).CountVisible(), 7);
  // The include box filters 0.7 s after the last keystroke.
  // The search's log block started the Ignore page's own 700 ms refresh, which filters with
  // whatever the boxes hold: let it pass before timing the include box's delay.
  PumpFor(800);
  const uint64_t typed = platform::TickCount64();
  f.SetText(u"edtFilterInclude", u"needle3");
  PumpFor(300);
  if (platform::TickCount64() - typed < 650) EXPECT_EQ(ListOf(f).CountVisible(), 7);  // (a slow machine skips)
  EXPECT_TRUE(PumpUntil([&] { return ListOf(f).CountVisible() == 1; }, 3000));
  f.SetText(u"edtFilterInclude", u"");
  f.SetText(u"edtFilterExclude", u"needle1");
  EXPECT_TRUE(PumpUntil([&] { return ListOf(f).CountVisible() == 6; }, 3000));
  // Typing on the Results page goes into the include box.
  f.SetText(u"edtFilterExclude", u"");
  SetFocus(ListOf(f).Handle());
  PostMessageW(ListOf(f).Handle(), WM_CHAR, L'N', 1);
  PumpFor(30);
  EXPECT_EQ(f.Text(u"edtFilterInclude"), u"n");
}

// The bar above the list shows its buttons and boxes whole, and the sort choices fit on one line
// each (a pop-up as narrow as its button wrapped them and lost the last ones below its edge).
TEST_F(FinishedSearch, FilterBarAndSortChoicesAreShownWhole) {
  TMainForm& f = F();
  auto screen = [](HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  };
  HWND bar = w.Ctl(u"hlistTopFilters");
  ASSERT_TRUE(IsWindowVisible(bar));
  const RECT b = screen(bar);
  for (const char16_t* n : {u"btnResSort", u"edtFilterInclude"}) {
    HWND c = w.Ctl(n);
    ASSERT_TRUE(IsWindowVisible(c)) << N(n);
    const RECT r = screen(c);
    EXPECT_GE(r.top, b.top) << N(n);
    EXPECT_LE(r.bottom, b.bottom) << N(n);
  }
  EXPECT_LE(b.bottom, screen(w.Ctl(u"pnlResultList")).top);
  f.btnResSortClick();
  HWND popup = w.Ctl(u"vlistSort");
  ASSERT_TRUE(IsWindowVisible(popup));
  const RECT p = screen(popup);
  // Short captions ("Path (A to Z)") never wrap: every choice is as low as the lowest one.
  std::vector<std::pair<std::u16string_view, RECT>> shown;
  for (const app::TResultSortInfo& o : app::ResultSortOrders())
    if (HWND radio = w.Ctl(o.Control); radio && IsWindowVisible(radio)) shown.emplace_back(o.Control, screen(radio));
  ASSERT_GE(shown.size(), 10u);
  LONG lowest = LONG_MAX;
  for (const auto& [name, r] : shown) lowest = std::min(lowest, r.bottom - r.top);
  for (const auto& [name, r] : shown) {
    EXPECT_LE(r.bottom, p.bottom) << N(name);
    EXPECT_EQ(r.bottom - r.top, lowest) << "a sort choice wrapped: " << N(name);
  }
}

TEST_F(FinishedSearch, EverySortOrderSortsTheList) {
  TMainForm& f = F();
  f.btnResSortClick();
  ASSERT_TRUE(IsWindowVisible(w.Ctl(u"vlistSort")));
  for (const app::TResultSortInfo& o : app::ResultSortOrders()) {
    if (!IsWindowVisible(w.Ctl(o.Control))) continue;
    f.SetChecked(o.Control, true);
    for (const app::TResultSortInfo& other : app::ResultSortOrders())
      if (other.Mode != o.Mode) f.SetChecked(other.Control, false);
    f.OnResultFilterChanged();
    std::vector<TLookwiseListItem> items = ListOf(f).GetItems(false);
    std::vector<TLookwiseListItem> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const auto& a, const auto& b) { return app::CompareResultRows(o.Mode, a, b) < 0; });
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].FullPath, expected[i].FullPath) << N(o.Control);
    EXPECT_TRUE(Contains(app::WindowText(w.Ctl(u"btnResSort")), o.Caption)) << N(o.Control);
    f.btnResSortClick();
  }
  // The type orders need both the file system and the registry among the kinds searched.
  EXPECT_FALSE(IsWindowVisible(w.Ctl(u"rdSortType1")));
  EXPECT_TRUE(IsWindowVisible(w.Ctl(u"rdSortSize1")));
}

TEST_F(FinishedSearch, IgnoreActionsHideRowsAtOnce) {
  TMainForm& f = F();
  // One file: that row alone goes.
  for (size_t i = 0; i < ListOf(f).VisibleRows().size(); ++i) {
    ClickRow(f, i);
    if (ListOf(f).ItemFocused().Name == u"needle1.txt") break;
  }
  const TLookwiseListItem first = ListOf(f).ItemFocused();
  ASSERT_EQ(first.Name, u"needle1.txt");
  f.OnResultMenuCommand(app::mnuIgnore);
  EXPECT_EQ(ListOf(f).CountVisible(), 6);
  for (const auto& name : VisibleNames(f)) EXPECT_NE(name, u"needle1.txt");
  EXPECT_TRUE(Contains(f.Text(u"memExclude"), first.FullPath));
  // The type of a .txt row: every .txt row goes.
  for (size_t i = 0; i < ListOf(f).VisibleRows().size(); ++i) {
    ClickRow(f, i);
    if (ListOf(f).ItemFocused().Name.ends_with(u".txt")) break;
  }
  f.OnResultMenuCommand(app::mnuIgnoreType);
  EXPECT_TRUE(Contains(f.Text(u"memIgnore"), u"*.TXT"));
  for (const auto& name : VisibleNames(f)) EXPECT_FALSE(name.ends_with(u".txt")) << N(name);
  // The path of the file inside the folder: the folder's row and its file go.
  ClickRow(f, 0);
  f.OnResultMenuCommand(app::mnuIgnorePath);
  EXPECT_EQ(ListOf(f).CountVisible(), 0);
}

TEST_F(FinishedSearch, SavedInEachFormatThroughTheSaveDialog) {
  TMainForm& f = F();
  ScratchDir out("search_saved");
  const std::u16string folder = Folder(out.Path());
  struct Case {
    const char16_t* name;
    int type;
    const char* file;
    const char* holds;
  } cases[] = {
      {u"list", 1, "list.txt", "needle1.txt\r\n"},
      {u"list", 2, "list.csv", "needle1.txt\", \"File: TXT\""},
      {u"list", 3, "list.html", "<td style=\"word-wrap: break-all;\">"},
  };
  bool first = true;
  for (const auto& c : cases) {
    {
      TDialogUser user(folder + c.name, c.type, true);
      if (first) {
        // Ctrl+S on the Results page.
        THeldKeys ctrl({VK_CONTROL});
        SetFocus(ListOf(f).Handle());
        PostKey('S', ListOf(f).Handle());
      } else {
        f.OnResultMenuCommand(app::mnuSaveAs);
      }
      first = false;
    }
    const auto bytes = ReadFileBytes(out.Path() / c.file);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF") << c.file;
    EXPECT_NE(text.find(c.holds), std::string::npos) << c.file << "\n" << text;
  }
  // Saving over an existing file asks first; No keeps it.
  WriteFileBytes(out.Path() / "list.txt", "old");
  app::SetOverwriteQuestionHook([](const std::u16string&) { return IDNO; });
  {
    TDialogUser user(folder + u"list", 1, true);
    f.OnResultMenuCommand(app::mnuSaveAs);
  }
  app::SetOverwriteQuestionHook(nullptr);
  const auto kept = ReadFileBytes(out.Path() / "list.txt");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

TEST_F(FinishedSearch, DoubleClickCopiesThePathWhenSoChosen) {
  TMainForm& f = F();
  f.SetChecked(u"rdDblOpenPath", false);
  f.SetChecked(u"rdDblOpenFile", false);
  f.SetChecked(u"rdDblCopy", true);
  ClickRow(f, 2);
  ClickRow(f, 2);
  EXPECT_EQ(app::ClipboardText(), ListOf(f).ItemFocused().FullPath);
}

TEST_F(FinishedSearch, SavedSearchIsSavedReloadedAndRunAgain) {
  TMainForm& f = F();
  w.Answers->push_back(u"my needles");
  f.btnStartSaveClick();  // saved, then started
  ASSERT_TRUE(WaitForResults(f));
  EXPECT_EQ(f.ResultRowCount(), 7);
  f.SetText(u"memSearch", u"something else");
  HWND list = w.Ctl(u"lbSaved");
  ASSERT_NE(list, nullptr);
  const LRESULT i = SendMessageW(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(L"my needles"));
  ASSERT_NE(i, LB_ERR);
  SendMessageW(list, LB_SETCURSEL, i, 0);
  f.btnLoadClick(true);
  EXPECT_EQ(f.Text(u"memSearch"), u"needle");
  ASSERT_TRUE(WaitForResults(f));
  EXPECT_EQ(f.ResultRowCount(), 7);
  // The same name again is refused.
  w.Answers->push_back(u"MY NEEDLES");
  f.btnStartSaveClick();
  EXPECT_TRUE(Contains(w.Messages->back(), u"A saved search with this name already exists"));
}

// ---- closing during a search ----

TEST(SearchWindow, ClosingDuringASearchLeavesNoThreadRunning) {
  auto w = StartWindow("search_close");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  PumpFor(300);
  const std::set<DWORD> before = ThreadIds();
  f.SetText(u"memSearch", u"e");
  f.SetChecked(u"rdSourceQuick", false);
  f.SetChecked(u"rdSourceCustom", true);
  f.SetText(u"memSources", u"Z:\\usr\\");
  f.SetText(u"edtMaxSeconds", u"600");
  f.btnStartXClick();
  ASSERT_TRUE(PumpUntil([&] { return f.ResultRowCount() > 50; }, 30000));
  std::set<DWORD> started;
  for (DWORD id : ThreadIds())
    if (!before.count(id)) started.insert(id);
  EXPECT_FALSE(started.empty());  // walkers (and size checkers) run
  f.btnCloseClick(false);
  w.Form.reset();
  for (DWORD id : ThreadIds()) EXPECT_EQ(started.count(id), 0u) << "thread " << id << " still runs";
}

// ---- the footer's update check ----

TEST(SearchWindow, FooterAsksTheUpdateServerAndThenOpensTheWebsite) {
  TLocalHttpServer server({{200, "[1.9]"}, {200, "garbage"}, {200, "", true}});
  std::string settings = "[Settings]\r\nUpdateServer=" + N(server.BaseUrl()) + "\r\n";
  std::vector<std::u16string> opened;
  app::SetOpenURLHook([&](const std::u16string& url) { opened.push_back(url); });
  {
    auto w = StartWindow("search_update", {{}, settings});
    ASSERT_TRUE(w.Form);
    TMainForm& f = *w.Form;
    EXPECT_TRUE(Contains(Footer(w), u"Click here to check what is the latest version"));
    f.lblFooterClick();
    EXPECT_TRUE(PumpUntil([&] { return Footer(w) == u"Version: 1.8 - Latest version is: 1.9"; }, 10000))
        << N(Footer(w));
    f.lblFooterClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], u"https://lookwise.example/");
  }
  {
    // Garbage: the error box; the footer stays.
    auto w = StartWindow("search_update2", {{}, settings});
    TMainForm& f = *w.Form;
    const std::u16string before = Footer(w);
    f.lblFooterClick();
    EXPECT_TRUE(PumpUntil([&] { return !w.Messages->empty(); }, 10000));
    EXPECT_TRUE(Contains(w.Messages->back(), u"Failed to retrieve what is the currently latest version"));
    EXPECT_EQ(Footer(w), before);
  }
  {
    // A server that never answers: the window keeps answering while the check waits.
    auto w = StartWindow("search_update3", {{}, settings});
    TMainForm& f = *w.Form;
    // Long waits: a check on the window's own thread would stop it answering for seconds.
    S(f).UpdateLimits = {2000, 2000, 2000};
    f.lblFooterClick();
    uint64_t last = platform::TickCount64(), longest = 0;
    PumpUntil(
        [&] {
          const uint64_t now = platform::TickCount64();
          longest = std::max(longest, now - last);
          last = now;
          return !w.Messages->empty();
        },
        30000);
    EXPECT_FALSE(w.Messages->empty());
    EXPECT_LT(longest, 1000u);
  }
  app::SetOpenURLHook(nullptr);
}

// ---- screenshots of a finished search and its pop-ups ----

TEST_F(FinishedSearch, ScreenshotsInLightAndDarkAndOfThePopUps) {
  TMainForm& f = F();
  for (bool dark : {false, true}) {
    f.SetChecked(u"rdDarkModeSystem", false);
    f.SetChecked(u"rdDarkModeAlways", dark);
    f.SetChecked(u"rdDarkModeNever", !dark);
    f.UI_SetColorMode();
    f.ShowPage(app::pgResults);
    f.UI_Responsive(true);
    PumpFor(200);
    const std::string theme = dark ? "dark" : "light";
    auto shoot = [&](const std::string& name) {
      PumpFor(150);
      const TCapture shot = CaptureWindow(f.Handle());
      ASSERT_FALSE(shot.Empty());
      EXPECT_TRUE(WritePng(shot, ScreenshotPath(name)));
      // The page's background is not all there is: rows were drawn.
      const uint32_t page = app::ThemeColors(dark).PageBackground.ToRgb();
      EXPECT_LT(static_cast<size_t>(shot.Count(0, 0, shot.Width, shot.Height, page)), shot.Pixels.size() * 9 / 10)
          << name;
    };
    shoot("search-results-" + theme);
    f.btnResFiltersClick();
    shoot("search-filters-popup-" + theme);
    f.btnResSortClick();
    shoot("search-sort-popup-" + theme);
    f.btnResSortClick();
  }
}

}  // namespace
}  // namespace lw::test
