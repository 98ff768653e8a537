#include "extract/CommonCore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "extract/ExtractTestSupport.h"
#include "extract/TempFolder.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::Fixture;
using test::P;
using test::U;

std::vector<std::u16string> Items(const TFastStringList& list) {
  return std::vector<std::u16string>(list.begin(), list.end());
}

TEST(SplitExtensionList, SeparatorsStarsDotsAndCase) {
  struct TCase {
    const char* In;
    std::vector<std::u16string> Out;
  };
  const TCase cases[] = {
      {"*.txt; *.log|csv  ini", {u"txt", u"log", u"csv", u"ini"}},
      {"  txt, text, log  ", {u"txt", u"text", u"log"}},
      {".c,,md\t\r\nJSON", {u"c", u"md", u"JSON"}},  // empty items dropped, case kept
      {"txt txt", {u"txt", u"txt"}},                 // duplicates kept
      {"*", {}},
      {"", {}},
      {"html\u00A0xml\u2029php", {u"html", u"xml", u"php"}},  // Unicode white space separates
  };
  for (const auto& c : cases) EXPECT_EQ(Items(SplitExtensionList(U(c.In))), c.Out) << c.In;
}

TEST(SplitExtensionList, StopsAfter666Steps) {
  std::u16string text;
  for (int i = 0; i < 400; ++i) text += u"ab ";
  const TFastStringList items = SplitExtensionList(text);
  // The first item costs 3 steps (its scan starts at the second character), every later one 4
  // (three characters and the split); the 167th is split off at step 666, the rest is ignored.
  EXPECT_EQ(items.Count(), 167);
  for (const auto& item : items) EXPECT_EQ(item, u"ab");
}

TEST(FileExtensionOf, WalkerRule) {
  EXPECT_EQ(FileExtensionOf(u"C:\\docs\\Report.DOCX"), u"docx");
  EXPECT_EQ(FileExtensionOf(u"/home/u/archive.tar.GZ "), u"gz");
  EXPECT_EQ(FileExtensionOf(u"C:\\x\\.gitignore"), u"");  // the dot starts the name
  EXPECT_EQ(FileExtensionOf(u"C:\\x.d\\noext"), u"");
  EXPECT_EQ(FileExtensionOf(u"name."), u"");
}

class TextLoader : public testing::Test {
 protected:
  void SetUp() override { ClearTextFileCache(); }
  void TearDown() override { ClearTextFileCache(); }
  void Write(const std::u16string& path, const std::string& bytes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
  }
};

TEST_F(TextLoader, DecodesEveryFixtureEncoding) {
  for (const char* f : {"utf8_bom.txt", "utf8_no_bom.txt", "utf16le_bom.txt", "utf16be_bom.txt", "ansi_1252.txt"}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(LoadTextFileCached(Fixture(std::string("text/") + f)),
              u"Bericht März: naïve café, 5 € – “quoted”\r\nsecond line\r\n");
  }
}

TEST_F(TextLoader, OneEntryCacheByExactPath) {
  test::ScratchDir dir("loader");
  const std::u16string a = P(dir.Path() / "a.txt");
  const std::u16string b = P(dir.Path() / "b.txt");
  Write(a, "first");
  Write(b, "other");
  EXPECT_EQ(LoadTextFileCached(a), u"first");
  Write(a, "changed");
  EXPECT_EQ(LoadTextFileCached(a), u"first");  // served from the cache
  // A failed load leaves the entry as it was.
  EXPECT_EQ(LoadTextFileCached(P(dir.Path() / "missing.txt")), u"");
  EXPECT_EQ(LoadTextFileCached(a), u"first");
  // Another path replaces the entry.
  EXPECT_EQ(LoadTextFileCached(b), u"other");
  EXPECT_EQ(LoadTextFileCached(a), u"changed");
  Write(a, "third");
  ClearTextFileCache();
  EXPECT_EQ(LoadTextFileCached(a), u"third");
}

TEST_F(TextLoader, OnlyLocalAbsolutePaths) {
  EXPECT_EQ(LoadTextFileCached(u"\\\\server\\share\\file.txt"), u"");
  EXPECT_EQ(LoadTextFileCached(u"//server/share/file.txt"), u"");
  EXPECT_EQ(LoadTextFileCached(u"relative.txt"), u"");
  EXPECT_EQ(LoadTextFileCached(u""), u"");
}

