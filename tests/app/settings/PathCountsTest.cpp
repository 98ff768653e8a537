/*
 * Tests the remembered counts of folders and registry keys per search source. Each source line is
 * normalised and hashed into a settings key. StoredPathCounts_Save writes counts, taken either
 * from the search totals or from a TPathCountTable the walkers filled. StoredPathCounts_Load sums
 * them by kind into directories and keys. The fixture gives the store a fake file system holding
 * one settings file, in a chosen application mode.
 */
#include "app/settings/PathCounts.h"

#include <gtest/gtest.h>

#include "SettingsFakes.h"
#include "core/Sha1.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::kApp;
using test::kFile;
using test::TFakeFileSystem;

struct Fixture {
  TFakeFileSystem Fs;
  std::unique_ptr<TSettingsStore> Store;
  // The mode matters because a portable copy does not save counts by default.
  explicit Fixture(std::string_view content = "[Settings]\r\n", TAppMode mode = amSetup) {
    Fs.AddFolder(kApp);
    Fs.AddFile(kFile, content);
    TAppFolders f;
    f.FAppDir = kApp;
    f.FTempDir = kApp;
    f.FAppMode = mode;
    Store = std::make_unique<TSettingsStore>(f, Fs);
  }
  int Stored(std::u16string_view source) {
    // Reads back through the same normalise-then-key path, so 0 means that nothing was stored.
    return Store->Setting_Load(StoredPathCountKey(NormalisePathCountSource(source)), 0);
  }
};

TEST(PathCounts, SourceLinesNormaliseToOneKey) {
  // Normalising trims blanks and tabs, lower-cases non-ASCII letters too, drops control characters
  // and ensures a trailing backslash. An empty line therefore becomes a lone backslash.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"  C:\\Daten\\Ärger \t", u"c:\\daten\\ärger\\"},
      {u"c:\\daten\\ärger\\", u"c:\\daten\\ärger\\"},
      {u"HKEY_LOCAL_MACHINE\\Software", u"hkey_local_machine\\software\\"},
      {u"\x01x", u"x\\"},
      {u"", u"\\"},
  };
  for (const auto& [line, norm] : cases) EXPECT_EQ(NormalisePathCountSource(line), norm) << test::N(line);
  const std::u16string key = StoredPathCountKey(u"c:\\daten\\");
  EXPECT_EQ(key, u"StoredPathCount_" + PathKeyHash(u"c:\\daten\\", 255));
  // The 16-character prefix "StoredPathCount_" plus the 40-character digest.
  EXPECT_EQ(key.size(), 16u + 40u);
}

TEST(PathCounts, LoadAddsUpStoredCountsByKind) {
  Fixture f;
  f.Store->Setting_Save(StoredPathCountKey(u"c:\\"), 1000);
  f.Store->Setting_Save(StoredPathCountKey(u"d:\\daten\\"), 0);  // unknown
  f.Store->Setting_Save(StoredPathCountKey(u"e:\\"), -4);        // damaged: unknown
  f.Store->Setting_Save(StoredPathCountKey(u"hkey_current_user\\"), 70);
  f.Store->Setting_Save(StoredPathCountKey(u"hkey_local_machine\\software\\"), 30);
  const std::vector<std::u16string> sources = {
      u"C:\\", u"D:\\Daten",           u"E:\\", u"HKEY_CURRENT_USER\\", u" hkey_local_machine\\Software ",
      u"x",    u"F:\\never searched\\"};
  const TExpectedCounts c = StoredPathCounts_Load(*f.Store, sources);
  EXPECT_EQ(c.Dirs, 1000u);
  EXPECT_EQ(c.Keys, 100u);
}

