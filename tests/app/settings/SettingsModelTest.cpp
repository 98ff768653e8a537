/*
 * Tests the settings model built on TSettingsStore: loading the general-settings page with its
 * special rules, saving it back with Settings_SaveAll or the minimal save on close, restoring the
 * remembered search, building the default source and exclusion lists from a made-up machine, and
 * spotting changed settings. Each test builds a Fixture, which puts a settings file with the given
 * content beside the program on a made-up drive C: and opens a store in a chosen mode. Reopen
 * opens a second store over the same made-up file to check what a later run reads. Because all
 * writes go through the fake file system, the file's exact text can be compared.
 */
#include "app/settings/SettingsModel.h"

#include <gtest/gtest.h>

#include "SettingsFakes.h"
#include "engine/FastStringCaseUtils.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::kApp;
using test::kFile;
using test::TFakeMachine;

// Builds the folders the store is opened with. The mode defaults to an installed copy, and the
// temporary folder is the one the Fixture adds as an existing folder.
TAppFolders Folders(TAppMode mode = amSetup) {
  TAppFolders f;
  f.FAppDir = kApp;
  f.FTempDir = u"C:\\Temp\\Lookwise\\";
  f.FSuiteDir = std::u16string(kDefaultSuiteDir);
  f.FAppMode = mode;
  return f;
}

// A store over a made-up file beside the program holding `content`.
struct Fixture : test::TFakeSettingsDisk {
  // Held by pointer so the store is built in the constructor body, after the temporary folder
  // exists on the made-up disk; tests reach it through *Store.
  std::unique_ptr<TSettingsStore> Store;

  explicit Fixture(std::string_view content = "", TAppMode mode = amSetup) : TFakeSettingsDisk(content) {
    // The made-up file system only creates files in folders it knows, so this folder must be added
    // before the store is made.
    Fs.AddFolder(u"C:\\Temp\\Lookwise\\");
    Store = std::make_unique<TSettingsStore>(Folders(mode), Fs);
  }
  // A second run over the same file.
  TSettingsStore Reopen() { return TSettingsStore(Folders(Store->Mode()), Fs); }
  // Returns the raw bytes of the settings file beside the program, or an empty string when it does
  // not exist.
  std::string Text() const { return Fs.Content(kFile); }
};

TEST(GeneralSettings, EmptyFileGivesTheTablesDefaults) {
  Fixture f;
  // The empty fixture file has no keys, so every field takes its table default and the result
  // equals a default-built TGeneralSettings.
  const TGeneralSettings g = GeneralSettings_Load(*f.Store, {});
  EXPECT_EQ(g, TGeneralSettings{});

  TSettingsContext ctx;
  // A work area below 900 and an active screen reader switch the HideTips and ScreenReaderUI
  // defaults to 1, as DefaultIntOf also shows in the store tests.
  ctx.WorkAreaBelow900 = true;
  ctx.ScreenReaderActive = true;
  const TGeneralSettings sr = GeneralSettings_Load(*f.Store, ctx);
  EXPECT_TRUE(sr.HideTips);
  EXPECT_TRUE(sr.ScreenReaderUI);
  // The screen-reader interface forces the standard frame and buttons and the text list.
  EXPECT_TRUE(sr.NormalFrame);
  EXPECT_TRUE(sr.NormalButtons);
  EXPECT_FALSE(sr.ResultsDetailed);
}

