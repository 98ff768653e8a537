// The main window in this process under Wine: created for real, driven by real messages, checked
// on its state and on the pixels of a capture.
#include <windows.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "MainWindowTestSupport_win.h"
#include "app/settings/Translations.h"
#include "app/window/ColorTheme.h"
#include "app/window/ControlBindings.h"
#include "app/window/ControlTexts.h"
#include "support/MessagePump_win.h"
#include "support/U16.h"
#include "support/WindowCapture_win.h"

namespace lw::test {
namespace {

using app::TMainForm;
using app::WindowText;

void ClickControl(TMainForm& form, std::u16string_view name, WPARAM keys = 0) {
  HWND h = form.FindControl(name);
  ASSERT_NE(h, nullptr) << N(name);
  const POINT c = Centre(h);
  Click(h, c.x, c.y, keys);
  PumpFor(20);
}

// The colour of a control's centre in a capture of the whole window.
uint32_t ColourAt(TMainForm& form, HWND control, int dx = 0, int dy = 0) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT p{r.left + 2 + dx, r.top + 2 + dy};
  ScreenToClient(form.Handle(), &p);
  return CaptureWindow(form.Handle()).At(p.x, p.y);
}

TEST(MainWindow, StartsShownWithEveryNamedControl) {
  auto w = StartWindow("controls");
  ASSERT_TRUE(w.Form);
  EXPECT_FALSE(w.Form->Hidden());
  EXPECT_TRUE(IsWindowVisible(w.Hwnd()));
  EXPECT_EQ(w.Form->ActivePage(), app::pgSearch);
  EXPECT_EQ(w.Form->AppState(), app::asPreSearch);
  for (const auto& b : app::SearchInputBindings()) EXPECT_NE(w.Ctl(b.Control), nullptr) << N(b.Control);
  for (const auto& b : app::GeneralSettingBindings()) EXPECT_NE(w.Ctl(b.Control), nullptr) << N(b.Control);
  for (const app::TControlText& t : app::ControlTexts()) {
    if (t.Role == app::trMenu) continue;
    EXPECT_NE(w.Ctl(t.Control), nullptr) << N(t.Control);
  }
  for (const char16_t* n : {u"pnlMainParent",       u"pnlWindowTitle",     u"btnMainMenu",
                            u"hlistWinControls",    u"btnWinMin",          u"btnWinMax",
                            u"btnWinClose",         u"alignWindowTitle",   u"hlistWindowTitle",
                            u"btnTabCompactSearch", u"btnTabCompactAbout", u"pnlMain",
                            u"pnlMainTop",          u"hlistTabButtons",    u"lblFooter",
                            u"hlistButtons",        u"pbProgress",         u"memLog",
                            u"memResultsList",      u"pnlResultList",      u"lbSaved",
                            u"lbTranslations",      u"trackFontSize",      u"hlistTopFilters",
                            u"vlistFilters",        u"vlistSort",          u"pnlSummary",
                            u"lblSummary2"})
    EXPECT_NE(w.Ctl(n), nullptr) << N(n);
  // The Search page shows its controls; a control of another page is not shown.
  EXPECT_TRUE(IsWindowVisible(w.Ctl(u"memSearch")));
  EXPECT_FALSE(IsWindowVisible(w.Ctl(u"memIgnore")));
  // The defaults of a fresh start.
  EXPECT_TRUE(w.Form->Checked(u"chkFiles") && w.Form->Checked(u"chkFolders") && w.Form->Checked(u"chkKeys") &&
              w.Form->Checked(u"chkEntries"));
  EXPECT_EQ(w.Form->Text(u"edtMaxResults"), u"9999");
  EXPECT_EQ(w.Form->Text(u"edtSourceDepth"), u"99");
}

TEST(MainWindow, TabsSwitchByClickAndByCtrlPageKeys) {
  auto w = StartWindow("tabs");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  ClickControl(f, u"btnTabIgnore");
  EXPECT_EQ(f.ActivePage(), app::pgIgnore);
  EXPECT_TRUE(IsWindowVisible(w.Ctl(u"memIgnore")));
  EXPECT_FALSE(IsWindowVisible(w.Ctl(u"memSearch")));
  // The active tab carries the active underline colour.
  EXPECT_EQ(f.TabButton(app::pgIgnore, false)->UnderlineColor().ToRgb(),
            app::ThemeColors(f.DarkMode()).TabUnderlineActive.ToRgb());
  EXPECT_EQ(f.TabButton(app::pgSearch, false)->UnderlineColor().ToRgb(),
            app::ThemeColors(f.DarkMode()).TabUnderline.ToRgb());
  SetFocus(w.Ctl(u"memIgnore"));
  {
    THeldKeys ctrl({VK_CONTROL});
    PostKey(VK_NEXT);  // Results and Log are hidden before a search: Settings follows Ignore
    EXPECT_EQ(f.ActivePage(), app::pgSettings);
    PostKey(VK_PRIOR);
    EXPECT_EQ(f.ActivePage(), app::pgIgnore);
    PostKey(VK_PRIOR);
    EXPECT_EQ(f.ActivePage(), app::pgSearch);
    PostKey(VK_PRIOR);  // nothing before the first tab
    EXPECT_EQ(f.ActivePage(), app::pgSearch);
  }
  PostKey(VK_NEXT);  // without Ctrl the key belongs to the focused control
  EXPECT_EQ(f.ActivePage(), app::pgSearch);
}

TEST(MainWindow, MaximiseFillsTheWorkAreaAndRestoreHalvesIt) {
  auto w = StartWindow("maximise");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  const app::TRect work = app::MonitorWorkArea(f.Handle());
  // On this small screen the window starts in the program's own maximised state.
  EXPECT_TRUE(f.FullScreenMode());
  EXPECT_TRUE(f.MaximiseShowsRestore());
  RECT r{};
  GetWindowRect(f.Handle(), &r);
  EXPECT_EQ(r.left, work.Left);
  EXPECT_EQ(r.right - r.left, work.Width);
  EXPECT_FALSE(IsZoomed(f.Handle()));  // the platform's maximised state is never kept
  ClickControl(f, u"btnWinMax");
  EXPECT_FALSE(f.FullScreenMode());
  EXPECT_FALSE(f.MaximiseShowsRestore());
  GetWindowRect(f.Handle(), &r);
  EXPECT_LE(std::abs((r.right - r.left) - std::max(work.Width / 2, f.MinSize().Width)), 1);
  EXPECT_NEAR((r.left + r.right) / 2, work.Left + work.Width / 2, 2);
  // A double click on the title bar maximises again.
  HWND title = w.Ctl(u"pnlWindowTitle");
  SendMessageW(title, WM_LBUTTONDBLCLK, 0, MAKELPARAM(200, 10));
  PumpFor(20);
  EXPECT_TRUE(f.FullScreenMode());
  GetWindowRect(f.Handle(), &r);
  EXPECT_EQ(r.right - r.left, work.Width);
  EXPECT_EQ(r.bottom - r.top, work.Height);
}

TEST(MainWindow, HitTestResizesAtEdgesAndCornersAndDragsElsewhere) {
  auto w = StartWindow("hittest");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  ClickControl(f, u"btnWinMax");  // a normal window
  RECT r{};
  GetWindowRect(f.Handle(), &r);
  const int wd = r.right - r.left, ht = r.bottom - r.top;
  struct Case {
    int x, y;
    LRESULT code;
  } cases[] = {
      {5, 5, HTTOPLEFT},           {wd - 3, 2, HTTOPRIGHT}, {1, ht - 2, HTBOTTOMLEFT},  {wd - 1, ht - 1, HTBOTTOMRIGHT},
      {wd / 2, 3, HTTOP},          {2, ht / 2, HTLEFT},     {wd / 2, ht - 4, HTBOTTOM}, {wd - 2, ht / 2, HTRIGHT},
      {wd / 2, ht / 2, HTCAPTION},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageW(f.Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + c.x, r.top + c.y)), c.code)
        << c.x << "," << c.y;
    // The control under the pointer there lets an edge through to the window.
    POINT p{c.x, c.y};
    HWND child = ChildAt(f.Handle(), p.x, p.y);
    if (c.code != HTCAPTION && child && child != f.Handle()) {
      EXPECT_EQ(SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(r.left + c.x, r.top + c.y)), HTTRANSPARENT)
          << c.x << "," << c.y << " " << N(f.NameOf(child));
    }
  }
}

