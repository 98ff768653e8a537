// TMainForm: the main window. Its code is split by concern:
//   MainForm_win.cpp           creation, the window procedure, the control registry, keys, wheel
//   MainFormPages_win.cpp      the pages and the bottom area, control by control
//   MainFormChrome_win.cpp     frame, title bar, tabs, window buttons, hit test, maximise, themes
//   MainFormLayout_win.cpp     the layout refresh (UI_Responsive), sizes and fonts, settings interplay
//   MainFormLifecycle_win.cpp  start-up, showing and hiding, tray, priority, environment watch, closing
//   MainFormSettings_win.cpp   settings, saved searches, languages and texts, the About page
//   MainFormSearchHooks_win.cpp  Start, Stop, the search timers and the other search entry points
// Controls are found by the names of the program's documentation ("chkFiles", "memSearch", ...).
// Main thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "app/settings/AppFolders.h"
#include "app/settings/SavedSearch.h"
#include "app/settings/Settings.h"
#include "app/settings/SettingsDefaults.h"
#include "app/settings/SettingsModel.h"
#include "app/window/AppState.h"
#include "app/window/ControlBindings.h"
#include "app/window/SettingsInterplay.h"
#include "app/window/StartupRules.h"
#include "app/window/TrayIcon_win.h"
#include "app/window/WindowControls_win.h"
#include "app/window/WindowGeometry.h"
#include "app/window/WindowSystem_win.h"
#include "platform/Handle.h"
#include "widgets/LayoutProps_win.h"
#include "widgets/ProgressHelper.h"
#include "widgets/ProgressHelper_win.h"
#include "widgets/ZynButton_win.h"
#include "widgets/ZynPanel_win.h"
#include "widgets/ZynProgressBar_win.h"
#include "widgets/ZynStdCtrls_win.h"

namespace lw::app {

// The main window's class: other copies of the program find it by this name.
inline constexpr wchar_t kMainWindowClass[] = L"LookwiseMainWindow";

enum TPage { pgSearch, pgIgnore, pgResults, pgLog, pgSettings, pgSaved, pgAbout, pgCount };

// Menu items (WM_COMMAND ids): the main menu, the tray menu and the saved-search list's menu.
enum TMenuId : int {
  mnuCopyToClipboard = 2001,
  mnuOpenKey,
  mnuOpenfolder,
  mnuSaveAs,
  mnuSaveSelectedAs,
  mnuIgnore,
  mnuIgnorePath,
  mnuIgnoreType,
  mnuStart,
  mnuStop,
  mnuReset,
  mnuExit,
  mnuShow,
  mnuHide,
  mnuClose,
  mnuDelete,
};

// The window's timers (SetTimer ids). The search timers are driven by the search code.
enum TTimerId : UINT_PTR {
  tmrResponsive = 1,
  tmrAfterResize,
  tmrOnShow,
  tmrAfterShow,
  tmrAutoShow,
  tmrEnvChange,
  tmrTrayShow,
  tmrOnHide,
  tmrIgnoreChange,
  tmrAutoSearch,
  tmrSearch,
  tmrOnResult,
  tmrUpdateProgerss,
  tmrOnScanDone,
  tmrAfterSearch,
  tmrAlphaBlendEnd,
  tmrAfterStop,
};

struct TMainFormOptions {
  std::u16string CommandLine;          // the whole command line (GetCommandLineW)
  std::vector<std::u16string> Args;    // as the system splits it; Args[0] the program
  std::optional<TAppFolders> Folders;  // default: the executable's folders (AppFolders_Init)
  TMachineFolders* Machine = nullptr;  // default: the machine's drives
  bool SingleInstance = true;          // false: no instance or show mutexes (in-process tests)
  bool QuitOnTerminate = true;         // App_Terminate ends the message loop (tests: only the window goes)
  bool RegisterAutoStart = true;       // false: the start-with-Windows entry is never written (tests)
  std::optional<bool> ScreenReader;    // a screen reader runs (default: detected)
  // The waits after the first show (tmrOnShow, tmrAfterShow, tmrAutoShow), in milliseconds. A
  // paint comes before a timer in the queue, so even a short wait lets the first show paint first.
  UINT ShowDelayMs = 15;
};

struct TSearchState;  // the search's side of the window (MainFormSearchState_win.h)

class TMainForm : public TControlAccess {
 public:
  explicit TMainForm(TMainFormOptions options);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Builds the window and runs the start-up sequence. False when the window could not be made;
  // a copy that ends at start-up (second copy, restart as administrator) returns true with
  // Terminated() set.
  bool Create();
  HWND Handle() const { return FHwnd; }
  // The process-wide form (the one Create made last), for the message loop's key preview.
  static TMainForm* Instance();

