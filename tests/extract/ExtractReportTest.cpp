/*
 * Runs ExtractForDisplay on one fixture of each reader kind and checks readability, the reported
 * kind and a known piece of text. Then checks that missing files, and copies whose extension names
 * the wrong format, come back unreadable with empty text. Each test installs its own scratch
 * temporary folder for as long as it runs. The first test also clears the text-file cache before
 * extracting and finally checks that nothing is left in that folder.
 */
#include "extract/ExtractReport.h"

#include <gtest/gtest.h>

#include "extract/CommonCore.h"
#include "extract/ExtractTestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::Fixture;
using test::U;

// Converts the UTF-8 expectation with U before searching, so expectations can hold non-ASCII
// letters and newlines.
bool Has(const std::u16string& text, const char* part) { return text.find(U(part)) != std::u16string::npos; }

TEST(ExtractForDisplay, EachKindAsTheSearchSeesIt) {
  test::TTempDirScope temp("report");
  ClearTextFileCache();
  struct TCase {
    const char* Fixture;
    TExtractKind Kind;
    const char* Contains;
  };
  const TCase cases[] = {
      {"zip/utf8_names.zip", TExtractKind::ekArchiveNames, "Berichte/Bericht_März.pdf\n日本/資料.txt\n"},
      {"rar/rar4_folders.rar", TExtractKind::ekArchiveNames, "docs\\a.txt\n"},
      {"docx/split_runs.docx", TExtractKind::ekDocument, "Hello World"},
      {"epub/ops_layout.epub", TExtractKind::ekDocument, "Lighthouse keepers"},
      {"pdf/libreoffice_text.pdf", TExtractKind::ekDocument, "zebra committee"},
      {"doc/summary-info.doc", TExtractKind::ekDocument, "Document with properties."},
      {"meta/id3v24.mp3", TExtractKind::ekMetaData, ": "},
      {"text/utf16le_bom.txt", TExtractKind::ekText, "Bericht März"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fixture);
    const TExtractReport r = ExtractForDisplay(Fixture(c.Fixture));
    EXPECT_TRUE(r.Readable);
    EXPECT_EQ(r.Kind, c.Kind);
    EXPECT_TRUE(Has(r.Text, c.Contains)) << test::N(r.Text);
  }
  // A DOC's properties follow its text after an empty line.
  const TExtractReport doc = ExtractForDisplay(Fixture("doc/summary-info.doc"));
  // The first blank line separates a DOC's text from its properties. The ": " search starts there,
  // so a colon in the body text cannot satisfy it.
  const size_t gap = doc.Text.find(u"\n\n");
  ASSERT_NE(gap, std::u16string::npos);
  EXPECT_NE(doc.Text.find(u": ", gap), std::u16string::npos) << test::N(doc.Text);
  EXPECT_TRUE(temp.Leftovers().empty());
}

TEST(ExtractForDisplay, NothingReadable) {
  test::TTempDirScope temp("report_none");
  for (const std::u16string& path :
       {Fixture("zip/missing.zip"), Fixture("rar/missing.rar"), temp.CopyFixture("text/utf8_bom.txt", "not_a.docx"),
        temp.CopyFixture("zip/stored.zip", "zip_named.rar"), Fixture("text/missing.txt")}) {
    SCOPED_TRACE(test::N(path));
    const TExtractReport r = ExtractForDisplay(path);
    EXPECT_FALSE(r.Readable);
    EXPECT_EQ(r.Text, u"");
  }
}

}  // namespace
}  // namespace lw
