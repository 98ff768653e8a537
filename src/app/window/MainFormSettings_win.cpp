// The window side of the settings: loading and saving through the binding table, the restore
// buttons, the saved searches of the Saved page, the language list and the texts of every
// control, the settings-file information, the About page, the command line and the message and
// name boxes.
#include <shlobj.h>

#include <algorithm>

#include "app/settings/IniFile.h"
#include "app/settings/SettingsFiles.h"
#include "app/settings/SettingsKeys.h"
#include "app/settings/Translations.h"
#include "app/window/ColorTheme.h"
#include "app/window/ControlTexts.h"
#include "app/window/MainFormSearchState_win.h"
#include "app/window/MainForm_win.h"
#include "app/window/ProductInfo.h"
#include "app/window/WindowCommandLine.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/WinText.h"
#include "sysinfo/WinVer.h"

namespace lw::app {

using platform::W;

// ---- the records and the controls ----

TSearchInputs TMainForm::CurrentInputs() const {
  // Starts from a default-constructed record, so any field ControlsToInputs leaves untouched keeps
  // its default; CurrentGeneral starts from the loaded values instead.
  TSearchInputs in;
  ControlsToInputs(*this, in);
  return in;
}

void TMainForm::ApplyInputs(const TSearchInputs& in) { InputsToControls(in, *this); }

TGeneralSettings TMainForm::CurrentGeneral() const {
  // Starts from the general settings kept by the last Settings_Load, so any field
  // ControlsToGeneral leaves untouched keeps its loaded value rather than a default.
  TGeneralSettings g = FLoadedGeneral;
  ControlsToGeneral(*this, g);
  return g;
}

void TMainForm::ApplyGeneral(const TGeneralSettings& g) { GeneralToControls(g, *this); }

TWindowPlacement TMainForm::CurrentPlacement() const {
  TWindowPlacement p;
  // The window counts as maximised in the program's own full-screen mode, in the platform's zoomed
  // state, or when MaximiseShowsRestore reports it; the size and position below are the current
  // window rectangle in every case.
  p.Maximized = FFullScreenMode || IsZoomed(FHwnd) || MaximiseShowsRestore();
  const TRect r = WindowRect();
  p.Width = r.Width;
  p.Height = r.Height;
  p.Left = r.Left;
  p.Top = r.Top;
  return p;
}

std::u16string TMainForm::SelectedLanguageEntry() const {
  HWND list = FindControl(u"lbTranslations");
  // No list or no selection yields LB_ERR and an empty string, which Settings_Save passes on as a
  // null entry pointer.
  const LRESULT sel = list ? SendMessageW(list, LB_GETCURSEL, 0, 0) : LB_ERR;
  if (sel == LB_ERR) return {};
  const LRESULT n = SendMessageW(list, LB_GETTEXTLEN, sel, 0);
  // The buffer is the reported length plus one for the terminator LB_GETTEXT writes; a negative
  // length is clamped to 0, so the result is then resized to empty.
  std::u16string text(static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1, u'\0');
  SendMessageW(list, LB_GETTEXT, sel, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(n, 0)));
  return text;
}

// ---- start-up parts ----

void TMainForm::InitLanguageList() {
  HWND list = FindControl(u"lbTranslations");
  HWND label = FindControl(u"lblLanguage");
  // In the suite mode the list and its label are hidden, and the translation comes from the suite
  // folder instead of the stored choice.
  if (FFolders.FAppMode == amToolnest) {
    ShowWindow(list, SW_HIDE);
    ShowWindow(label, SW_HIDE);
    GlobalTranslations().LoadSuiteTranslation(SystemSettingsFileSystem(), FFolders.FSuiteDir);
    return;
  }
  const std::u16string stored = LoadText(*FStore, keys::Translation);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  // StartLanguage decides from the stored entry which entries are listed, which one is selected
  // and whether the list is shown at all.
  const TLanguageListSetup setup = GlobalTranslations().StartLanguage(stored);
  for (const std::u16string& e : setup.Entries) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(e)));
  SendMessageW(list, LB_SETCURSEL, setup.SelectedIndex, 0);
  ShowWindow(list, setup.Visible ? SW_SHOWNA : SW_HIDE);
  ShowWindow(label, setup.Visible ? SW_SHOWNA : SW_HIDE);
}