  // ---- state ----
  bool Terminated() const { return FKilled; }
  bool Hidden() const { return FHidden; }
  bool TrayIconMode() const { return FTrayIconMode; }
  bool TrayIconAdded() const { return FTray.Added(); }
  bool FullScreenMode() const { return FFullScreenMode; }
  bool DarkMode() const { return FUI_DarkMode; }
  bool StartupDone() const { return FStartupDone; }
  TAppState AppState() const { return FAppState; }
  void SetAppState(TAppState s) { FAppState = s; }
  TAppMode AppMode() const { return FFolders.FAppMode; }
  const TAppFolders& Folders() const { return FFolders; }
  TSettingsStore& Store() { return *FStore; }
  TDefaultLists& Defaults() { return *FDefaults; }
  TProcPriority CurrentPriority() const { return FCurrentPriority; }
  const TChromeState& Chrome() const { return FChrome; }
  int FontSize() const { return FLastResponsiveF; }
  TSize MinSize() const { return FMinSize; }
  widgets::TProgressHelper& Progress() { return *FProgress; }
  widgets::TProgressOutputWin& ProgressOutput() { return FProgressOutput; }

  // ---- controls by name ----
  HWND FindControl(std::u16string_view name) const;
  widgets::TControl* KitControl(std::u16string_view name) const;
  template <typename T>
  T* Kit(std::u16string_view name) const {
    return dynamic_cast<T*>(KitControl(name));
  }
  std::u16string NameOf(HWND hwnd) const;
  // Every registered name (tests walk them).
  std::vector<std::u16string> ControlNames() const;
  // The page a control sits on; pgCount for the frame, title bar and bottom area.
  TPage PageOf(std::u16string_view name) const;

  // TControlAccess over the registry: check boxes, radio buttons, edits, memos, the track bar.
  bool Checked(std::u16string_view control) const override;
  void SetChecked(std::u16string_view control, bool on) override;
  std::u16string Text(std::u16string_view control) const override;
  void SetText(std::u16string_view control, std::u16string_view text) override;
  int Position(std::u16string_view control) const override;
  void SetPosition(std::u16string_view control, int position) override;

  // ---- pages and tabs ----
  void ShowPage(TPage page);
  TPage ActivePage() const { return FActivePage; }
  bool TabVisible(TPage page) const;
  // The tab button of a page (normal or compact).
  widgets::TZynLineButton* TabButton(TPage page, bool compact) const;
  // Ctrl+Page Up / Page Down / Tab: the nearest visible tab before or after the current one.
  void SwitchTab(int direction, bool wrap);

  // ---- layout (MainFormLayout_win.cpp) ----
  void UI_Responsive(bool force = false, std::u16string_view justClicked = {});
  // Counts of layout refreshes that did the work (tests and the benchmark).
  int LayoutCount() const { return FLayoutCount; }
  void UI_ApplyTexts();
  void UpdateTabCaptions();

  // ---- chrome (MainFormChrome_win.cpp) ----
  void UI_SetColorMode();
  void MaximiseButtonClick();
  void MinimiseButtonClick();
  void UI_Helper_MaximizeWithoutCoveringTaskbar();
  void UI_Helper_ValidateWindowSizeAndPos();
  // The non-client hit test of the window at a point in window coordinates.
  LRESULT HitTest(int x, int y) const;
  bool MaximiseShowsRestore() const;

  // ---- lifecycle (MainFormLifecycle_win.cpp) ----
  void Window_Show(const char* caller);
  void Window_Hide(const char* caller);
  void TrayIcon_Add();
  void TrayIcon_Remove();
  void App_Terminate();
  void UpdateProcessPriority();
  void RestartAsAdmin();
  void btnCloseClick(bool fromMenu);
  void btnWinCloseClick();
  // The close query of the window (system close, Alt+F4): true when the window may close.
  bool FormCloseQuery();