TEST(PathCounts, SingleSourceStoresTheSearchTotalCappedTo32Bits) {
  Fixture f;
  TPathCountTable table;
  // With one source, the stored value is the two totals added, 1200 + 34 = 1234.
  StoredPathCounts_Save(*f.Store, table, std::vector<std::u16string>{u"C:\\Daten"}, 0, 1200, 34);
  EXPECT_EQ(f.Stored(u"c:\\daten\\"), 1234);
  StoredPathCounts_Save(*f.Store, table, std::vector<std::u16string>{u"C:\\"}, 0, 5'000'000'000ull, 0);
  // 5,000,000,000 does not fit in 32 bits and is clamped to 2147483647.
  EXPECT_EQ(f.Stored(u"C:\\"), 2147483647);
  EXPECT_EQ(StoredPathCounts_Load(*f.Store, std::vector<std::u16string>{u"c:\\daten\\"}).Dirs, 1234u);
}

TEST(PathCounts, StoppedSearchOrSavingOffStoresNothing) {
  {
    Fixture f;
    // A nonzero fourth argument stops the save, and the file stays unchanged.
    StoredPathCounts_Save(*f.Store, {}, std::vector<std::u16string>{u"C:\\Daten"}, 10, 5, 5);
    EXPECT_EQ(f.Fs.Content(kFile), "[Settings]\r\n");
  }
  {
    Fixture f("[Settings]\r\n", amPortable);  // saving is off by default in a portable copy
    StoredPathCounts_Save(*f.Store, {}, std::vector<std::u16string>{u"C:\\Daten"}, 0, 5, 5);
    EXPECT_EQ(f.Fs.Content(kFile), "[Settings]\r\n");
  }
}

TEST(PathCounts, SeveralSourcesStoreTheirWalkersCountsAddedUp) {
  Fixture f;
  TPathCountTable table;
  // What the walkers of one search stored: each source was split into several start paths.
  table.Store(u"c:\\", 10);
  table.Store(u"c:\\windows\\", 500);
  table.Store(u"c:\\users\\bob\\", 40);
  table.Store(u"d:\\daten\\", 7);
  table.Store(u"hkey_local_machine\\software\\", 100);
  table.Store(u"hkey_local_machine\\software\\wow6432node\\", 50);
  table.Store(u"c:\\", 11);  // a later store of the same start path replaces the count
  const std::vector<std::u16string> sources = {u"C:\\", u"D:\\Daten\\", u"HKEY_LOCAL_MACHINE\\Software", u"E:\\",
                                               u"ab"};
  StoredPathCounts_Save(*f.Store, table, sources, 0, 999, 999);
  EXPECT_EQ(f.Stored(u"c:\\"), 551);
  EXPECT_EQ(f.Stored(u"d:\\daten\\"), 7);
  EXPECT_EQ(f.Stored(u"hkey_local_machine\\software\\"), 150);
  // A source with nothing under it in the table gets no key at all, rather than a zero.
  EXPECT_EQ(f.Store->Setting_Find(StoredPathCountKey(u"e:\\")), std::nullopt);  // nothing counted
  const TExpectedCounts c = StoredPathCounts_Load(*f.Store, sources);
  // Dirs is 551 + 7 = 558, and Keys is 100 + 50 = 150 from the registry source.
  EXPECT_EQ(c.Dirs, 558u);
  EXPECT_EQ(c.Keys, 150u);
}

TEST(PathCounts, TableLooksUpByPathOrDigestAndClears) {
  TPathCountTable table;
  table.Store(u"c:\\daten\\", 5);
  EXPECT_EQ(table.CountOf(u"c:\\daten\\"), 5u);
  // The digest lookup uses the same PathKeyHash as the stored settings key.
  EXPECT_EQ(table.CountOfDigest(PathKeyHash(u"c:\\daten\\", 255)), 5u);
  EXPECT_EQ(table.CountOf(u"c:\\"), 0u);
  EXPECT_EQ(table.SumUnder(u"c:\\"), 5u);
  // "c:\dat\" is not a whole-folder prefix of "c:\daten\", so nothing is summed.
  EXPECT_EQ(table.SumUnder(u"c:\\dat\\"), 0u);  // whole folder names only
  table.Clear();
  EXPECT_EQ(table.Size(), 0u);
}

}  // namespace
}  // namespace lw::app
