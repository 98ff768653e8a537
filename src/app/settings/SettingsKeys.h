// Every key of the settings file with its type, default and when it is written: general
// settings, remembered search data, window placement, saved-search slots and stored path counts.
// The window and the models read names and defaults from here and nowhere else.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/AppFolders.h"

namespace lw::app {

// A forward declaration is enough, because the helpers below take the store by reference.
class TSettingsStore;

// The type decides how a value is turned into text in the file and how it is read back.
enum TSettingType : uint8_t {
  stInteger,         // decimal text
  stFlag,            // "1" / "0"; on only when it reads as the integer 1
  stText,            // the control's text
  stTextInteger,     // written as the control's text, read as an integer
  stBlock,           // Base64 of the UTF-8 text, trimmed before encoding
  stBlockUntrimmed,  // Base64 of the UTF-8 text as it is (saved-search slots)
};

// DefaultIntOf resolves each of these kinds into a number when a key is read.
enum TSettingDefault : uint8_t {
  sdValue,             // DefaultInt / DefaultText
  sdOffWhenPortable,   // 0 in amPortable, 1 otherwise
  sdWorkAreaBelow900,  // 1 when the screen's work area is less than 900 pixels high
  sdScreenReader,      // 1 when a screen reader is active
};

// Which save writes a key. The minimal save runs inside every Settings_Save, so an swOnHide key is
// also written by a full save.
enum TSettingWrite : uint8_t {
  swSaveAll,          // Settings_Save
  swOnHide,           // Settings_Save_MinimalOnClose (also run by every Settings_Save)
  swOnHideWindowPos,  // the same, when the window position is remembered
  swNever,            // read only
  swSavedSearch,      // saved-search save and delete
  swSearchFinished,   // stored path counts after a finished search
};

// Conditions under which a key is written or read, beyond its group's own rule.
enum TSettingCond : uint8_t {
  // No condition beyond the rule of the key's own group.
  scAlways,
  scSaveSearchBox,      // chkSaveSearch on
  scSaveIgnoreBox,      // chkSaveIgnore on
  scDefaultListsBuilt,  // both default lists built (and chkSaveSearchEx on)
  scSizeOn,             // size box on
  scSizeMode1to3,       // size mode 1, 2 or 3
  scSizeModeAbove0,     // stored size mode above 0
  scProximityOn,
  scExtOn,                // file-type filter on
  scEntryTypeOn,          // registry value-type filter on
  scInFiles,              // content search on
  scInFilesAndTxt,        // content search and text files on
  scInFilesTxtExtsGiven,  // content search and text files on, extension field not empty
  scAttribOn,
  scDetailedList,      // detailed result list selected
  scDetailedNoSRUI,    // Results_Detailed reads 1 and the screen-reader box is off
  scLanguageSelected,  // a language list entry is selected
  scSaveFilters,       // SaveFilters reads 1
  scNotMaximized,      // the window is not maximized
};

// One row of the key table. The helper functions below fill these fields in this order with brace
// initialisation, so the fields must not be reordered without changing those helpers.
struct TSettingKey {
  std::u16string_view Name;  // the key; for slot keys the suffix after "SavedSearch_Data_<n>"
  TSettingType Type;
  // Used by stInteger, stFlag and stTextInteger keys; text and block keys set it to 0.
  int DefaultInt;
  // Used only by stText keys, through LoadText. The other helpers leave it empty.
  std::u16string_view DefaultText;
  // Only the Flag helper sets a kind other than sdValue.
  TSettingDefault DefaultKind;
  TSettingWrite Written;
  // WriteWhen and ReadWhen are separate because some keys are written and read under different
  // conditions, as SlotSizeData shows.
  TSettingCond WriteWhen;
  TSettingCond ReadWhen;
  // A description of the control or value the key belongs to; none of the shown lookups use it.
  std::u16string_view Feeds;  // the control or value it belongs to
};

// Window facts some defaults depend on.
struct TSettingsContext {
  // Both members default to false. A call that uses the default context {} therefore resolves
  // HideTips and ScreenreaderUI to 0.
  bool WorkAreaBelow900 = false;
  bool ScreenReaderActive = false;
};

// One list is shared by SearchExTxtExts and SlotInTxtExts, so both default to the same extensions.
inline constexpr std::u16string_view kDefaultTextFileExts =
    u"txt, text, log, nfo, csv, tsv, sub, srt, bat, c, h, cpp, sql, js, java, css, htm, html, xml, php, pas, md, json";

namespace keys {

// The only helper that accepts a TSettingDefault, which is how SaveSettings, HideTips and
// ScreenreaderUI get their context-dependent defaults.
constexpr TSettingKey Flag(std::u16string_view name, int def, TSettingWrite w, std::u16string_view feeds,
                           TSettingCond wc = scAlways, TSettingCond rc = scAlways, TSettingDefault dk = sdValue) {
  return {name, stFlag, def, {}, dk, w, wc, rc, feeds};
}
// An integer key with a fixed default and an empty DefaultText.
constexpr TSettingKey Int(std::u16string_view name, int def, TSettingWrite w, std::u16string_view feeds,
                          TSettingCond wc = scAlways, TSettingCond rc = scAlways) {
  return {name, stInteger, def, {}, sdValue, w, wc, rc, feeds};
}
// A text key. DefaultInt is 0 because only DefaultText is used when it is read.
constexpr TSettingKey Text(std::u16string_view name, std::u16string_view def, TSettingWrite w,
                           std::u16string_view feeds, TSettingCond wc = scAlways, TSettingCond rc = scAlways) {
  return {name, stText, 0, def, sdValue, w, wc, rc, feeds};
}
// Always written by the full save with no conditions. For example, timeout_seconds is written as
// the control's text and read as an integer with a default of 300.
constexpr TSettingKey TextInt(std::u16string_view name, int def, std::u16string_view feeds) {
  return {name, stTextInteger, def, {}, sdValue, swSaveAll, scAlways, scAlways, feeds};
}
// Blocks carry no default value, and their read condition is always scAlways. The last parameter
// lets slot keys choose stBlockUntrimmed.
constexpr TSettingKey Block(std::u16string_view name, TSettingWrite w, std::u16string_view feeds,
                            TSettingCond wc = scAlways, TSettingType t = stBlock) {
  return {name, t, 0, {}, sdValue, w, wc, scAlways, feeds};
}

// General settings, read by Settings_Load, written by Settings_Save in this order.
inline constexpr TSettingKey SaveSettings =
    Flag(u"SaveSettings", 1, swSaveAll, u"settings saving is on", scAlways, scAlways, sdOffWhenPortable);
// Plain flags like this one resolve their default from the second argument alone.
inline constexpr TSettingKey ShowSummary = Flag(u"ShowSummary", 1, swSaveAll, u"chkShowSummary");
inline constexpr TSettingKey HideBadReg = Flag(u"HideBadReg", 1, swSaveAll, u"chkHideBadRegHits");
inline constexpr TSettingKey SaveWinPos = Flag(u"SaveWinPos", 0, swSaveAll, u"chkSaveWindowPos");
// When the screen's work area is under 900 pixels high, DefaultIntOf makes the tips hidden by
// default.
inline constexpr TSettingKey HideTips =
    Flag(u"HideTips", 0, swSaveAll, u"chkHideTips", scAlways, scAlways, sdWorkAreaBelow900);
inline constexpr TSettingKey HideCounts = Flag(u"HideCounts", 0, swSaveAll, u"chkHideCounts");
inline constexpr TSettingKey SaveSearch = Flag(u"SaveSearch", 0, swSaveAll, u"chkSaveSearch");
inline constexpr TSettingKey SaveSearchEx = Flag(u"SaveSearchEx", 0, swSaveAll, u"chkSaveSearchEx");
inline constexpr TSettingKey SaveIgnore = Flag(u"SaveIgnore", 0, swSaveAll, u"chkSaveIgnore");
inline constexpr TSettingKey CompactTabs = Flag(u"CompactTabs", 0, swSaveAll, u"chkCompactTabs");
inline constexpr TSettingKey AutoAdmin = Flag(u"AutoAdmin", 0, swSaveAll, u"chkAutoAdmin");
inline constexpr TSettingKey AutoTray = Flag(u"AutoTray", 0, swSaveAll, u"chkAutoTray");
inline constexpr TSettingKey AutoStart = Flag(u"AutoStart", 0, swSaveAll, u"chkAutoStart");
// The screen-reader interface is on by default only when the context reports an active screen
// reader.
inline constexpr TSettingKey ScreenreaderUI =
    Flag(u"ScreenreaderUI", 0, swSaveAll, u"chkSRUI", scAlways, scAlways, sdScreenReader);
inline constexpr TSettingKey CustomFontSize = Flag(u"CustomFontSize", 0, swSaveAll, u"chkUseCustomFontSize");
// An integer, not a flag, so any stored number is kept. The default size is 9.
inline constexpr TSettingKey CustomFontSizeEx = Int(u"CustomFontSizeEx", 9, swSaveAll, u"trackFontSize");
inline constexpr TSettingKey NormalFrame = Flag(u"NormalFrame", 0, swSaveAll, u"chkUseNormalWindow");
inline constexpr TSettingKey NormalButtons = Flag(u"NormalButtons", 0, swSaveAll, u"chkUseNormalButtons");
// These names are lower case, unlike most keys. FindSettingKey ignores case, so lookups still find
// them.
inline constexpr TSettingKey TimeoutSeconds = TextInt(u"timeout_seconds", 300, u"edtMaxSeconds");
inline constexpr TSettingKey TimeoutResults = TextInt(u"timeout_results", 9999, u"edtMaxResults");
inline constexpr TSettingKey TimeoutPerFile = TextInt(u"timeout_perfile", 3, u"edtMaxTimePerFile");
// The limit is stored as text with its unit, for example "30 MB"; nothing here parses it.
inline constexpr TSettingKey TimeoutMaxDoc = Text(u"timeout_maxdoc", u"30 MB", swSaveAll, u"edtMaxSizeDoc");
inline constexpr TSettingKey TimeoutMaxZip = Text(u"timeout_maxzip", u"600 MB", swSaveAll, u"edtMaxSizeZip");
// Written by Settings_Save after the minimal save, in this order.
inline constexpr TSettingKey Translation =
    Text(u"Translation", u"English", swSaveAll, u"lbTranslations", scLanguageSelected);
// One integer stands for the three radio buttons named in Feeds; the default is 1.
inline constexpr TSettingKey DarkMode = Int(u"DarkMode", 1, swSaveAll, u"rdDarkModeSystem/Always/Never");
inline constexpr TSettingKey DblClickMode = Int(u"DblClickMode", 2, swSaveAll, u"rdDblOpenPath/OpenFile/Copy");
// An integer for the detailed or text result list; the default is 1.
inline constexpr TSettingKey ResultsDetailed =
    Int(u"Results_Detailed", 1, swSaveAll, u"rdResultsDetailed/rdResultsText");
// The column flags are written only while the detailed list is selected. They are read only when
// Results_Detailed reads 1 and the screen-reader box is off.
inline constexpr TSettingKey ResultsIcon =
    Flag(u"Results_Icon", 1, swSaveAll, u"chkResultsIcon", scDetailedList, scDetailedNoSRUI);
inline constexpr TSettingKey ResultsSplitPath =
    Flag(u"Results_SplitPath", 1, swSaveAll, u"chkResultsSplitPath", scDetailedList, scDetailedNoSRUI);
inline constexpr TSettingKey ResultsType =
    Flag(u"Results_Type", 1, swSaveAll, u"chkResultsType", scDetailedList, scDetailedNoSRUI);
inline constexpr TSettingKey ResultsSize =
    Flag(u"Results_Size", 1, swSaveAll, u"chkResultsSize", scDetailedList, scDetailedNoSRUI);
inline constexpr TSettingKey ResultsValue =
    Flag(u"Results_Value", 1, swSaveAll, u"chkResultsValue", scDetailedList, scDetailedNoSRUI);
inline constexpr TSettingKey ResultsOneRow =
    Flag(u"Results_OneRow", 0, swSaveAll, u"chkResultsOneRow", scDetailedList, scDetailedNoSRUI);

// Read but never written.
inline constexpr TSettingKey SaveFilters = Flag(u"SaveFilters", 0, swNever, u"filter texts restored");
// The filter texts are read only when SaveFilters reads 1; no save writes them.
inline constexpr TSettingKey SearchPos = Text(u"SearchPos", u"", swNever, u"edtFilterInclude", scAlways, scSaveFilters);
inline constexpr TSettingKey SearchNeg = Text(u"SearchNeg", u"", swNever, u"edtFilterExclude", scAlways, scSaveFilters);

// Remembered search data, written by the minimal save in this order.
inline constexpr TSettingKey SearchSourceSaved =
    Int(u"SearchSource_Saved", 0, swOnHide, u"SearchSource_Data holds the source list", scDefaultListsBuilt);
// The two Saved counters and their two Data blocks share the condition scDefaultListsBuilt, so
// they are written together or not at all.
inline constexpr TSettingKey SearchSourceData =
    Block(u"SearchSource_Data", swOnHide, u"memSources", scDefaultListsBuilt);
inline constexpr TSettingKey SearchExcludeSaved =
    Int(u"SearchExclude_Saved", 0, swOnHide, u"SearchExclude_Data holds the exclusion list", scDefaultListsBuilt);
inline constexpr TSettingKey SearchExcludeData =
    Block(u"SearchExclude_Data", swOnHide, u"memExclude", scDefaultListsBuilt);
// The search terms are written only while chkSaveSearch is on, and the ignore terms only while
// chkSaveIgnore is on.
inline constexpr TSettingKey SaveSearchData = Block(u"SaveSearch_Data", swOnHide, u"memSearch", scSaveSearchBox);
inline constexpr TSettingKey SaveIgnoreData = Block(u"SaveIgnore_Data", swOnHide, u"memIgnore", scSaveIgnoreBox);
inline constexpr TSettingKey SearchDirs = Flag(u"Search_Dirs", 1, swOnHide, u"chkFolders");
inline constexpr TSettingKey SearchFiles = Flag(u"Search_Files", 1, swOnHide, u"chkFiles");
inline constexpr TSettingKey SearchKeys = Flag(u"Search_Keys", 1, swOnHide, u"chkKeys");
inline constexpr TSettingKey SearchEntries = Flag(u"Search_Entries", 1, swOnHide, u"chkEntries");
inline constexpr TSettingKey LogicModeOR = Flag(u"LogicModeOR", 1, swOnHide, u"rdLogicOr");
// Quick source mode is the default.
inline constexpr TSettingKey SearchModeQuick = Flag(u"SearchModeQuick", 1, swOnHide, u"rdSourceQuick");
// The size text is written only while the size box is on, but it is read at any time.
inline constexpr TSettingKey SearchBySizeTxt = Text(u"Search_BySize_Txt", u"", swOnHide, u"edtFileSize", scSizeOn);
// One integer holds both the size box and the chosen size radio button.
inline constexpr TSettingKey SearchBySize =
    Int(u"Search_BySize", 0, swOnHide, u"chkFileSearchBySize + size radio buttons");
inline constexpr TSettingKey SearchProximity = Flag(u"Search_Proximity", 0, swOnHide, u"chkProximitySearch");
// The proximity distance is kept as the edit's text, "3" by default, and written only while
// proximity search is on.
inline constexpr TSettingKey SearchProximityTxt =
    Text(u"Search_Proximity_Txt", u"3", swOnHide, u"edtProximity", scProximityOn);
// The depth is stored as text; the default is "99".
inline constexpr TSettingKey SearchMaxDepth = Text(u"Search_MaxDepth", u"99", swOnHide, u"edtSourceDepth");
inline constexpr TSettingKey SearchNaturalChars = Flag(u"Search_NaturalChars", 0, swOnHide, u"chkNaturalChars");
inline constexpr TSettingKey SearchNaturalAccents = Flag(u"Search_NaturalAccents", 0, swOnHide, u"chkNaturalAccents");
inline constexpr TSettingKey SearchNaturalDerived = Flag(u"Search_NaturalDerived", 0, swOnHide, u"chkNaturalLemmatize");
inline constexpr TSettingKey SearchNaturalSound = Flag(u"Search_NaturalSound", 0, swOnHide, u"chkNaturalSound");
inline constexpr TSettingKey SearchNaturalSimilar = Flag(u"Search_NaturalSimilar", 0, swOnHide, u"chkNaturalSimilar");
// This key is an integer, not a flag, so the file-type filter may hold values other than 0 and 1.
inline constexpr TSettingKey SearchByExt = Int(u"Search_ByExt", 0, swOnHide, u"chkFileType");
// The reverse of the size text: the extension text is always written but read only while the
// file-type filter is on.
inline constexpr TSettingKey SearchByExtTxt =
    Text(u"Search_ByExt_Txt", u"", swOnHide, u"memFileExts", scAlways, scExtOn);
inline constexpr TSettingKey SearchExEntryName = Flag(u"SearchEx_EntryName", 1, swOnHide, u"chkEntryName");
inline constexpr TSettingKey SearchExEntryValue = Flag(u"SearchEx_EntryValue", 1, swOnHide, u"chkEntryValue");
inline constexpr TSettingKey SearchExEntryTypeEx = Flag(u"SearchEx_EntryTypeEx", 0, swOnHide, u"chkEntryType");
// Each of the eight registry value-type flags defaults to 1. They are written and read only while
// chkEntryType is on.
inline constexpr TSettingKey SearchExEntryTypeBin =
    Flag(u"SearchEx_EntryTypeBin", 1, swOnHide, u"chkEntryTypeRegBin", scEntryTypeOn, scEntryTypeOn);
inline constexpr TSettingKey SearchExEntryTypeDwr =
    Flag(u"SearchEx_EntryTypeDwr", 1, swOnHide, u"chkEntryTypeRegDwr", scEntryTypeOn, scEntryTypeOn);
inline constexpr TSettingKey SearchExEntryTypeQwr =
    Flag(u"SearchEx_EntryTypeQwr", 1, swOnHide, u"chkEntryTypeRegQwr", scEntryTypeOn, scEntryTypeOn);
inline constexpr TSettingKey SearchExEntryTypeSez =
    Flag(u"SearchEx_EntryTypeSez", 1, swOnHide, u"chkEntryTypeRegSez", scEntryTypeOn, scEntryTypeOn);
inline constexpr TSettingKey SearchExEntryTypeSmz =
    Flag(u"SearchEx_EntryTypeSmz", 1, swOnHide, u"chkEntryTypeRegSmz", scEntryTypeOn, scEntryTypeOn);
inline constexpr TSettingKey SearchExEntryTypeStr =
    Flag(u"SearchEx_EntryTypeStr", 1, swOnHide, u"chkEntryTypeRegStr", scEntryTypeOn, scEntryTypeOn);
inline constexpr TSettingKey SearchExEntryTypeLnk =
    Flag(u"SearchEx_EntryTypeLnk", 1, swOnHide, u"chkEntryTypeRegLnk", scEntryTypeOn, scEntryTypeOn);
inline constexpr TSettingKey SearchExEntryTypeNon =
    Flag(u"SearchEx_EntryTypeNon", 1, swOnHide, u"chkEntryTypeRegNon", scEntryTypeOn, scEntryTypeOn);
inline constexpr TSettingKey SearchExFilesByName = Flag(u"SearchEx_FilesByName", 1, swOnHide, u"chkFilesByName");
inline constexpr TSettingKey SearchMetaData = Flag(u"Search_MetaData", 0, swOnHide, u"chkFilesByMetadata");
inline constexpr TSettingKey SearchExIn = Flag(u"SearchEx_In", 0, swOnHide, u"chkFilesByContent");
// Each search-inside flag is written and read only while content search is on.
inline constexpr TSettingKey SearchExZip =
    Flag(u"SearchEx_Zip", 0, swOnHide, u"chkSearchInsideZip", scInFiles, scInFiles);
inline constexpr TSettingKey SearchExRar =
    Flag(u"SearchEx_Rar", 0, swOnHide, u"chkSearchInsideRar", scInFiles, scInFiles);
inline constexpr TSettingKey SearchExDoc =
    Flag(u"SearchEx_Doc", 0, swOnHide, u"chkSearchInsideDoc", scInFiles, scInFiles);
inline constexpr TSettingKey SearchExOdt =
    Flag(u"SearchEx_Odt", 0, swOnHide, u"chkSearchInsideOdt", scInFiles, scInFiles);
inline constexpr TSettingKey SearchExPdf =
    Flag(u"SearchEx_Pdf", 0, swOnHide, u"chkSearchInsidePdf", scInFiles, scInFiles);
inline constexpr TSettingKey SearchExEpub =
    Flag(u"SearchEx_Epub", 0, swOnHide, u"chkSearchInsideEpub", scInFiles, scInFiles);
inline constexpr TSettingKey SearchExTxt =
    Flag(u"SearchEx_Txt", 0, swOnHide, u"chkSearchInsideTxt", scInFiles, scInFiles);
// Written only while content search and text files are both on and the extension field is not
// empty.
inline constexpr TSettingKey SearchExTxtExts =
    Text(u"SearchEx_TxtExts", kDefaultTextFileExts, swOnHide, u"edtTextFileExts", scInFilesTxtExtsGiven);

// Window placement, written by the minimal save when chkSaveWindowPos is on.
inline constexpr TSettingKey WindowWidth = Int(u"WindowWidth", 0, swOnHideWindowPos, u"window width", scNotMaximized);
// Width, height, left and top are written only when the window is not maximized. WindowMaximized
// itself has no such condition.
inline constexpr TSettingKey WindowHeight =
    Int(u"WindowHeight", 0, swOnHideWindowPos, u"window height", scNotMaximized);
inline constexpr TSettingKey WindowLeft = Int(u"WindowLeft", 0, swOnHideWindowPos, u"window left edge", scNotMaximized);
inline constexpr TSettingKey WindowTop = Int(u"WindowTop", 0, swOnHideWindowPos, u"window top edge", scNotMaximized);
// Written with the other placement keys whenever the window position is remembered.
inline constexpr TSettingKey WindowMaximized = Flag(u"WindowMaximized", 0, swOnHideWindowPos, u"window maximized");

// Saved searches: the number of slots scanned, and the slot keys (suffixes), in write order.
inline constexpr TSettingKey SavedSearchCount = Int(u"SavedSearch_Count", 0, swSavedSearch, u"slots 0 .. count-1");
// Slot keys are built as this prefix, the slot number and a suffix.
inline constexpr std::u16string_view kSlotPrefix = u"SavedSearch_Data_";
// Slot blocks use stBlockUntrimmed, so a saved search keeps leading and trailing spaces in its
// texts.
inline constexpr TSettingKey SlotDesc = Block(u"_Desc", swSavedSearch, u"the name", scAlways, stBlockUntrimmed);
inline constexpr TSettingKey SlotSearch = Block(u"_Search", swSavedSearch, u"memSearch", scAlways, stBlockUntrimmed);
inline constexpr TSettingKey SlotIgnore = Block(u"_Ignore", swSavedSearch, u"memIgnore", scAlways, stBlockUntrimmed);
inline constexpr TSettingKey SlotSources = Block(u"_Sources", swSavedSearch, u"memSources", scAlways, stBlockUntrimmed);
inline constexpr TSettingKey SlotExclude = Block(u"_Exclude", swSavedSearch, u"memExclude", scAlways, stBlockUntrimmed);
inline constexpr TSettingKey SlotTypeD = Flag(u"_TypeD", 1, swSavedSearch, u"chkFolders");
inline constexpr TSettingKey SlotTypeF = Flag(u"_TypeF", 1, swSavedSearch, u"chkFiles");
inline constexpr TSettingKey SlotTypeK = Flag(u"_TypeK", 1, swSavedSearch, u"chkKeys");
inline constexpr TSettingKey SlotTypeE = Flag(u"_TypeE", 1, swSavedSearch, u"chkEntries");
inline constexpr TSettingKey SlotOrLogic = Flag(u"_OrLogic", 1, swSavedSearch, u"rdLogicOr");
// The size text is written for size modes 1 to 3 and read when the stored mode is above 0. A
// stored mode of 2 reads the text; a mode of 0 skips it.
inline constexpr TSettingKey SlotSizeData =
    Text(u"_SizeData", u"", swSavedSearch, u"edtFileSize", scSizeMode1to3, scSizeModeAbove0);
// One integer holds both the size box and its radio buttons for the slot.
inline constexpr TSettingKey SlotSizeMode = Int(u"_SizeMode", 0, swSavedSearch, u"size box + radio buttons");
inline constexpr TSettingKey SlotFilesByName = Flag(u"_FilesByName", 1, swSavedSearch, u"chkFilesByName");
inline constexpr TSettingKey SlotInFiles = Flag(u"_InFiles", 0, swSavedSearch, u"chkFilesByContent");
inline constexpr TSettingKey SlotInZip = Flag(u"_InZip", 0, swSavedSearch, u"chkSearchInsideZip", scInFiles, scInFiles);
inline constexpr TSettingKey SlotInRar = Flag(u"_InRar", 0, swSavedSearch, u"chkSearchInsideRar", scInFiles, scInFiles);
inline constexpr TSettingKey SlotInDoc = Flag(u"_InDoc", 0, swSavedSearch, u"chkSearchInsideDoc", scInFiles, scInFiles);
inline constexpr TSettingKey SlotInOdt = Flag(u"_InOdt", 0, swSavedSearch, u"chkSearchInsideOdt", scInFiles, scInFiles);
inline constexpr TSettingKey SlotInPdf = Flag(u"_InPdf", 0, swSavedSearch, u"chkSearchInsidePdf", scInFiles, scInFiles);
inline constexpr TSettingKey SlotInEpub =
    Flag(u"_InEpub", 0, swSavedSearch, u"chkSearchInsideEpub", scInFiles, scInFiles);
inline constexpr TSettingKey SlotInTxt = Flag(u"_InTxt", 0, swSavedSearch, u"chkSearchInsideTxt", scInFiles, scInFiles);
// This key depends on content search and text files, unlike SearchExTxtExts, which also needs a
// non-empty field.
inline constexpr TSettingKey SlotInTxtExts =
    Text(u"_InTxtExts", kDefaultTextFileExts, swSavedSearch, u"edtTextFileExts", scInFilesAndTxt, scInFilesAndTxt);
inline constexpr TSettingKey SlotInMetaData = Flag(u"_InMetaData", 0, swSavedSearch, u"chkFilesByMetadata");
inline constexpr TSettingKey SlotProximity = Flag(u"_Proximity", 0, swSavedSearch, u"chkProximitySearch");
inline constexpr TSettingKey SlotProximityVal =
    Text(u"_ProximityVal", u"3", swSavedSearch, u"edtProximity", scProximityOn);
inline constexpr TSettingKey SlotMaxDepthVal = Text(u"_MaxDepthVal", u"99", swSavedSearch, u"edtSourceDepth");
inline constexpr TSettingKey SlotNaturalChr = Flag(u"_NaturalChr", 0, swSavedSearch, u"chkNaturalChars");
inline constexpr TSettingKey SlotNaturalAcc = Flag(u"_NaturalAcc", 0, swSavedSearch, u"chkNaturalAccents");
inline constexpr TSettingKey SlotNaturalLem = Flag(u"_NaturalLem", 0, swSavedSearch, u"chkNaturalLemmatize");
inline constexpr TSettingKey SlotNaturalSou = Flag(u"_NaturalSou", 0, swSavedSearch, u"chkNaturalSound");
inline constexpr TSettingKey SlotNaturalSim = Flag(u"_NaturalSim", 0, swSavedSearch, u"chkNaturalSimilar");
inline constexpr TSettingKey SlotExtMode = Flag(u"_ExtMode", 0, swSavedSearch, u"chkFileType");
// The extension text of a slot defaults to "*" and is written and read only while the file-type
// filter is on.
inline constexpr TSettingKey SlotExtData = Text(u"_ExtData", u"*", swSavedSearch, u"memFileExts", scExtOn, scExtOn);
inline constexpr TSettingKey SlotEntryName = Flag(u"_EntryName", 1, swSavedSearch, u"chkEntryName");
inline constexpr TSettingKey SlotEntryValue = Flag(u"_EntryValue", 1, swSavedSearch, u"chkEntryValue");
inline constexpr TSettingKey SlotEntryTypeEx = Flag(u"_EntryTypeEx", 0, swSavedSearch, u"chkEntryType");
inline constexpr TSettingKey SlotFilesByAttrib = Flag(u"_FilesByAttrib", 0, swSavedSearch, u"chkFileSearchByAttrib");
// Each attribute (H, R, S, A) has a pair of flags, one ending in 1 and one in 0. All eight are
// written and read only while attribute search is on.
inline constexpr TSettingKey SlotAttribH1 =
    Flag(u"_FilesByAttribH1", 0, swSavedSearch, u"chkFileSearchByAttribH1", scAttribOn, scAttribOn);
inline constexpr TSettingKey SlotAttribH0 =
    Flag(u"_FilesByAttribH0", 0, swSavedSearch, u"chkFileSearchByAttribH0", scAttribOn, scAttribOn);
inline constexpr TSettingKey SlotAttribR1 =
    Flag(u"_FilesByAttribR1", 0, swSavedSearch, u"chkFileSearchByAttribR1", scAttribOn, scAttribOn);
inline constexpr TSettingKey SlotAttribR0 =
    Flag(u"_FilesByAttribR0", 0, swSavedSearch, u"chkFileSearchByAttribR0", scAttribOn, scAttribOn);
inline constexpr TSettingKey SlotAttribS1 =
    Flag(u"_FilesByAttribS1", 0, swSavedSearch, u"chkFileSearchByAttribS1", scAttribOn, scAttribOn);
inline constexpr TSettingKey SlotAttribS0 =
    Flag(u"_FilesByAttribS0", 0, swSavedSearch, u"chkFileSearchByAttribS0", scAttribOn, scAttribOn);
inline constexpr TSettingKey SlotAttribA1 =
    Flag(u"_FilesByAttribA1", 0, swSavedSearch, u"chkFileSearchByAttribA1", scAttribOn, scAttribOn);
inline constexpr TSettingKey SlotAttribA0 =
    Flag(u"_FilesByAttribA0", 0, swSavedSearch, u"chkFileSearchByAttribA0", scAttribOn, scAttribOn);
// Unlike the SearchEx_EntryType keys, the slot value-type flags have no condition; every slot
// writes and reads all eight.
inline constexpr TSettingKey SlotEntryTypeBin = Flag(u"_EntryTypeBin", 1, swSavedSearch, u"chkEntryTypeRegBin");
inline constexpr TSettingKey SlotEntryTypeDwr = Flag(u"_EntryTypeDwr", 1, swSavedSearch, u"chkEntryTypeRegDwr");
inline constexpr TSettingKey SlotEntryTypeQwr = Flag(u"_EntryTypeQwr", 1, swSavedSearch, u"chkEntryTypeRegQwr");
inline constexpr TSettingKey SlotEntryTypeSez = Flag(u"_EntryTypeSez", 1, swSavedSearch, u"chkEntryTypeRegSez");
inline constexpr TSettingKey SlotEntryTypeSmz = Flag(u"_EntryTypeSmz", 1, swSavedSearch, u"chkEntryTypeRegSmz");
inline constexpr TSettingKey SlotEntryTypeStr = Flag(u"_EntryTypeStr", 1, swSavedSearch, u"chkEntryTypeRegStr");
inline constexpr TSettingKey SlotEntryTypeLnk = Flag(u"_EntryTypeLnk", 1, swSavedSearch, u"chkEntryTypeRegLnk");
inline constexpr TSettingKey SlotEntryTypeNon = Flag(u"_EntryTypeNon", 1, swSavedSearch, u"chkEntryTypeRegNon");

// Stored path counts: this prefix + PathKeyHash of the normalised source; 0 = unknown.
inline constexpr TSettingKey StoredPathCount =
    Int(u"StoredPathCount_", 0, swSearchFinished, u"folders or keys entered below a source");

}  // namespace keys

// The groups, each in the order its keys are written.
std::span<const TSettingKey* const> GeneralSettingKeys();  // Settings_Save step 5 (after SaveSettings)
// The display keys, written by the full save after the minimal save.
std::span<const TSettingKey* const> DisplaySettingKeys();  // Translation, DarkMode, ... column flags
// SaveFilters, SearchPos and SearchNeg, which are read but never written.
std::span<const TSettingKey* const> ReadOnlySettingKeys();
// The keys the minimal save writes, in its order.
std::span<const TSettingKey* const> RememberedSearchKeys();  // source/exclude lists, terms, options
std::span<const TSettingKey* const> WindowPlacementKeys();
// Suffixes only; pass them to SlotKeyName to get real names.
std::span<const TSettingKey* const> SavedSearchSlotKeys();  // suffixes, in the order written
// Every fixed key above (slot suffixes and the path-count prefix excluded).
std::span<const TSettingKey* const> AllSettingKeys();

// The key of a fixed name, without regard to case; nullptr when it is not one of ours.
const TSettingKey* FindSettingKey(std::u16string_view name);

// "SavedSearch_Data_" + slot + suffix.
std::u16string SlotKeyName(int slot, const TSettingKey& suffix);

// The default of a key as an integer (flags 0/1), resolving the mode- and window-dependent ones.
int DefaultIntOf(const TSettingKey& key, TAppMode mode, const TSettingsContext& ctx);

// Typed access through the table: the key's name, encoding and default.
int LoadInt(TSettingsStore& store, const TSettingKey& key, const TSettingsContext& ctx = {});
// True only when the stored or default integer is exactly 1.
bool LoadFlag(TSettingsStore& store, const TSettingKey& key, const TSettingsContext& ctx = {});
// Falls back to the key's DefaultText.
std::u16string LoadText(TSettingsStore& store, const TSettingKey& key);
// No default is applied; the store alone decides what an absent block reads as.
std::u16string LoadBlock(TSettingsStore& store, const TSettingKey& key);
// The value goes to the store under the key's name, with no check of the key's type or conditions.
bool SaveInt(TSettingsStore& store, const TSettingKey& key, int value);
bool SaveFlag(TSettingsStore& store, const TSettingKey& key, bool value);
bool SaveText(TSettingsStore& store, const TSettingKey& key, std::u16string_view value);
// Trims or not according to the key's type.
bool SaveBlock(TSettingsStore& store, const TSettingKey& key, std::u16string_view text);

}  // namespace lw::app
