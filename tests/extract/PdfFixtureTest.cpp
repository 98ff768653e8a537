// Text of the PDF fixtures (tests/fixtures/pdf, remade by make_fixtures.sh there): real producers
// and hand-made structures. Each expected phrase must appear, in the order given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfTestSupport.h"
#include "extract/PDFParser.h"
#include "support/TestSupport.h"

namespace lw {
namespace {

struct FixtureCase {
  const char* file;
  std::vector<const char*> phrases;  // in reading order
  std::vector<const char*> absent;
};

std::string FixtureText(const char* file) {
  const auto bytes = test::ReadFileBytes(test::SourcePath(std::string("tests/fixtures/pdf/") + file));
  EXPECT_FALSE(bytes.empty()) << file;
  return test::N(GetPdfTextFromBytes(bytes, TReadBudget{}));
}

TEST(PdfFixtures, TextOfEachVariant) {
  const FixtureCase cases[] = {
      // LibreOffice writes small codes as \b, \t, \f escapes.
      {"libreoffice_text.pdf",
       {"Quarterly report of the zebra committee", "The quick brown fox jumps over the lazy dog."},
       {}},
      {"libreoffice_nonascii.pdf", {"Grüße aus Köln: Straße, Äpfel und Öl.", "Καλημέρα κόσμε."}, {}},
      // Pages and fonts inside compressed object streams.
      {"qpdf_object_streams.pdf",
       {"Quarterly report of the zebra committee", "The quick brown fox jumps over the lazy dog."},
       {}},
      // Most objects lie after the first cross-reference table.
      {"qpdf_linearized.pdf",
       {"First page: linearized documents keep every page searchable.",
        "Second page: the hint tables come first, this text comes last."},
       {}},
      // Ligatures through an array destination; letters through codes the map leaves out.
      {"groff_man.pdf",
       {"ZEBRA(1)", "NAME", "efficient office affluent workflow", "Grüße", "zebra", "fluffy files"},
       {}},
      // The second and third lines are shown with the ' operator.
      {"ps2pdf_ghostscript.pdf",
       {"Ghostscript wrote this first line", "then a second line of words", "and a third line in Helvetica"},
       {}},
      {"contents_array.pdf", {"Alpha", "Bravo", "Charlie"}, {}},
      {"tounicode_bfchar_bfrange.pdf", {"Quartz flows fishy über Ωmega \xF0\x9D\x90\x80 2024"}, {}},
      {"hex_octal_strings.pdf",
       {"Grüße aus Köln", "Hello World", "with (escaped) and (nested) parentheses", "tab\tand\nnewline",
        "linecontinued", "ABC", "OK"},
       {}},
      {"font_several_names.pdf", {"first page words", "second page words"}, {}},
      {"resource_name_clash.pdf", {"lowercase letters", "CAPITAL LETTERS"}, {}},
      {"incremental_update.pdf", {"Revised final wording"}, {"Original"}},
      {"inline_image.pdf", {"Before image", "After image"}, {}},
      {"cr_line_ends.pdf", {"Carriage returns only"}, {}},
      {"font_in_resources.pdf", {"Inline font dictionary"}, {}},
      {"quote_operators.pdf", {"Plain show", "Single quote line", "Double quote line"}, {}},
      // No ToUnicode maps: ghostscript renames codes with /Differences, groff maps only its
      // ligatures; quotes, dashes, the euro sign, accents and ligatures come out as they are.
      {"ps2pdf_encoding_differences.pdf",
       {"The \xE2\x80\x9C"
        "curly quotes\xE2\x80\x9D, an en\xE2\x80\x93"
        "dash and an em\xE2\x80\x94"
        "dash, the euro "
        "\xE2\x82\xAC and caf\xC3\xA9, na\xC3\xAFve, \xE2\x80\x98single\xE2\x80\x99, final fluffy offices, over "
        "\xC2\xA3"
        "12 and \xC2\xA9 2024."},
       {}},
      {"groff_encoding_differences.pdf",
       {"The \xE2\x80\x9C"
        "curly quotes\xE2\x80\x9D, an en\xE2\x80\x93"
        "dash and an em\xE2\x80\x94"
        "dash, the euro "
        "\xE2\x82\xAC and caf\xC3\xA9, na\xC3\xAFve, \xE2\x80\x98single\xE2\x80\x99, final fluffy offices, over "
        "\xC2\xA3"
        "12 and \xC2\xA9 2024."},
       {}},
      // Justified lines: word gaps made by character spacing and by moving the pen.
      {"ps2pdf_justified.pdf",
       {"Justification stretches every line to the", "same width, therefore interword spaces vary",
        "and extraordinarily long hyphenated words", "like internationalization, counterrevolutionaries and",
        "lines; it is allowed to avoid emitting a diagnostic."},
       {}},
      // Page streams through each filter (our encoders, checked with qpdf and pdftotext); the
      // text is long enough for LZW codes of 10 and 11 bits.
      {"filter_asciihex.pdf", {"ASCIIHex stream text starts here", "zulu", "ASCIIHex stream text ends here"}, {}},
      {"filter_ascii85.pdf", {"ASCII85 stream text starts here", "zulu", "ASCII85 stream text ends here"}, {}},
      {"filter_lzw.pdf", {"LZW stream text starts here", "yankee", "LZW stream text ends here"}, {}},
      {"filter_lzw_no_early_change.pdf", {"LZWlate stream text starts here", "LZWlate stream text ends here"}, {}},
      {"filter_run_length.pdf", {"RunLength stream text starts here", "RunLength stream text ends here"}, {}},
      {"filter_chain.pdf", {"Chained stream text starts here", "Chained stream text ends here"}, {}},
      {"filter_png_predictor.pdf", {"PNGrows stream text starts here", "PNGrows stream text ends here"}, {}},
      {"filter_tiff_predictor.pdf", {"TIFFrows stream text starts here", "TIFFrows stream text ends here"}, {}},
  };
  for (const FixtureCase& k : cases) {
    const std::string text = FixtureText(k.file);
    size_t at = 0;
    for (const char* phrase : k.phrases) {
      const size_t found = text.find(phrase, at);
      EXPECT_NE(found, std::string::npos) << k.file << ": '" << phrase << "' missing or out of order in:\n" << text;
      if (found != std::string::npos) at = found + std::string_view(phrase).size();
    }
    for (const char* word : k.absent) EXPECT_EQ(text.find(word), std::string::npos) << k.file << ": " << word;
  }
}

TEST(PdfFixtures, VersionFromTheHeaderLine) {
  const auto bytes = test::ReadFileBytes(test::SourcePath("tests/fixtures/pdf/hex_octal_strings.pdf"));
  TPDFParser parser;
  parser.DecodePDF(bytes, TReadBudget{});
  EXPECT_FLOAT_EQ(parser.version, 1.4f);
  const std::string other = "%PDF-1.5\n1 0 obj << >> endobj";
  parser.DecodePDF(test::Bytes(other), TReadBudget{});
  EXPECT_FLOAT_EQ(parser.version, 0.0f);
}

}  // namespace
}  // namespace lw
