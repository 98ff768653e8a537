/*
 * Tests saved searches, which are kept as numbered slots of settings keys plus a count key.
 * SavedSearch_Save picks the first free slot, where a slot with an unreadable name counts as free.
 * It writes the slot's keys and reports duplicates, bad names and write failures through the
 * store's ShowError hook. SavedSearch_Apply reads a slot back into TSearchInputs and falls back to
 * the defaults for empty source and exclusion lists. Listing, searching by name, deleting,
 * counting and the page texts build on the same slots.
 */
#include "app/settings/SavedSearch.h"

#include <gtest/gtest.h>

#include "SettingsFakes.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::kApp;
using test::kFile;

struct Fixture : test::TFakeSettingsDisk {
  std::vector<std::u16string> Errors;
  std::unique_ptr<TSettingsStore> Store;

  explicit Fixture(std::string_view content = "") : TFakeSettingsDisk(content) {
    TAppFolders f;
    f.FAppDir = kApp;
    f.FTempDir = kApp;
    f.FAppMode = amSetup;
    TSettingsHooks hooks;
    // Collects every error message, so tests can check how many were shown and what they said.
    hooks.ShowError = [this](const std::u16string& t) { Errors.push_back(t); };
    Store = std::make_unique<TSettingsStore>(f, Fs, hooks);
  }
  int Save(std::u16string_view name, const TSearchInputs& in = {}) {
    int slot = -1;
    // The slot index comes back through the pointer; the helper fails the test unless the result
    // is ssSaved.
    EXPECT_EQ(SavedSearch_Save(*Store, name, in, &slot), ssSaved) << test::N(name);
    return slot;
  }
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> out;
    for (const TSavedSearchEntry& e : SavedSearch_List(*Store)) out.push_back(e.Name);
    return out;
  }
};

TSearchInputs Everything() {
  TSearchInputs in;
  in.Search = u"\r\n  first line ü\r\nsecond – 中文\r\n\r\n";  // kept exactly, blanks included
  in.Ignore = u"";
  in.Sources = u"D:\\Daten\\\r\nHKEY_LOCAL_MACHINE\\Software\\";
  in.Exclude = u"D:\\Daten\\alt\\";
  in.Folders = in.Keys = false;
  in.LogicOr = false;
  in.SizeOn = true;
  in.SizeChoice = 3;
  in.SizeText = u"4 KB";
  in.FilesByName = false;
  in.FilesByContent = true;
  // Every box that gates optional slot keys is switched on, so all of the table's keys are
  // written.
  in.InsideRar = in.InsideDoc = in.InsideOdt = in.InsideEpub = in.InsideTxt = true;
  in.TextFileExts = u"log, ini";
  in.FilesByMetadata = true;
  in.Proximity = true;
  in.ProximityText = u"7";
  in.Depth = u"2";
  in.NaturalChars = in.NaturalLemmatize = in.NaturalSimilar = true;
  in.FileType = true;
  in.FileExts = u"*.txt; log|csv";
  in.EntryName = false;
  in.EntryType = true;
  in.RegBin = in.RegQwr = in.RegNon = false;
  in.AttribOn = true;
  in.AttrH1 = in.AttrR0 = in.AttrS1 = in.AttrA0 = true;
  return in;
}

TEST(SavedSearch, EverySlotKeyRoundTrips) {
  Fixture f;
  const TSearchInputs in = Everything();
  const int slot = f.Save(u"Alles – 全部", in);
  EXPECT_EQ(slot, 0);
  TSearchInputs out;
  out.SourceQuick = false;  // not part of a saved search: left as it is
  ASSERT_TRUE(SavedSearch_Apply(*f.Store, slot, out, f.Defaults));
  TSearchInputs expected = in;
  expected.SourceQuick = false;
  EXPECT_EQ(out, expected);
  EXPECT_EQ(f.Names(), std::vector<std::u16string>{u"Alles – 全部"});
  // Every key of the table was written for this slot, in table order.
  std::vector<std::u16string> written;
  for (const TSettingKey* k : SavedSearchSlotKeys()) written.push_back(SlotKeyName(0, *k));
  written.push_back(u"SavedSearch_Count");
  TIniFile ini = TIniFile::Parse(std::span<const uint8_t>(f.Fs.Files.at(kFile)));
  // SavedSearch_Count is written after the slot's keys.
  EXPECT_EQ(ini.KeyNames(u"Settings"), written);
}

