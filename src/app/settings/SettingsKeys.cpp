/*
 * Collects the key constants into fixed, ordered groups and serves them as spans. AllKeys joins
 * the non-slot groups once, with SaveSettings first and SavedSearchCount last, and FindSettingKey
 * searches that list by name without regard to case. The Load and Save helpers look up a key's
 * name, its resolved default and, for blocks, whether to trim, and pass these to the
 * TSettingsStore. That keeps callers from spelling names or defaults themselves.
 */
#include "app/settings/SettingsKeys.h"

#include "app/settings/Settings.h"
#include "engine/FastStringCaseUtils.h"

namespace lw::app {

using namespace keys;

namespace {

// The order of each array is the order in which its keys are written, so a new key must go in at
// its place in the save sequence.
constexpr const TSettingKey* kGeneral[] = {
    &ShowSummary,    &HideBadReg,     &SaveWinPos,       &HideTips,     &HideCounts,    &SaveSearch,
    &SaveSearchEx,   &SaveIgnore,     &CompactTabs,      &AutoAdmin,    &AutoTray,      &AutoStart,
    &ScreenreaderUI, &CustomFontSize, &CustomFontSizeEx, &NormalFrame,  &NormalButtons, &TimeoutSeconds,
    &TimeoutResults, &TimeoutPerFile, &TimeoutMaxDoc,    &TimeoutMaxZip};

constexpr const TSettingKey* kDisplay[] = {&Translation,  &DarkMode,         &DblClickMode, &ResultsDetailed,
                                           &ResultsIcon,  &ResultsSplitPath, &ResultsType,  &ResultsSize,
                                           &ResultsValue, &ResultsOneRow};

// These keys are read but never written by any save.
constexpr const TSettingKey* kReadOnly[] = {&SaveFilters, &SearchPos, &SearchNeg};

constexpr const TSettingKey* kRemembered[] = {
    &SearchSourceSaved,    &SearchSourceData,     &SearchExcludeSaved,   &SearchExcludeData,    &SaveSearchData,
    &SaveIgnoreData,       &SearchDirs,           &SearchFiles,          &SearchKeys,           &SearchEntries,
    &LogicModeOR,          &SearchModeQuick,      &SearchBySizeTxt,      &SearchBySize,         &SearchProximity,
    &SearchProximityTxt,   &SearchMaxDepth,       &SearchNaturalChars,   &SearchNaturalAccents, &SearchNaturalDerived,
    &SearchNaturalSound,   &SearchNaturalSimilar, &SearchByExt,          &SearchByExtTxt,       &SearchExEntryName,
    &SearchExEntryValue,   &SearchExEntryTypeEx,  &SearchExEntryTypeBin, &SearchExEntryTypeDwr, &SearchExEntryTypeQwr,
    &SearchExEntryTypeSez, &SearchExEntryTypeSmz, &SearchExEntryTypeStr, &SearchExEntryTypeLnk, &SearchExEntryTypeNon,
    &SearchExFilesByName,  &SearchMetaData,       &SearchExIn,           &SearchExZip,          &SearchExRar,
    &SearchExDoc,          &SearchExOdt,          &SearchExPdf,          &SearchExEpub,         &SearchExTxt,
    &SearchExTxtExts};

constexpr const TSettingKey* kWindow[] = {&WindowWidth, &WindowHeight, &WindowLeft, &WindowTop, &WindowMaximized};

// The slot entries hold suffixes, not full names; SlotKeyName turns each one into a real key for a
// given slot.
constexpr const TSettingKey* kSlot[] = {
    &SlotDesc,          &SlotSearch,       &SlotIgnore,       &SlotSources,      &SlotExclude,      &SlotTypeD,
    &SlotTypeF,         &SlotTypeK,        &SlotTypeE,        &SlotOrLogic,      &SlotSizeData,     &SlotSizeMode,
    &SlotFilesByName,   &SlotInFiles,      &SlotInZip,        &SlotInRar,        &SlotInDoc,        &SlotInOdt,
    &SlotInPdf,         &SlotInEpub,       &SlotInTxt,        &SlotInTxtExts,    &SlotInMetaData,   &SlotProximity,
    &SlotProximityVal,  &SlotMaxDepthVal,  &SlotNaturalChr,   &SlotNaturalAcc,   &SlotNaturalLem,   &SlotNaturalSou,
    &SlotNaturalSim,    &SlotExtMode,      &SlotExtData,      &SlotEntryName,    &SlotEntryValue,   &SlotEntryTypeEx,
    &SlotFilesByAttrib, &SlotAttribH1,     &SlotAttribH0,     &SlotAttribR1,     &SlotAttribR0,     &SlotAttribS1,
    &SlotAttribS0,      &SlotAttribA1,     &SlotAttribA0,     &SlotEntryTypeBin, &SlotEntryTypeDwr, &SlotEntryTypeQwr,
    &SlotEntryTypeSez,  &SlotEntryTypeSmz, &SlotEntryTypeStr, &SlotEntryTypeLnk, &SlotEntryTypeNon};

// The function-local static is built only once, on the first call, and the language makes that
// first build thread-safe.
const std::vector<const TSettingKey*>& AllKeys() {
  static const std::vector<const TSettingKey*> all = [] {
    // SaveSettings comes first and SavedSearchCount last. kSlot and StoredPathCount stay out,
    // because their names are a suffix and a prefix, not whole keys.
    std::vector<const TSettingKey*> v{&SaveSettings};
    // Each array is wrapped in a span of the same type, so that one initializer list can hold
    // arrays of different lengths.
    for (auto group : {std::span<const TSettingKey* const>(kGeneral), std::span<const TSettingKey* const>(kDisplay),
                       std::span<const TSettingKey* const>(kReadOnly), std::span<const TSettingKey* const>(kRemembered),
                       std::span<const TSettingKey* const>(kWindow)})
      v.insert(v.end(), group.begin(), group.end());
    v.push_back(&SavedSearchCount);
    return v;
  }();
  return all;
}

}  // namespace

std::span<const TSettingKey* const> GeneralSettingKeys() { return kGeneral; }
std::span<const TSettingKey* const> DisplaySettingKeys() { return kDisplay; }
std::span<const TSettingKey* const> ReadOnlySettingKeys() { return kReadOnly; }
std::span<const TSettingKey* const> RememberedSearchKeys() { return kRemembered; }
std::span<const TSettingKey* const> WindowPlacementKeys() { return kWindow; }
std::span<const TSettingKey* const> SavedSearchSlotKeys() { return kSlot; }
std::span<const TSettingKey* const> AllSettingKeys() { return AllKeys(); }

const TSettingKey* FindSettingKey(std::u16string_view name) {
  // The search walks every key and lowercases each name on each call, so its cost grows with the
  // number of keys. For example, "hidetips" finds the key named "HideTips".
  const std::u16string lname = LowerCaseText(name);
  for (const TSettingKey* k : AllKeys())
    if (LowerCaseText(k->Name) == lname) return k;
  return nullptr;
}

// For example, SlotKeyName(2, SlotDesc) gives "SavedSearch_Data_2_Desc". The digits from to_string
// are ASCII, so each char is widened one by one.
std::u16string SlotKeyName(int slot, const TSettingKey& suffix) {
  const std::string n = std::to_string(slot);
  std::u16string out(kSlotPrefix);
  out.append(n.begin(), n.end());
  out += suffix.Name;
  return out;
}

// For example, HideTips has DefaultInt 0, but with ctx.WorkAreaBelow900 set its default resolves
// to 1. A key of kind sdValue returns its DefaultInt unchanged.
int DefaultIntOf(const TSettingKey& key, TAppMode mode, const TSettingsContext& ctx) {
  switch (key.DefaultKind) {
    case sdOffWhenPortable:
      // Only SaveSettings uses this kind: saving defaults to off in portable mode and to on
      // otherwise.
      return mode == amPortable ? 0 : 1;
    case sdWorkAreaBelow900:
      return ctx.WorkAreaBelow900 ? 1 : 0;
    case sdScreenReader:
      return ctx.ScreenReaderActive ? 1 : 0;
    case sdValue:
      break;
  }
  return key.DefaultInt;
}

int LoadInt(TSettingsStore& store, const TSettingKey& key, const TSettingsContext& ctx) {
  // The default is resolved from the store's own mode before the read, and is passed to
  // Setting_Load as its fallback.
  return store.Setting_Load(key.Name, DefaultIntOf(key, store.Mode(), ctx));
}

bool LoadFlag(TSettingsStore& store, const TSettingKey& key, const TSettingsContext& ctx) {
  // Only the integer 1 counts as on: a stored "2" or "0" reads as off.
  return LoadInt(store, key, ctx) == 1;
}

std::u16string LoadText(TSettingsStore& store, const TSettingKey& key) {
  // Text keys fall back to their DefaultText; an integer default plays no part here.
  return store.Setting_Load(key.Name, key.DefaultText);
}

// Blocks have no default in the table; the name alone is passed on.
std::u16string LoadBlock(TSettingsStore& store, const TSettingKey& key) { return store.Setting_LoadBlock(key.Name); }

bool SaveInt(TSettingsStore& store, const TSettingKey& key, int value) { return store.Setting_Save(key.Name, value); }

bool SaveFlag(TSettingsStore& store, const TSettingKey& key, bool value) { return store.Setting_Save(key.Name, value); }

bool SaveText(TSettingsStore& store, const TSettingKey& key, std::u16string_view value) {
  return store.Setting_Save(key.Name, value);
}

bool SaveBlock(TSettingsStore& store, const TSettingKey& key, std::u16string_view text) {
  // Keys of type stBlock ask the store to trim the text. Slot keys of type stBlockUntrimmed pass
  // false and are stored as they are.
  return store.Setting_SaveBlock(key.Name, text, key.Type == stBlock);
}

}  // namespace lw::app