TEST(DocxOdtText, FixturesFromLibreOffice) {
  test::TTempDirScope temp("docx");
  struct TCase {
    const char* File;
    const char* Contains;
  };
  const TCase cases[] = {
      // a word whose second half is bold stays one word
      {"docx/split_runs.docx", "Hello World: the quick brown fox. Tom & Jerry <3"},
      {"odt/split_runs.odt", "Hello World: the quick brown fox. Tom & Jerry <3"},
      {"docx/table.docx", "Quarterly Revenue Northwind 4711 After the table."},
      {"odt/table.odt", "Quarterly Revenue Northwind 4711 After the table."},
      {"docx/non_ascii.docx", "Bericht März über Ærøskøbing: naïve café. Ελληνικά κείμενα und 日本語のテキスト"},
      {"odt/non_ascii.odt", "Bericht März über Ærøskøbing: naïve café. Ελληνικά κείμενα und 日本語のテキスト"},
      // the member stored as "word\document.xml", tried last by name
      {"docx/backslash_member.docx", "Backslash member text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const std::u16string text = GetDocxOdtText(Fixture(c.File));
    EXPECT_NE(text.find(U(c.Contains)), std::u16string::npos) << test::N(text);
    EXPECT_TRUE(temp.Leftovers().empty());
  }
}

TEST(DocxOdtText, WordsCutByFormattingStayWhole) {
  // Runs and spans cut inside words, spelling marks between runs, a link inside a word; tabs,
  // breaks, cells, paragraphs and ODF spaces still separate.
  test::TTempDirScope temp("inline");
  struct TCase {
    const char* File;
    std::vector<const char*> Phrases;
  };
  const TCase cases[] = {
      {"docx/word_runs.docx",
       {"The important committee reviewed extraordinary documentation carefully. Northwind quarterly revenue "
        "exceeded every expectation in Reykjavik. Straße, Größe und Übersicht: naïve façades everywhere. "
        "Tabbed column Broken line Leftcell Rightcell"}},
      {"odt/spans_in_words.odt",
       {"The important committee reviewed extraordinary documentation carefully. Northwind quarterly revenue "
        "exceeded every expectation in Reykjavik. Straße, Größe und Übersicht: naïve façades everywhere."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const std::u16string text = GetDocxOdtText(Fixture(c.File));
    for (const char* phrase : c.Phrases) EXPECT_NE(text.find(U(phrase)), std::u16string::npos) << test::N(text);
  }
  const std::u16string epub = GetEpubText(Fixture("epub/inline_in_words.epub"));
  EXPECT_NE(epub.find(u"The important committee reviewed extraordinary documentation carefully. Northwind quarterly "
                      u"revenue exceeded every expectation in Reykjavik."),
            std::u16string::npos)
      << test::N(epub);
  EXPECT_TRUE(temp.Leftovers().empty());
}

TEST(DocxOdtText, ContentWithoutCharacterDataYieldsItsMarkup) {
  test::TTempDirScope temp("odt_empty");
  const std::u16string text = GetDocxOdtText(Fixture("odt/no_character_data.odt"));
  EXPECT_EQ(text.rfind(u"<?xml", 0), 0u) << test::N(text.substr(0, 80));
  EXPECT_NE(text.find(u"<office:document-content"), std::u16string::npos);
  EXPECT_NE(text.find(u"<text:p text:style-name=\"Standard\"/>"), std::u16string::npos);
}

TEST(DocxOdtText, RefusalsGiveEmptyText) {
  test::TTempDirScope temp("docx_refusals");
  // Wrong extension, not a ZIP, no temporary folder.
  EXPECT_EQ(GetDocxOdtText(temp.CopyFixture("docx/table.docx", "table.zip")), u"");
  EXPECT_EQ(GetDocxOdtText(temp.CopyFixture("text/utf8_bom.txt", "fake.docx")), u"");
  EXPECT_EQ(GetDocxOdtText(temp.CopyFixture("zip/corrupt_member.zip", "members.docx")), u"");
  const std::u16string table = temp.CopyFixture("docx/table.docx", "Table.DOCX");
  EXPECT_NE(GetDocxOdtText(table), u"");  // the extension test ignores case
  SearchGlobals().SetTempDir(u"");
  EXPECT_EQ(GetDocxOdtText(table), u"");
  SearchGlobals().SetTempDir(temp.TempDir());
  EXPECT_TRUE(temp.Leftovers().empty());
}

TEST(DocxOdtText, BombsStopAtTheirLimits) {
  test::TTempDirScope temp("docx_bomb");
  // word/document.xml declares 100 bytes and inflates to 4 MiB: refused, and the extract-all
  // fallback refuses it too.
  EXPECT_EQ(GetDocxOdtText(temp.CopyFixture("zip/zip_bomb_lying_size.zip", "bomb.docx")), u"");
  // 64 names for one 8 MiB member: extract-all stops at the cap.
  TReadBudget budget;
  budget.MaxUnpackedBytes = 16 << 20;
  EXPECT_EQ(GetDocxOdtText(temp.CopyFixture("zip/zip_bomb_overlapping.zip", "overlap.docx"), budget), u"");
  EXPECT_TRUE(temp.Leftovers().empty());
}

TEST(EpubText, PagesUnderOebpsOrAnywhere) {
  test::TTempDirScope temp("epub");
  const std::u16string split = GetEpubText(Fixture("epub/split_runs.epub"));
  EXPECT_EQ(split.substr(0, 1), u" ");  // every page adds a space first
  EXPECT_NE(split.find(u"Hello World: the quick brown fox."), std::u16string::npos) << test::N(split);
  EXPECT_NE(GetEpubText(Fixture("epub/non_ascii.epub")).find(u"Bericht März über Ærøskøbing"), std::u16string::npos);
  // A book under "OPS/": no page under "OEBPS/", so every HTML member counts.
  EXPECT_NE(GetEpubText(Fixture("epub/ops_layout.epub")).find(u"Lighthouse keepers & their logbooks."),
            std::u16string::npos);
  EXPECT_EQ(GetEpubText(Fixture("docx/table.docx")), u"");  // not ".epub"
  EXPECT_TRUE(temp.Leftovers().empty());
}

TEST(ExtractZipToFolder, ZipSlipNamesNeverLeaveTheFolder) {
  test::TTempDirScope temp("slip");
  const auto out = temp.Root() / "deep" / "out";
  std::filesystem::create_directories(out);
  const auto files = ExtractZipToFolder(Fixture("zip/zip_slip.zip"), P(out) + extractfs::kPathDelim, TReadBudget{});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(out / "good.txt"));
  EXPECT_TRUE(std::filesystem::exists(out / "ok" / "inner.txt"));
  size_t everything = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(temp.Root())) {
    ++everything;
    EXPECT_EQ(e.path().filename().string().find("evil"), std::string::npos) << e.path();
  }
  EXPECT_EQ(everything, 6u);  // tmp, deep, deep/out, out/good.txt, out/ok, out/ok/inner.txt
  EXPECT_FALSE(std::filesystem::exists("/etc/x"));
}

TEST(ExtractZipToFolder, CorruptMemberSkippedFoldersCreated) {
  test::TTempDirScope temp("extract");
  const std::u16string out = temp.TempDir();
  const auto files = ExtractZipToFolder(Fixture("zip/corrupt_member.zip"), out, TReadBudget{});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(std::filesystem::path(files[0]).filename(), "one.txt");
  EXPECT_EQ(std::filesystem::path(files[1]).filename(), "three.txt");
  EXPECT_EQ(ExtractZipToFolder(Fixture("zip/folders.zip"), out, TReadBudget{}).size(), 2u);
  EXPECT_TRUE(std::filesystem::is_directory(temp.Root() / "tmp" / "docs" / "sub"));
  EXPECT_TRUE(std::filesystem::exists(temp.Root() / "tmp" / "docs" / "sub" / "b.txt"));
}

TEST(ArchiveNames, ZipAndRarListsAsTheContentTestSeesThem) {
  EXPECT_EQ(GetZipFileNames(Fixture("zip/folders.zip")),
            (std::vector<std::u16string>{u"docs/", u"docs/sub/", u"docs/a.txt", u"docs/sub/b.txt"}));
  EXPECT_TRUE(GetZipFileNames(Fixture("rar/rar5_stored.rar")).empty());
  EXPECT_TRUE(GetZipFileNames(Fixture("zip/missing.zip")).empty());
  EXPECT_EQ(GetRarFileNames(Fixture("rar/rar4_unicode_names.rar")).at(0), u"Berichte\\Bericht_März.pdf");
  // Any error text empties the list.
  EXPECT_TRUE(GetRarFileNames(Fixture("zip/stored.zip")).empty());
  EXPECT_TRUE(GetRarFileNames(Fixture("rar/missing.rar")).empty());
}

}  // namespace
}  // namespace lw