  // ---- settings (MainFormSettings_win.cpp) ----
  void Settings_Load();
  bool Settings_Save(bool forced, bool reload, bool automated);
  void Settings_Save_MinimalOnClose();
  void btnSaveSettingsClick();
  void btnRestoreSettingsClick();
  void btnRestoreSourcesClick();
  void btnRestoreExcludesClick();
  void SavedSearch_Load();
  void btnLoadClick(bool andStart);
  void btnSaveSearchClick();
  void mnuDeleteClick();
  // Saves the current inputs under `name`; false on a duplicate (the message was shown) or a
  // refused name.
  bool SaveSearchWithName(const std::u16string& name);
  void LanguageChosen(int index);
  // Appends a chosen folder (with a trailing backslash) as a new line of the memo.
  void BrowseForFolder(const std::u16string& memo);
  void UI_Init_SettingsFileInfo();
  void FillAboutPage();
  TSearchInputs CurrentInputs() const;
  void ApplyInputs(const TSearchInputs& in);
  TGeneralSettings CurrentGeneral() const;
  void ApplyGeneral(const TGeneralSettings& g);
  // Reads the command line into the Search page (and presses Start when it says so).
  void ProcessCommandLine();

  // Shows a message box of the window (UI_Helper_MessageDlg); `error` chooses the icon.
  void MessageDlg(const std::u16string& text, bool error);
  // Asks for a text (the saved search's name); nullopt when cancelled.
  std::optional<std::u16string> InputBox(const std::u16string& caption, const std::u16string& prompt,
                                         const std::u16string& proposal);
  // Tests replace the modal boxes.
  std::function<void(const std::u16string&, bool)> FOnMessage;
  std::function<std::optional<std::u16string>(const std::u16string&, const std::u16string&, const std::u16string&)>
      FOnInput;

  // The search's state (MainFormSearchState_win.h), made on first use; it ends its walkers and
  // size checkers when it goes.
  TSearchState& SearchState();

  // ---- search entry points, filled by the search code (MainFormSearch*_win.cpp) ----
  void btnStartXClick();
  void btnStopXClick();
  void btnStartSaveClick();
  void mnuResetClick();
  void lblFooterClick();
  void btnResFiltersClick();
  void btnResSortClick();
  void OnSearchTimer(UINT_PTR id);
  // Updates the Start, Stop and Save buttons for the run state (the layout refresh calls it).
  void UpdateSearchButtons();
  // A message a worker thread posts to the window (PostMessage(Handle(), kSearchMessage, ...)).
  static UINT SearchMessage();
  LRESULT OnSearchMessage(WPARAM wp, LPARAM lp);
  void AddToLog(const std::u16string& text, bool always);

  // The result list's side of the window, filled by the search code: the number of rows, the
  // display options copied into the list, the filters and sorts, a finished resize, the web links
  // and the result items of the main menu.
  int ResultRowCount() const;
  void ApplyResultColumns();
  void OnResultFilterChanged();
  void OnResultFilterTextChanged();
  void OnResizeDone();
  void OnWebLinkClick(const std::u16string& link);
  void AddResultMenuItems(HMENU menu);
  void OnResultMenuCommand(int id);
  // UI_StopSearch: stops a running search with the stop code (10 Stop, 99 Close).
  void UI_StopSearch(int stopCode);

  // The message loop's key preview: the window acts on its keys before the focused control.
  // True when the message was consumed.
  bool PreTranslate(MSG& msg);

 private:
  friend LRESULT CALLBACK MainWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend struct TSearchState;
  std::shared_ptr<TSearchState> FSearch;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);

  // Holds the layout of every panel while many controls change (each change would lay out its
  // list again); at the end each panel lays out once, the innermost first.
  class TLayoutBatch {
   public:
    explicit TLayoutBatch(TMainForm& form);

   private:
    // Declared first, so it is still open while the hold lets the panels lay out.
    widgets::TChildListScope FChildLists;
    widgets::TLayoutHold FHold;
  };

  // registry
  enum TCtlType : uint8_t { ctKit, ctLabel, ctEdit, ctMemo, ctList, ctTrack };
  struct TEntry {
    HWND Hwnd = nullptr;
    widgets::TControl* Kit = nullptr;
    TCtlType Type = ctKit;
    TPage Page = pgCount;
  };
  void Register(const std::u16string& name, HWND hwnd, widgets::TControl* kit, TCtlType type, TPage page);
  template <typename T>
  T& AddKit(const std::u16string& name, HWND parent, TPage page, const std::u16string& caption = {});
  HWND AddLabel(const std::u16string& name, HWND parent, TPage page, bool wrap);
  TTextLabel& AddTextLabel(const std::u16string& name, HWND parent, TPage page, bool wrap);
  HWND AddEdit(const std::u16string& name, HWND parent, TPage page, bool multiLine, bool readOnly = false,
               bool wordWrap = false);
  const TEntry* Entry(std::u16string_view name) const;
  void LockUntilShown(widgets::TCustomGUIPanel& panel, TPage page);
  void UnlockPage(int page);

