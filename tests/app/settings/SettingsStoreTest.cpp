/*
 * Tests TSettingsStore and its key table. They cover where the settings file goes in each mode and
 * which write-error message appears; how integers, flags, texts and Base64 blocks are read and
 * written; and that unknown or damaged content survives rewrites. Others check that writes replace
 * the file through a temporary copy and how restoring defaults deletes the file and chooses it
 * again. Most tests run on TFakeFileSystem with per-case folders, read-only marks and removable
 * drives. Tests about temporary files, huge files or a stop between writing and replacing use the
 * system file system in a scratch folder, sometimes wrapped in TStopBeforeReplace. Messages
 * collects error texts through the store's hooks.
 */
#include "app/settings/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <vector>

#include "SettingsFakes.h"
#include "app/settings/SettingsKeys.h"
#include "engine/FastStringCaseUtils.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::kApp;
using test::NormPath;
using test::P;
using test::TFakeFileSystem;
using test::U;

// The temporary folder the store falls back to when the program folder cannot be used.
const std::u16string kTemp = u"C:\\Temp\\Lookwise\\";
// A suite folder; in amToolnest mode the file goes to its Settings subfolder when that exists.
const std::u16string kSuite = u"C:\\Tools\\Toolnest\\";

// Only amToolnest gets the made-up suite folder; the other modes get kDefaultSuiteDir.
TAppFolders Folders(TAppMode mode, std::u16string app = kApp) {
  TAppFolders f;
  f.FAppDir = app;
  f.FExePath = app + u"Lookwise.exe";
  f.FTempDir = kTemp;
  f.FSuiteDir = mode == amToolnest ? kSuite : std::u16string(kDefaultSuiteDir);
  f.FAppMode = mode;
  return f;
}

struct Messages {
  std::vector<std::u16string> Shown;
  bool Admin = false;
  // The hooks capture this, so a Messages object must outlive every store given its hooks.
  TSettingsHooks Hooks() {
    TSettingsHooks h;
    h.ShowError = [this](const std::u16string& t) { Shown.push_back(t); };
    h.IsUserAdmin = [this] { return Admin; };
    return h;
  }
};

// ---------------------------------------------------------------------------------------------
// Where the file lives

struct LocationCase {
  const char* Name;
  TAppMode Mode;
  // Changes the file system after the program, temporary and suite folders have been added.
  void (*Setup)(TFakeFileSystem&);
  std::u16string Expected;
  bool Message;  // the first write-error message is shown
};

// Setup for cases that need no change.
void Nothing(TFakeFileSystem&) {}

TEST(SettingsLocation, EachModeChoosesItsFileAndFallsBackToTheTemporaryFolder) {
  const std::u16string inSuite = kSuite + u"Settings\\Lookwise.dat";
  const LocationCase cases[] = {
      {"installed, folder writable", amSetup, Nothing, kApp + u"Lookwise.dat", false},
      {"installed, folder read-only", amSetup, [](TFakeFileSystem& fs) { fs.ReadOnlyFolders.insert(kApp); },
       kTemp + u"Lookwise.dat", false},
      {"portable on a fixed drive", amPortable, Nothing, kTemp + u"Lookwise.dat", false},
      {"portable on a removable drive", amPortable, [](TFakeFileSystem& fs) { fs.RemovableLetters.insert(u'C'); },
       kApp + u"Lookwise.dat", false},
      {"portable on a removable read-only drive", amPortable,
       [](TFakeFileSystem& fs) {
         // Removable but read-only: the portable copy cannot keep its file beside the program.
         fs.RemovableLetters.insert(u'C');
         fs.ReadOnlyFolders.insert(kApp);
       },
       kTemp + u"Lookwise.dat", false},
      {"suite folder", amToolnest, [](TFakeFileSystem& fs) { fs.AddFolder(kSuite + u"Settings\\"); }, inSuite, false},
      {"suite without settings folder", amToolnest, Nothing, kTemp + u"Lookwise.dat", false},
      {"existing file beside a portable copy wins", amPortable,
       [](TFakeFileSystem& fs) { fs.AddFile(kApp + u"Lookwise.dat", "[Settings]\r\n"); }, kApp + u"Lookwise.dat",
       false},
      {"existing file in the temporary folder wins", amSetup,
       [](TFakeFileSystem& fs) { fs.AddFile(kTemp + u"Lookwise.dat", "[Settings]\r\n"); }, kTemp + u"Lookwise.dat",
       false},
      {"existing file beside the program that cannot be written", amSetup,
       [](TFakeFileSystem& fs) {
         // The file beside the program exists but cannot be replaced, so the temporary folder is
         // used instead.
         fs.AddFile(kApp + u"Lookwise.dat", "[Settings]\r\n");
         fs.ReadOnlyFiles.insert(kApp + u"Lookwise.dat");
       },
       kTemp + u"Lookwise.dat", false},
      {"nothing can be written", amSetup,
       [](TFakeFileSystem& fs) {
         // Even with both folders read-only the temporary path is chosen; this is the only case
         // that shows the message.
         fs.ReadOnlyFolders.insert(kApp);
         fs.ReadOnlyFolders.insert(kTemp);
       },
       kTemp + u"Lookwise.dat", true},
  };
  // Each case starts from a fresh file system, so setups do not leak between cases.
  for (const LocationCase& c : cases) {
    TFakeFileSystem fs;
    fs.AddFolder(kApp);
    fs.AddFolder(kTemp);
    fs.AddFolder(kSuite);
    c.Setup(fs);
    Messages m;
    // An amToolnest copy runs from the suite folder, so its program folder is kSuite.
    TSettingsStore store(Folders(c.Mode, c.Mode == amToolnest ? kSuite : kApp), fs, m.Hooks());
    // Settings_Init makes the choice now; otherwise the first read or write would make it.
    store.Settings_Init();
    EXPECT_EQ(NormPath(store.SettingsFile()), c.Expected) << c.Name;
    EXPECT_EQ(m.Shown.size(), c.Message ? 1u : 0u) << c.Name;
    if (c.Message) {
      EXPECT_EQ(m.Shown[0], kTextCannotWrite.English) << c.Name;
    }
  }
}

