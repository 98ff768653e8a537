// The settings as plain values: what Settings_Load reads into the window's controls and what
// Settings_Save and the minimal save on hiding write from them. The window copies its controls
// into these records and back; every rule about which key is read or written when lives here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/settings/Settings.h"
#include "app/settings/SettingsDefaults.h"
#include "app/settings/SettingsKeys.h"

namespace lw::app {

// Every search input of the Search, Ignore and advanced-search pages. The member defaults are the
// state Init_Search_Settings_UI gives the controls (apart from the source and exclusion lists).
struct TSearchInputs {
  std::u16string Search, Ignore, Sources, Exclude;  // memSearch, memIgnore, memSources, memExclude (CR LF lines)
  bool Folders = true, Files = true, Keys = true, Entries = true;  // chkFolders, chkFiles, chkKeys, chkEntries
  bool LogicOr = true;                                             // rdLogicOr; rdLogicAnd is the opposite
  bool SourceQuick = true;  // rdSourceQuick; rdSourceCustom is the opposite (not part of a saved search)
  bool SizeOn = false;      // chkFileSearchBySize
  int SizeChoice = 1;       // 0 none, 1 rdFileSearchBySizeSmaller, 2 ...Larger, 3 ...Equal
  std::u16string SizeText;  // edtFileSize
  bool FilesByName = true, FilesByContent = false, FilesByMetadata = false;
  bool InsideZip = false, InsideRar = false, InsideDoc = false, InsideOdt = false, InsidePdf = false,
       InsideEpub = false, InsideTxt = false;         // chkSearchInside...
  std::u16string TextFileExts{kDefaultTextFileExts};  // edtTextFileExts
  bool Proximity = false;                             // chkProximitySearch
  std::u16string ProximityText = u"3";                // edtProximity
  std::u16string Depth = u"99";                       // edtSourceDepth
  bool NaturalChars = false, NaturalAccents = false, NaturalLemmatize = false, NaturalSound = false,
       NaturalSimilar = false;
  bool FileType = false;                                        // chkFileType
  std::u16string FileExts;                                      // memFileExts
  bool EntryName = true, EntryValue = true, EntryType = false;  // chkEntryName, chkEntryValue, chkEntryType
  bool RegBin = true, RegDwr = true, RegQwr = true, RegSez = true, RegSmz = true, RegStr = true, RegLnk = true,
       RegNon = true;     // chkEntryTypeReg...
  bool AttribOn = false;  // chkFileSearchByAttrib
  bool AttrH1 = false, AttrH0 = false, AttrR1 = false, AttrR0 = false, AttrS1 = false, AttrS0 = false, AttrA1 = false,
       AttrA0 = false;