TEST(GeneralSettings, StoredValuesAndTheirSpecialRules) {
  Fixture f(
      "[Settings]\r\n"
      "timeout_results=70000\r\ntimeout_seconds=abc\r\ntimeout_maxdoc=5 MB\r\n"
      "AutoAdmin=1\r\nAutoStart=1\r\n"
      "Results_Detailed=1\r\nResults_Icon=0\r\nResults_OneRow=1\r\n"
      "SaveFilters=1\r\nSearchPos=draft\r\nSearchNeg=old\r\nCustomFontSizeEx=12\r\n");
  const TGeneralSettings g = GeneralSettings_Load(*f.Store, {});
  // 70000 is out of range and is read back as 49999; the non-numeric seconds value becomes 300.
  // Bad numbers are replaced rather than kept.
  EXPECT_EQ(g.MaxResults, u"49999");
  EXPECT_EQ(g.MaxSeconds, u"300");
  // A text with a unit, such as "5 MB", is kept as written.
  EXPECT_EQ(g.MaxSizeDoc, u"5 MB");
  EXPECT_TRUE(g.AutoStart);
  EXPECT_FALSE(g.AutoAdmin);  // start with Windows and start as administrator exclude each other
  // ResultsIcon=0 is taken from the file here because Results_Detailed=1; the next test shows the
  // opposite case.
  EXPECT_FALSE(g.ResultsIcon);
  EXPECT_TRUE(g.ResultsOneRow);
  // Both filter texts come back only because SaveFilters=1 is stored.
  EXPECT_EQ(g.FilterInclude, u"draft");
  EXPECT_EQ(g.FilterExclude, u"old");
  EXPECT_EQ(g.CustomFontSizeEx, 12);
}

TEST(GeneralSettings, ColumnsAreIgnoredForTheTextListAndFiltersWithoutSaveFilters) {
  Fixture f("[Settings]\r\nResults_Detailed=0\r\nResults_Icon=0\r\nResults_OneRow=1\r\nSearchPos=x\r\n");
  const TGeneralSettings g = GeneralSettings_Load(*f.Store, {});
  // With Results_Detailed=0 the column flags in the file are not used: ResultsIcon keeps its
  // default true and ResultsOneRow its default false, although the file says 0 and 1.
  EXPECT_FALSE(g.ResultsDetailed);
  EXPECT_TRUE(g.ResultsIcon);
  EXPECT_FALSE(g.ResultsOneRow);
  // SearchPos=x is ignored because SaveFilters is missing.
  EXPECT_EQ(g.FilterInclude, u"");
}

TEST(GeneralSettings, DoubleClickModeSelectsOneButtonOrNone) {
  // Stored values -5, 0 and 1 all select the open-path button, 2 and 3 select their own buttons,
  // and 7 selects none.
  const std::pair<const char*, TDblClickChoice> cases[] = {{"-5", dcOpenPath}, {"0", dcOpenPath}, {"1", dcOpenPath},
                                                           {"2", dcOpenFile},  {"3", dcCopy},     {"7", dcNone}};
  for (const auto& [stored, choice] : cases) {
    Fixture f(std::string("[Settings]\r\nDblClickMode=") + stored + "\r\n");
    EXPECT_EQ(GeneralSettings_Load(*f.Store, {}).DblClick, choice) << stored;
  }
  // Writing maps dcNone to 1, the same value as dcOpenPath, so a "none" choice reads back as
  // open-path on the next run.
  const std::pair<TDblClickChoice, const char*> writes[] = {
      {dcNone, "1"}, {dcOpenPath, "1"}, {dcOpenFile, "2"}, {dcCopy, "3"}};
  for (const auto& [choice, stored] : writes) {
    Fixture f;
    TGeneralSettings g;
    g.DblClick = choice;
    DisplaySettings_Save(*f.Store, g, nullptr);
    EXPECT_EQ(f.Store->Setting_Load(u"DblClickMode", u""), test::U(stored));
  }
}

TEST(GeneralSettings, PortableCopySavesNothingUntilASearchForcesIt) {
  Fixture f("", amPortable);
  TGeneralSettings g;
  TSearchInputs in;
  // A portable copy defaults SaveSettings to 0, so an unforced save returns false and the file
  // stays empty.
  EXPECT_FALSE(Settings_SaveAll(*f.Store, {}, g, in, f.Defaults, {}, nullptr, false, false));
  EXPECT_EQ(f.Text(), "");
  // Every search start is a forced, automated save: all settings are written, saving switches on.
  EXPECT_TRUE(Settings_SaveAll(*f.Store, {}, g, in, f.Defaults, {}, nullptr, true, true));
  TSettingsStore next = f.Reopen();
  EXPECT_TRUE(Settings_LoadData(next));
  // The reopened file holds the defaults that were written, for example "600 MB" for
  // timeout_maxzip.
  EXPECT_EQ(next.Setting_Load(u"timeout_maxzip", u""), u"600 MB");
  EXPECT_EQ(next.Setting_Load(u"NormalButtons", u""), u"0");
  EXPECT_EQ(next.Setting_Load(u"Results_OneRow", u""), u"0");
  EXPECT_EQ(next.Setting_Load(u"Translation", u"(missing)"), u"(missing)");  // no language selected
}