TEST(SettingsLocation, FirstRunCreatesAnEmptyFileAndPortableRestoresNoSearchData) {
  TFakeFileSystem fs;
  fs.AddFolder(kApp);
  fs.AddFolder(kTemp);
  // No Settings_Init call: the load below triggers the choice.
  TSettingsStore store(Folders(amPortable), fs);
  // A portable copy defaults SaveSettings to 0, so no search data would be restored.
  EXPECT_EQ(LoadFlag(store, keys::SaveSettings), false);  // the first read chooses the file
  // C: is not removable, so the portable copy's file is created in the temporary folder, with no
  // bytes.
  EXPECT_TRUE(fs.FileExists(kTemp + u"Lookwise.dat"));
  EXPECT_EQ(fs.Content(kTemp + u"Lookwise.dat"), "");
  // No warning, because no file beside the program was passed over.
  EXPECT_EQ(store.SettingsFileWarningPath(), std::nullopt);
}

TEST(SettingsLocation, WarningNamesTheFileBesideTheProgramThatCouldNotBeUsed) {
  TFakeFileSystem fs;
  fs.AddFolder(kApp);
  fs.AddFolder(kTemp);
  fs.AddFile(kApp + u"Lookwise.dat", "[Settings]\r\n");
  fs.ReadOnlyFiles.insert(kApp + u"Lookwise.dat");
  TSettingsStore store(Folders(amSetup), fs);
  store.Settings_Init();
  // The path is set because an existing file beside the program had to be skipped.
  ASSERT_TRUE(store.SettingsFileWarningPath().has_value());
  EXPECT_EQ(NormPath(*store.SettingsFileWarningPath()), kApp + u"Lookwise.dat");
}

TEST(SettingsLocation, ChoiceMessageIsQuietDuringAnAutomatedSaveAndShownOnlyOnce) {
  for (bool automated : {true, false}) {
    TFakeFileSystem fs;  // no folder exists at all
    Messages m;
    TSettingsStore store(Folders(amSetup), fs, m.Hooks());
    {
      // TAutomatedSave is a scope object; while it lives, the location choice shows no message.
      std::optional<TSettingsStore::TAutomatedSave> scope;
      if (automated) scope.emplace(store);
      // No folder exists, so this first save makes the choice and it fails.
      store.Setting_Save(u"A", 1);
    }
    // Quiet choice: the failing write itself then reports (a non-administrator's message);
    // otherwise the choice showed its message and the write stays silent.
    ASSERT_EQ(m.Shown.size(), 1u) << automated;
    EXPECT_EQ(m.Shown[0], automated ? kTextCannotWriteNoAdmin.English : kTextCannotWrite.English);
    // A second failing save adds no message: the error is shown once per store.
    store.Setting_Save(u"B", 1);
    EXPECT_EQ(m.Shown.size(), 1u) << automated;
  }
}