  // 1, 2 or 3 for the selected size radio button while the size box is on, else 0.
  int SizeMode() const { return SizeOn && SizeChoice >= 1 && SizeChoice <= 3 ? SizeChoice : 0; }
  bool operator==(const TSearchInputs&) const = default;
};

// One stored key and the search input it belongs to: a flag, a text, or neither (keys whose value
// is computed, the size mode and the extension switch, are handled by name). TrimOnWrite: the
// text is trimmed when written.
struct TInputBinding {
  const TSettingKey* Key;
  bool TSearchInputs::*Flag;
  std::u16string TSearchInputs::*Text;
  bool TrimOnWrite;
};

// Whether a key's read or write condition holds for these inputs; true for the conditions that do
// not depend on them.
bool SearchInputsHold(TSettingCond c, const TSearchInputs& in);

// A stored size mode into the inputs: the box is on above 0; 1 to 3 select a radio button, any
// other value none. At 0 or below the radio buttons keep their state (they matter only with the
// box on).
void ApplySizeMode(int mode, TSearchInputs& io);

enum TDblClickChoice { dcNone, dcOpenPath, dcOpenFile, dcCopy };

// The Settings page.
struct TGeneralSettings {
  bool ShowSummary = true, HideBadReg = true, SaveWinPos = false, HideTips = false, HideCounts = false;
  bool SaveSearch = false, SaveSearchEx = false, SaveIgnore = false, CompactTabs = false;
  bool AutoAdmin = false, AutoTray = false, AutoStart = false, ScreenReaderUI = false;  // chkSRUI
  bool CustomFontSize = false;
  int CustomFontSizeEx = 9;                         // trackFontSize position
  bool NormalFrame = false, NormalButtons = false;  // chkUseNormalWindow, chkUseNormalButtons
  std::u16string MaxSeconds = u"300", MaxResults = u"9999", MaxTimePerFile = u"3", MaxSizeDoc = u"30 MB",
                 MaxSizeZip = u"600 MB";  // edtMaxSeconds ... edtMaxSizeZip
  TDblClickChoice DblClick = dcOpenFile;
  bool ResultsDetailed = true;  // rdResultsDetailed; rdResultsText is the opposite
  bool ResultsIcon = true, ResultsSplitPath = true, ResultsType = true, ResultsSize = true, ResultsValue = true,
       ResultsOneRow = false;
  int DarkMode = 1;  // 1 follow the system, 2 always dark, 3 never dark
  // Result-list filters restored at start-up (read only).
  bool SaveFilters = false;
  std::u16string FilterInclude, FilterExclude;
  bool operator==(const TGeneralSettings&) const = default;
};

struct TWindowPlacement {
  bool Maximized = false;
  int Width = 0, Height = 0, Left = 0, Top = 0;
  bool operator==(const TWindowPlacement&) const = default;
};

// FLoadData: SaveSettings reads 1 (default 0 in amPortable, 1 otherwise). Also gates the window
// placement at start-up and the stored path counts.
bool Settings_LoadData(TSettingsStore& store);

// Settings_Load steps 1, 2 and 4 to 8: the Settings page from the file. The result list, tray
// mode and the default lists are the window's (steps 3 and 9).
TGeneralSettings GeneralSettings_Load(TSettingsStore& store, const TSettingsContext& ctx);

// Settings_Load step 11: when FLoadData is set, the remembered search terms (SaveSearch box),
// options, sources and exclusions (SaveSearchEx box) and ignore terms (SaveIgnore box) of `g`
// are applied to `io`; inputs whose key is not read keep their values.
void RememberedSearch_Load(TSettingsStore& store, const TGeneralSettings& g, TSearchInputs& io,
                           TDefaultLists& defaults);

// Settings_Save steps 2 to 5: nothing (false) when saving is off (not `forced` and SaveSettings
// not 1); otherwise SaveSettings = 1 and the general settings in table order.
bool GeneralSettings_Save(TSettingsStore& store, const TGeneralSettings& g, bool forced);

// Settings_Save_MinimalOnClose. Nothing once shutdown has begun or during a restore. Step 1
// re-reads the remembering boxes into `g` (AutoAdmin off when AutoStart is on): the window then
// copies them to its boxes and applies the tray mode. Then the remembered search data and, when
// g.SaveWinPos, the window placement are written in one rewrite of the file.
void Settings_Save_MinimalOnClose(TSettingsStore& store, const TSettingsContext& ctx, TGeneralSettings& g,
                                  const TSearchInputs& in, const TDefaultLists& defaults,
                                  const TWindowPlacement& placement);

// Settings_Save steps 8 and 9: Translation (when a language entry is selected: `languageEntry`
// non-null), DarkMode, DblClickMode, Results_Detailed and, for the detailed list, the columns.
void DisplaySettings_Save(TSettingsStore& store, const TGeneralSettings& g, const std::u16string* languageEntry);

// Settings_Save steps 1 to 9 apart from the start-with-Windows entry, in one rewrite of the
// file: false (nothing written) when saving is off. `automated` (the search start) keeps the
// choice message of Settings_Init quiet; `forced` without `automated` (the Save settings
// button) is a user save. The window then registers or removes the start-with-Windows entry,
// reloads when asked and refreshes its texts.
bool Settings_SaveAll(TSettingsStore& store, const TSettingsContext& ctx, TGeneralSettings& g, const TSearchInputs& in,
                      const TDefaultLists& defaults, const TWindowPlacement& placement,
                      const std::u16string* languageEntry, bool forced, bool automated);

// The stored language name of a list entry: the text before the first "-", trimmed, spaces
// replaced by "_" ("Chinese Simplified - 简体中文" gives "Chinese_Simplified").
std::u16string TranslationNameOfEntry(std::u16string_view entry);

// The window placement, only when SaveSettings and SaveWinPos read 1; nullopt otherwise.
std::optional<TWindowPlacement> WindowPlacement_Load(TSettingsStore& store);

// Init_DefaultSources: the text for memSources (and notes the memo as filled for the minimal save). Without
// `restoreDefault` a stored list (SearchSource_Saved 1, decoded and trimmed, not empty) wins; else the default source
// list.
std::u16string Init_DefaultSources(TSettingsStore& store, TDefaultLists& defaults, bool restoreDefault);
// Init_DefaultExcludes: the text for memExclude. Without `restoreDefault` and with
// SearchExclude_Saved 1 the stored list, decoded and trimmed, even when empty; else the
// default exclusion list (building the quick list with it).
std::u16string Init_DefaultExcludes(TSettingsStore& store, TDefaultLists& defaults, bool restoreDefault);

// Init_Search_Settings_UI: the inputs' start state with the default source and exclusion lists.
TSearchInputs Init_Search_Settings_UI(TDefaultLists& defaults);

// Change tracking. FSettingsNotDefault: the Settings page (and the target types, the logic, the
// colour mode and the language) differs from a fresh start. `hideTipsDefault` is the HideTips
// default used at start-up.
bool SettingsNotDefault(const TGeneralSettings& g, const TSearchInputs& in, bool hideTipsDefault,
                        bool languageIsStartup);
// FSettingsNotAsLoaded: the page differs from what the file holds (read with the tables'
// defaults), or the language or colour mode was changed in this run.
bool SettingsNotAsLoaded(TSettingsStore& store, const TSettingsContext& ctx, const TGeneralSettings& g,
                         const TSearchInputs& in, bool languageIsStartup, bool colourModeChanged);

}  // namespace lw::app