  // building (MainFormPages_win.cpp, MainFormChrome_win.cpp)
  bool BuildWindow();
  void BuildFrame();
  void BuildTitleBar();
  void BuildTabs();
  void BuildBottom();
  void BuildSearchPage();
  void BuildIgnorePage();
  void BuildResultsPage();
  void BuildLogPage();
  void BuildSettingsPage();
  void BuildSavedPage();
  void BuildAboutPage();
  void WireHandlers();
  widgets::TGUIPanelHList& AddRow(const std::u16string& name, widgets::TCustomGUIPanel& parent, TPage page);
  widgets::TZynCheckBox& AddCheck(const std::u16string& name, widgets::TCustomGUIPanel& parent, TPage page, bool inRow);
  widgets::TZynRadioButton& AddRadio(const std::u16string& name, widgets::TCustomGUIPanel& parent, TPage page,
                                     bool inRow, bool groupStart);
  widgets::TZynGlyphButton& AddButton(const std::u16string& name, widgets::TCustomGUIPanel& parent, TPage page,
                                      const std::string& glyph);
  void MakeDragArea(widgets::TControl& c);
  void MakeEdgeTransparent(HWND hwnd);

  // chrome
  void ApplyTheme();
  void ApplyChrome(const TChromeState& next, bool force);
  void SetMaximiseSymbol(bool restore);
  void LayoutFrame();
  void DragWindow();
  void PlaceWindow(const TRect& r);
  TRect WindowRect() const;

  // layout
  void ApplySizesAndFonts(bool force);
  void ApplyDependentVisibility();
  void ApplyInterplay(std::u16string_view justClicked);
  bool UpdateLabelHeights();
  void UpdateTabUnderlines();
  void LayoutPages();
  std::u16string CurrentFingerprint(std::u16string_view justClicked) const;
  void SetFontOf(HWND hwnd, const widgets::TFontDesc& desc);
  void OnResize();
  void OnControlClicked(const std::u16string& name);
  void OnEditChanged(const std::u16string& name);
  void SoloSelect(const std::u16string& name);
  void ScheduleResponsive();

  // lifecycle
  bool RunStartupSequence();
  void OnTimer(UINT_PTR id);
  void tmrOnShowTimer();
  void tmrAfterShowTimer();
  void tmrAutoShowTimer();
  void tmrTrayShowTimer();
  void tmrEnvChangeTimer();
  void tmrOnHideTimer();
  // (Re)starts timer `id`: its first tick comes `ms` from now.
  void StartTimer(UINT_PTR id, UINT ms);
  // Starts timer `id` unless it already runs every `ms`; a running one keeps its next tick.
  void EnsureTimer(UINT_PTR id, UINT ms);
  void StopTimer(UINT_PTR id);
  void OnTrayMessage(LPARAM lp);
  void ShowTrayMenu();
  void ShowMainMenu();
  void ShowSavedMenu(int screenX, int screenY);
  void OnMenuCommand(int id);
  bool DrawListItem(const DRAWITEMSTRUCT& di);
  void HideDone();
  void ApplyTrayMode();
  void SetAlpha(BYTE alpha);

  // settings
  void InitLanguageList();
  void InitColorMode();
  void InitWindowSizeAndPos();
  void UI_Init_FormSettings();
  TRect FirstShowPlace() const;  // where and how large the first show puts the window
  void UpdateChangeTracking();
  TWindowPlacement CurrentPlacement() const;
  std::u16string SelectedLanguageEntry() const;
  void OnLanguageChanged();

  TMainFormOptions FOptions;
  TAppFolders FFolders;
  std::unique_ptr<TSettingsStore> FStore;
  std::unique_ptr<TDefaultLists> FDefaults;
  TSettingsContext FCtx;
  bool FHideTipsDefault = false;

  HWND FHwnd = nullptr;
  std::unordered_map<std::u16string, TEntry> FControls;
  std::unordered_map<HWND, std::u16string> FNames;
  std::unordered_map<int, std::u16string> FIds;
  std::vector<std::unique_ptr<widgets::TControl>> FOwned;
  bool FBuilding = false;
  std::vector<widgets::TCustomGUIPanel*> FPageLocks[pgCount + 1];  // the frame's at pgCount
  int FNextId = 1000;