TEST(SettingsLocation, WriteErrorMessageDependsOnAdministratorMembership) {
  for (bool admin : {true, false}) {
    TFakeFileSystem fs;
    fs.AddFolder(kApp);
    fs.AddFolder(kTemp);
    Messages m;
    m.Admin = admin;
    TSettingsStore store(Folders(amSetup), fs, m.Hooks());
    store.Settings_Init();
    fs.ReadOnlyFolders.insert(kApp);  // the folder became read-only after the choice
    // Both saves fail. The IsUserAdmin hook decides the text: administrators get the general one,
    // others the non-administrator one.
    EXPECT_FALSE(store.Setting_Save(u"A", 1));
    EXPECT_FALSE(store.Setting_Save(u"B", 1));
    ASSERT_EQ(m.Shown.size(), 1u);
    EXPECT_EQ(m.Shown[0], admin ? kTextCannotWrite.English : kTextCannotWriteNoAdmin.English);
  }
}

TEST(SettingsLocation, MessagesGoThroughTheTranslationHook) {
  TFakeFileSystem fs;
  Messages m;
  TSettingsHooks hooks = m.Hooks();
  hooks.Translate = [](const TUiText& t) { return u"[" + std::u16string(t.Key) + u"]"; };
  TSettingsStore store(Folders(amSetup), fs, hooks);
  // No folder exists, so the choice fails and shows the message through the hook, which here wraps
  // the text's key in brackets.
  store.Settings_Init();
  ASSERT_EQ(m.Shown.size(), 1u);
  EXPECT_EQ(m.Shown[0], u"[Lookwise.error-cannot-write]");
}

TEST(SettingsLocation, NothingIsChosenOrWrittenOnceShutdownHasBegun) {
  TFakeFileSystem fs;
  fs.AddFolder(kApp);
  TSettingsStore store(Folders(amSetup), fs);
  // After SetKilled, saves report success but do nothing, loads return the given default, and no
  // file is chosen or created.
  store.SetKilled();
  EXPECT_TRUE(store.Setting_Save(u"A", 1));
  EXPECT_EQ(store.Setting_Load(u"A", 5), 5);
  EXPECT_FALSE(store.HasSettingsFile());
  EXPECT_TRUE(fs.Files.empty());
}

// ---------------------------------------------------------------------------------------------
// Values

TEST(SettingsValues, IntegerReadingUsesTheMinusOneMarkerRule) {
  struct Case {
    const char* Stored;  // nullptr: key missing
    int Expected;
  };
  // Surrounding spaces and tabs and a leading + are accepted. Decimals, hex, empty or unparsable
  // text and 99999999999 (beyond int) all give the default 42, while -2147483648 is read exactly.
  const Case cases[] = {
      {"12", 12},    {"-1", -1},  {" 5 ", 5}, {"\t-7\t", -7},      {"abc", 42},
      {"", 42},      {"1.5", 42}, {"+3", 3},  {"99999999999", 42}, {"-2147483648", std::numeric_limits<int>::min()},
      {nullptr, 42}, {"0x10", 42}};
  for (const Case& c : cases) {
    TFakeFileSystem fs;
    fs.AddFolder(kApp);
    // Each case writes a file holding only K, or no key when Stored is null.
    fs.AddFile(kApp + u"Lookwise.dat",
               c.Stored ? std::string("[Settings]\r\nK=") + c.Stored + "\r\n" : "[Settings]\r\n");
    TSettingsStore store(Folders(amSetup), fs);
    EXPECT_EQ(store.Setting_Load(u"K", 42), c.Expected) << (c.Stored ? c.Stored : "(missing)");
  }
}

TEST(SettingsValues, FlagIsOnOnlyWhenItReadsAsOne) {
  // Only 1, with leading spaces allowed, is on; 2, yes and true are all off.
  const std::pair<const char*, bool> cases[] = {{"1", true},  {" 1", true},   {"0", false},
                                                {"2", false}, {"yes", false}, {"true", false}};
  for (const auto& [stored, on] : cases) {
    TFakeFileSystem fs;
    fs.AddFolder(kApp);
    fs.AddFile(kApp + u"Lookwise.dat", std::string("[Settings]\r\nHideCounts=") + stored + "\r\n");
    TSettingsStore store(Folders(amSetup), fs);
    EXPECT_EQ(LoadFlag(store, keys::HideCounts), on) << stored;
  }
}

