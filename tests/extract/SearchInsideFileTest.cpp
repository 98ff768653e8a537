#include <gtest/gtest.h>

#include <fstream>

#include "engine/SearchEngine.h"
#include "extract/CommonCore.h"
#include "extract/ExtractTestSupport.h"
#include "platform/Platform.h"
#include "support/U16.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using test::Fixture;
using test::P;
using test::U;

class SearchInsideFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearTextFileCache();
    FExts = SplitExtensionList(u"txt, c, md, html");
  }
  void TearDown() override {
    TSearchGlobals& g = SearchGlobals();
    g.AbortLevel = 0;
    g.MaxDocSize = TSearchGlobals::kDefaultMaxDocSize;
    g.MaxZipSize = TSearchGlobals::kDefaultMaxZipSize;
    g.MaxSeconds = TSearchGlobals::kDefaultMaxSeconds;
    g.MaxSecondsPerFile = TSearchGlobals::kDefaultMaxSecondsPerFile;
    ClearTextFileCache();
  }

  // The content test as a walker with these terms and kinds would run it.
  bool Run(const std::u16string& path, const char* term, TSearchInsideFiles sif, bool preTestAnswer = false) {
    TSearchEngine engine(std::vector<std::u16string>{U(term)}, {}, true, 0, false, false, false, false, false);
    TContentTestContext ctx;
    ctx.SearchInsideFiles = sif;
    ctx.SearchInsideFilesExts = &FExts;
    ctx.NoHitSearchContent = &FNoHit;
    ctx.StartTime = FStartTime != 0 ? FStartTime : platform::TickCount64();
    ctx.SearchEngine = &engine;
    ctx.RawTextPreTest = [this, preTestAnswer](const std::u16string&) {
      ++FPreTests;
      return preTestAnswer;
    };
    return SearchInsideFile(ctx, path, FileExtensionOf(path));
  }

  std::u16string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = FTemp.Root() / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return P(p);
  }

  test::TTempDirScope FTemp{"content"};
  TFastStringList FExts{true};
  TFastStringList FNoHit{true};
  int FPreTests = 0;
  uint64_t FStartTime = 0;
};

TEST_F(SearchInsideFileTest, EachKindByItsReader) {
  struct TCase {
    const char* Fixture;
    const char* Term;
    TSearchInsideFiles Kinds;
    bool Hit;
  };
  const TCase cases[] = {
      // archives: member names, as file names
      {"zip/stored.zip", "invoice", {sifZip}, true},
      {"zip/stored.zip", "plain words", {sifZip}, false},  // members are never read
      {"zip/stored.zip", "invoice", {sifRar}, false},      // kind not searched
      {"zip/utf8_names.zip", "märz", {sifZip}, true},
      {"zip/cp437_names.zip", "MÄRZ", {sifZip}, true},
      {"zip/unix_utf8_names.zip", "märz", {sifZip}, true},
      {"rar/rar4_unicode_names.rar", "märz", {sifRar}, true},
      {"rar/rar5_unicode_names.rar", "märz", {sifRar}, true},
      {"rar/rar4_unicode_names.rar", "資料", {sifRar}, true},
      {"rar/rar5_truncated.rar", "second", {sifRar}, false},  // damaged: the names before only
      // documents
      {"docx/table.docx", "northwind", {sifDoc}, true},
      {"docx/table.docx", "northwind", {sifOdt, sifEpub, sifPdf}, false},
      {"odt/table.odt", "northwind", {sifOdt}, true},
      {"epub/non_ascii.epub", "ærøskøbing", {sifEpub}, true},
      {"epub/non_ascii.epub", "<span", {sifEpub}, false},  // pages are read as text, not markup
      {"doc/table.doc", "apple", {sifDoc}, true},
      {"pdf/libreoffice_text.pdf", "zebra committee", {sifPdf}, true},
      // text files in every encoding the loader knows
      {"text/utf16le_bom.txt", "märz", {sifText}, true},
      {"text/utf16be_bom.txt", "märz", {sifText}, true},
      {"text/ansi_1252.txt", "5 €", {sifText}, true},
      {"text/utf8_no_bom.txt", "nowhere", {sifText}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Fixture) + " / " + c.Term);
    EXPECT_EQ(Run(Fixture(c.Fixture), c.Term, c.Kinds), c.Hit);
  }
  EXPECT_TRUE(FTemp.Leftovers().empty());
}