TEST(MainWindow, DarkAndLightChangeAtOnce) {
  auto w = StartWindow("colours");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  ClickControl(f, u"btnTabSettings");
  ClickControl(f, u"rdDarkModeAlways");
  EXPECT_TRUE(f.DarkMode());
  EXPECT_FALSE(f.Hidden());
  const uint32_t dark = app::ThemeColors(true).PageBackground.ToRgb();
  EXPECT_TRUE(ColorNear(ColourAt(f, w.Ctl(u"pnlMain"), 4, 4), dark, 2));
  EXPECT_TRUE(ColorNear(ColourAt(f, w.Ctl(u"pnlWindowTitle"), 100, 4), app::ThemeColors(true).TitleBar.ToRgb(), 2));
  ClickControl(f, u"rdDarkModeNever");
  EXPECT_FALSE(f.DarkMode());
  EXPECT_TRUE(ColorNear(ColourAt(f, w.Ctl(u"pnlMain"), 4, 4), 0xFFFFFF, 2));
  ClickControl(f, u"rdDarkModeSystem");  // Wine's prefix says nothing: light
  EXPECT_FALSE(f.DarkMode());
}

TEST(MainWindow, CompactTabsStandardFrameAndScreenReaderMode) {
  auto w = StartWindow("chrome");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  ClickControl(f, u"btnTabSettings");
  ClickControl(f, u"chkCompactTabs");
  EXPECT_TRUE(f.Chrome().CompactTabs);
  EXPECT_TRUE(IsWindowVisible(w.Ctl(u"hlistWindowTitle")));
  EXPECT_FALSE(IsWindowVisible(w.Ctl(u"pnlMainTop")));
  EXPECT_TRUE(IsWindowVisible(w.Ctl(u"btnTabCompactSettings")));
  // The standard frame gives up compact tabs and brings the system's frame.
  ClickControl(f, u"chkUseNormalWindow");
  EXPECT_FALSE(f.Checked(u"chkCompactTabs"));
  EXPECT_TRUE(f.Chrome().StandardFrame);
  EXPECT_TRUE(GetWindowLongW(f.Handle(), GWL_STYLE) & WS_CAPTION);
  EXPECT_FALSE(IsWindowVisible(w.Ctl(u"pnlWindowTitle")));
  EXPECT_TRUE(IsWindowVisible(w.Ctl(u"pnlMainTop")));
  // Compact tabs again: the standard frame goes.
  ClickControl(f, u"chkCompactTabs");
  EXPECT_FALSE(f.Checked(u"chkUseNormalWindow"));
  EXPECT_FALSE(f.Chrome().StandardFrame);
  EXPECT_FALSE(GetWindowLongW(f.Handle(), GWL_STYLE) & WS_CAPTION);
  // Screen-reader mode: standard frame, buttons and tabs, no compact tabs, a caption that says so.
  ClickControl(f, u"chkSRUI");
  EXPECT_FALSE(f.Checked(u"chkCompactTabs"));
  EXPECT_TRUE(f.Chrome().StandardFrame && f.Chrome().StandardButtons && f.Chrome().StandardTabs);
  EXPECT_FALSE(IsWindowVisible(w.Ctl(u"chkUseNormalWindow")));
  EXPECT_FALSE(IsWindowVisible(w.Ctl(u"chkCompactTabs")));
  EXPECT_EQ(f.Kit<widgets::TZynGlyphButton>(u"btnClose")->ButtonMode(), widgets::btnZynStandard);
  EXPECT_EQ(WindowText(f.Handle()).substr(0, 11), u"Lookwise - ");
  // Turning it off turns the three off and brings the program's own frame back.
  ClickControl(f, u"chkSRUI");
  EXPECT_FALSE(f.Chrome().StandardFrame || f.Chrome().StandardButtons || f.Chrome().CompactTabs);
  EXPECT_EQ(f.Kit<widgets::TZynGlyphButton>(u"btnClose")->ButtonMode(), widgets::btnZynCustom);
  EXPECT_EQ(WindowText(f.Handle()), u"Lookwise");
}