TEST(SettingsValues, BlocksAreTrimmedOrNotAndInvalidBase64ReadsEmpty) {
  TFakeFileSystem fs;
  fs.AddFolder(kApp);
  // Bad is not Base64 at all; Padless is Base64 without its trailing '=' padding.
  fs.AddFile(kApp + u"Lookwise.dat", "[Settings]\r\nBad=***not base64***\r\nPadless=w6Q\r\n");
  TSettingsStore store(Folders(amSetup), fs);
  const std::u16string text = u" \r\n  zwei Zeilen ü\r\n中文 \r\n\t";
  // Trimmed blocks drop surrounding whitespace, line breaks included; untrimmed blocks keep the
  // text exactly.
  store.Setting_SaveBlock(u"Trimmed", text, true);
  store.Setting_SaveBlock(u"Kept", text, false);
  EXPECT_EQ(store.Setting_LoadBlock(u"Trimmed"), u"zwei Zeilen ü\r\n中文");
  EXPECT_EQ(store.Setting_LoadBlock(u"Kept"), text);
  // Read as plain text, a block's value is its Base64 form, not the text itself.
  EXPECT_EQ(store.Setting_Load(u"Trimmed", u""), U("endlaSBaZWlsZW4gw7wNCuS4reaWhw=="));
  EXPECT_EQ(store.Setting_LoadBlock(u"Bad"), u"");
  EXPECT_EQ(store.Setting_LoadBlock(u"Missing"), u"");
  // Missing padding is tolerated.
  EXPECT_EQ(store.Setting_LoadBlock(u"Padless"), u"ä");
}

TEST(SettingsValues, EveryKeyOfTheTableRoundTripsThroughTheFile) {
  // Uses the real file system in a scratch folder, so bytes go through an actual file.
  test::ScratchDir dir("settings_roundtrip");
  const std::u16string app = test::P(dir.Path()) + kPathDelim;
  TAppFolders folders = Folders(amSetup, app);
  // The temporary folder is the scratch folder too, so either location the store may choose lies
  // inside it.
  folders.FTempDir = app;
  const std::u16string multi = u"Zeile eins ü\r\n\r\n  中文 行 ✓ \r\n";
  {
    TSettingsStore store(folders, SystemSettingsFileSystem());
    // The batch gathers all writes and writes the file once at Commit.
    TSettingsStore::TWriteBatch batch(store);
    for (const TSettingKey* k : AllSettingKeys()) {
      switch (k->Type) {
        case stFlag:
          // Each flag is saved as the opposite of its default, so a read that fell back to the
          // default would fail the check.
          SaveFlag(store, *k, k->DefaultInt != 1);
          break;
        case stInteger:
          // -1 is used for every integer key, to check it is read back as a value.
          SaveInt(store, *k, -1);
          break;
        case stText:
        case stTextInteger:
          // Outer spaces and non-ASCII letters check that plain texts are neither trimmed nor
          // mangled.
          SaveText(store, *k, u" Grüße, 世界 ");
          break;
        case stBlock:
        case stBlockUntrimmed:
          // Both block kinds get the same text: the trimmed kind loses its outer whitespace but
          // keeps the inner empty line.
          SaveBlock(store, *k, multi);
          break;
      }
    }
    // Overwritten with an empty text; it is skipped in the loop and checked on its own below.
    SaveText(store, keys::TimeoutMaxDoc, u"");
    ASSERT_TRUE(batch.Commit());
  }
  // A fresh store reads only what the first one left on disk.
  TSettingsStore again(folders, SystemSettingsFileSystem());
  for (const TSettingKey* k : AllSettingKeys()) {
    const std::string name = test::N(k->Name);
    switch (k->Type) {
      case stFlag:
        EXPECT_EQ(LoadFlag(again, *k), k->DefaultInt != 1) << name;
        break;
      case stInteger:
        EXPECT_EQ(LoadInt(again, *k), -1) << name;
        break;
      case stText:
      case stTextInteger:
        if (k != &keys::TimeoutMaxDoc) {
          EXPECT_EQ(LoadText(again, *k), u" Grüße, 世界 ") << name;
        }
        break;
      case stBlock:
        EXPECT_EQ(LoadBlock(again, *k), u"Zeile eins ü\r\n\r\n  中文 行 ✓") << name;
        break;
      case stBlockUntrimmed:
        EXPECT_EQ(LoadBlock(again, *k), multi) << name;
        break;
    }
  }
  // An empty text stays present and empty rather than falling back to the default.
  EXPECT_EQ(LoadText(again, keys::TimeoutMaxDoc), u"");
  EXPECT_EQ(again.Setting_Find(keys::TimeoutMaxDoc.Name), u"");
}

