// Start-up, showing and hiding, the tray icon and its show signal, the process priority, the
// environment watch, elevation and closing in order.
#include <random>

#include "app/settings/SettingsFiles.h"
#include "app/settings/Translations.h"
#include "app/window/ControlTexts.h"
#include "app/window/MainForm_win.h"
#include "app/window/ProductInfo.h"
#include "core/Responsive.h"
#include "engine/SearchTypes.h"
#include "extract/TempFolder.h"
#include "platform/Platform.h"
#include "walk/DirSizeChecker.h"
#include "walk/KeySizeChecker.h"
#include "widgets/Fonts_win.h"
#include "widgets/ImageCollection_win.h"

namespace lw::app {

namespace {

int RandomBelow(int n) {
  static std::mt19937 rng{static_cast<unsigned>(platform::TickCount64() ^ platform::CurrentProcessId())};
  return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

}  // namespace

void TMainForm::StartTimer(UINT_PTR id, UINT ms) {
  if (FHwnd && !FKilled && SetTimer(FHwnd, id, ms, nullptr)) FTimers[id] = ms;
}

void TMainForm::EnsureTimer(UINT_PTR id, UINT ms) {
  // SetTimer on a running timer starts its wait again: called for every hit of a fast search,
  // the result timer would never come due while hits keep arriving.
  const auto it = FTimers.find(id);
  if (it == FTimers.end() || it->second != ms) StartTimer(id, ms);
}

void TMainForm::StopTimer(UINT_PTR id) {
  if (FHwnd) KillTimer(FHwnd, id);
  FTimers.erase(id);
}

void TMainForm::SetAlpha(BYTE alpha) {
  LONG_PTR ex = GetWindowLongPtrW(FHwnd, GWL_EXSTYLE);
  if (alpha == 255) {
    // Fully opaque: no layered window at all (it costs drawing time).
    if (ex & WS_EX_LAYERED) SetWindowLongPtrW(FHwnd, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    return;
  }
  if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrW(FHwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  SetLayeredWindowAttributes(FHwnd, 0, alpha, LWA_ALPHA);
}

// ---- start-up ----

bool TMainForm::RunStartupSequence() {
  // 1-2: one interactive copy. A second one asks the first to show itself and ends.
  const TStartSwitches sw = ReadStartSwitches(ArgumentsOf(FOptions.CommandLine));
  if (FOptions.SingleInstance) {
    const bool first = Mutex_Create(kInstanceMutexName, FInstanceMutex);
    if (!first && !sw.CommandLineStart) {
      FTrayIconMode = false;
      Mutex_Create(ShowMutexName(RandomBelow(99)), FShowMutex);
      ResponsiveSleep(3000);
      // A copy hidden in the tray runs at idle priority, and while this copy starts it may not
      // look for the signal for seconds: keep the signal until it has shown itself (at most 12 s
      // more), or the user's start of the program is lost.
      for (const uint64_t t0 = platform::TickCount64();
           !AnotherCopyShown(GetCurrentProcessId(), kMainWindowClass) && platform::TickCount64() - t0 < 12000;)
        ResponsiveSleep(250);
      App_Terminate();
      return false;
    }
  }
  // 3-4.
  if (sw.Tray) {
    FTrayIconMode = true;
    FTrayIconAutoHideMode = true;
    StartTimer(tmrTrayShow, 777);
  }
  FAppState = asPreSearch;

  // 5: folders and mode, languages, basic set-up, colours, size and place, texts, settings.
  FFolders = FOptions.Folders ? *FOptions.Folders : AppFolders_Init();
  SearchGlobals().SetTempDir(FFolders.FTempDir);
  TSettingsHooks hooks;
  hooks.IsUserAdmin = [] { return IsUserAdmin(); };
  hooks.ShowError = [this](const std::u16string& text) { MessageDlg(text, true); };
  hooks.Translate = [](const TUiText& t) { return Translate(t.English, t.Key); };
  FStore = std::make_unique<TSettingsStore>(FFolders, SystemSettingsFileSystem(), std::move(hooks));
  FDefaults = FOptions.Machine ? std::make_unique<TDefaultLists>(*FOptions.Machine) : std::make_unique<TDefaultLists>();
  FCtx.WorkAreaBelow900 = ScreenWorkArea().Height < 900;
  FCtx.ScreenReaderActive =
      FOptions.ScreenReader ? *FOptions.ScreenReader : FScreenReaderDetector.IsScreenReaderActive();
  FHideTipsDefault = FCtx.WorkAreaBelow900;
  GlobalTranslations().SetChangeHandler([this] { OnLanguageChanged(); });
  InitLanguageList();
  ApplyInputs(Init_Search_Settings_UI(*FDefaults));
  InitColorMode();
  InitWindowSizeAndPos();
  UI_ApplyTexts();
  Settings_Load();

  // 6: start as administrator when asked to.
  if (Checked(u"chkAutoAdmin") && !IsUserAdmin()) {
    RestartAsAdmin();
    return false;
  }
  // 7-9.
  SavedSearch_Load();
  UI_Init_SettingsFileInfo();
  FillAboutPage();
  // The window takes the size of its first show now, still off screen: the frame and the Search
  // page are laid out once, at that size (the show then only moves the window), now that sizes
  // and fonts are set; the other pages are laid out when they are first shown.
  if (!FFullScreenMode && !IsZoomed(FHwnd) && !IsIconic(FHwnd)) {
    const TRect place = FirstShowPlace();
    SetWindowPos(FHwnd, nullptr, 0, 0, place.Width, place.Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UnlockPage(pgCount);
  ShowPage(pgSearch);
  PumpWindowMessages();
  UI_Responsive(true);
  // The show event starts the rest (tmrOnShow); the window is still fully transparent.
  ShowWindow(FHwnd, SW_SHOWNOACTIVATE);
  StartTimer(tmrOnShow, FOptions.ShowDelayMs);
  return true;
}

void TMainForm::tmrOnShowTimer() {
  StopTimer(tmrOnShow);
  if (FKilled) return;
  UI_Init_FormSettings();
  UI_Helper_ValidateWindowSizeAndPos();
  // The start-up laid everything out a moment ago: again only when the place or size changed it.
  if (CurrentFingerprint({}) != FLastResponsiveState) UI_Responsive(true);
  StartTimer(tmrEnvChange, 999);
  StartTimer(tmrAfterShow, FOptions.ShowDelayMs);
}

void TMainForm::tmrAfterShowTimer() {
  StopTimer(tmrAfterShow);
  if (FLockAfterShow || FKilled) return;
  FLockAfterShow = true;
  if (CurrentFingerprint({}) != FLastResponsiveState) UI_Responsive(true);
  ProcessCommandLine();
  UI_Init_SettingsFileInfo();
  CleanUpTempLeftovers(FFolders.FTempDir);
  // Window_Show lays out before the window appears; a start into the tray does it here. (A full
  // layout costs a good part of the start-up: each one that changes nothing is left out.)
  if (FTrayIconAutoHideMode) {
    UI_Responsive(true);
    Window_Hide("tmrAfterShowTimer");
    TrayIcon_Add();
    HideFromTaskbar(FHwnd);
    StartTimer(tmrTrayShow, 777);
  } else {
    Window_Show("tmrAfterShowTimer");
  }
  FStartupDone = true;
  UI_Helper_ValidateWindowSizeAndPos();
  FLockAfterShow = false;
}

void TMainForm::OnTimer(UINT_PTR id) {
  switch (id) {
    case tmrResponsive:
      StopTimer(tmrResponsive);
      UI_Responsive(false);
      break;
    case tmrAfterResize:
      // Lay out once the user has stopped resizing for a moment.
      if (platform::TickCount64() - FLastResize >= 800) {
        StopTimer(tmrAfterResize);
        UI_Responsive(true);
        OnResizeDone();
      }
      break;
    case tmrOnShow:
      tmrOnShowTimer();
      break;
    case tmrAfterShow:
      tmrAfterShowTimer();
      break;
    case tmrAutoShow:
      tmrAutoShowTimer();
      break;
    case tmrEnvChange:
      tmrEnvChangeTimer();
      break;
    case tmrTrayShow:
      tmrTrayShowTimer();
      break;
    case tmrOnHide:
      tmrOnHideTimer();
      break;
    default:
      OnSearchTimer(id);
      break;
  }
}

// ---- showing and hiding ----

void TMainForm::Window_Show(const char* caller) {
  (void)caller;
  if (FKilled || !FHidden) return;
  ShowOnTaskbar(FHwnd);
  // Laid out before it appears. The first show comes right after a layout of the start-up: again
  // only if something changed since, and only what is not painted yet is painted.
  if (FStartupDone || CurrentFingerprint({}) != FLastResponsiveState) UI_Responsive(true);
  RedrawWindow(FHwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  FHidden = false;
  SetAlpha(255);
  if (!IsWindowVisible(FHwnd)) ShowWindow(FHwnd, SW_SHOW);
  StartTimer(tmrAutoShow, FOptions.ShowDelayMs);
  UpdateProcessPriority();
}

void TMainForm::tmrAutoShowTimer() {
  StopTimer(tmrAutoShow);
  if (FKilled || FHidden) return;
  bool changed = false;
  if (IsIconic(FHwnd)) {
    ShowWindow(FHwnd, SW_RESTORE);
    changed = true;
  }
  if (!IsWindowVisible(FHwnd)) {
    ShowWindow(FHwnd, SW_SHOW);
    changed = true;
  }
  if (changed) SetForegroundWindow(FHwnd);
}

void TMainForm::Window_Hide(const char* caller) {
  (void)caller;
  SetAlpha(0);
  FHidden = true;
  // Gone for real only in the tray: a transparent window still takes the pointer where the
  // system has no window compositing.
  if (FTrayIconMode) {
    ShowWindow(FHwnd, SW_HIDE);
    StartTimer(tmrTrayShow, 777);
  }
  UpdateProcessPriority();
}

// ---- tray ----

void TMainForm::TrayIcon_Add() {
  if (FKilled || !FHwnd) return;
  HICON icon = widgets::LoadProgramIcon(GetSystemMetrics(SM_CXSMICON));
  if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
  FTray.Add(FHwnd, icon, std::u16string(kProductName));
  StartTimer(tmrTrayShow, 777);
}

void TMainForm::TrayIcon_Remove() { FTray.Remove(); }

void TMainForm::ApplyTrayMode() {
  FTrayIconMode = Checked(u"chkAutoTray") || FTrayIconAutoHideMode;
  if (Checked(u"chkAutoTray"))
    TrayIcon_Add();
  else if (!FTrayIconAutoHideMode)
    TrayIcon_Remove();
}

void TMainForm::OnTrayMessage(LPARAM lp) {
  switch (LOWORD(lp)) {
    case WM_LBUTTONDOWN:
      FTrayIconAutoHideMode = false;
      Window_Show("TrayIconMessage");
      break;
    case WM_RBUTTONUP:
      SetForegroundWindow(FHwnd);
      ShowTrayMenu();
      PostMessageW(FHwnd, WM_NULL, 0, 0);
      break;
    default:
      break;
  }
}

void TMainForm::ShowTrayMenu() {
  HMENU menu = CreatePopupMenu();
  auto item = [&](int id, const std::u16string& text) {
    AppendMenuW(menu, MF_STRING, id, reinterpret_cast<const wchar_t*>(text.c_str()));
  };
  if (FHidden) item(mnuShow, Translate(u"Show", u"Lookwise.show"));
  if (!FHidden) item(mnuHide, Translate(u"Hide", u"Lookwise.hide"));
  item(mnuClose, Text(u"btnClose"));
  POINT pt{};
  GetCursorPos(&pt);
  const int cmd = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, FHwnd, nullptr);
  DestroyMenu(menu);
  if (cmd) OnMenuCommand(cmd);
}

void TMainForm::tmrTrayShowTimer() {
  if (!FTrayIconMode || FKilled) {
    StopTimer(tmrTrayShow);
    return;
  }
  int found = -1;
  if (FOptions.SingleInstance)
    found = FindShowSignal(FLastTrayShowIdx, [](int i) { return Mutex_Exists(ShowMutexName(i)); });
  if (found >= 0) {
    FLastTrayShowIdx = found;
    FTrayIconAutoHideMode = false;
    Window_Show("tmrTrayShowTimer");
    StopTimer(tmrTrayShow);
    StopTimer(tmrAfterShow);
  } else if (FHidden) {
    HideFromTaskbar(FHwnd);
  }
  UpdateProcessPriority();
}

// ---- priority and environment ----

void TMainForm::UpdateProcessPriority() {
  ApplyProcessPriority(PriorityFor(FHidden, FAppState == asSearching), FCurrentPriority);
}

void TMainForm::tmrEnvChangeTimer() {
  if (FKilled) {
    StopTimer(tmrEnvChange);
    return;
  }
  if (FLockEnvChange) return;
  FLockEnvChange = true;
  StartTimer(tmrEnvChange, 999);
  const TScreenFacts s = QueryScreenFacts(FHwnd);
  const std::u16string fp =
      EnvironmentFingerprint(widgets::WindowDpi(FHwnd), s.ScreenPpi, s.ScreenWidth, s.ScreenHeight,
                             MonitorNumber(FHwnd), s.MonitorWidth, s.MonitorWorkHeight);
  if (fp != FLastEnvChngCheck) {
    FLastEnvChngCheck = fp;
    UpdateProcessPriority();
    UI_Helper_ValidateWindowSizeAndPos();
    UI_Responsive(true);
  }
  FLockEnvChange = false;
}

// ---- elevation ----

void TMainForm::RestartAsAdmin() {
  if (FKilled) return;
  Window_Hide("RestartAsAdmin");
  ::lw::app::RestartAsAdmin(FFolders.FExePath);
  App_Terminate();
}

// ---- closing ----

bool TMainForm::FormCloseQuery() {
  if (FKilled) return true;
  SearchGlobals().AbortLevel = abAppClosing;
  SetDirSizeCheckersStopped(true);
  SetKeySizeCheckersStopped(true);
  Window_Hide("FormCloseQuery");
  if (FTrayIconMode) return false;  // the program stays in the tray
  TrayIcon_Remove();
  App_Terminate();
  return true;
}

void TMainForm::btnCloseClick(bool fromMenu) {
  if (FKilled) return;
  Window_Hide("btnCloseClick");
  PumpWindowMessages();
  SearchGlobals().AbortLevel = abAppClosing;
  SetDirSizeCheckersStopped(true);
  SetKeySizeCheckersStopped(true);
  PumpWindowMessages();
  UI_StopSearch(99);
  if (FTrayIconMode && !fromMenu) {
    // The button alone only sends the program to the tray; a search it stopped may be started again.
    ShowWindow(FHwnd, SW_HIDE);
    SearchGlobals().AbortLevel = 0;
    SetDirSizeCheckersStopped(false);
    SetKeySizeCheckersStopped(false);
    return;
  }
  ShowWindow(FHwnd, SW_HIDE);
  App_Terminate();
}

void TMainForm::btnWinCloseClick() {
  Window_Hide("btnWinCloseClick");
  if (auto* stop = Kit<widgets::TZynGlyphButton>(u"btnStop"); stop && stop->Visible()) btnStopXClick();
  btnCloseClick(false);
}

void TMainForm::App_Terminate() {
  SearchGlobals().RaiseAbortLevel(abTimeout);
  if (FKilled) return;
  FKilled = true;
  FHidden = true;
  if (FStore) FStore->SetKilled();
  if (FHwnd) SetAlpha(0);
  if (FProgress) FProgress->Reset();
  FTrayIconMode = false;
  TrayIcon_Remove();
  for (UINT_PTR id : {tmrAfterShow, tmrSearch, tmrResponsive, tmrEnvChange, tmrIgnoreChange, tmrAutoSearch,
                      tmrUpdateProgerss, tmrOnResult, tmrAfterResize, tmrAlphaBlendEnd, tmrOnScanDone, tmrTrayShow,
                      tmrOnShow, tmrAutoShow, tmrOnHide, tmrAfterSearch})
    StopTimer(id);
  if (FHwnd) ShowWindow(FHwnd, SW_HIDE);
  if (FOptions.QuitOnTerminate) PostQuitMessage(0);
}

void TMainForm::tmrOnHideTimer() {
  StopTimer(tmrOnHide);
  if (FKilled) return;
  Settings_Save_MinimalOnClose();
}

}  // namespace lw::app
