// The window's entry points into searching and into the result list. The search (start, progress,
// stop, completion), the result list and its filters, sorts, actions and export are joined to the
// window here; until then each entry point below does nothing beyond what its comment says.
#include "app/window/MainForm_win.h"
#include "engine/FastStringCaseUtils.h"

namespace lw::app {

// Start (button, menu, Ctrl+Enter, command line, Load and start): checks the Search, Ignore and
// Settings pages, builds the request, saves the settings and starts the walkers.
void TMainForm::btnStartXClick() {}

// Stop (button, menu, Esc while searching, the limits): stops the walkers, keeps the rows found.
void TMainForm::btnStopXClick() {}

// Save search and Start: checks the input, asks for a name (SaveSearchWithName), then Start.
void TMainForm::btnStartSaveClick() {}

// Reset search: empties the list, the log and the search and ignore boxes, back to the Search page.
void TMainForm::mnuResetClick() {}

// The footer: checks for a newer version (its text then tells the answer).
void TMainForm::lblFooterClick() {}

// The filter and sort buttons of the Results page: open their pop-ups (vlistFilters, vlistSort).
void TMainForm::btnResFiltersClick() {}
void TMainForm::btnResSortClick() {}

// The search timers (tmrSearch, tmrOnResult, tmrUpdateProgerss, tmrOnScanDone, tmrAfterSearch,
// tmrAutoSearch, tmrIgnoreChange, tmrAlphaBlendEnd).
void TMainForm::OnSearchTimer(UINT_PTR id) { KillTimer(FHwnd, id); }

// Walker events posted to the window from worker threads.
UINT TMainForm::SearchMessage() {
  static const UINT msg = RegisterWindowMessageW(L"Lookwise.SearchEvent");
  return msg;
}
LRESULT TMainForm::OnSearchMessage(WPARAM, LPARAM) { return 0; }

// A line of the search log (memLog): appended when `always` or while the search logs.
void TMainForm::AddToLog(const std::u16string& text, bool always) {
  if (!always) return;
  HWND log = FindControl(u"memLog");
  if (!log) return;
  const int end = GetWindowTextLengthW(log);
  SendMessageW(log, EM_SETSEL, end, end);
  const std::u16string line = (end > 0 ? u"\r\n" : u"") + text;
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
}

// The rows in the result list (the Results tab's count).
int TMainForm::ResultRowCount() const { return 0; }

// The Settings page's result-list options copied into the list, which is rebuilt.
void TMainForm::ApplyResultColumns() {}

// A type filter box or a sort order was chosen; the filter texts changed.
void TMainForm::OnResultFilterChanged() {}
void TMainForm::OnResultFilterTextChanged() {}

// The window stopped being resized: the result list is rebuilt in full.
void TMainForm::OnResizeDone() {}

// The About page's links: open the maker's pages.
void TMainForm::OnWebLinkClick(const std::u16string&) {}

// The result actions of the main menu (copy, open, save, ignore); none while there is no list.
void TMainForm::AddResultMenuItems(HMENU) {}
void TMainForm::OnResultMenuCommand(int) {}

// Stops a running search with the stop code; nothing runs yet.
void TMainForm::UI_StopSearch(int) {}

// Start, Stop and the Save buttons follow the run state and the page shown; Save settings and
// Restore settings follow the change tracking.
void TMainForm::UpdateSearchButtons() {
  const bool searching = FAppState == asSearching;
  const bool progressIdle = !FProgress || FProgress->Mode() == widgets::TProgressHelper::pmIdle;
  auto button = [this](const char16_t* name) { return Kit<widgets::TZynGlyphButton>(name); };
  const bool onSettings = FActivePage == pgSettings;
  const bool saveSettings = !searching && onSettings && FSettingsNotAsLoaded == 1;
  const bool restoreSettings = !searching && onSettings && FSettingsNotDefault == 1;
  const bool start = !searching && !saveSettings && FActivePage != pgSettings && FActivePage != pgResults &&
                     FActivePage != pgSaved && FActivePage != pgAbout && progressIdle;
  const bool stop = !start && searching;
  const bool saveSearch = !stop && FAppState == asResults && FActivePage != pgSettings && FActivePage != pgAbout &&
                          progressIdle && FActivePage != pgSaved && !TrimText(Text(u"memSearch")).empty();
  const bool onSaved = FActivePage == pgSaved && !searching && !FSavedList.empty();
  const std::pair<const char16_t*, bool> states[] = {
      {u"btnStart", start},
      {u"btnStop", stop},
      {u"btnSaveSettings", saveSettings},
      {u"btnRestoreSettings", restoreSettings},
      {u"btnSaveSearch", saveSearch},
      {u"btnStartSave", start && !saveSearch},
      {u"btnLoad", onSaved},
      {u"btnLoadRun", onSaved},
  };
  for (const auto& [name, visible] : states)
    if (auto* b = button(name)) b->SetVisible(visible);
}

}  // namespace lw::app