void TMainForm::InitColorMode() {
  // Outside the suite the stored DarkMode value is used as it is.
  int mode = LoadInt(*FStore, keys::DarkMode);
  if (FFolders.FAppMode == amToolnest) {
    // In the suite the colour mode is the suite's: its Settings.dat, section UserInterface.
    mode = 1;
    // ReadPrefix is given a limit of 1 << 20, that is 1,048,576 bytes.
    const auto r = SystemSettingsFileSystem().ReadPrefix(FFolders.FSuiteDir + u"Settings\\Settings.dat", 1 << 20);
    if (r.Status == TSettingsFileSystem::rsOk) {
      const TIniFile ini = TIniFile::Parse(r.Bytes);
      if (auto v = ini.ReadString(u"UserInterface", u"ColorMode")) {
        const std::u16string t = TrimText(*v);
        // Only a non-empty run of ASCII digits is converted, so std::stoi never sees a sign, space
        // or letter; e.g. " 2 " trims to "2" and gives mode 2, while "-1" fails the check and
        // keeps 1.
        if (!t.empty() && std::all_of(t.begin(), t.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
          mode = std::stoi(std::string(t.begin(), t.end()));
      }
    }
  }
  // Each radio button mirrors one mode; a value matching none of cmSystem, cmAlwaysDark and
  // cmNeverDark leaves all three unchecked.
  FUI_ColorMode = mode;
  SetChecked(u"rdDarkModeSystem", mode == cmSystem);
  SetChecked(u"rdDarkModeAlways", mode == cmAlwaysDark);
  SetChecked(u"rdDarkModeNever", mode == cmNeverDark);
  UI_SetColorMode();
}

void TMainForm::InitWindowSizeAndPos() {
  const TScreenFacts s = QueryScreenFacts(FHwnd);
  const TSize desktop{DesktopWidth(s), DesktopHeight(s)};
  const bool small = IsSmallScreen(s);
  // When Settings_LoadData is false, both the stored place and the stored maximised flag are
  // ignored, and only the small-screen test decides.
  const bool saveSettings = Settings_LoadData(*FStore);
  std::optional<TStoredPlace> stored;
  if (saveSettings && LoadFlag(*FStore, keys::SaveWinPos)) {
    TStoredPlace p;
    // Each coordinate is optional on its own: a key missing from the store gives nullopt, so
    // StartPlacement can tell an unsaved value from a saved 0.
    auto read = [&](const TSettingKey& k) -> std::optional<int> {
      if (!FStore->Setting_Find(k.Name)) return std::nullopt;
      return FStore->Setting_Load(k.Name, 0);
    };
    p.Width = read(keys::WindowWidth);
    p.Height = read(keys::WindowHeight);
    p.Left = read(keys::WindowLeft);
    p.Top = read(keys::WindowTop);
    stored = p;
  }
  // With saved data the stored WindowMaximized is compared with 1, the small-screen result serving
  // as the default passed to Setting_Load; without saved data a small screen alone maximises.
  const bool maximise = saveSettings ? FStore->Setting_Load(keys::WindowMaximized.Name, small ? 1 : 0) == 1 : small;
  const TStartPlacement placement = StartPlacement(desktop, stored, maximise);
  // The computed rectangle is kept in FUI_Use* so that FirstShowPlace can check it again against
  // the work area before the first show.
  FMinSize = placement.MinSize;
  FUI_UseLeft = placement.Rect.Left;
  FUI_UseTop = placement.Rect.Top;
  FUI_UseWidth = placement.Rect.Width;
  FUI_UseHeight = placement.Rect.Height;
  PlaceWindow(placement.Rect);
  if (placement.Maximise) UI_Helper_MaximizeWithoutCoveringTaskbar();
  UI_Helper_ValidateWindowSizeAndPos();
}

TRect TMainForm::FirstShowPlace() const {
  const TScreenFacts s = QueryScreenFacts(FHwnd);
  const TSize desktop{DesktopWidth(s), DesktopHeight(s)};
  return FirstShowRect({FUI_UseLeft, FUI_UseTop, FUI_UseWidth, FUI_UseHeight}, ScreenWorkArea(), desktop, FMinSize);
}

void TMainForm::UI_Init_FormSettings() {
  const TRect r = FirstShowPlace();
  FUI_UseLeft = r.Left;
  FUI_UseTop = r.Top;
  FUI_UseWidth = r.Width;
  FUI_UseHeight = r.Height;
  // Only a normal window is moved; in full-screen, zoomed or minimised state the new rectangle is
  // just kept in FUI_Use*.
  if (!FFullScreenMode && !IsZoomed(FHwnd) && !IsIconic(FHwnd)) PlaceWindow(r);
}

// ---- loading and saving ----

void TMainForm::Settings_Load() {
  TGeneralSettings g = GeneralSettings_Load(*FStore, FCtx);
  // Kept so that CurrentGeneral can start from these values later.
  FLoadedGeneral = g;
  ApplyGeneral(g);
  ApplyTrayMode();
  // Called with false here, whereas the restore paths pass true.
  SetText(u"memSources", Init_DefaultSources(*FStore, *FDefaults, false));
  SetText(u"memExclude", Init_DefaultExcludes(*FStore, *FDefaults, false));
  UI_Init_SettingsFileInfo();
  // The remembered search is applied on top of the inputs already in the controls, and only when
  // Settings_LoadData allows it.
  if (Settings_LoadData(*FStore)) {
    TSearchInputs in = CurrentInputs();
    RememberedSearch_Load(*FStore, g, in, *FDefaults);
    ApplyInputs(in);
  }
  FChromeOptions = {g.ScreenReaderUI, g.NormalFrame, g.NormalButtons, g.CompactTabs};
  ApplyResultColumns();
  FSettingsLoaded = true;
  // -1 marks both change flags as unknown, which makes UpdateChangeTracking recompute them even
  // off the Settings page.
  FSettingsNotDefault = FSettingsNotAsLoaded = -1;
}

bool TMainForm::Settings_Save(bool forced, bool reload, bool automated) {
  TGeneralSettings g = CurrentGeneral();
  const TSearchInputs in = CurrentInputs();
  // An empty entry, from no list or no selection, is passed as nullptr.
  const std::u16string entry = SelectedLanguageEntry();
  const bool saved = Settings_SaveAll(*FStore, FCtx, g, in, *FDefaults, CurrentPlacement(),
                                      entry.empty() ? nullptr : &entry, forced, automated);
  // A refused save returns before autostart, the controls, the tray mode or the reload are
  // touched.
  if (!saved) return false;
  // Autostart is changed only when the options allow it, and then follows AutoStart, registering
  // the executable path or unregistering.
  if (FOptions.RegisterAutoStart) {
    if (g.AutoStart)
      AutoStart_Register(FFolders.FExePath);
    else
      AutoStart_Unregister();
  }
  ApplyGeneral(g);  // the remembering boxes as the file now has them
  ApplyTrayMode();
  // A reload reruns Settings_Load, which also resets both change flags to -1.
  if (reload) Settings_Load();
  UI_Init_SettingsFileInfo();
  ApplyResultColumns();
  UI_Responsive(false);
  return true;
}

void TMainForm::Settings_Save_MinimalOnClose() {
  // Skipped after the form was killed and while the store is restoring, the span
  // btnRestoreSettingsClick brackets with RestoreSettings_Begin and RestoreSettings_End.
  if (FKilled || FStore->Restoring()) return;
  TGeneralSettings g = CurrentGeneral();
  ::lw::app::Settings_Save_MinimalOnClose(*FStore, FCtx, g, CurrentInputs(), *FDefaults, CurrentPlacement());
  ApplyGeneral(g);
  ApplyTrayMode();
}

void TMainForm::btnSaveSettingsClick() {
  {
    // The TUserSave object lives only for this block, so it spans the save alone and not the page
    // switch or tray mode below.
    TSettingsStore::TUserSave user(*FStore);
    Settings_Save(true, true, false);
  }
  // Reset here as well because Settings_Save returns before its reload when the save is refused.
  FSettingsNotDefault = FSettingsNotAsLoaded = -1;
  // Returns to the Results page when its tab is visible, otherwise to Search.
  ShowPage(TabVisible(pgResults) ? pgResults : pgSearch);
  ApplyTrayMode();
}

void TMainForm::btnRestoreSettingsClick() {
  // A refused begin leaves the window and every setting untouched.
  if (!FStore->RestoreSettings_Begin()) return;
  Window_Hide("btnRestoreSettingsClick");
  ResponsiveSleep(500);
  FSettingsNotDefault = FSettingsNotAsLoaded = -1;
  SetChecked(u"chkSRUI", false);
  // Order: load the restored store, put the memos back with true, load again; the screen-reader
  // box is cleared before and after, so neither load leaves it checked.
  Settings_Load();
  SetText(u"memSources", Init_DefaultSources(*FStore, *FDefaults, true));
  SetText(u"memExclude", Init_DefaultExcludes(*FStore, *FDefaults, true));
  Settings_Load();
  SetChecked(u"chkSRUI", false);
  UI_Responsive(true);
  FStore->RestoreSettings_End();
  Window_Show("btnRestoreSettingsClick");
  // 0 records that the settings now match the defaults, while FSettingsNotAsLoaded keeps the -1
  // set by Settings_Load.
  FSettingsNotDefault = 0;
  UI_Responsive(true);
}

void TMainForm::btnRestoreSourcesClick() {
  // Clearing first means the following SetText is never skipped as unchanged, even when the
  // defaults equal the current text.
  SetText(u"memSources", u"");
  SetText(u"memSources", Init_DefaultSources(*FStore, *FDefaults, true));
  UI_Responsive(false);
}

void TMainForm::btnRestoreExcludesClick() {
  SetText(u"memExclude", u"");
  SetText(u"memExclude", Init_DefaultExcludes(*FStore, *FDefaults, true));
  UI_Responsive(false);
}

void TMainForm::UpdateChangeTracking() {
  // Nothing is tracked before the first Settings_Load.
  if (!FSettingsLoaded) return;
  // Off the Settings page the comparison runs only while a flag is still -1; on it, every call
  // recomputes both.
  if (FActivePage != pgSettings && FSettingsNotDefault >= 0 && FSettingsNotAsLoaded >= 0) return;
  const TGeneralSettings g = CurrentGeneral();
  const TSearchInputs in = CurrentInputs();
  HWND list = FindControl(u"lbTranslations");
  const int sel = list ? static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)) : -1;
  // True when the list's selection is the default translation's index; a missing list gives -1 for
  // the comparison.
  const bool startupLanguage = sel == GlobalTranslations().DefaultTranslationIdx();
  FSettingsNotDefault = SettingsNotDefault(g, in, FHideTipsDefault, startupLanguage) ? 1 : 0;
  FSettingsNotAsLoaded = SettingsNotAsLoaded(*FStore, FCtx, g, in, startupLanguage, FColorModeChanged) ? 1 : 0;
}