TEST_F(SearchInsideFileTest, TextListExtensionsAndRawMarkup) {
  EXPECT_TRUE(Run(Write("prog.c", "int main() { return 42; }"), "return 42", {sifText}));
  EXPECT_TRUE(Run(Write("notes.md", "# Heading\nbody"), "heading", {sifText}));
  EXPECT_FALSE(Run(Write("app.log", "heading"), "heading", {sifText}));  // not in the list
  // An HTML file reached through the text list is searched raw, markup included.
  EXPECT_TRUE(Run(Write("page.html", "<p><b>Tom</b> and Jerry</p>"), "<b>tom", {sifText}));
  // An extension in both the text list and the document kinds is read as plain text: the packed
  // bytes of a DOCX do not hold its words.
  const std::u16string docx = FTemp.CopyFixture("docx/table.docx", "t.docx");
  EXPECT_TRUE(Run(docx, "northwind", {sifDoc, sifText}));
  FExts.Add(u"docx");
  EXPECT_FALSE(Run(docx, "northwind", {sifDoc, sifText}));
}

TEST_F(SearchInsideFileTest, EmptyFilesNeverHit) {
  for (const char* name : {"empty.txt", "empty.docx", "empty.zip", "empty.rar", "empty.pdf"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Run(Write(name, ""), "x", {sifText, sifZip, sifRar, sifDoc, sifPdf}, true));
  }
  EXPECT_EQ(FPreTests, 0);
}

TEST_F(SearchInsideFileTest, DocumentSizeLimitIsInclusive) {
  const std::u16string docx = FTemp.CopyFixture("docx/table.docx", "limit.docx");
  const uint64_t size = fs::file_size(fs::path(docx));
  SearchGlobals().MaxDocSize = size;
  EXPECT_TRUE(Run(docx, "northwind", {sifDoc}));
  SearchGlobals().MaxDocSize = size - 1;
  EXPECT_FALSE(Run(docx, "northwind", {sifDoc}, true));
  const std::u16string txt = Write("limit.txt", "northwind");
  SearchGlobals().MaxDocSize = 9;
  EXPECT_TRUE(Run(txt, "northwind", {sifText}));
  SearchGlobals().MaxDocSize = 8;
  EXPECT_FALSE(Run(txt, "northwind", {sifText}, true));
  // Only the document within the limit got as far as the pre-test (text files never ask it).
  EXPECT_EQ(FPreTests, 1);
}

TEST_F(SearchInsideFileTest, TextFilesAreJudgedOnTheirTextAloneAndReadOnce) {
  // The pre-test's hits are hits of the engine on the same text, so it is not asked: the text is
  // read and judged once, in every encoding.
  EXPECT_TRUE(Run(Write("a.txt", "one needle here"), "needle", {sifText, sifDoc}, true));
  EXPECT_FALSE(Run(Write("b.txt", "no such word"), "needle", {sifText, sifDoc}, true));
  EXPECT_TRUE(Run(Fixture("text/utf16be_bom.txt"), "märz", {sifText}, true));
  EXPECT_EQ(FPreTests, 0);
  // The size of the caller's folder listing is the one the limit is checked on.
  const std::u16string listed = Write("c.txt", "needle");
  TSearchEngine engine(std::vector<std::u16string>{u"needle"}, {}, true, 0, false, false, false, false, false);
  TContentTestContext ctx;
  ctx.SearchInsideFiles = {sifText};
  ctx.SearchInsideFilesExts = &FExts;
  ctx.SearchEngine = &engine;
  ctx.StartTime = platform::TickCount64();
  TTextBuffer buffer;
  ctx.TextBuffer = &buffer;
  EXPECT_TRUE(SearchInsideFile(ctx, listed, u"txt", 6));
  EXPECT_FALSE(SearchInsideFile(ctx, listed, u"txt", 0));
  SearchGlobals().MaxDocSize = 5;
  EXPECT_FALSE(SearchInsideFile(ctx, listed, u"txt", 6));
}