TEST(GeneralSettings, SaveAllRoundTripsThePage) {
  Fixture f;
  TGeneralSettings g;
  g.ShowSummary = false;
  g.HideBadReg = false;
  g.HideTips = true;
  g.HideCounts = true;
  g.CompactTabs = true;
  g.AutoTray = true;
  g.AutoStart = true;
  g.CustomFontSize = true;
  g.CustomFontSizeEx = 14;
  g.NormalButtons = true;
  g.MaxSeconds = u"60";
  g.MaxResults = u"500";
  g.MaxTimePerFile = u"9";
  g.MaxSizeDoc = u"1 GB";
  // An empty size limit must survive the round trip as empty rather than turn back into its
  // default.
  g.MaxSizeZip = u"";
  g.DblClick = dcCopy;
  g.ResultsSize = false;
  g.DarkMode = 3;
  // The display entry carries a native name after " - "; only the part before it, with spaces
  // turned into underscores, is stored (see the next test).
  const std::u16string language = u"Chinese Simplified - 简体中文";
  TSearchInputs in;
  ASSERT_TRUE(Settings_SaveAll(*f.Store, {}, g, in, f.Defaults, {}, &language, true, false));
  TSettingsStore next = f.Reopen();
  EXPECT_EQ(GeneralSettings_Load(next, {}), g);
  EXPECT_EQ(next.Setting_Load(u"Translation", u""), u"Chinese_Simplified");
}

TEST(GeneralSettings, LanguageEntryBecomesTheSectionName) {
  EXPECT_EQ(TranslationNameOfEntry(u"Chinese Simplified - 简体中文"), u"Chinese_Simplified");
  EXPECT_EQ(TranslationNameOfEntry(u"English - English"), u"English");
  // Leading spaces are dropped, and an entry without " - " is converted whole.
  EXPECT_EQ(TranslationNameOfEntry(u"  Bahasa Indonesia"), u"Bahasa_Indonesia");
}

// A search input with every option away from its start state.
TSearchInputs Unusual() {
  TSearchInputs in;
  // Multi-line text with non-ASCII characters checks that line breaks and UTF-16 text survive
  // storage.
  in.Search = u"erster Begriff\r\nzweiter – 中文";
  in.Ignore = u"temp\r\nbackup";
  // The sources mix a folder and a registry key.
  in.Sources = u"D:\\Daten\\\r\nHKEY_CURRENT_USER\\Software\\";
  in.Exclude = u"D:\\Daten\\alt\\";
  in.Folders = false;
  in.Keys = false;
  in.LogicOr = false;
  in.SourceQuick = false;
  in.SizeOn = true;
  in.SizeChoice = 2;
  in.SizeText = u"10 MB";
  in.FilesByName = false;
  in.FilesByContent = true;
  // Content-search options are switched on so their keys are written; the minimal-save test below
  // shows content keys are left out while content search is off.
  in.InsideZip = in.InsidePdf = in.InsideTxt = true;
  in.TextFileExts = u"txt, md";
  in.FilesByMetadata = true;
  in.Proximity = true;
  in.ProximityText = u"5";
  in.Depth = u"3";
  in.NaturalAccents = in.NaturalSound = true;
  in.FileType = true;
  in.FileExts = u"pdf, docx";
  in.EntryValue = false;
  in.EntryType = true;
  in.RegDwr = in.RegLnk = false;
  return in;
}