// ---- the settings-file information ----

void TMainForm::UI_Init_SettingsFileInfo() {
  const bool has = FStore->HasSettingsFile();
  for (const char16_t* n : {u"lblSettingsFile", u"edtSettingsFile"})
    ShowWindow(FindControl(n), has ? SW_SHOWNA : SW_HIDE);
  SetText(u"edtSettingsFile", FStore->SettingsFile());
  // The warning path is asked for only when a settings file exists, so without a file the warning
  // label is hidden.
  const auto warning = has ? FStore->SettingsFileWarningPath() : std::nullopt;
  HWND w = FindControl(u"lblSettingsFileWarning");
  if (warning)
    SetWindowTextIfChanged(w, Translate(kTextSettingsFileWarning.English, kTextSettingsFileWarning.Key, *warning));
  ShowWindow(w, warning ? SW_SHOWNA : SW_HIDE);
}

// ---- saved searches ----

void TMainForm::SavedSearch_Load() {
  // The handlers below read the list box selection as an index into FSavedList and check it
  // against its size before use.
  FSavedList = SavedSearch_List(*FStore);
  HWND list = FindControl(u"lbSaved");
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const TSavedSearchEntry& e : FSavedList)
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(e.Name)));
  if (auto* tip = Kit<TTextLabel>(u"lblSavedTip"))
    tip->SetCaption(SavedSearch_TipText(*FStore, static_cast<int>(FSavedList.size())));
  ShowWindow(list, FSavedList.empty() ? SW_HIDE : SW_SHOWNA);
  // The first entry is selected so that Load and Delete have a target without a click.
  if (!FSavedList.empty()) SendMessageW(list, LB_SETCURSEL, 0, 0);
  UpdateTabCaptions();
  UI_Responsive(false);
}