  // frame and pages
  widgets::TZynPanel* pnlMainParent = nullptr;
  widgets::TColorPanel* pnlWindowTitle = nullptr;
  widgets::TZynMenuButton* btnMainMenu = nullptr;
  widgets::TGUIPanelHList* hlistWinControls = nullptr;
  widgets::TZynWinControlButton* btnWinMin = nullptr;
  widgets::TZynWinControlButton* btnWinMax = nullptr;
  widgets::TZynWinControlButton* btnWinClose = nullptr;
  widgets::TGUIPanelAligner* alignWindowTitle = nullptr;
  widgets::TGUIPanelHList* hlistWindowTitle = nullptr;
  widgets::TZynPanel* pnlMain = nullptr;
  widgets::TZynPanel* pnlMainTop = nullptr;
  widgets::TGUIPanelHList* hlistTabButtons = nullptr;
  TGlyphImage* imgSmallLogo = nullptr;
  widgets::TGUIPanel* pnlPages = nullptr;
  widgets::TCustomGUIPanel* FPages[pgCount] = {};
  TScrollBox* FScrollPages[pgCount] = {};
  widgets::TGUIPanelVList* vlistBottom = nullptr;
  TTextLabel* lblFooter = nullptr;
  widgets::TGUIPanelHList* hlistButtons = nullptr;
  widgets::TZynProgressBar* pbProgress = nullptr;
  widgets::TZynLineButton* FTabs[pgCount] = {};
  widgets::TZynLineButton* FCompactTabs[pgCount] = {};

  widgets::TProgressOutputWin FProgressOutput;
  std::unique_ptr<widgets::TProgressHelper> FProgress;
  TTrayIcon FTray;
  platform::UniqueKernelHandle FInstanceMutex, FShowMutex;
  TScreenReaderDetector FScreenReaderDetector;

  // state (names as the documentation gives them)
  TAppState FAppState = asInit;
  TPage FActivePage = pgSearch;
  bool FHidden = true, FKilled = false, FStartupDone = false;
  std::unordered_map<UINT_PTR, UINT> FTimers;  // the running timers and their intervals
  bool FTrayIconMode = false, FTrayIconAutoHideMode = false;
  int FLastTrayShowIdx = -1;
  TProcPriority FCurrentPriority = ppNULL;
  std::u16string FLastEnvChngCheck;
  bool FFullScreenMode = false, FFullScreenBeforeMin = false;
  int FUI_UseWidth = 0, FUI_UseHeight = 0, FUI_UseLeft = 0, FUI_UseTop = 0;
  int FUI_ColorMode = 1;
  bool FUI_DarkMode = false, FColorApplied = false, FColorModeChanged = false;
  TChromeOptions FChromeOptions;
  TChromeState FChrome;
  bool FChromeApplied = false;
  std::u16string FLastResponsiveState;
  int FLastResponsiveF = 0;
  TSize FMinSize;
  bool FInResponsive = false, FInColorChange = false, FSettingsLoaded = false, FLockAfterShow = false,
       FLockEnvChange = false, FShuttingDown = false;
  int FLayoutCount = 0;
  uint64_t FLastResize = 0;
  int FSettingsNotDefault = -1, FSettingsNotAsLoaded = -1;
  TGeneralSettings FLoadedGeneral;  // as last loaded (change tracking)
  std::vector<TSavedSearchEntry> FSavedList;
  bool FCommandLineDone = false;
  std::u16string FJustClicked;
  std::u16string FTabHints[pgCount];
  std::u16string FLanguageSample;  // a text of the interface language (fonts must cover it)
  HWND FToolTip = nullptr;
};

template <typename T>
inline T& TMainForm::AddKit(const std::u16string& name, HWND parent, TPage page, const std::u16string& caption) {
  auto owned = std::make_unique<T>();
  T& c = *owned;
  c.Create(parent, caption);
  // While the window is being built no list lays out; the frame's and the first page's do once
  // the start-up has set sizes and fonts, every other page's when it is first shown.
  if constexpr (std::is_base_of_v<widgets::TCustomGUIPanel, T>) LockUntilShown(c, page);
  Register(name, c.Handle(), &c, ctKit, page);
  FOwned.push_back(std::move(owned));
  return c;
}

// The message loop of the program: runs until App_Terminate, with the key preview of the form.
int RunMessageLoop();
// Dispatches the waiting messages for at most about 50 ms (the responsiveness hook's pump).
// Leaves WM_QUIT in the queue for the main loop.
void PumpWindowMessages();

}  // namespace lw::app
