// The buttons of the run state. The search's entry points themselves (start, progress, stop,
// completion, the result list, its filters, sorts, actions and export) are MainFormSearch_win.cpp,
// MainFormResults_win.cpp and MainFormUpdate_win.cpp.
#include "app/window/MainForm_win.h"
#include "engine/FastStringCaseUtils.h"

namespace lw::app {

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