namespace {

// No list or no selection gives -1, which every caller rejects with its sel < 0 check.
int SelectedIndex(HWND list) {
  const LRESULT sel = list ? SendMessageW(list, LB_GETCURSEL, 0, 0) : LB_ERR;
  return sel == LB_ERR ? -1 : static_cast<int>(sel);
}

}  // namespace

void TMainForm::btnLoadClick(bool andStart) {
  const int sel = SelectedIndex(FindControl(u"lbSaved"));
  if (sel < 0 || sel >= static_cast<int>(FSavedList.size())) return;
  // The entry is looked up again by name, so the slot is the store's current one; a name no longer
  // stored gives a negative slot and nothing happens.
  const int slot = SavedSearch_Search(*FStore, FSavedList[sel].Name);
  if (slot < 0) return;
  TSearchInputs in = CurrentInputs();
  // The inputs start from the controls, so values the saved search does not set stay as they are;
  // a failed apply leaves the controls unchanged.
  if (!SavedSearch_Apply(*FStore, slot, in, *FDefaults)) return;
  ApplyInputs(in);
  ShowPage(pgSearch);
  UI_Responsive(true);
  // Starting comes only after the inputs are in the controls and the Search page is shown.
  if (andStart) btnStartXClick();
}

bool TMainForm::SaveSearchWithName(const std::u16string& name) {
  // The name is checked here too, so the method refuses bad names whoever calls it.
  if (!SavedSearch_NameAccepted(name)) return false;
  // Any result other than ssSaved counts as failure, and the list is then not reloaded.
  if (SavedSearch_Save(*FStore, name, CurrentInputs()) != ssSaved) return false;
  SavedSearch_Load();
  return true;
}