TEST_F(SearchInsideFileTest, ArchiveSizeLimit) {
  const std::u16string zip = Fixture("zip/stored.zip");
  const uint64_t size = fs::file_size(fs::path(zip));
  SearchGlobals().MaxZipSize = size;
  EXPECT_TRUE(Run(zip, "invoice", {sifZip}));
  SearchGlobals().MaxZipSize = size - 1;
  EXPECT_FALSE(Run(zip, "invoice", {sifZip}));
}

TEST_F(SearchInsideFileTest, NoHitMemoryByNameAndSizeAcrossFolders) {
  const std::u16string first = FTemp.CopyFixture("docx/table.docx", "a/Report.docx");
  const std::u16string second = FTemp.CopyFixture("docx/table.docx", "b/report.DOCX");
  EXPECT_FALSE(Run(first, "nomatch", {sifDoc}));
  EXPECT_EQ(FPreTests, 1);
  const std::u16string key = U(std::to_string(fs::file_size(fs::path(first))) + ":report.docx");
  EXPECT_EQ(FNoHit.Count(), 1);
  EXPECT_EQ(FNoHit[0], key);
  // Same name and size elsewhere: taken for a copy, not read again (even for a term it holds).
  EXPECT_FALSE(Run(second, "northwind", {sifDoc}));
  EXPECT_EQ(FPreTests, 1);
  // A hit is not remembered.
  FNoHit.Clear();
  EXPECT_TRUE(Run(second, "northwind", {sifDoc}));
  EXPECT_EQ(FNoHit.Count(), 0);
}

TEST_F(SearchInsideFileTest, PreTestHitSkipsTheReader) {
  // Not a ZIP at all: only the pre-test can make it a hit.
  const std::u16string fake = Write("fake.docx", "Quarterly raw bytes");
  EXPECT_TRUE(Run(fake, "never-in-text", {sifDoc}, true));
  EXPECT_EQ(FNoHit.Count(), 0);
  EXPECT_TRUE(FTemp.Leftovers().empty());  // nothing was unpacked
}

TEST_F(SearchInsideFileTest, AbortAndSearchTimeLimit) {
  const std::u16string zip = Fixture("zip/stored.zip");
  SearchGlobals().AbortLevel = abStop;
  EXPECT_FALSE(Run(zip, "invoice", {sifZip}));
  EXPECT_FALSE(Run(FTemp.CopyFixture("docx/table.docx", "t.docx"), "northwind", {sifDoc}, true));
  EXPECT_EQ(FPreTests, 0);
  SearchGlobals().AbortLevel = 0;
  // A member that matches after the search's time is up does not count.
  FStartTime = platform::TickCount64() - 200 * 1000;
  SearchGlobals().MaxSeconds = 190;
  EXPECT_FALSE(Run(zip, "invoice", {sifZip}));
  SearchGlobals().MaxSeconds = 300;
  EXPECT_TRUE(Run(zip, "invoice", {sifZip}));
}

TEST_F(SearchInsideFileTest, DamagedArchivesEndWithoutAHit) {
  for (const char* f : {"rar/rar4_huge_pack_size.rar", "rar/rar5_bad_vint.rar", "zip/zip_bomb_overlapping.zip"}) {
    SCOPED_TRACE(f);
    EXPECT_FALSE(Run(Fixture(f), "never", {sifZip, sifRar}));
  }
  EXPECT_FALSE(Run(FTemp.CopyFixture("zip/zip_bomb_lying_size.zip", "bomb.docx"), "never", {sifDoc}));
  EXPECT_TRUE(FTemp.Leftovers().empty());
}

}  // namespace
}  // namespace lw