TEST(SettingsValues, KeyTableHasUniqueNames) {
  // Names are compared lower-cased, so two keys differing only in case count as duplicates.
  std::set<std::u16string> seen;
  for (const TSettingKey* k : AllSettingKeys())
    EXPECT_TRUE(seen.insert(LowerCaseText(k->Name)).second) << test::N(k->Name);
  std::set<std::u16string> slots;
  for (const TSettingKey* k : SavedSearchSlotKeys()) EXPECT_TRUE(slots.insert(LowerCaseText(k->Name)).second);
  // Lookup ignores case and gives null for an unknown name.
  EXPECT_EQ(FindSettingKey(u"searchex_txtexts"), &keys::SearchExTxtExts);
  EXPECT_EQ(FindSettingKey(u"NoSuchKey"), nullptr);
}

TEST(SettingsValues, DefaultsDependingOnModeAndWindow) {
  TSettingsContext ctx;
  // Of the three modes, only the portable copy defaults SaveSettings to 0.
  EXPECT_EQ(DefaultIntOf(keys::SaveSettings, amPortable, ctx), 0);
  EXPECT_EQ(DefaultIntOf(keys::SaveSettings, amSetup, ctx), 1);
  EXPECT_EQ(DefaultIntOf(keys::SaveSettings, amToolnest, ctx), 1);
  EXPECT_EQ(DefaultIntOf(keys::HideTips, amSetup, ctx), 0);
  EXPECT_EQ(DefaultIntOf(keys::ScreenreaderUI, amSetup, ctx), 0);
  // A small work area and an active screen reader switch the HideTips and ScreenreaderUI defaults
  // to 1.
  ctx.WorkAreaBelow900 = true;
  ctx.ScreenReaderActive = true;
  EXPECT_EQ(DefaultIntOf(keys::HideTips, amSetup, ctx), 1);
  EXPECT_EQ(DefaultIntOf(keys::ScreenreaderUI, amSetup, ctx), 1);
}

// ---------------------------------------------------------------------------------------------
// Never losing what the file held

TEST(SettingsFile, UnknownSectionsKeysAndDamagedLinesSurviveWrites) {
  // The file has a UTF-8 byte order mark, an unknown key, a line without '=', invalid Base64, the
  // same key twice in different case, non-text bytes and a second section.
  const std::string original =
      "\xEF\xBB\xBF[Settings]\r\n"
      "Future_Key=from a newer version\r\n"
      "this line has no equals sign\r\n"
      "SaveSearch_Data=%%% not base64 %%%\r\n"
      "SaveSearch=1\r\n"
      "savesearch=0\r\n"
      "\x80\x81\xFE binary \x01\x02\r\n"
      "[Toolnest]\r\n"
      "Theme=dark\r\n";
  TFakeFileSystem fs;
  fs.AddFolder(kApp);
  fs.AddFile(kApp + u"Lookwise.dat", original);
  TSettingsStore store(Folders(amSetup), fs);
  EXPECT_TRUE(LoadFlag(store, keys::SaveSearch));  // the first of duplicate keys counts
  // The damaged block reads as empty but stays in the file.
  EXPECT_EQ(LoadBlock(store, keys::SaveSearchData), u"");
  ASSERT_TRUE(store.Setting_Save(u"ShowSummary", false));
  const std::string now = fs.Content(kApp + u"Lookwise.dat");
  // The new key follows the section's last key; nothing else changes.
  std::string expected = original;
  // 14 is the length of "savesearch=0\r\n". The non-text line after it has no '=', so it is not a
  // key, and the new key goes before it, at the end of the [Settings] keys.
  expected.insert(expected.find("savesearch=0\r\n") + 14, "ShowSummary=0\r\n");
  EXPECT_EQ(now, expected);
}