TEST(RememberedSearch, RoundTripsEveryOptionWhenAllThreeBoxesAreOn) {
  Fixture f;
  TGeneralSettings g;
  g.SaveSearch = g.SaveSearchEx = g.SaveIgnore = true;
  // Calling Includes and Excludes builds both default lists, so the memo lists count as filled
  // this run, which the save needs before it writes them.
  f.Defaults.Includes();
  f.Defaults.Excludes();
  const TSearchInputs in = Unusual();
  ASSERT_TRUE(Settings_SaveAll(*f.Store, {}, g, in, f.Defaults, {}, nullptr, true, false));

  TSettingsStore next = f.Reopen();
  const TGeneralSettings loaded = GeneralSettings_Load(next, {});
  TSearchInputs out;  // the start state of the controls
  // With all three boxes on, every remembered field is copied over the start-state inputs.
  RememberedSearch_Load(next, loaded, out, f.Defaults);
  // The attribute boxes are not part of the remembered data.
  EXPECT_EQ(out, in);
}

TEST(RememberedSearch, NothingIsRestoredWithoutTheBoxesOrWithSavingOff) {
  Fixture f;
  TGeneralSettings g;
  g.SaveSearch = g.SaveSearchEx = g.SaveIgnore = true;
  f.Defaults.Includes();
  f.Defaults.Excludes();
  ASSERT_TRUE(Settings_SaveAll(*f.Store, {}, g, Unusual(), f.Defaults, {}, nullptr, true, false));

  TSettingsStore next = f.Reopen();
  TGeneralSettings off;  // all three boxes off
  TSearchInputs out;
  // With the boxes off nothing is copied, so the inputs keep their start state.
  RememberedSearch_Load(next, off, out, f.Defaults);
  EXPECT_EQ(out, TSearchInputs{});

  // Switching SaveSettings off in the reopened store also blocks restoring, even with the boxes
  // on.
  next.Setting_Save(u"SaveSettings", false);
  RememberedSearch_Load(next, g, out, f.Defaults);
  EXPECT_EQ(out, TSearchInputs{});
}

TEST(RememberedSearch, ValueTypeKeysAreNotWrittenWhileTheTypeFilterIsOffAndKeepTheirOldValues) {
  // The file starts with SaveSearchEx on and an old value for the binary value-type key.
  Fixture f("[Settings]\r\nSaveSettings=1\r\nSaveSearchEx=1\r\nSearchEx_EntryTypeBin=0\r\n");
  TGeneralSettings g = GeneralSettings_Load(*f.Store, {});
  TSearchInputs in;
  in.EntryType = false;
  // With the type filter off, the value-type keys are skipped: the stored Bin value stays 0 and
  // the never-stored Dwr key stays absent.
  Settings_Save_MinimalOnClose(*f.Store, {}, g, in, f.Defaults, {});
  EXPECT_EQ(f.Store->Setting_Load(u"SearchEx_EntryTypeBin", u""), u"0");
  EXPECT_EQ(f.Store->Setting_Find(u"SearchEx_EntryTypeDwr"), std::nullopt);
  EXPECT_EQ(f.Store->Setting_Find(u"SearchEx_Zip"), std::nullopt);  // content search off
  // The filter's own flag is still written, as 0.
  EXPECT_EQ(f.Store->Setting_Load(u"SearchEx_EntryTypeEx", u""), u"0");
  // The lists are written only once both memos were filled this run.
  EXPECT_EQ(f.Store->Setting_Find(u"SearchSource_Saved"), std::nullopt);
}

