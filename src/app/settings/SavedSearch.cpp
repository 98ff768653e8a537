/*
 * Stores the Search page's inputs in numbered slots of the settings file, each input under
 * SlotKeyName(slot, key), and reads them back. A slot counts as used while its `_Desc` name block
 * reads non-empty after trimming, and SavedSearchCount bounds the slots that listing and lookup by
 * name scan. The kSlotBindings table drives both directions: each row ties a key to a bool member
 * (Flag) or a string member (Text) of TSearchInputs and says whether the text is trimmed on save.
 * Saving fills the lowest empty slot in one write batch, applying reads the slot back in two
 * passes, and deleting only empties the name.
 */
#include "app/settings/SavedSearch.h"

#include <algorithm>
#include <limits>

#include "engine/FastStringCaseUtils.h"

namespace lw::app {

using namespace keys;

namespace {

// Every slot key but `_Desc`, in the order written; the size mode and the extension switch have
// no member of their own (computed from and into SizeOn/SizeChoice and FileType).
constexpr TInputBinding kSlotBindings[] = {
    {&SlotSearch, nullptr, &TSearchInputs::Search, false},
    {&SlotIgnore, nullptr, &TSearchInputs::Ignore, false},
    {&SlotSources, nullptr, &TSearchInputs::Sources, false},
    {&SlotExclude, nullptr, &TSearchInputs::Exclude, false},
    {&SlotTypeD, &TSearchInputs::Folders, nullptr, false},
    {&SlotTypeF, &TSearchInputs::Files, nullptr, false},
    {&SlotTypeK, &TSearchInputs::Keys, nullptr, false},
    {&SlotTypeE, &TSearchInputs::Entries, nullptr, false},
    {&SlotOrLogic, &TSearchInputs::LogicOr, nullptr, false},
    {&SlotSizeData, nullptr, &TSearchInputs::SizeText, false},
    {&SlotSizeMode, nullptr, nullptr, false},
    {&SlotFilesByName, &TSearchInputs::FilesByName, nullptr, false},
    {&SlotInFiles, &TSearchInputs::FilesByContent, nullptr, false},
    {&SlotInZip, &TSearchInputs::InsideZip, nullptr, false},
    {&SlotInRar, &TSearchInputs::InsideRar, nullptr, false},
    {&SlotInDoc, &TSearchInputs::InsideDoc, nullptr, false},
    {&SlotInOdt, &TSearchInputs::InsideOdt, nullptr, false},
    {&SlotInPdf, &TSearchInputs::InsidePdf, nullptr, false},
    {&SlotInEpub, &TSearchInputs::InsideEpub, nullptr, false},
    {&SlotInTxt, &TSearchInputs::InsideTxt, nullptr, false},
    {&SlotInTxtExts, nullptr, &TSearchInputs::TextFileExts, false},
    {&SlotInMetaData, &TSearchInputs::FilesByMetadata, nullptr, false},
    {&SlotProximity, &TSearchInputs::Proximity, nullptr, false},
    {&SlotProximityVal, nullptr, &TSearchInputs::ProximityText, true},
    {&SlotMaxDepthVal, nullptr, &TSearchInputs::Depth, true},
    {&SlotNaturalChr, &TSearchInputs::NaturalChars, nullptr, false},
    {&SlotNaturalAcc, &TSearchInputs::NaturalAccents, nullptr, false},
    {&SlotNaturalLem, &TSearchInputs::NaturalLemmatize, nullptr, false},
    {&SlotNaturalSou, &TSearchInputs::NaturalSound, nullptr, false},
    {&SlotNaturalSim, &TSearchInputs::NaturalSimilar, nullptr, false},
    {&SlotExtMode, &TSearchInputs::FileType, nullptr, false},
    {&SlotExtData, nullptr, &TSearchInputs::FileExts, false},
    {&SlotEntryName, &TSearchInputs::EntryName, nullptr, false},
    {&SlotEntryValue, &TSearchInputs::EntryValue, nullptr, false},
    {&SlotEntryTypeEx, &TSearchInputs::EntryType, nullptr, false},
    {&SlotFilesByAttrib, &TSearchInputs::AttribOn, nullptr, false},
    {&SlotAttribH1, &TSearchInputs::AttrH1, nullptr, false},
    {&SlotAttribH0, &TSearchInputs::AttrH0, nullptr, false},
    {&SlotAttribR1, &TSearchInputs::AttrR1, nullptr, false},
    {&SlotAttribR0, &TSearchInputs::AttrR0, nullptr, false},
    {&SlotAttribS1, &TSearchInputs::AttrS1, nullptr, false},
    {&SlotAttribS0, &TSearchInputs::AttrS0, nullptr, false},
    {&SlotAttribA1, &TSearchInputs::AttrA1, nullptr, false},
    {&SlotAttribA0, &TSearchInputs::AttrA0, nullptr, false},
    {&SlotEntryTypeBin, &TSearchInputs::RegBin, nullptr, false},
    {&SlotEntryTypeDwr, &TSearchInputs::RegDwr, nullptr, false},
    {&SlotEntryTypeQwr, &TSearchInputs::RegQwr, nullptr, false},
    {&SlotEntryTypeSez, &TSearchInputs::RegSez, nullptr, false},
    {&SlotEntryTypeSmz, &TSearchInputs::RegSmz, nullptr, false},
    {&SlotEntryTypeStr, &TSearchInputs::RegStr, nullptr, false},
    {&SlotEntryTypeLnk, &TSearchInputs::RegLnk, nullptr, false},
    {&SlotEntryTypeNon, &TSearchInputs::RegNon, nullptr, false},
};

// A key missing from the slot yields the key's own DefaultInt.
int LoadSlotInt(TSettingsStore& store, int slot, const TSettingKey& k) {
  return store.Setting_Load(SlotKeyName(slot, k), k.DefaultInt);
}

// The size mode is tested first because its row binds neither member; block keys come next, then
// flags, then plain text.
void ReadSlotKey(TSettingsStore& store, int slot, const TInputBinding& b, TSearchInputs& io) {
  const TSettingKey& k = *b.Key;
  if (&k == &SlotSizeMode) {
    // A stored 5 turns the size box on with no radio button selected.
    ApplySizeMode(LoadSlotInt(store, slot, k), io);
  } else if (k.Type == stBlock || k.Type == stBlockUntrimmed) {
    io.*b.Text = store.Setting_LoadBlock(SlotKeyName(slot, k));
  } else if (b.Flag) {
    // Only a stored 1 sets a flag; 0, 2 or any other number clears it.
    io.*b.Flag = LoadSlotInt(store, slot, k) == 1;
  } else if (b.Text) {
    io.*b.Text = store.Setting_Load(SlotKeyName(slot, k), k.DefaultText);
  }
}

}  // namespace

// The first of the lines SplitLines yields, trimmed; empty text yields no lines and so an empty
// name.
std::u16string SavedSearch_ProposedName(std::u16string_view searchTerms) {
  const std::vector<std::u16string> lines = SplitLines(searchTerms);
  return lines.empty() ? std::u16string() : TrimText(lines.front());
}

bool SavedSearch_NameAccepted(std::u16string_view answer) {
  const size_t n = TrimText(answer).size();
  // Length is measured after trimming, and both bounds are inclusive.
  return n >= static_cast<size_t>(kSavedSearchNameMin) && n <= static_cast<size_t>(kSavedSearchNameMax);
}

// A negative stored count reads as 0, so the loops that scan slots do not run.
int SavedSearch_Count(TSettingsStore& store) { return std::max(0, LoadInt(store, SavedSearchCount)); }

std::u16string SavedSearch_Name(TSettingsStore& store, int slot) {
  return TrimText(store.Setting_LoadBlock(SlotKeyName(slot, SlotDesc)));
}

// Entries keep their slot numbers: with a count of 3 and slot 1 deleted, the list holds slots 0
// and 2.
std::vector<TSavedSearchEntry> SavedSearch_List(TSettingsStore& store) {
  std::vector<TSavedSearchEntry> out;
  const int count = SavedSearch_Count(store);
  for (int n = 0; n < count; ++n) {
    std::u16string name = SavedSearch_Name(store, n);
    if (!name.empty()) out.push_back({n, std::move(name)});
  }
  return out;
}

int SavedSearch_Search(TSettingsStore& store, std::u16string_view name) {
  const std::u16string wanted = LowerCaseText(TrimText(name));
  // A blank name never matches, so deleted slots, whose names read empty, are never returned.
  if (wanted.empty()) return -1;
  const int count = SavedSearch_Count(store);
  for (int n = 0; n < count; ++n)
    if (LowerCaseText(SavedSearch_Name(store, n)) == wanted) return n;
  return -1;
}

TSavedSearchResult SavedSearch_Save(TSettingsStore& store, std::u16string_view name, const TSearchInputs& in,
                                    int* slot) {
  const std::u16string trimmed = TrimText(name);
  // An unacceptable name returns without an error message; a duplicate name shows one first.
  if (!SavedSearch_NameAccepted(trimmed)) return ssInvalidName;
  if (SavedSearch_Search(store, trimmed) >= 0) {
    store.ShowError(kTextDuplicateSavedSearch);
    return ssDuplicate;
  }
  // The lowest slot whose name reads empty: deleted, never used, or damaged. Slots beyond the
  // count are looked at too, so a lost count cannot make a save overwrite a listed search.
  int n = 0;
  while (n < std::numeric_limits<int>::max() - 1 && !SavedSearch_Name(store, n).empty()) ++n;

  // One rewrite for the whole slot: a failed write leaves the file without a half-saved search.
  TSettingsStore::TWriteBatch batch(store);
  // The slot's name is written first, with the third argument false, as it is for the emptied name
  // in SavedSearch_Delete.
  store.Setting_SaveBlock(SlotKeyName(n, SlotDesc), trimmed, false);
  for (const TInputBinding& b : kSlotBindings) {
    const TSettingKey& k = *b.Key;
    // A key whose WriteWhen condition does not hold for these inputs is not written at all.
    if (!SearchInputsHold(k.WriteWhen, in)) continue;
    const std::u16string key = SlotKeyName(n, k);
    if (&k == &SlotSizeMode) {
      // The size mode has no member of its own and is computed by SizeMode().
      store.Setting_Save(key, in.SizeMode());
    } else if (k.Type == stBlockUntrimmed || k.Type == stBlock) {
      store.Setting_SaveBlock(key, in.*b.Text, k.Type == stBlock);
    } else if (b.Flag) {
      store.Setting_Save(key, in.*b.Flag);
    } else if (b.Text) {
      // Only the proximity and depth rows set TrimOnWrite.
      store.Setting_Save(key, b.TrimOnWrite ? TrimText(in.*b.Text) : in.*b.Text);
    }
  }
  // The count only grows: reusing slot 2 under a count of 5 keeps 5, while filling slot 5 raises
  // it to 6.
  store.Setting_Save(SavedSearchCount.Name, std::max(SavedSearch_Count(store), n + 1));
  // On a failed commit, `slot` is left untouched and ssWriteFailed is returned.
  if (!batch.Commit()) return ssWriteFailed;
  if (slot) *slot = n;
  return ssSaved;
}

bool SavedSearch_Apply(TSettingsStore& store, int slot, TSearchInputs& io, TDefaultLists& defaults) {
  // A slot beyond the count is still applied when its name reads non-empty.
  if (slot < 0 || SavedSearch_Name(store, slot).empty()) return false;
  // Unconditional keys first, then the conditional ones in table order: the conditions read
  // what the first pass loaded (the inside-file boxes need the content box, ...).
  for (const TInputBinding& b : kSlotBindings)
    if (b.Key->ReadWhen == scAlways) ReadSlotKey(store, slot, b, io);
  for (const TInputBinding& b : kSlotBindings)
    if (b.Key->ReadWhen != scAlways && SearchInputsHold(b.Key->ReadWhen, io)) ReadSlotKey(store, slot, b, io);
  // Source or exclusion boxes that are empty after loading fall back to the default lists.
  if (TrimText(io.Sources).empty()) io.Sources = Init_DefaultSources(store, defaults, true);
  if (TrimText(io.Exclude).empty()) io.Exclude = Init_DefaultExcludes(store, defaults, true);
  return true;
}

bool SavedSearch_Delete(TSettingsStore& store, int slot) {
  if (slot < 0) return false;
  // Only the name is emptied; the count and the slot's other keys stay, and a later save can take
  // this slot as the lowest empty one.
  return store.Setting_SaveBlock(SlotKeyName(slot, SlotDesc), u"", false);
}

namespace {

std::u16string Fill(std::u16string text, std::u16string_view value) {
  // Only the first "{1}" is replaced; text without it comes back unchanged.
  const size_t at = text.find(u"{1}");
  if (at != std::u16string::npos) text.replace(at, 3, value);
  return text;
}

std::u16string DecimalText(int v) {
  // to_string gives only ASCII digits and a minus sign, so widening each char is exact: -12
  // becomes u"-12".
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::u16string SavedSearch_TabCaption(const TSettingsStore& store, int entries, bool hideCounts) {
  // With counts hidden, the plain caption is used and `entries` is ignored.
  if (hideCounts) return store.Translated(kTextSavedSearches);
  return Fill(store.Translated(kTextSavedSearchesX), DecimalText(entries));
}

std::u16string SavedSearch_TipText(const TSettingsStore& store, int entries) {
  std::u16string tip = store.Translated(kTextTipSavedSearch);
  // When there are no saved searches, the second text is appended after one space.
  if (entries == 0) tip += u" " + store.Translated(kTextNoSavedSearches);
  return tip;
}

std::u16string SavedSearch_DeleteCaption(const TSettingsStore& store, std::u16string_view name) {
  // The translated word is trimmed so that exactly one space separates it from the name.
  return TrimText(store.Translated(kTextDelete)) + u" " + std::u16string(name);
}

}  // namespace lw::app