TEST(SettingsFile, ExistingButUnreadableFileIsNeverReplaced) {
  TFakeFileSystem fs;
  fs.AddFolder(kApp);
  fs.AddFile(kApp + u"Lookwise.dat", "[Settings]\r\nSaveSearch=1\r\n");
  Messages m;
  TSettingsStore store(Folders(amSetup), fs, m.Hooks());
  // The file is chosen while it is still readable.
  store.Settings_Init();
  fs.UnreadableFiles.insert(kApp + u"Lookwise.dat");  // say another program locked it meanwhile
  EXPECT_FALSE(LoadFlag(store, keys::SaveSearch));    // reads give the defaults
  // The store refuses to write rather than replace a file it could not read, and marks it
  // fsUnreadable.
  EXPECT_FALSE(store.Setting_Save(u"A", 1));
  EXPECT_EQ(store.FileState(), TSettingsStore::fsUnreadable);
  EXPECT_EQ(fs.Content(kApp + u"Lookwise.dat"), "[Settings]\r\nSaveSearch=1\r\n");
  EXPECT_EQ(m.Shown.size(), 1u);

  fs.UnreadableFiles.clear();  // readable again: the next write reads it first and keeps it
  EXPECT_TRUE(store.Setting_Save(u"A", 1));
  // A=1 is appended to the content, which is otherwise unchanged.
  EXPECT_EQ(fs.Content(kApp + u"Lookwise.dat"), "[Settings]\r\nSaveSearch=1\r\nA=1\r\n");
}

TEST(SettingsFile, ChoosingAnExistingFileLeavesItUntouched) {
  // The write test on the chosen file must not add anything, not even for a moment: a stop
  // during the test would otherwise leave a stray line in the settings.
  test::ScratchDir dir("settings_choose");
  const std::u16string app = test::P(dir.Path()) + kPathDelim;
  const std::string original = "[Settings]\r\nSaveSettings=1\r\nWhatever=x\r\n";
  test::WriteFileBytes(dir.Path() / "Lookwise.dat", original);
  // With Stop set, any replacement fails and sets Stopped, which shows whether choosing the file
  // tried to rewrite it.
  test::TStopBeforeReplace fs(SystemSettingsFileSystem());
  fs.Stop = true;
  TSettingsStore store(Folders(amSetup, app), fs);
  store.Settings_Init();
  // The existing file beside the program stays the choice.
  EXPECT_EQ(store.SettingsFile(), app + u"Lookwise.dat");
  EXPECT_FALSE(fs.Stopped);  // nothing was being replaced
  const std::vector<uint8_t> after = test::ReadFileBytes(dir.Path() / "Lookwise.dat");
  EXPECT_EQ(std::string(after.begin(), after.end()), original);
  // Neither the folder probe nor anything else is left in the folder.
  std::vector<std::string> names;
  // Listing the folder shows that no probe or temporary file is left.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Lookwise.dat"});
}

TEST(SettingsFile, FirstChoiceInAnEmptyFolderLeavesOnlyTheEmptySettingsFile) {
  test::ScratchDir dir("settings_first");
  const std::u16string app = test::P(dir.Path()) + kPathDelim;
  TSettingsStore store(Folders(amSetup, app), SystemSettingsFileSystem());
  store.Settings_Init();
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Lookwise.dat"});
  // The first choice creates a zero-byte file; the byte order mark and section header appear only
  // once a value is saved, as the restore test's final text shows.
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "Lookwise.dat"), 0u);
}

TEST(SettingsFile, WriteStoppedAfterTheTemporaryFileKeepsTheOldFile) {
  test::ScratchDir dir("settings_atomic");
  const std::u16string app = test::P(dir.Path()) + kPathDelim;
  test::TStopBeforeReplace fs(SystemSettingsFileSystem());
  {
    TSettingsStore store(Folders(amSetup, app), fs);
    // Both writes succeed while Stop is false.
    ASSERT_TRUE(store.Setting_Save(u"Kept", u"old value"));
    ASSERT_TRUE(store.Setting_Save(u"Count", 1));
    const std::vector<uint8_t> before = test::ReadFileBytes(dir.Path() / "Lookwise.dat");
    fs.Stop = true;  // the process "ends" between writing the new file and replacing the old one
    // The save fails. Once stopped, the wrapper also refuses deletes, so any cleanup of the
    // temporary file is blocked too.
    EXPECT_FALSE(store.Setting_Save(u"Count", 2));
    EXPECT_TRUE(fs.Stopped);
    EXPECT_EQ(test::ReadFileBytes(dir.Path() / "Lookwise.dat"), before);
  }
  // The next run reads the old version completely.
  TSettingsStore next(Folders(amSetup, app), SystemSettingsFileSystem());
  // Count reads 1, the last finished write, not the stopped 2.
  EXPECT_EQ(next.Setting_Load(u"Kept", u""), u"old value");
  EXPECT_EQ(next.Setting_Load(u"Count", 0), 1);
  // A later write succeeds despite whatever the stopped write left behind.
  ASSERT_TRUE(next.Setting_Save(u"Count", 3));
  TSettingsStore third(Folders(amSetup, app), SystemSettingsFileSystem());
  EXPECT_EQ(third.Setting_Load(u"Count", 0), 3);
}