TEST(RememberedSearch, EditedListsAreSavedInARunThatStartedFromStoredLists) {
  Fixture f(
      "[Settings]\r\nSaveSettings=1\r\nSaveSearchEx=1\r\n"
      "SearchSource_Saved=1\r\nSearchSource_Data=RTpc\r\n"  // "E:\\"
      "SearchExclude_Saved=1\r\nSearchExclude_Data=\r\n");
  TGeneralSettings g = GeneralSettings_Load(*f.Store, {});
  TSearchInputs in;
  // Saved=1 makes both calls return the stored data instead of building the defaults.
  in.Sources = Init_DefaultSources(*f.Store, f.Defaults, false);
  in.Exclude = Init_DefaultExcludes(*f.Store, f.Defaults, false);
  EXPECT_EQ(in.Sources, u"E:\\");
  EXPECT_FALSE(f.Defaults.IncludesBuilt());  // the stored lists were used as they are
  // These edits in this run are written by the minimal save, because the lists started from stored
  // data.
  in.Sources += u"\r\nF:\\Neu\\";
  in.Exclude = u"F:\\Neu\\tmp\\";
  Settings_Save_MinimalOnClose(*f.Store, {}, g, in, f.Defaults, {});
  TSettingsStore next = f.Reopen();
  EXPECT_EQ(Init_DefaultSources(next, f.Defaults, false), u"E:\\\r\nF:\\Neu\\");
  EXPECT_EQ(Init_DefaultExcludes(next, f.Defaults, false), u"F:\\Neu\\tmp\\");
}

TEST(RememberedSearch, MinimalSaveDropsUnsavedChangesOfTheRememberingBoxes) {
  Fixture f("[Settings]\r\nSaveSettings=1\r\nSaveSearch=0\r\nSaveWinPos=1\r\n");
  TGeneralSettings g;
  g.SaveSearch = true;   // ticked but not saved
  g.SaveWinPos = false;  // unticked but not saved
  TSearchInputs in;
  in.Search = u"secret";
  TWindowPlacement p{false, 800, 600, 10, 20};
  // The minimal save first sets the remembering boxes back to their stored values. So the ticked
  // SaveSearch does not save the search text, and the unticked SaveWinPos still lets the placement
  // be written.
  Settings_Save_MinimalOnClose(*f.Store, {}, g, in, f.Defaults, p);
  EXPECT_FALSE(g.SaveSearch);
  EXPECT_TRUE(g.SaveWinPos);
  EXPECT_EQ(f.Store->Setting_Find(u"SaveSearch_Data"), std::nullopt);
  EXPECT_EQ(WindowPlacement_Load(*f.Store), p);
  // The new keys are appended after the last existing key, in the order width, height, left, top,
  // then the maximized flag.
  EXPECT_EQ(f.Text(),
            "[Settings]\r\nSaveSettings=1\r\nSaveSearch=0\r\nSaveWinPos=1\r\nWindowWidth=800\r\nWindowHeight=600\r\n"
            "WindowLeft=10\r\nWindowTop=20\r\nWindowMaximized=0\r\n");
}

TEST(RememberedSearch, MaximizedWindowWritesOnlyThatFlag) {
  Fixture f("[Settings]\r\nSaveWinPos=1\r\n");
  TGeneralSettings g;
  // When the window is maximized, the size and position (1, 2, 3, 4) are not written, only
  // WindowMaximized=1.
  Settings_Save_MinimalOnClose(*f.Store, {}, g, {}, f.Defaults, TWindowPlacement{true, 1, 2, 3, 4});
  EXPECT_EQ(f.Text(), "[Settings]\r\nSaveWinPos=1\r\nWindowMaximized=1\r\n");
  // Read at start-up only when saving is on (the default outside a portable copy) and SaveWinPos is 1.
  EXPECT_TRUE(WindowPlacement_Load(*f.Store).has_value());
  f.Store->Setting_Save(u"SaveSettings", false);
  EXPECT_FALSE(WindowPlacement_Load(*f.Store).has_value());
}

