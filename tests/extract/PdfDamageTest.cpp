// Damaged, truncated and hostile PDF input: the reader ends with empty or partial text, never a
// crash, and stays within its budget (no test here measures time; the sanitizer and fuzz builds
// watch memory).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <string>

#include "PdfTestSupport.h"
#include "extract/PDFParser.h"
#include "support/TestSupport.h"

namespace lw {
namespace {

using test::MakePdf;
using test::N;
using test::OnePage;
using test::PdfText;
using test::Stream;

// The fixtures cover several producers and structures, so damage is tried on object streams,
// linearized files, ToUnicode maps and inline images.
const char* const kFixtures[] = {"libreoffice_text.pdf",    "qpdf_object_streams.pdf", "qpdf_linearized.pdf",
                                 "groff_man.pdf",           "ps2pdf_ghostscript.pdf",  "tounicode_bfchar_bfrange.pdf",
                                 "resource_name_clash.pdf", "inline_image.pdf"};

// Returns the file's bytes as a std::string so tests can cut and mutate them with plain string
// operations.
std::string Fixture(const char* name) {
  const auto b = test::ReadFileBytes(test::SourcePath(std::string("tests/fixtures/pdf/") + name));
  return std::string(b.begin(), b.end());
}

TEST(PdfDamage, TruncatedAtManyOffsets) {
  for (const char* name : kFixtures) {
    const std::string full = Fixture(name);
    ASSERT_FALSE(full.empty()) << name;
    const size_t whole = PdfText(full).size();
    // The step is 1 + size/150, giving about 150 cuts per file; a 30000-byte file is cut at 0,
    // 201, 402 and so on.
    for (size_t cut = 0; cut < full.size(); cut += 1 + full.size() / 150) {
      // Each stream is read at most once; a two-byte font that lost its map shows two characters a
      // code, so a cut file yields at most about twice the whole.
      EXPECT_LE(PdfText(std::string_view(full).substr(0, cut)).size(), 2 * whole + 16) << name << " cut at " << cut;
    }
  }
}

TEST(PdfDamage, TextBeforeTheCutIsKept) {
  const std::string pdf = MakePdf({"<< /Type /Page /Contents 3 0 R >>", "<< /Type /Page /Contents 4 0 R >>",
                                   test::FlateStream("BT (first page survives) Tj ET"),
                                   test::FlateStream(std::string(3000, ' ') + "BT (second) Tj ET")});
  // Cutting 60 bytes past the start of object 4 leaves page one's stream whole and the second
  // page's content incomplete.
  const size_t cut = pdf.find("4 0 obj") + 60;
  // 21 units is the 19-character phrase plus its CR LF line end.
  EXPECT_EQ(N(PdfText(std::string_view(pdf).substr(0, cut))).substr(0, 21), "first page survives\r\n");
}

TEST(PdfDamage, RandomBytesAndMutatedFixtures) {
  // A fixed seed makes the random inputs the same on every run, so a failure can be reproduced.
  std::mt19937 rng(12345);
  for (int i = 0; i < 200; ++i) {
    std::string junk(rng() % 4000, '\0');
    for (char& c : junk) c = static_cast<char>(rng());
    // Half the inputs start like a PDF with a page object; the rest are pure noise.
    if (i % 2 == 0) junk = "%PDF-1.4\n1 0 obj << /Type /Page /Contents 2 0 R >> " + junk;
    (void)PdfText(junk);
  }
  for (const char* name : kFixtures) {
    const std::string full = Fixture(name);
    for (int i = 0; i < 60; ++i) {
      std::string m = full;
      // Each mutated copy has between 1 and 8 bytes overwritten at random positions.
      const int flips = 1 + static_cast<int>(rng() % 8);
      for (int f = 0; f < flips; ++f) m[rng() % m.size()] = static_cast<char>(rng());
      (void)PdfText(m);
    }
  }
}

// Object 2 points back to object 1 as parent, object 3 lists itself, object 5 names itself as both
// parent and contents, and object 6 is its own font entry.
TEST(PdfDamage, ReferenceLoops) {
  const std::string pdf = MakePdf({
      "<< /Type /Page /Parent 2 0 R /Contents 3 0 R >>",  // no resources: the search climbs /Parent
      "<< /Type /Pages /Parent 1 0 R >>",
      "[3 0 R 1 0 R 3 0 R 4 0 R]",  // contents array naming itself and the page
      Stream("BT (looped) Tj ET"),
      "<< /Type /Page /Parent 5 0 R /Contents 5 0 R /Resources 6 0 R >>",
      "<< /Font 6 0 R >>",
  });
  // The stream's text appears exactly once and nothing else is added, so every loop is cut off.
  EXPECT_EQ(N(PdfText(pdf)), "looped\r\n");
}

TEST(PdfDamage, HostileSizesAndShapes) {
  // Endless string, huge lengths and counts, deep nesting in objects and content.
  const std::string endless = OnePage("BT /F1 1 Tf (" + std::string(1 << 20, 'a'));
  EXPECT_EQ(N(PdfText(endless)), "\r\n");  // the string runs to the end of the stream, no operator shows it
  const std::string endlessObject = "%PDF-1.4\n1 0 obj << /Title (" + std::string(1 << 20, '(');
  // An object that never closes yields no text at all.
  EXPECT_TRUE(PdfText(endlessObject).empty());

  const std::string huge = MakePdf({"<< /Type /Page /Contents 2 0 R >>",
                                    "<< /Length 99999999999999999999999 >>\nstream\nBT (big) Tj ET\nendstream",
                                    "<< /Type /ObjStm /N 4294967295 /First 99999999999 >>\nstream\n1 0\nendstream"});
  // The absurd /Length and object-stream counts do not prevent the stream's text from being read.
  EXPECT_EQ(N(PdfText(huge)), "big\r\n");

  // 100000 nested brackets in the content plus 100000 '<' in object 9; the test only needs the
  // call to return.
  const std::string deep = OnePage(std::string(100000, '[') + " BT /F1 1 Tf (deep) Tj ET") + "9 0 obj " +
                           std::string(100000, '<') + " endobj";
  (void)PdfText(deep);

  // Each of the 3000 ranges maps all codes from 0000 to FFFF onward from 0041, so code 0001 gives
  // 0041 + 1, the letter B.
  const std::string manyRanges = [] {
    std::string s = "1 beginbfrange\n";
    for (int i = 0; i < 3000; ++i) s += "<0000> <FFFF> <0041>\n";
    return test::CMap(s + "endbfrange", "<0000> <FFFF>");
  }();
  const std::string cmapBomb = MakePdf({"<< /Type /Page /Contents 2 0 R >>", Stream("BT <0001> Tj ET"),
                                        "<< /Type /Font /Subtype /Type0 /ToUnicode 4 0 R >>", Stream(manyRanges)});
  EXPECT_EQ(N(PdfText(cmapBomb)), "B\r\n");
}

TEST(PdfDamage, DeflateBombStopsAtTheUnpackCap) {
  TReadBudget budget;
  // 4 << 20 bytes is 4 MiB, against the 64 MiB of 'z' the second stream would unpack to.
  budget.MaxUnpackedBytes = 4 << 20;
  const std::string pdf =
      MakePdf({"<< /Type /Page /Contents [3 0 R 4 0 R] >>", "<< /Type /Font >>", test::FlateStream("BT (kept) Tj ET"),
               test::FlateStream("BT (" + std::string(64 << 20, 'z') + ") Tj ET")});
  const std::u16string text = PdfText(pdf, budget);
  // The first stream's text comes through before the cap stops the second.
  EXPECT_EQ(N(text.substr(0, 6)), "kept\r\n");
  EXPECT_LE(text.size(), size_t{4} << 20);
}

TEST(PdfDamage, TextCannotOutgrowTheCap) {
  // One code maps to 256 units and is shown a million times.
  std::string dest = "<";
  // 256 copies of 0041 make the one code expand to 256 'A' units.
  for (int i = 0; i < 256; ++i) dest += "0041";
  dest += ">";
  std::string shows;
  for (int i = 0; i < 100000; ++i) shows += "(\\001\\001\\001\\001\\001\\001\\001\\001\\001\\001) Tj ";
  TReadBudget budget;
  budget.MaxUnpackedBytes = 2 << 20;
  const std::string pdf = MakePdf({"<< /Type /Page /Contents 2 0 R >>", test::FlateStream("BT " + shows + "ET"),
                                   "<< /Type /Font /Subtype /Type1 /ToUnicode 4 0 R >>",
                                   Stream(test::CMap("1 beginbfchar <01> " + dest + " endbfchar"))});
  const std::u16string text = PdfText(pdf, budget);
  // More than 100000 units shows the output was not cut off early.
  EXPECT_GT(text.size(), 100000u);
  // The bound is 1 << 20 units plus 2560, which is one Tj of ten codes at 256 units each.
  EXPECT_LE(text.size(), (size_t{1} << 20) + 2560);
}

// Page i is object 2i+1 and its stream is object 2i+2; page 0 uses object 2, page 1 object 4.
std::string ManyPages(int pages) {
  std::vector<std::string> objs;
  for (int i = 0; i < pages; ++i) {
    objs.push_back("<< /Type /Page /Contents " + std::to_string(2 * i + 2) + " 0 R >>");
    objs.push_back(Stream("BT (page " + std::to_string(i) + ") Tj ET"));
  }
  return MakePdf(objs);
}

TEST(PdfDamage, AbortAndDeadlineEndTheRead) {
  const std::string pdf = ManyPages(2000);
  // Each page contributes at least "page N" plus CR LF, 8 units, so more than 2000 * 8 shows the
  // pages were read.
  EXPECT_GT(PdfText(pdf).size(), 2000u * 8);

  std::atomic<int> abortLevel{10};
  TReadBudget aborted;
  aborted.AbortLevel = &abortLevel;
  // A budget whose abort level is already set yields no text.
  EXPECT_TRUE(PdfText(pdf, aborted).empty());

  TReadBudget late;
  late.DeadlineTick = 1;  // long past
  EXPECT_TRUE(PdfText(pdf, late).empty());
}

}  // namespace
}  // namespace lw
