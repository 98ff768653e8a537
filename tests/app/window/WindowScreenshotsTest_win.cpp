// Screenshots of every page: in English in the light and the dark theme, in Ukrainian (Cyrillic)
// and in Chinese (CJK), and the Settings page in Hindi (Devanagari), written to build/screenshots/window-<page>-<theme>[-<language>].png to be
// looked at. Each picture must hold more than the page background (text was drawn).
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MainWindowTestSupport_win.h"
#include "app/settings/Translations.h"
#include "app/window/ColorTheme.h"
#include "support/MessagePump_win.h"
#include "support/U16.h"
#include "support/WindowCapture_win.h"

namespace lw::test {
namespace {

using app::TMainForm;

const char* const kPageNames[app::pgCount] = {"search", "ignore", "results", "log", "settings", "saved", "about"};

void ChooseLanguage(TMainForm& f, const wchar_t* englishName) {
  HWND list = f.FindControl(u"lbTranslations");
  const LRESULT i = SendMessageW(list, LB_FINDSTRING, -1, reinterpret_cast<LPARAM>(englishName));
  ASSERT_NE(i, LB_ERR);
  SendMessageW(list, LB_SETCURSEL, i, 0);
  f.LanguageChosen(static_cast<int>(i));
  PumpFor(30);
}

void ChooseTheme(TMainForm& f, bool dark) {
  f.SetChecked(u"rdDarkModeSystem", false);
  f.SetChecked(u"rdDarkModeAlways", dark);
  f.SetChecked(u"rdDarkModeNever", !dark);
  f.UI_SetColorMode();
  PumpFor(30);
  ASSERT_EQ(f.DarkMode(), dark);
}

void ShootPage(TMainForm& f, app::TPage page, const std::string& suffix) {
  f.ShowPage(page);
  f.UI_Responsive(true);
  PumpFor(60);
  // The capture reads the window's surface as painted: on a slow machine the children moved by
  // the layout have not all repainted 60 ms later, and the old page shows through. Paint it all
  // now, erasing first, as a user sees it once the window has settled.
  RedrawWindow(f.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(30);
  const TCapture shot = CaptureWindow(f.Handle());
  ASSERT_FALSE(shot.Empty());
  const std::string name = std::string("window-") + kPageNames[page] + "-" + suffix;
  EXPECT_TRUE(WritePng(shot, ScreenshotPath(name))) << name;
  // More than a handful of colours: captions, frames and controls were drawn.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < shot.Pixels.size() && colours.size() < 50; i += 7) colours.insert(shot.Pixels[i]);
  EXPECT_GE(colours.size(), 20u) << name;
}

void ShootAllPages(TMainForm& f, const std::string& suffix) {
  for (int p = 0; p < app::pgCount; ++p) ShootPage(f, static_cast<app::TPage>(p), suffix);
}

TEST(WindowScreenshots, EveryPageInBothThemesAndInCyrillicAndCjk) {
  auto w = StartWindow("screenshots");
  ASSERT_TRUE(w.Form);
  TMainForm& f = *w.Form;
  // Some content for the pages that show what a search left: a saved search, log lines, results.
  f.SetText(u"memSearch", u"invoice\r\nreport 2024");
  f.SetText(u"memIgnore", u"backup\r\n*.tmp");
  ASSERT_TRUE(f.SaveSearchWithName(u"Invoices and reports"));
  ASSERT_TRUE(f.SaveSearchWithName(u"Holiday photos"));
  f.AddToLog(u"Search started!", true);
  f.AddToLog(u"Starting to search: c:\\users\\", true);
  f.AddToLog(u"Search completed: c:\\users\\", true);
  f.SetAppState(app::asResults);

  ChooseTheme(f, false);
  ShootAllPages(f, "light");
  ChooseTheme(f, true);
  ShootAllPages(f, "dark");
  ChooseTheme(f, false);
  ChooseLanguage(f, L"Ukrainian");
  ShootAllPages(f, "light-ukrainian");
  ChooseTheme(f, true);
  ChooseLanguage(f, L"Chinese Simplified");
  ShootAllPages(f, "dark-chinese");
  // The language list with the Devanagari and Thai names beside the chosen one.
  ChooseTheme(f, false);
  ChooseLanguage(f, L"Hindi");
  ShootPage(f, app::pgSettings, "light-hindi");
  ChooseLanguage(f, L"English");
}

}  // namespace
}  // namespace lw::test