TEST(SavedSearch, ConditionalKeysAreNeitherWrittenNorReadWhenTheirBoxIsOff) {
  Fixture f;
  TSearchInputs in;  // content search, size, proximity, extension and attribute boxes off
  f.Save(u"plain search", in);
  for (const char16_t* suffix :
       {u"_InZip", u"_InTxtExts", u"_SizeData", u"_ProximityVal", u"_ExtData", u"_FilesByAttribH1"})
    EXPECT_EQ(f.Store->Setting_Find(u"SavedSearch_Data_0" + std::u16string(suffix)), std::nullopt) << test::N(suffix);
  // The size mode is written as "0" even with the size box off; its data key is not written.
  EXPECT_EQ(f.Store->Setting_Load(u"SavedSearch_Data_0_SizeMode", u""), u"0");

  TSearchInputs io;
  io.InsideZip = true;    // kept: content search is off in the saved search
  io.AttrH1 = true;       // kept: attribute search is off
  io.FileExts = u"keep";  // kept: extension filter is off
  io.SizeChoice = 2;      // kept: size search is off
  ASSERT_TRUE(SavedSearch_Apply(*f.Store, 0, io, f.Defaults));
  EXPECT_TRUE(io.InsideZip);
  EXPECT_TRUE(io.AttrH1);
  EXPECT_EQ(io.FileExts, u"keep");
  // Applying switches the size box off but leaves the previous size choice alone.
  EXPECT_FALSE(io.SizeOn);
  EXPECT_EQ(io.SizeChoice, 2);
}

TEST(SavedSearch, DeletedSlotIsReusedAndTheCountStays) {
  Fixture f;
  EXPECT_EQ(f.Save(u"Search A"), 0);
  EXPECT_EQ(f.Save(u"Search B"), 1);
  EXPECT_EQ(f.Save(u"Search C"), 2);
  // The name lookup ignores case, so "search b" finds slot 1.
  ASSERT_TRUE(SavedSearch_Delete(*f.Store, SavedSearch_Search(*f.Store, u"search b")));
  EXPECT_EQ(f.Names(), (std::vector<std::u16string>{u"Search A", u"Search C"}));
  // Deleting clears only the name; the slot's other keys stay in the file.
  EXPECT_EQ(f.Store->Setting_Load(u"SavedSearch_Data_1_TypeD", u""), u"1");  // the other keys stay
  // The freed slot 1 is reused before a new slot is added, so the count stays at 3 and the list
  // stays in slot order.
  EXPECT_EQ(f.Save(u"Search D"), 1);
  EXPECT_EQ(SavedSearch_Count(*f.Store), 3);
  EXPECT_EQ(f.Names(), (std::vector<std::u16string>{u"Search A", u"Search D", u"Search C"}));
}

TEST(SavedSearch, NamesDifferingOnlyInCaseAreDuplicates) {
  Fixture f;
  f.Save(u"Ärger im Büro");
  const std::string before = f.Fs.Content(kFile);
  EXPECT_EQ(SavedSearch_Save(*f.Store, u"ÄRGER IM BÜRO", {}), ssDuplicate);
  // Surrounding blanks are trimmed before comparing, so this is a duplicate as well.
  EXPECT_EQ(SavedSearch_Save(*f.Store, u"  ärger im büro ", {}), ssDuplicate);
  EXPECT_EQ(f.Fs.Content(kFile), before);  // nothing written
  // Each refused save shows one error.
  ASSERT_EQ(f.Errors.size(), 2u);
  EXPECT_EQ(f.Errors[0], kTextDuplicateSavedSearch.English);
}

TEST(SavedSearch, NameLengthRule) {
  // Trimmed names of 4 to 99 characters pass: " abcd " trims to 4 and passes, "  abc \t" trims to
  // 3 and fails.
  const std::pair<std::u16string, bool> cases[] = {{u"abc", false},
                                                   {u"abcd", true},
                                                   {std::u16string(99, u'x'), true},
                                                   {std::u16string(100, u'x'), false},
                                                   {u"    ", false},
                                                   {u"  abc \t", false},
                                                   {u" abcd ", true},
                                                   {u"", false}};
  for (const auto& [name, ok] : cases) {
    EXPECT_EQ(SavedSearch_NameAccepted(name), ok) << test::N(name);
    Fixture f;
    EXPECT_EQ(SavedSearch_Save(*f.Store, name, {}), ok ? ssSaved : ssInvalidName) << test::N(name);
  }
  // The proposal is the first line with its blanks trimmed.
  EXPECT_EQ(SavedSearch_ProposedName(u"  first term \r\nsecond"), u"first term");
  EXPECT_EQ(SavedSearch_ProposedName(u""), u"");
}