void TMainForm::btnSaveSearchClick() {
  const std::u16string proposal = SavedSearch_ProposedName(Text(u"memSearch"));
  // Loops only while names are rejected; Cancel ends it, and each round offers the first proposal
  // again, not the rejected answer.
  for (;;) {
    const auto answer =
        InputBox(FStore->Translated(kTextSavedSearches), FStore->Translated(kTextEnterSavedName), proposal);
    if (!answer) return;
    if (!SavedSearch_NameAccepted(*answer)) continue;  // too short or too long: asked again
    if (SaveSearchWithName(*answer)) ShowPage(pgSaved);
    return;
  }
}

void TMainForm::ShowSavedMenu(int x, int y) {
  const int sel = SelectedIndex(FindControl(u"lbSaved"));
  if (sel < 0 || sel >= static_cast<int>(FSavedList.size())) return;
  HMENU menu = CreatePopupMenu();
  const std::u16string caption = SavedSearch_DeleteCaption(*FStore, FSavedList[sel].Name);
  AppendMenuW(menu, MF_STRING, mnuDelete, W(caption));
  // (-1, -1) is what WM_CONTEXTMENU sends for a menu opened from the keyboard, so the cursor
  // position is used instead.
  if (x == -1 && y == -1) {
    POINT pt{};
    GetCursorPos(&pt);
    x = pt.x;
    y = pt.y;
  }
  // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND, so the menu
  // is destroyed before the command runs; 0 means nothing was chosen.
  const int cmd = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, FHwnd, nullptr);
  DestroyMenu(menu);
  if (cmd == mnuDelete) mnuDeleteClick();
}

void TMainForm::mnuDeleteClick() {
  const int sel = SelectedIndex(FindControl(u"lbSaved"));
  if (sel < 0 || sel >= static_cast<int>(FSavedList.size())) return;
  const int slot = SavedSearch_Search(*FStore, FSavedList[sel].Name);
  // The list is reloaded even when the name was not found, bringing it back in line with the
  // store.
  if (slot >= 0) SavedSearch_Delete(*FStore, slot);
  SavedSearch_Load();
}

// ---- languages and texts ----

void TMainForm::LanguageChosen(int index) {
  HWND list = FindControl(u"lbTranslations");
  // A missing list or a negative index, such as LB_ERR from LB_GETCURSEL in WndProc, ends here.
  if (!list || index < 0) return;
  const LRESULT n = SendMessageW(list, LB_GETTEXTLEN, index, 0);
  if (n == LB_ERR) return;
  // Length plus one for the terminator, then trimmed back to the length.
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  LoadLanguage(TTranslations::SectionOfListEntry(text));  // the change handler applies the texts
}

void TMainForm::OnLanguageChanged() {
  // Ignored until the window and the first tab exist, since the texts have no controls before
  // that.
  if (!FHwnd || !FTabs[0]) return;
  UI_ApplyTexts();
  FillAboutPage();
  SavedSearch_Load();
  UI_Responsive(true);
}