TEST(MainWindow, SoloSelectionWithAModifierKey) {
  auto w = StartWindow("solo");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  ClickControl(f, u"chkFolders");  // a plain click toggles
  EXPECT_FALSE(f.Checked(u"chkFolders"));
  EXPECT_TRUE(f.Checked(u"chkFiles"));
  {
    THeldKeys shift({VK_SHIFT});
    ClickControl(f, u"chkKeys");
  }
  EXPECT_TRUE(f.Checked(u"chkKeys"));
  EXPECT_FALSE(f.Checked(u"chkFiles") || f.Checked(u"chkFolders") || f.Checked(u"chkEntries"));
  // The label in front of the four checks all four.
  SendMessageW(f.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w.Ctl(u"lblSearchFor")), STN_CLICKED),
               reinterpret_cast<LPARAM>(w.Ctl(u"lblSearchFor")));
  EXPECT_TRUE(f.Checked(u"chkFiles") && f.Checked(u"chkFolders") && f.Checked(u"chkKeys") && f.Checked(u"chkEntries"));
}

TEST(MainWindow, ChoosingALanguageChangesEveryCaptionAtOnce) {
  auto w = StartWindow("language");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  HWND list = w.Ctl(u"lbTranslations");
  const int chinese =
      static_cast<int>(SendMessageW(list, LB_FINDSTRING, -1, reinterpret_cast<LPARAM>(L"Chinese Simplified")));
  ASSERT_GE(chinese, 0);
  SendMessageW(list, LB_SETCURSEL, chinese, 0);
  SendMessageW(f.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  PumpFor(20);
  int changed = 0;
  for (const app::TControlText& t : app::ControlTexts()) {
    if (t.Role == app::trMenu || t.Key.empty()) continue;
    if (t.Control.starts_with(u"btnTab")) continue;  // tab captions carry their counts
    HWND h = w.Ctl(t.Control);
    ASSERT_NE(h, nullptr) << N(t.Control);
    EXPECT_EQ(WindowText(h), app::ControlCaption(t)) << N(t.Control);
    if (WindowText(h) != app::Translate(t.English, u"")) ++changed;
  }
  EXPECT_GT(changed, 130);
  const std::u16string searchTab = f.TabButton(app::pgSearch, false)->Caption();
  EXPECT_EQ(searchTab, app::Translate(u"Search ({1})", u"Lookwise.button-search-x", u"0"));
  EXPECT_NE(searchTab.substr(0, 6), u"Search");
  EXPECT_EQ(f.TabButton(app::pgSearch, true)->Caption(), searchTab);  // the compact tab too
  // And back.
  const int english = static_cast<int>(SendMessageW(list, LB_FINDSTRING, -1, reinterpret_cast<LPARAM>(L"English")));
  SendMessageW(list, LB_SETCURSEL, english, 0);
  SendMessageW(f.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  PumpFor(20);
  EXPECT_EQ(WindowText(w.Ctl(u"btnStart")), u"Start");
}

TEST(MainWindow, UnquotedCommandLineFillsTheSearchPage) {
  auto w = StartWindow("cmdline", {{u"zanzibar", u"/F", u"/NOSTART"}, {}});
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  EXPECT_EQ(f.Text(u"memSearch"), u"zanzibar");
  EXPECT_TRUE(f.Checked(u"chkFiles"));
  EXPECT_FALSE(f.Checked(u"chkFolders") || f.Checked(u"chkKeys") || f.Checked(u"chkEntries"));
}

TEST(MainWindow, SettingsRoundTripThroughTheFile) {
  std::u16string file;
  {
    auto w = StartWindow("settings_save");
    ASSERT_TRUE(w.Form);
    TMainForm& f = *w.Form;
    ClickControl(f, u"btnTabSettings");
    ClickControl(f, u"chkHideCounts");
    ClickControl(f, u"chkSaveSearch");
    f.SetText(u"edtMaxResults", u"1234");
    f.SetText(u"memSearch", u"kept term");
    Settle(f);
    EXPECT_TRUE(IsWindowVisible(w.Ctl(u"btnSaveSettings")));
    ClickControl(f, u"btnSaveSettings");
    file = f.Store().SettingsFile();
    const std::string text(reinterpret_cast<const char*>(ReadFileBytes(std::filesystem::path(file)).data()),
                           ReadFileBytes(std::filesystem::path(file)).size());
    EXPECT_NE(text.find("HideCounts=1"), std::string::npos) << text;
    EXPECT_NE(text.find("timeout_results=1234"), std::string::npos);
    // A second window over the same settings file reads them back.
    const std::string saved = text;
    auto again = StartWindow("settings_load", {{}, saved});
    ASSERT_TRUE(again.Form);
    EXPECT_TRUE(again.Form->Checked(u"chkHideCounts"));
    EXPECT_TRUE(again.Form->Checked(u"chkSaveSearch"));
    EXPECT_EQ(again.Form->Text(u"edtMaxResults"), u"1234");
    EXPECT_EQ(again.Form->Text(u"memSearch"), u"kept term");
    EXPECT_EQ(again.Form->TabButton(app::pgSearch, false)->Caption(), u"Search");  // no counts
  }
}

TEST(MainWindow, SavedSearchesAreListedLoadedAndDeleted) {
  auto w = StartWindow("saved");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  f.SetText(u"memSearch", u"alpha");
  f.SetChecked(u"chkKeys", false);
  w.Answers->push_back(u"abc");  // too short: asked again
  w.Answers->push_back(u"alpha search");
  f.btnSaveSearchClick();
  EXPECT_TRUE(w.Answers->empty());
  EXPECT_EQ(f.ActivePage(), app::pgSaved);
  HWND list = w.Ctl(u"lbSaved");
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
  EXPECT_TRUE(f.TabVisible(app::pgSaved));
  // A duplicate name is refused with the message.
  w.Answers->push_back(u"ALPHA SEARCH");
  f.btnSaveSearchClick();
  ASSERT_FALSE(w.Messages->empty());
  EXPECT_NE(w.Messages->back().find(u"already exists"), std::u16string::npos);
  // Load brings the inputs back.
  f.SetText(u"memSearch", u"changed");
  f.SetChecked(u"chkKeys", true);
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  f.btnLoadClick(false);
  EXPECT_EQ(f.Text(u"memSearch"), u"alpha");
  EXPECT_FALSE(f.Checked(u"chkKeys"));
  EXPECT_EQ(f.ActivePage(), app::pgSearch);
  // Delete empties the list and hides the tab.
  f.ShowPage(app::pgSaved);
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  f.mnuDeleteClick();
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
  f.UI_Responsive(true);
  EXPECT_FALSE(f.TabVisible(app::pgSaved));
}

TEST(MainWindow, TrayStartIsHiddenAndCloseDuringStartupEndsCleanly) {
  {
    auto w = StartWindow("tray", {{u"/tray"}, {}});
    ASSERT_TRUE(w.Form);
    EXPECT_TRUE(w.Form->Hidden());
    EXPECT_TRUE(w.Form->TrayIconMode());
    EXPECT_FALSE(IsWindowVisible(w.Hwnd()));
    EXPECT_TRUE(GetWindowLongW(w.Hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);  // no taskbar button
    // Closing the window keeps the program in the tray; a click on the icon shows it.
    SendMessageW(w.Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(w.Form->Terminated());
    SendMessageW(w.Hwnd(), app::kTrayCallbackMessage, 1, WM_LBUTTONDOWN);
    PumpFor(50);
    EXPECT_FALSE(w.Form->Hidden());
    EXPECT_TRUE(IsWindowVisible(w.Hwnd()));
  }
  {
    auto w = StartWindow("early_close", {{}, {}, /*Wait=*/false});
    ASSERT_TRUE(w.Form);
    EXPECT_FALSE(w.Form->StartupDone());
    SendMessageW(w.Hwnd(), WM_CLOSE, 0, 0);
    PumpFor(200);
    EXPECT_TRUE(w.Form->Terminated());
    EXPECT_EQ(w.Form->Handle(), nullptr);
  }
}

// A window that posts itself the next message as it handles one, as a search with many hits
// keeps posting the walkers' wake-ups: the responsiveness pump (called from a log line, from a
// close) must come back to its caller all the same.
std::atomic<bool> GFlooding{false};

LRESULT CALLBACK FloodProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_APP) {
    if (GFlooding) PostMessageW(hwnd, WM_APP, 0, 0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST(MainWindow, PumpingReturnsWhileMessagesKeepComing) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = FloodProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LookwiseTestFlood";
  RegisterClassW(&wc);
  HWND h = CreateWindowExW(0, wc.lpszClassName, L"flood", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, wc.hInstance,
                           nullptr);
  ASSERT_NE(h, nullptr);
  GFlooding = true;
  PostMessageW(h, WM_APP, 0, 0);
  // A thread ends the flood after 20 s, so that a pump that does not come back fails the test
  // rather than hanging it.
  std::atomic<bool> returned{false};
  std::thread stopper([&] {
    for (int i = 0; i < 2000 && !returned; ++i) Sleep(10);
    GFlooding = false;
  });
  const ULONGLONG t0 = GetTickCount64();
  for (int i = 0; i < 5; ++i) app::PumpWindowMessages();
  const ULONGLONG took = GetTickCount64() - t0;
  returned = true;
  GFlooding = false;
  stopper.join();
  EXPECT_LT(took, 2000u) << "the pump held its caller while messages kept coming";
  PumpFor(50);
  DestroyWindow(h);
  UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

}  // namespace
}  // namespace lw::test