TEST(DefaultLists, StoredListsWinUnlessRestoringAndAnEmptyStoredExclusionListStaysEmpty) {
  Fixture f(
      "[Settings]\r\nSearchSource_Saved=1\r\nSearchSource_Data=\r\n"
      "SearchExclude_Saved=1\r\nSearchExclude_Data=\r\n");
  // The empty stored source list falls back to the defaults, here C: plus the three registry
  // roots, because the fixture machine has only fixed drive C:.
  EXPECT_EQ(Init_DefaultSources(*f.Store, f.Defaults, false),
            u"C:\\\r\nHKEY_CLASSES_ROOT\\\r\nHKEY_LOCAL_MACHINE\\\r\nHKEY_CURRENT_USER\\");
  EXPECT_EQ(Init_DefaultExcludes(*f.Store, f.Defaults, false), u"");
  // Passing true (restoring) ignores the stored list and returns the built defaults.
  EXPECT_EQ(Init_DefaultExcludes(*f.Store, f.Defaults, true), f.Defaults.Excludes());

  // Trimmed block saves drop the leading spaces and the trailing line break, so the source reads
  // back as one line.
  f.Store->Setting_SaveBlock(u"SearchSource_Data", u"  E:\\Musik\\\r\n", true);
  f.Store->Setting_SaveBlock(u"SearchExclude_Data", u"E:\\Musik\\alt\\", true);
  EXPECT_EQ(Init_DefaultSources(*f.Store, f.Defaults, false), u"E:\\Musik\\");
  EXPECT_EQ(Init_DefaultSources(*f.Store, f.Defaults, true), f.Defaults.Includes());
  EXPECT_EQ(Init_DefaultExcludes(*f.Store, f.Defaults, false), u"E:\\Musik\\alt\\");
  // With the Saved marker cleared, the stored data is ignored.
  f.Store->Setting_Save(u"SearchExclude_Saved", 0);
  EXPECT_EQ(Init_DefaultExcludes(*f.Store, f.Defaults, false), f.Defaults.Excludes());
}