void TMainForm::UI_ApplyTexts() {
  for (const TControlText& t : ControlTexts()) {
    // Menu texts are skipped because ShowMainMenu translates each item whenever it builds the
    // menu.
    if (t.Role == trMenu) continue;
    HWND h = FindControl(t.Control);
    if (!h) continue;
    // Captions that already hold the translated text are not rewritten.
    SetWindowTextIfChanged(h, ControlCaption(t));
  }
  // The compact tabs carry the captions of the normal ones.
  for (int p = 0; p < pgCount; ++p)
    if (FTabs[p] && FCompactTabs[p]) FCompactTabs[p]->SetCaption(FTabs[p]->Caption());
  SearchState().RefreshFooter();
  if (auto* placeholder = Kit<TTextLabel>(u"lblResultsPlaceholder"))
    placeholder->SetCaption(Translate(u"No results found.", u"Lookwise.results-none"));
  UpdateTabCaptions();
}

void TMainForm::FillAboutPage() {
  const sysinfo::TWindowsInfo2& info = sysinfo::GetWindowsInfo(true);
  // A negative memory figure shows as 0; the digits are widened char by char, which holds because
  // they are ASCII.
  const std::string gb = std::to_string(std::max<int64_t>(info.MemoryGB, 0));
  // The placeholders {1} to {5} are filled in list order: name, version, computer name, Windows
  // string, memory.
  SetText(u"lblAboutSelf",
          TranslateN(u"This is {1} version {2} running in a computer called {3} with operating system {4} and {5} GB "
                     u"of RAM.",
                     u"Lookwise.self-x",
                     {kProductName, kProductVersion, sysinfo::GetComputerNameText(), info.WindowsString,
                      std::u16string(gb.begin(), gb.end())}));
  SetText(u"lblAboutAdmin",
          IsUserAdmin()
              ? Translate(u"The program is running with full administrative rights.", u"Lookwise.self-admin-yes")
              : Translate(u"The program is running without administrative rights. This means the search will be "
                          u"able to access only data that are readable with the current user's access level. If you "
                          u"want to search all data, please next time start the program using Right Click > Run As "
                          u"Administrator.",
                          u"Lookwise.self-admin-no"));
  SetText(u"lblAboutCli", Translate(kCommandLineHelp, u"Lookwise.cli-info-v1"));
  if (auto* l = Kit<TTextLabel>(u"lnkAboutWebsite")) l->SetCaption(std::u16string(kWebsiteUrl));
  if (auto* l = Kit<TTextLabel>(u"lnkAboutForum")) l->SetCaption(std::u16string(kFeedbackUrl));
}

// ---- the command line ----

void TMainForm::ProcessCommandLine() {
  // The flag is set before parsing, so a command line without a search is not parsed a second time
  // either.
  if (FCommandLineDone) return;
  FCommandLineDone = true;
  const TCommandLineValues v = ParseWindowCommandLine(FOptions.CommandLine, FOptions.Args);
  if (!v.HasSearch) return;
  TSearchInputs in = CurrentInputs();
  TGeneralSettings g = CurrentGeneral();
  // ApplyCommandLine may change inputs and general settings, but of the latter only the two limits
  // reach the controls; the rest of g is discarded.
  ApplyCommandLine(v, in, g, *FDefaults);
  ApplyInputs(in);
  SetText(u"edtMaxSeconds", g.MaxSeconds);
  SetText(u"edtMaxResults", g.MaxResults);
  UI_Responsive(true);
  // The search starts only after the inputs and limits are in the controls.
  if (v.Start) btnStartXClick();
}

// ---- folders ----