TEST(SettingsFile, SuccessfulWritesLeaveNoTemporaryFiles) {
  test::ScratchDir dir("settings_clean");
  const std::u16string app = test::P(dir.Path()) + kPathDelim;
  TSettingsStore store(Folders(amSetup, app), SystemSettingsFileSystem());
  // Five rewrites in a row leave only the settings file in the folder.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(store.Setting_Save(u"N", i));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Lookwise.dat"});
}

TEST(SettingsFile, BatchRewritesTheFileOnce) {
  TFakeFileSystem fs;
  fs.AddFolder(kApp);
  TSettingsStore store(Folders(amSetup), fs);
  store.Settings_Init();
  const int before = fs.ReplaceCount;
  {
    TSettingsStore::TWriteBatch batch(store);
    // 50 saves cycle through the 26 names KA to KZ, so KA is written at i = 0 and again at i = 26.
    for (int i = 0; i < 50; ++i) store.Setting_Save(u"K" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)), i);
    // Nothing is replaced while the batch is open.
    EXPECT_EQ(fs.ReplaceCount, before);
    EXPECT_EQ(store.Setting_Load(u"KA", -5), 26);  // reads see the batch's values at once
  }
  // Leaving the scope writes the file exactly once.
  EXPECT_EQ(fs.ReplaceCount, before + 1);
  EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST(SettingsFile, HugeFileIsReadOnlyInPartAndKeptUntilTheUserSaves) {
  test::ScratchDir dir("settings_huge");
  const std::filesystem::path file = dir.Path() / "Lookwise.dat";
  // 200 MiB, far beyond what the store reads.
  constexpr uint64_t kSize = 200ull << 20;
  {
    std::ofstream out(file, std::ios::binary);
    out << "[Settings]\r\nShowSummary=0\r\nSaveSettings=1\r\n";
    // Each 1 MiB chunk has a line break every 97 bytes and a NUL at offset 500, so the filler is
    // short lines holding a binary byte.
    std::string chunk(1 << 20, 'x');
    for (size_t i = 0; i < chunk.size(); i += 97) chunk[i] = '\n';
    chunk[500] = '\0';
    for (uint64_t done = 0; done < kSize; done += chunk.size())
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  const uint64_t sizeBefore = std::filesystem::file_size(file);
  const std::u16string app = test::P(dir.Path()) + kPathDelim;
  test::TStopBeforeReplace fs(SystemSettingsFileSystem());
  TSettingsStore store(Folders(amSetup, app), fs);
  // Only the beginning, where the real keys are, is read: ShowSummary reads 0 and the state is
  // fsPartial.
  EXPECT_FALSE(LoadFlag(store, keys::ShowSummary));
  EXPECT_EQ(store.FileState(), TSettingsStore::fsPartial);
  // No single read goes beyond kMaxFileBytes.
  EXPECT_LE(fs.LargestRead, TSettingsStore::kMaxFileBytes);

  // Automatic writes stay in memory; the file on disk keeps everything it held.
  EXPECT_TRUE(store.Setting_Save(u"HideCounts", true));
  EXPECT_TRUE(LoadFlag(store, keys::HideCounts));
  EXPECT_TRUE(store.HasUnsavedChanges());
  // A write now would drop the unread tail, so automatic saves leave the file untouched.
  EXPECT_EQ(std::filesystem::file_size(file), sizeBefore);
  EXPECT_EQ(fs.Replaces, 0);

  // The user saves: now the file is replaced by what could be read plus the new values.
  {
    // TUserSave marks the writes in its scope as the user's, which allows replacing the partial
    // file.
    TSettingsStore::TUserSave save(store);
    EXPECT_TRUE(store.Setting_Save(u"CompactTabs", true));
  }
  EXPECT_FALSE(store.HasUnsavedChanges());
  // The new file holds at most the read part plus a few new lines; the tail beyond kMaxFileBytes
  // is gone.
  EXPECT_LE(std::filesystem::file_size(file), TSettingsStore::kMaxFileBytes + 100);
  TSettingsStore again(Folders(amSetup, app), SystemSettingsFileSystem());
  EXPECT_FALSE(LoadFlag(again, keys::ShowSummary));
  EXPECT_TRUE(LoadFlag(again, keys::HideCounts));
  EXPECT_TRUE(LoadFlag(again, keys::CompactTabs));
  // The shortened file now loads completely.
  EXPECT_EQ(again.FileState(), TSettingsStore::fsLoaded);
}

TEST(SettingsFile, GarbageFileLoadsWhatItCanAndKeepsTheRest) {
  std::string garbage = "[Settings]\r\nSaveSettings=1\r\nHideCounts=1\r\n";
  // A fixed multiply-and-shift formula gives 20000 varied bytes that are the same on every run,
  // line breaks and non-text bytes included.
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 2654435761u) >> 24);
  // A second [Settings] section after the garbage.
  garbage += "\r\n[Settings]\r\nCompactTabs=1\r\n";
  TFakeFileSystem fs;
  fs.AddFolder(kApp);
  fs.AddFile(kApp + u"Lookwise.dat", garbage);
  TSettingsStore store(Folders(amSetup), fs);
  EXPECT_TRUE(LoadFlag(store, keys::HideCounts));
  EXPECT_TRUE(LoadFlag(store, keys::CompactTabs));  // found after the garbage too
  EXPECT_TRUE(LoadFlag(store, keys::ShowSummary));  // missing: default
  ASSERT_TRUE(store.Setting_Save(u"ShowSummary", false));
  const std::string now = fs.Content(kApp + u"Lookwise.dat");
  // Saving adds a line, so the file can only grow.
  EXPECT_GE(now.size(), garbage.size());
  // Every garbage byte is still there, in order (line breaks may have been normalised).
  size_t at = 0;
  // Checks the garbage survives as an ordered subsequence: each byte, line breaks aside, is found
  // after the previous one.
  for (char c : garbage) {
    if (c == '\r' || c == '\n') continue;
    at = now.find(c, at);
    ASSERT_NE(at, std::string::npos);
    ++at;
  }
}

