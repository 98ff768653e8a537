/*
 * Loads and saves the application's settings through a TSettingsStore, converting between stored
 * keys and the in-memory TGeneralSettings, TSearchInputs and TWindowPlacement. The remembered
 * search-form fields are described once in a table of bindings, so a single read routine and a
 * single write routine cover them, each gated by the key's ReadWhen or WriteWhen condition as
 * judged by SearchInputsHold. The SaveSettings flag, read by Settings_LoadData, gates most loading
 * and every non-forced save. Settings_SaveAll runs the general, on-close and display saves in that
 * order inside one write batch. Two comparison functions report whether the current state differs
 * from the defaults or from what is stored.
 */
#include "app/settings/SettingsModel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/FastStringCaseUtils.h"

namespace lw::app {

using namespace keys;

namespace {

// Formats through std::to_string and widens each char to char16_t, which is exact because the
// output holds only ASCII digits and a minus sign; for example -12 becomes u"-12".
std::u16string Decimal(int v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// Each entry holds a key, at most one flag member, at most one text member, and whether the text
// is trimmed. SearchBySize and SearchByExt have neither member because they are stored as
// integers; ReadBinding and WriteBinding recognise them by the key's address.
constexpr TInputBinding kRememberedBindings[] = {
    {&SearchDirs, &TSearchInputs::Folders, nullptr, false},
    {&SearchFiles, &TSearchInputs::Files, nullptr, false},
    {&SearchKeys, &TSearchInputs::Keys, nullptr, false},
    {&SearchEntries, &TSearchInputs::Entries, nullptr, false},
    {&LogicModeOR, &TSearchInputs::LogicOr, nullptr, false},
    {&SearchModeQuick, &TSearchInputs::SourceQuick, nullptr, false},
    {&SearchBySizeTxt, nullptr, &TSearchInputs::SizeText, false},
    {&SearchBySize, nullptr, nullptr, false},
    {&SearchProximity, &TSearchInputs::Proximity, nullptr, false},
    {&SearchProximityTxt, nullptr, &TSearchInputs::ProximityText, true},
    {&SearchMaxDepth, nullptr, &TSearchInputs::Depth, true},
    {&SearchNaturalChars, &TSearchInputs::NaturalChars, nullptr, false},
    {&SearchNaturalAccents, &TSearchInputs::NaturalAccents, nullptr, false},
    {&SearchNaturalDerived, &TSearchInputs::NaturalLemmatize, nullptr, false},
    {&SearchNaturalSound, &TSearchInputs::NaturalSound, nullptr, false},
    {&SearchNaturalSimilar, &TSearchInputs::NaturalSimilar, nullptr, false},
    {&SearchByExt, nullptr, nullptr, false},
    {&SearchByExtTxt, nullptr, &TSearchInputs::FileExts, false},
    {&SearchExEntryName, &TSearchInputs::EntryName, nullptr, false},
    {&SearchExEntryValue, &TSearchInputs::EntryValue, nullptr, false},
    {&SearchExEntryTypeEx, &TSearchInputs::EntryType, nullptr, false},
    {&SearchExEntryTypeBin, &TSearchInputs::RegBin, nullptr, false},
    {&SearchExEntryTypeDwr, &TSearchInputs::RegDwr, nullptr, false},
    {&SearchExEntryTypeQwr, &TSearchInputs::RegQwr, nullptr, false},
    {&SearchExEntryTypeSez, &TSearchInputs::RegSez, nullptr, false},
    {&SearchExEntryTypeSmz, &TSearchInputs::RegSmz, nullptr, false},
    {&SearchExEntryTypeStr, &TSearchInputs::RegStr, nullptr, false},
    {&SearchExEntryTypeLnk, &TSearchInputs::RegLnk, nullptr, false},
    {&SearchExEntryTypeNon, &TSearchInputs::RegNon, nullptr, false},
    {&SearchExFilesByName, &TSearchInputs::FilesByName, nullptr, false},
    {&SearchMetaData, &TSearchInputs::FilesByMetadata, nullptr, false},
    {&SearchExIn, &TSearchInputs::FilesByContent, nullptr, false},
    {&SearchExZip, &TSearchInputs::InsideZip, nullptr, false},
    {&SearchExRar, &TSearchInputs::InsideRar, nullptr, false},
    {&SearchExDoc, &TSearchInputs::InsideDoc, nullptr, false},
    {&SearchExOdt, &TSearchInputs::InsideOdt, nullptr, false},
    {&SearchExPdf, &TSearchInputs::InsidePdf, nullptr, false},
    {&SearchExEpub, &TSearchInputs::InsideEpub, nullptr, false},
    {&SearchExTxt, &TSearchInputs::InsideTxt, nullptr, false},
    {&SearchExTxtExts, nullptr, &TSearchInputs::TextFileExts, false},
};

}  // namespace

// Conditions that are not listed, scAlways among them, fall to the default branch and hold. For
// example, scInFilesTxtExtsGiven with content search and text files both on but TextFileExts set
// to u"  " is false, because the trimmed text is empty.
bool SearchInputsHold(TSettingCond c, const TSearchInputs& in) {
  switch (c) {
    case scSizeOn:
    case scSizeModeAbove0:
      return in.SizeOn;
    case scSizeMode1to3:
      return in.SizeMode() >= 1;
    case scProximityOn:
      return in.Proximity;
    case scExtOn:
      return in.FileType;
    case scEntryTypeOn:
      return in.EntryType;
    case scInFiles:
      return in.FilesByContent;
    case scInFilesAndTxt:
      return in.FilesByContent && in.InsideTxt;
    case scInFilesTxtExtsGiven:
      return in.FilesByContent && in.InsideTxt && !TrimText(in.TextFileExts).empty();
    case scAttribOn:
      return in.AttribOn;
    default:
      return true;
  }
}

// Zero or a negative value turns the size filter off and leaves SizeChoice untouched. Values 1 to
// 3 become the choice, and anything above 3 turns the filter on with choice 0; for example, mode 5
// gives SizeOn true and SizeChoice 0.
void ApplySizeMode(int mode, TSearchInputs& io) {
  io.SizeOn = mode > 0;
  if (mode > 0) io.SizeChoice = mode <= 3 ? mode : 0;
}

namespace {

// The two integer keys are tested before the member pointers because their entries have neither
// pointer. For SearchByExt, any positive stored value switches FileType on.
void ReadBinding(TSettingsStore& store, const TInputBinding& b, TSearchInputs& io) {
  if (b.Key == &SearchBySize) {
    ApplySizeMode(LoadInt(store, SearchBySize), io);
  } else if (b.Key == &SearchByExt) {
    io.FileType = LoadInt(store, SearchByExt) > 0;
  } else if (b.Flag) {
    io.*b.Flag = LoadFlag(store, *b.Key);
  } else if (b.Text) {
    io.*b.Text = LoadText(store, *b.Key);
    // Bindings marked TrimOnWrite are trimmed on load as well, so the proximity and depth texts
    // reach the form without surrounding spaces.
    if (b.TrimOnWrite) io.*b.Text = TrimText(io.*b.Text);
  }
}

// When the key's WriteWhen condition fails, nothing is written and the value already in the store
// is kept for a later run.
void WriteBinding(TSettingsStore& store, const TInputBinding& b, const TSearchInputs& in) {
  if (!SearchInputsHold(b.Key->WriteWhen, in)) return;
  if (b.Key == &SearchBySize) {
    // Writes SizeMode(), the same integer that ApplySizeMode turns back into SizeOn and SizeChoice
    // on load.
    SaveInt(store, SearchBySize, in.SizeMode());
  } else if (b.Key == &SearchByExt) {
    SaveInt(store, SearchByExt, in.FileType ? 1 : 0);
  } else if (b.Flag) {
    SaveFlag(store, *b.Key, in.*b.Flag);
  } else if (b.Text) {
    SaveText(store, *b.Key, b.TrimOnWrite ? TrimText(in.*b.Text) : in.*b.Text);
  }
}

}  // namespace

// True once GeneralSettings_Save has written SaveSettings; until then, loading remembered data and
// non-forced saving are skipped.
bool Settings_LoadData(TSettingsStore& store) { return LoadFlag(store, SaveSettings); }

// Fields that are not read keep the values given by TGeneralSettings' default construction; the
// filter texts are read only when SaveFilters is set.
TGeneralSettings GeneralSettings_Load(TSettingsStore& store, const TSettingsContext& ctx) {
  TGeneralSettings g;
  g.SaveFilters = LoadFlag(store, SaveFilters);
  if (g.SaveFilters) {
    g.FilterInclude = LoadText(store, SearchPos);
    g.FilterExclude = LoadText(store, SearchNeg);
  }

  g.HideBadReg = LoadFlag(store, HideBadReg);
  g.ShowSummary = LoadFlag(store, ShowSummary);
  g.SaveWinPos = LoadFlag(store, SaveWinPos);
  g.SaveSearch = LoadFlag(store, SaveSearch);
  g.SaveSearchEx = LoadFlag(store, SaveSearchEx);
  g.SaveIgnore = LoadFlag(store, SaveIgnore);
  g.CompactTabs = LoadFlag(store, CompactTabs);
  g.AutoAdmin = LoadFlag(store, AutoAdmin);
  g.AutoTray = LoadFlag(store, AutoTray);
  g.AutoStart = LoadFlag(store, AutoStart);
  if (g.AutoStart) g.AutoAdmin = false;  // the two exclude each other

  // The screen-reader and tips flags use the overload that also takes the context.
  g.ScreenReaderUI = LoadFlag(store, ScreenreaderUI, ctx);
  g.HideTips = LoadFlag(store, HideTips, ctx);
  g.HideCounts = LoadFlag(store, HideCounts);
  g.CustomFontSize = LoadFlag(store, CustomFontSize);
  g.CustomFontSizeEx = LoadInt(store, CustomFontSizeEx);
  // The screen-reader interface forces the normal frame and buttons; GeneralSettings_Save applies
  // the same OR when writing.
  g.NormalFrame = LoadFlag(store, NormalFrame) || g.ScreenReaderUI;
  g.NormalButtons = LoadFlag(store, NormalButtons) || g.ScreenReaderUI;

  // Numeric limits are held as decimal text for the form. The result limit is capped first, so a
  // stored 60000 becomes u"49999". The document and archive sizes are loaded as text unchanged.
  g.MaxSeconds = Decimal(LoadInt(store, TimeoutSeconds));
  g.MaxResults = Decimal(std::min(LoadInt(store, TimeoutResults), 49999));
  g.MaxTimePerFile = Decimal(LoadInt(store, TimeoutPerFile));
  g.MaxSizeDoc = LoadText(store, TimeoutMaxDoc);
  g.MaxSizeZip = LoadText(store, TimeoutMaxZip);

  const int dbl = LoadInt(store, DblClickMode);
  // Any value of 1 or less, 0 and negatives included, opens the path; 2 opens the file, 3 copies,
  // and every other value means no action.
  g.DblClick = dbl <= 1 ? dcOpenPath : dbl == 2 ? dcOpenFile : dbl == 3 ? dcCopy : dcNone;

  // Detailed results need a stored 1 and no screen-reader interface. Otherwise the column flags
  // are not read: every column is shown and the single-row layout is off.
  g.ResultsDetailed = LoadInt(store, ResultsDetailed) == 1 && !g.ScreenReaderUI;
  if (g.ResultsDetailed) {
    g.ResultsIcon = LoadFlag(store, ResultsIcon);
    g.ResultsSplitPath = LoadFlag(store, ResultsSplitPath);
    g.ResultsType = LoadFlag(store, ResultsType);
    g.ResultsSize = LoadFlag(store, ResultsSize);
    g.ResultsValue = LoadFlag(store, ResultsValue);
    g.ResultsOneRow = LoadFlag(store, ResultsOneRow);
  } else {
    g.ResultsIcon = g.ResultsSplitPath = g.ResultsType = g.ResultsSize = g.ResultsValue = true;
    g.ResultsOneRow = false;
  }
  g.DarkMode = LoadInt(store, DarkMode);
  return g;
}

// Does nothing unless SaveSettings is stored, and each of the three parts also needs its own flag.
// The two list initialisers are called with restoreDefault false, so stored lists win over the
// defaults and both lists are marked as initialised.
void RememberedSearch_Load(TSettingsStore& store, const TGeneralSettings& g, TSearchInputs& io,
                           TDefaultLists& defaults) {
  if (!Settings_LoadData(store)) return;
  if (g.SaveSearch) io.Search = LoadBlock(store, SaveSearchData);
  if (g.SaveSearchEx) {
    io.Sources = Init_DefaultSources(store, defaults, false);
    io.Exclude = Init_DefaultExcludes(store, defaults, false);
    // Unconditional keys first: the conditional ones depend on them (the size text on the size
    // mode, the inside-file boxes on the content box, ...).
    for (const TInputBinding& b : kRememberedBindings)
      if (b.Key->ReadWhen == scAlways) ReadBinding(store, b, io);
    for (const TInputBinding& b : kRememberedBindings)
      if (b.Key->ReadWhen != scAlways && SearchInputsHold(b.Key->ReadWhen, io)) ReadBinding(store, b, io);
  }
  if (g.SaveIgnore) io.Ignore = LoadBlock(store, SaveIgnoreData);
}

// Returns false without writing unless the save is forced or SaveSettings is already stored.
// Writing SaveSettings true is what enables the remembered data on later loads.
bool GeneralSettings_Save(TSettingsStore& store, const TGeneralSettings& g, bool forced) {
  if (!forced && !Settings_LoadData(store)) return false;
  TSettingsStore::TWriteBatch batch(store);
  SaveFlag(store, SaveSettings, true);
  SaveFlag(store, ShowSummary, g.ShowSummary);
  SaveFlag(store, HideBadReg, g.HideBadReg);
  SaveFlag(store, SaveWinPos, g.SaveWinPos);
  SaveFlag(store, HideTips, g.HideTips);
  SaveFlag(store, HideCounts, g.HideCounts);
  SaveFlag(store, SaveSearch, g.SaveSearch);
  SaveFlag(store, SaveSearchEx, g.SaveSearchEx);
  SaveFlag(store, SaveIgnore, g.SaveIgnore);
  SaveFlag(store, CompactTabs, g.CompactTabs);
  SaveFlag(store, AutoAdmin, g.AutoAdmin);
  SaveFlag(store, AutoTray, g.AutoTray);
  SaveFlag(store, AutoStart, g.AutoStart);
  SaveFlag(store, ScreenreaderUI, g.ScreenReaderUI);
  SaveFlag(store, CustomFontSize, g.CustomFontSize);
  SaveInt(store, CustomFontSizeEx, g.CustomFontSizeEx);
  SaveFlag(store, NormalFrame, g.NormalFrame || g.ScreenReaderUI);
  SaveFlag(store, NormalButtons, g.NormalButtons || g.ScreenReaderUI);
  SaveText(store, TimeoutSeconds, g.MaxSeconds);
  SaveText(store, TimeoutResults, g.MaxResults);
  SaveText(store, TimeoutPerFile, g.MaxTimePerFile);
  SaveText(store, TimeoutMaxDoc, g.MaxSizeDoc);
  SaveText(store, TimeoutMaxZip, g.MaxSizeZip);
  return true;
}

// Skipped while the store is killed or restoring. The save and auto flags in g are refreshed from
// the store rather than taken from the caller, and the AutoStart/AutoAdmin exclusion is applied
// again as on load, so the later steps follow the stored choices.
void Settings_Save_MinimalOnClose(TSettingsStore& store, const TSettingsContext& ctx, TGeneralSettings& g,
                                  const TSearchInputs& in, const TDefaultLists& defaults,
                                  const TWindowPlacement& placement) {
  if (store.Killed() || store.Restoring()) return;
  g.SaveWinPos = LoadFlag(store, SaveWinPos);
  g.SaveSearch = LoadFlag(store, SaveSearch);
  g.SaveSearchEx = LoadFlag(store, SaveSearchEx);
  g.SaveIgnore = LoadFlag(store, SaveIgnore);
  g.AutoAdmin = LoadFlag(store, AutoAdmin);
  g.AutoTray = LoadFlag(store, AutoTray);
  g.AutoStart = LoadFlag(store, AutoStart);
  g.ScreenReaderUI = LoadFlag(store, ScreenreaderUI, ctx);
  if (g.AutoStart) g.AutoAdmin = false;

  TSettingsStore::TWriteBatch batch(store);
  // The stored lists are written once both memos were filled this run. (Waiting for the default
  // lists to be built instead would never write them in a run that started from stored lists,
  // since those are used without building the defaults: every later edit would be lost.)
  if (defaults.ListsInitialised() && g.SaveSearchEx) {
    SaveInt(store, SearchSourceSaved, 1);
    SaveBlock(store, SearchSourceData, in.Sources);
    SaveInt(store, SearchExcludeSaved, 1);
    SaveBlock(store, SearchExcludeData, in.Exclude);
  }
  if (g.SaveSearch) SaveBlock(store, SaveSearchData, in.Search);
  if (g.SaveIgnore) SaveBlock(store, SaveIgnoreData, in.Ignore);
  // The search-form fields are written only when extended search saving is on, each one subject to
  // its binding's WriteWhen condition.
  if (g.SaveSearchEx)
    for (const TInputBinding& b : kRememberedBindings) WriteBinding(store, b, in);
  if (g.SaveWinPos) {
    // When the window is maximised, only the flag is written, so the last normal-size geometry
    // stays in the store.
    if (placement.Maximized) {
      SaveFlag(store, WindowMaximized, true);
    } else {
      SaveInt(store, WindowWidth, placement.Width);
      SaveInt(store, WindowHeight, placement.Height);
      SaveInt(store, WindowLeft, placement.Left);
      SaveInt(store, WindowTop, placement.Top);
      SaveFlag(store, WindowMaximized, false);
    }
  }
}

// Keeps the text before the first dash, trims it and replaces spaces with underscores. For
// example, u"Pt Br - x" gives u"Pt_Br". With no dash, find returns npos and the whole entry is
// used.
std::u16string TranslationNameOfEntry(std::u16string_view entry) {
  const size_t dash = entry.find(u'-');
  std::u16string name = TrimText(entry.substr(0, dash));
  for (char16_t& c : name)
    if (c == u' ') c = u'_';
  return name;
}

// The language is written only when an entry is passed. The column flags are written only for
// detailed results; otherwise the stored flags stay as they were.
void DisplaySettings_Save(TSettingsStore& store, const TGeneralSettings& g, const std::u16string* languageEntry) {
  TSettingsStore::TWriteBatch batch(store);
  if (languageEntry) SaveText(store, Translation, TranslationNameOfEntry(*languageEntry));
  SaveInt(store, DarkMode, g.DarkMode);
  // Both dcOpenPath and dcNone are written as 1, which the loader reads back as dcOpenPath.
  SaveInt(store, DblClickMode, g.DblClick == dcOpenFile ? 2 : g.DblClick == dcCopy ? 3 : 1);
  SaveInt(store, ResultsDetailed, g.ResultsDetailed ? 1 : 0);
  if (g.ResultsDetailed) {
    SaveFlag(store, ResultsIcon, g.ResultsIcon);
    SaveFlag(store, ResultsSplitPath, g.ResultsSplitPath);
    SaveFlag(store, ResultsType, g.ResultsType);
    SaveFlag(store, ResultsSize, g.ResultsSize);
    SaveFlag(store, ResultsValue, g.ResultsValue);
    SaveFlag(store, ResultsOneRow, g.ResultsOneRow);
  }
}

// The optional scopes are built before the batch and so are destroyed after it. The user scope
// applies only to a forced save that is not automated. If GeneralSettings_Save refuses, the
// on-close and display saves are skipped and false is returned.
bool Settings_SaveAll(TSettingsStore& store, const TSettingsContext& ctx, TGeneralSettings& g, const TSearchInputs& in,
                      const TDefaultLists& defaults, const TWindowPlacement& placement,
                      const std::u16string* languageEntry, bool forced, bool automated) {
  std::optional<TSettingsStore::TAutomatedSave> automatedScope;
  if (automated) automatedScope.emplace(store);
  // The Save settings button is the user's own decision to save: it may replace a settings
  // file that could be read only in part.
  std::optional<TSettingsStore::TUserSave> userScope;
  if (forced && !automated) userScope.emplace(store);
  TSettingsStore::TWriteBatch batch(store);
  if (!GeneralSettings_Save(store, g, forced)) return false;
  Settings_Save_MinimalOnClose(store, ctx, g, in, defaults, placement);
  DisplaySettings_Save(store, g, languageEntry);
  return true;
}

// Returns nothing unless both SaveSettings and SaveWinPos are stored. The geometry is read even
// when the window was maximised, so it holds the last normal-size values written.
std::optional<TWindowPlacement> WindowPlacement_Load(TSettingsStore& store) {
  if (!Settings_LoadData(store) || !LoadFlag(store, SaveWinPos)) return std::nullopt;
  TWindowPlacement p;
  p.Maximized = LoadFlag(store, WindowMaximized);
  p.Width = LoadInt(store, WindowWidth);
  p.Height = LoadInt(store, WindowHeight);
  p.Left = LoadInt(store, WindowLeft);
  p.Top = LoadInt(store, WindowTop);
  return p;
}

// The sources are marked as initialised before either path is taken, so ListsInitialised also
// counts runs that start from the stored list. The stored list is used only when SearchSourceSaved
// is 1 and the trimmed block is not empty.
std::u16string Init_DefaultSources(TSettingsStore& store, TDefaultLists& defaults, bool restoreDefault) {
  defaults.NoteSourcesInitialised();
  if (!restoreDefault && LoadInt(store, SearchSourceSaved) == 1) {
    std::u16string stored = TrimText(LoadBlock(store, SearchSourceData));
    if (!stored.empty()) return stored;
  }
  return defaults.Includes();
}

std::u16string Init_DefaultExcludes(TSettingsStore& store, TDefaultLists& defaults, bool restoreDefault) {
  // An empty stored exclusion list stays empty (the user removed every exclusion), while an
  // empty stored source list falls back to the defaults (a search needs sources).
  defaults.NoteExcludesInitialised();
  // Restoring the defaults, or a saved marker other than 1, yields the default exclusions.
  if (restoreDefault || LoadInt(store, SearchExcludeSaved) != 1) return defaults.Excludes();
  return TrimText(LoadBlock(store, SearchExcludeData));
}

// Builds fresh inputs from the default lists only: the store is not read and neither list is
// marked as initialised.
TSearchInputs Init_Search_Settings_UI(TDefaultLists& defaults) {
  TSearchInputs in;
  in.Sources = defaults.Includes();
  in.Exclude = defaults.Excludes();
  return in;
}

// Any difference makes the result true, and a language other than the startup one always does. The
// tips flag is compared with the caller's default, and the limits are compared as exact text, so
// u"300 " is not default.
bool SettingsNotDefault(const TGeneralSettings& g, const TSearchInputs& in, bool hideTipsDefault,
                        bool languageIsStartup) {
  const bool isDefault =
      languageIsStartup && g.ResultsDetailed && g.ResultsIcon && g.ResultsSplitPath && g.ResultsType && g.ResultsSize &&
      g.ResultsValue && !g.ResultsOneRow && g.HideBadReg && g.ShowSummary && !g.SaveWinPos && !g.CompactTabs &&
      !g.SaveSearch && !g.SaveSearchEx && !g.SaveIgnore && !g.AutoAdmin && !g.AutoTray && !g.AutoStart &&
      g.HideTips == hideTipsDefault && !g.HideCounts && !g.CustomFontSize && g.CustomFontSizeEx == 9 &&
      !g.NormalFrame && !g.NormalButtons && !g.ScreenReaderUI && in.Folders && in.Files && in.Keys && in.Entries &&
      in.LogicOr && g.DblClick == dcOpenFile && g.DarkMode == 1 && g.MaxSeconds == u"300" && g.MaxResults == u"9999" &&
      g.MaxTimePerFile == u"3" && g.MaxSizeDoc == u"30 MB" && g.MaxSizeZip == u"600 MB";
  return !isDefault;
}

bool SettingsNotAsLoaded(TSettingsStore& store, const TSettingsContext& ctx, const TGeneralSettings& g,
                         const TSearchInputs& in, bool languageIsStartup, bool colourModeChanged) {
  // Every flag is compared through the context overload of LoadFlag, whatever the key.
  auto same = [&](const TSettingKey& k, bool box) { return LoadFlag(store, k, ctx) == box; };
  auto sameText = [&](const TSettingKey& k, const std::u16string& text) {
    // Reads the raw stored text, with the decimal form of the key's integer default as fallback,
    // and compares it as text, so u"0300" differs from a stored u"300".
    return store.Setting_Load(k.Name, Decimal(k.DefaultInt)) == text;
  };
  // The double-click mode is not read from the store: anything other than dcOpenFile counts as
  // changed, and the colour mode is judged only by the caller's flag.
  const bool asLoaded =
      languageIsStartup && LoadInt(store, ResultsDetailed) == (g.ResultsDetailed ? 1 : 0) &&
      same(ResultsIcon, g.ResultsIcon) && same(ResultsSplitPath, g.ResultsSplitPath) &&
      same(ResultsType, g.ResultsType) && same(ResultsSize, g.ResultsSize) && same(ResultsValue, g.ResultsValue) &&
      same(ResultsOneRow, g.ResultsOneRow) && same(HideBadReg, g.HideBadReg) && same(CompactTabs, g.CompactTabs) &&
      same(ShowSummary, g.ShowSummary) && same(SaveWinPos, g.SaveWinPos) && same(SaveSearch, g.SaveSearch) &&
      same(SaveSearchEx, g.SaveSearchEx) && same(SaveIgnore, g.SaveIgnore) && same(AutoAdmin, g.AutoAdmin) &&
      same(AutoTray, g.AutoTray) && same(AutoStart, g.AutoStart) && same(HideTips, g.HideTips) &&
      same(HideCounts, g.HideCounts) && same(CustomFontSize, g.CustomFontSize) &&
      LoadInt(store, CustomFontSizeEx) == g.CustomFontSizeEx && same(NormalFrame, g.NormalFrame) &&
      same(NormalButtons, g.NormalButtons) && same(ScreenreaderUI, g.ScreenReaderUI) && same(SearchDirs, in.Folders) &&
      same(SearchFiles, in.Files) && same(SearchKeys, in.Keys) && same(SearchEntries, in.Entries) &&
      same(LogicModeOR, in.LogicOr) && g.DblClick == dcOpenFile && !colourModeChanged &&
      sameText(TimeoutSeconds, g.MaxSeconds) && sameText(TimeoutResults, g.MaxResults) &&
      sameText(TimeoutPerFile, g.MaxTimePerFile) &&
      store.Setting_Load(TimeoutMaxDoc.Name, TimeoutMaxDoc.DefaultText) == g.MaxSizeDoc &&
      store.Setting_Load(TimeoutMaxZip.Name, TimeoutMaxZip.DefaultText) == g.MaxSizeZip;
  return !asLoaded;
}

}  // namespace lw::app