namespace {

int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
  // When the dialog is ready it selects the folder whose path came in lParam; TRUE in wParam marks
  // that value as a path string, not an item list.
  if (msg == BFFM_INITIALIZED) SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

void TMainForm::BrowseForFolder(const std::u16string& memo) {
  wchar_t display[MAX_PATH]{};
  BROWSEINFOW bi{};
  bi.hwndOwner = FHwnd;
  bi.pszDisplayName = display;
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  bi.lpfn = BrowseCallback;
  // The dialog opens on the program folder; the string must outlive the modal call, as FFolders
  // does.
  bi.lParam = reinterpret_cast<LPARAM>(W(FFolders.FAppDir));
  PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
  if (!pidl) return;
  wchar_t path[MAX_PATH]{};
  // The item list is freed whether or not a path came out of it.
  const bool ok = SHGetPathFromIDListW(pidl, path) != FALSE;
  CoTaskMemFree(pidl);
  if (!ok || !path[0]) return;
  std::u16string folder = WithTrailingDelim(platform::FromW(path));
  const DWORD attr = GetFileAttributesW(W(folder));
  // Anything that is not an existing directory is dropped without a message.
  if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY)) return;
  std::u16string text = Text(memo);
  // A line break is added only when the memo has real content not already ending in one; an empty
  // or whitespace-only memo gets the folder appended to that whitespace.
  if (!TrimText(text).empty() && !text.ends_with(u"\r\n")) text += u"\r\n";
  SetText(memo, text + folder);
  UI_Responsive(false);
}

// ---- message and name boxes ----

void TMainForm::MessageDlg(const std::u16string& text, bool error) {
  // A set FOnMessage handler replaces the message box entirely.
  if (FOnMessage) return FOnMessage(text, error);
  const std::u16string title(kProductName);
  MessageBoxW(FHwnd, W(text), W(title), MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

namespace {

// A dialog template in memory: a caption, a prompt, an edit and OK / Cancel.
struct TInputDialogData {
  // Both go in; Text also brings the edit's content back when OK is pressed.
  std::u16string Prompt, Text;
  // Set only by OK; Cancel, Escape and the close box all arrive as IDCANCEL and leave it false,
  // which InputBox turns into nullopt.
  bool Ok = false;
};

// Writes UTF-16 units and a terminating zero, the string form a dialog template uses.
void AddString(std::vector<WORD>& v, const std::u16string& s) {
  for (char16_t c : s) v.push_back(static_cast<WORD>(c));
  v.push_back(0);
}

void AddItem(std::vector<WORD>& v, DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls,
             const std::u16string& text) {
  while (v.size() % 2) v.push_back(0);  // DWORD alignment
  DLGITEMTEMPLATE it{};
  it.style = style | WS_CHILD | WS_VISIBLE;
  it.x = x;
  it.y = y;
  it.cx = cx;
  it.cy = cy;
  it.id = id;
  const WORD* p = reinterpret_cast<const WORD*>(&it);
  // The header is copied as WORDs; DLGITEMTEMPLATE is 18 bytes under the 2-byte packing of the
  // Windows headers, so 9 WORDs.
  v.insert(v.end(), p, p + sizeof(it) / 2);
  // 0xFFFF followed by an atom names a predefined class; InputBox passes 0x0080 for a button,
  // 0x0081 for an edit and 0x0082 for a static.
  v.push_back(0xFFFF);
  v.push_back(cls);
  AddString(v, text);
  v.push_back(0);  // no creation data
}

INT_PTR CALLBACK InputDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  // Before WM_INITDIALOG the slot is still 0, so data is null for the earliest messages; only
  // WM_INITDIALOG and WM_COMMAND use it.
  auto* data = reinterpret_cast<TInputDialogData*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      // lParam points at InputBox's local data, which stays alive because DialogBoxIndirectParamW
      // returns only after EndDialog.
      SetWindowLongPtrW(dlg, DWLP_USER, lp);
      data = reinterpret_cast<TInputDialogData*>(lp);
      SetDlgItemTextW(dlg, 100, W(data->Prompt));
      SetDlgItemTextW(dlg, 101, W(data->Text));
      SendDlgItemMessageW(dlg, 101, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dlg, 101));
      // FALSE because focus was set by hand; TRUE would let the system move focus to its own first
      // choice.
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) {
        // Read before EndDialog, while the edit still exists.
        data->Text = WindowText(GetDlgItem(dlg, 101));
        data->Ok = true;
        EndDialog(dlg, IDOK);
        return TRUE;
      }
      if (LOWORD(wp) == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  // FALSE hands every other message to the default dialog handling.
  return FALSE;
}

}  // namespace