TEST(DefaultLists, BuiltFromTheFixedDrivesAndTheirTopLevelFolders) {
  TFakeMachine m;
  m.Drives = {u'D', u'C', u'E', u'a'};
  m.Fixed = {u'C', u'D', u'A'};  // E is removable; "a" comes as a lower-case letter
  m.Top[u'C'] = {u"$Recycle.Bin", u"Recovery", u"Windows", u"SandboxData", u"myQUARANTINE", u"Users"};
  m.Top[u'D'] = {u"$RECYCLE.BIN", u"Data"};
  m.Top[u'E'] = {u"$Recycle.Bin"};
  m.Existing = {u"C:\\Boot\\", u"C:\\ProgramData\\", u"D:\\PerfLogs\\", u"D:\\Boot\\",
                u"D:\\System Volume Information\\"};
  // Includes keep the LogicalDrives order and take only fixed drives: E is dropped, and "a"
  // matches the fixed "A" and is written upper-case. The three registry roots follow.
  EXPECT_EQ(BuildDefaultIncludes(m), (std::vector<std::u16string>{u"D:\\", u"C:\\", u"A:\\", u"HKEY_CLASSES_ROOT\\",
                                                                  u"HKEY_LOCAL_MACHINE\\", u"HKEY_CURRENT_USER\\"}));
  const std::vector<std::u16string> ex = BuildDefaultExcludes(m);
  // Each drive's entries are sorted case-insensitively. They come from top folders such as the
  // recycle bin, Recovery, SandboxData and myQUARANTINE, and from system folders that FolderExists
  // reports. D:\Boot exists but is not expected. Windows, Users and Data are kept. The class keys
  // of both user and machine roots follow, plain and Wow6432Node.
  EXPECT_EQ(ex,
            (std::vector<std::u16string>{
                u"C:\\$Recycle.Bin\\", u"C:\\Boot\\", u"C:\\myQUARANTINE\\", u"C:\\ProgramData\\", u"C:\\Recovery\\",
                u"C:\\SandboxData\\", u"D:\\$RECYCLE.BIN\\", u"D:\\PerfLogs\\", u"D:\\System Volume Information\\",
                u"HKEY_LOCAL_MACHINE\\Software\\Classes\\", u"HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Classes\\",
                u"HKEY_CURRENT_USER\\Software\\Classes\\", u"HKEY_CURRENT_USER\\Software\\Wow6432Node\\Classes\\"}));
  const std::vector<std::u16string> quick = BuildDefaultExcludesQuick(m);
  // The quick list is the full list followed by 34 more entries, starting with C:\Windows\WinSxS\.
  ASSERT_EQ(quick.size(), ex.size() + 34);
  EXPECT_TRUE(std::equal(ex.begin(), ex.end(), quick.begin()));
  EXPECT_EQ(quick[ex.size()], u"C:\\Windows\\WinSxS\\");
  EXPECT_EQ(quick.back(), u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Shell\\Bags\\");
  EXPECT_EQ(std::count(quick.begin(), quick.end(), u"HKEY_CLASSES_ROOT\\Interface\\"), 2);

  TDefaultLists lists(m);
  // TDefaultLists builds lazily: ExcludesBuilt stays false until a list is first requested.
  EXPECT_FALSE(lists.ExcludesBuilt());
  EXPECT_EQ(lists.ExcludesQuick(), JoinLines(quick));
  EXPECT_TRUE(lists.ExcludesBuilt());
  // The start state of the controls takes its sources from the built includes, joined with CRLF.
  EXPECT_EQ(Init_Search_Settings_UI(lists).Sources, JoinLines(BuildDefaultIncludes(m)));
}

TEST(DefaultLists, LinesSplitAndJoin) {
  // CRLF, a lone LF and a lone CR all split lines.
  EXPECT_EQ(SplitLines(u"a\r\nb\nc\rd"), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
  // A trailing empty line is dropped but an inner empty line is kept: "a\r\n\r\n" gives "a" and
  // "".
  EXPECT_EQ(SplitLines(u"a\r\n\r\n"), (std::vector<std::u16string>{u"a", u""}));
  EXPECT_EQ(JoinLines({u"x", u"", u"y"}), u"x\r\n\r\ny");
  // TrimText removes whitespace and control characters such as \x01 from both ends.
  EXPECT_EQ(TrimText(u" \t\r\nx y\x01"), u"x y");
}

TEST(ChangeTracking, DefaultsAndStoredValues) {
  TGeneralSettings g;
  TSearchInputs in;
  EXPECT_FALSE(SettingsNotDefault(g, in, false, true));
  EXPECT_TRUE(SettingsNotDefault(g, in, true, true));    // tips box differs from its start-up default
  EXPECT_TRUE(SettingsNotDefault(g, in, false, false));  // another language
  in.Keys = false;
  EXPECT_TRUE(SettingsNotDefault(g, in, false, true));
  in.Keys = true;
  // "600MB" without the space differs from the default "600 MB", so the texts are compared
  // exactly.
  g.MaxSizeZip = u"600MB";
  EXPECT_TRUE(SettingsNotDefault(g, in, false, true));

  Fixture f;
  TGeneralSettings saved;
  saved.CompactTabs = true;
  saved.MaxResults = u"100";
  // SettingsNotAsLoaded compares against what the store holds, not against the defaults.
  ASSERT_TRUE(Settings_SaveAll(*f.Store, {}, saved, in, f.Defaults, {}, nullptr, true, false));
  EXPECT_FALSE(SettingsNotAsLoaded(*f.Store, {}, saved, in, true, false));
  EXPECT_TRUE(SettingsNotAsLoaded(*f.Store, {}, saved, in, true, true));  // colour mode changed
  TGeneralSettings changed = saved;
  changed.CompactTabs = false;
  EXPECT_TRUE(SettingsNotAsLoaded(*f.Store, {}, changed, in, true, false));
  changed = saved;
  changed.MaxResults = u"101";
  EXPECT_TRUE(SettingsNotAsLoaded(*f.Store, {}, changed, in, true, false));
  // Named and_ because "and" is a reserved alternative token in C++.
  TSearchInputs and_ = in;
  and_.LogicOr = false;
  EXPECT_TRUE(SettingsNotAsLoaded(*f.Store, {}, saved, and_, true, false));
}

}  // namespace
}  // namespace lw::app