TEST(SettingsRestore, DeletesTheFileSuppressesWritesAndChoosesAfreshByTheMode) {
  TFakeFileSystem fs;
  fs.AddFolder(kApp);
  fs.AddFolder(kTemp);
  // Both exist: at start the one beside the program wins.
  fs.AddFile(kApp + u"Lookwise.dat", "[Settings]\r\nHideCounts=1\r\n");
  fs.AddFile(kTemp + u"Lookwise.dat", "[Settings]\r\nHideCounts=1\r\n");
  TSettingsStore store(Folders(amSetup), fs);
  // The first read chooses the file beside the program.
  EXPECT_TRUE(LoadFlag(store, keys::HideCounts));
  EXPECT_EQ(NormPath(store.SettingsFile()), kApp + u"Lookwise.dat");

  // Begin deletes the chosen file and returns true only when no restore is running.
  ASSERT_TRUE(store.RestoreSettings_Begin());
  EXPECT_FALSE(store.RestoreSettings_Begin());  // already running
  EXPECT_FALSE(fs.FileExists(kApp + u"Lookwise.dat"));
  EXPECT_TRUE(store.Setting_Save(u"HideCounts", true));  // suppressed
  EXPECT_FALSE(fs.FileExists(kApp + u"Lookwise.dat"));
  // The first read chooses by the mode, not by which file exists: an installed copy uses the
  // (new, empty) file beside the program, not the old one in the temporary folder.
  EXPECT_FALSE(LoadFlag(store, keys::HideCounts));
  EXPECT_EQ(NormPath(store.SettingsFile()), kApp + u"Lookwise.dat");
  // End lets writes through again.
  store.RestoreSettings_End();
  EXPECT_TRUE(store.Setting_Save(u"HideCounts", true));
  // The rewritten file starts with a UTF-8 byte order mark and the [Settings] header, then the
  // key.
  EXPECT_EQ(fs.Content(kApp + u"Lookwise.dat"), "\xEF\xBB\xBF[Settings]\r\nHideCounts=1\r\n");
}

}  // namespace
}  // namespace lw::app