std::optional<std::u16string> TMainForm::InputBox(const std::u16string& caption, const std::u16string& prompt,
                                                  const std::u16string& proposal) {
  // A set FOnInput handler answers instead of the dialog.
  if (FOnInput) return FOnInput(caption, prompt, proposal);
  std::vector<WORD> v;
  DLGTEMPLATE t{};
  t.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // cdit has to equal the number of AddItem calls below, four.
  t.cdit = 4;
  // Sizes and positions here and in the items are dialog units, not pixels.
  t.cx = 260;
  t.cy = 74;
  const WORD* p = reinterpret_cast<const WORD*>(&t);
  v.insert(v.end(), p, p + sizeof(t) / 2);
  v.push_back(0);  // no menu
  v.push_back(0);  // standard class
  AddString(v, caption);
  // Point size and face name follow the caption only because DS_SETFONT is set; without that style
  // the template must not have them.
  v.push_back(9);  // point size
  AddString(v, u"Segoe UI");
  // IDs 100 and 101 are the ones InputDialogProc addresses for the prompt and the edit.
  AddItem(v, SS_LEFT, 7, 7, 246, 16, 100, 0x0082, u"");
  AddItem(v, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 26, 246, 13, 101, 0x0081, u"");
  AddItem(v, WS_TABSTOP | BS_DEFPUSHBUTTON, 146, 50, 50, 16, IDOK, 0x0080, u"OK");
  AddItem(v, WS_TABSTOP | BS_PUSHBUTTON, 203, 50, 50, 16, IDCANCEL, 0x0080, u"Cancel");
  TInputDialogData data{prompt, proposal};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(v.data()), FHwnd,
                          InputDialogProc, reinterpret_cast<LPARAM>(&data));
  // A cancelled or failed dialog leaves Ok false and gives nullopt; OK with an empty edit still
  // returns an empty string.
  if (!data.Ok) return std::nullopt;
  return data.Text;
}

// ---- menus ----

void TMainForm::ShowMainMenu() {
  HMENU menu = CreatePopupMenu();
  // An item whose text entry is not found is left out without notice.
  auto item = [&](int id, const char16_t* name) {
    if (const TControlText* t = FindControlText(name))
      AppendMenuW(menu, MF_STRING, id, W(Translate(t->English, t->Key)));
  };
  const bool searching = FAppState == asSearching;
  auto* start = Kit<widgets::TZynGlyphButton>(u"btnStart");
  auto* stop = Kit<widgets::TZynGlyphButton>(u"btnStop");
  // Start appears only with a visible button and no search running, Stop only during a search,
  // Reset only outside one.
  if (start && start->Visible() && !searching) item(mnuStart, u"mnuStart");
  if (stop && stop->Visible() && searching) item(mnuStop, u"mnuStop");
  if (!searching) item(mnuReset, u"mnuReset");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  item(mnuExit, u"mnuExit");
  AddResultMenuItems(menu);
  const widgets::TRect b = btnMainMenu->Bounds();
  RECT wr{};
  GetWindowRect(FHwnd, &wr);
  // The menu's x is the window's left edge plus the button's left plus 3; only y comes from
  // mapping the button's bottom to screen coordinates.
  POINT pt{b.Left + 3, b.Bottom()};
  MapWindowPoints(GetParent(btnMainMenu->Handle()), HWND_DESKTOP, &pt, 1);
  const int cmd = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, wr.left + b.Left + 3, pt.y, 0, FHwnd, nullptr);
  DestroyMenu(menu);
  // 0 means the menu was dismissed; any other id goes through the same dispatch as menu WM_COMMAND
  // messages.
  if (cmd) OnMenuCommand(cmd);
}

// Reached from ShowMainMenu and from WndProc's WM_COMMAND when lParam is 0.
void TMainForm::OnMenuCommand(int id) {
  switch (id) {
    case mnuStart:
      btnStartXClick();
      break;
    case mnuStop:
      btnStopXClick();
      break;
    case mnuReset:
      mnuResetClick();
      break;
    case mnuExit:
      btnCloseClick(true);
      break;
    case mnuShow:
      Window_Show("mnuShowClick");
      break;
    case mnuHide:
      Window_Hide("mnuHideClick");
      ShowWindow(FHwnd, SW_HIDE);
      break;
    case mnuClose:
      // Clearing FTrayIconMode before closing is the one step that sets mnuClose apart from
      // mnuExit.
      FTrayIconMode = false;
      btnCloseClick(true);
      break;
    case mnuDelete:
      mnuDeleteClick();
      break;
    default:
      // Every id not listed here goes to the results handler, including those AddResultMenuItems
      // added.
      OnResultMenuCommand(id);
      break;
  }
}

}  // namespace lw::app