TEST(SavedSearch, StoredSizeModeFiveTurnsTheBoxOnWithNoButtonSelected) {
  Fixture f;
  f.Save(u"size search");
  f.Store->Setting_Save(u"SavedSearch_Data_0_SizeMode", 5);
  f.Store->Setting_Save(u"SavedSearch_Data_0_SizeData", u"1 GB");
  TSearchInputs io;
  ASSERT_TRUE(SavedSearch_Apply(*f.Store, 0, io, f.Defaults));
  EXPECT_TRUE(io.SizeOn);
  // Mode 5 switches the size box on with choice 0, while still loading the size text.
  EXPECT_EQ(io.SizeChoice, 0);
  EXPECT_EQ(io.SizeText, u"1 GB");
}

TEST(SavedSearch, EmptySourceAndExclusionListsLoadAsTheDefaults) {
  Fixture f;
  TSearchInputs in;
  // A list holding only blanks and breaks counts as empty.
  in.Sources = u" \r\n ";
  in.Exclude = u"";
  f.Save(u"no sources", in);
  TSearchInputs io;
  ASSERT_TRUE(SavedSearch_Apply(*f.Store, 0, io, f.Defaults));
  EXPECT_EQ(io.Sources, f.Defaults.Includes());
  EXPECT_EQ(io.Exclude, f.Defaults.Excludes());
}

TEST(SavedSearch, DamagedNameCountsAsFreeAndLostCountDoesNotHideSlots) {
  // Slot 0 has a name that is not Base64; slots 1 and 2 are in use but the count was lost.
  Fixture f(
      "[Settings]\r\n"
      "SavedSearch_Data_0_Desc=@@@\r\n"
      "SavedSearch_Data_1_Desc=T25l\r\n"        // "One"
      "SavedSearch_Data_2_Desc=VHdvIQ==\r\n");  // "Two!"
  // The count key is missing, so the count is 0 and the list shows nothing even though slots 1 and
  // 2 hold names.
  EXPECT_EQ(SavedSearch_Count(*f.Store), 0);
  EXPECT_TRUE(f.Names().empty());
  EXPECT_EQ(f.Save(u"Three"), 0);  // the damaged slot is free
  // Slots 1 and 2 have readable names and are skipped, so the next free slot is 3.
  EXPECT_EQ(f.Save(u"Four"), 3);   // slots 1 and 2 are not overwritten
  EXPECT_EQ(SavedSearch_Count(*f.Store), 4);
  // Once the count is 4, the list reaches the slots that were hidden before.
  EXPECT_EQ(f.Names(), (std::vector<std::u16string>{u"Three", u"One", u"Two!", u"Four"}));
  TSearchInputs io;
  // A slot with no name cannot be applied and leaves the inputs untouched.
  EXPECT_FALSE(SavedSearch_Apply(*f.Store, 7, io, f.Defaults));
  EXPECT_EQ(io, TSearchInputs{});
}

TEST(SavedSearch, WriteFailureSavesNothingAndReportsIt) {
  Fixture f;
  f.Store->Settings_Init();
  // The settings are initialised first; then the folder is made read-only, so only the save's own
  // write fails.
  f.Fs.ReadOnlyFolders.insert(kApp);
  EXPECT_EQ(SavedSearch_Save(*f.Store, u"cannot write", {}), ssWriteFailed);
  EXPECT_EQ(f.Fs.Content(kFile), "");
  EXPECT_EQ(f.Errors.size(), 1u);
}

TEST(SavedSearch, PageTexts) {
  Fixture f;
  EXPECT_EQ(SavedSearch_TabCaption(*f.Store, 3, false), u"Saved searches (3)");
  // Passing true drops the count from the caption.
  EXPECT_EQ(SavedSearch_TabCaption(*f.Store, 3, true), u"Saved searches");
  EXPECT_EQ(SavedSearch_TipText(*f.Store, 1), kTextTipSavedSearch.English);
  // With no saved searches, the no-saved-searches text follows the tip after a space.
  EXPECT_EQ(SavedSearch_TipText(*f.Store, 0),
            std::u16string(kTextTipSavedSearch.English) + u" " + std::u16string(kTextNoSavedSearches.English));
  EXPECT_EQ(SavedSearch_DeleteCaption(*f.Store, u"My search"), u"Delete My search");
}

}  // namespace
}  // namespace lw::app
