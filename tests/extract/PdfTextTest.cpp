// Text of PDF files: the content reader, the fonts' character maps and how fonts are found.
#include <gtest/gtest.h>

#include <string>

#include "PdfTestSupport.h"
#include "extract/PDFParser.h"

namespace lw {
namespace {

using test::CMap;
using test::MakePdf;
using test::N;
using test::OnePage;
using test::PdfText;
using test::Stream;
using test::U;

TEST(PdfText, ShowOperatorsAndTextBlocks) {
  const struct {
    const char* content;
    const char* want;
  } cases[] = {
      // Shows that follow each other on the pen give one word; a text block's end adds nothing.
      {"BT /F1 12 Tf (Hello) Tj (World) Tj ET", "HelloWorld\r\n"},
      {"BT /F1 12 Tf (Hel) Tj ET BT /F1 12 Tf 18 0 Td (lo) Tj ET", "Hello\r\n"},
      {"BT /F1 12 Tf 14 TL (a) Tj (b) ' 1 2 (c) \" ET", "a\nb\nc\r\n"},  // quote operators: next line, show
      // T* without a leading stays on the line, back at its start; BT starts at the origin again.
      {"BT /F1 12 Tf (one) Tj 0 -14 Td (two) Tj T* (x) Tj ET BT (y) Tj ET", "one\ntwo x\ny\r\n"},
      {"BT /F1 12 Tf (left) ET Tj", "\r\n"},  // an operator empties the operand queue
      {"", "\r\n"},
  };
  for (const auto& k : cases) EXPECT_EQ(N(PdfText(OnePage(k.content))), k.want) << k.content;
}

TEST(PdfText, GapsBetweenGlyphsMakeWordsKerningDoesNot) {
  // Helvetica's widths come from the standard metrics: "Hel" is 1.612 em wide.
  const struct {
    const char* content;
    const char* want;
  } cases[] = {
      {"BT /F1 10 Tf [(Hel) 30 (lo) -40 (there)] TJ ET", "Hellothere\r\n"},        // kerning either way
      {"BT /F1 10 Tf [(Hel) -250 (lo)] TJ ET", "Hel lo\r\n"},                      // a quarter em: a space
      {"BT /F1 10 Tf (Hel) Tj 0.5 Tc (lo) Tj ET", "Hello\r\n"},                    // character spacing inside the word
      {"BT /F1 10 Tf (Sho) Tj 2.5 Tc (w) Tj 0 Tc (diag) Tj ET", "Show diag\r\n"},  // spacing as a gap
      {"BT /F1 10 Tf 2.5 Tw (a b) Tj ET", "a b\r\n"},                              // the space glyph is text already
      {"BT /F1 10 Tf 50 Tz [(Hel) -250 (lo)] TJ ET", "Hel lo\r\n"},
      // Words placed one by one on a line, in their own text blocks or by moving the pen.
      {"BT /F1 10 Tf 72 700 Td (Hel) Tj ET BT /F1 10 Tf 87 700 Td (lo) Tj ET", "Hello\r\n"},
      {"BT /F1 10 Tf 72 700 Td (one) Tj 20 0 Td (two) Tj ET", "one two\r\n"},
      {"BT /F1 10 Tf 1 0 0 1 72 700 Tm (one) Tj 1 0 0 1 72 688 Tm (two) Tj ET", "one\ntwo\r\n"},
      // A superscript sits less than half a size above the baseline: no line break.
      {"BT /F1 10 Tf (x) Tj 5 4 Td (2) Tj ET", "x2\r\n"},
      // The graphics state's matrix scales everything, positions and font size alike.
      {"q 10 0 0 10 0 0 cm BT /F1 1 Tf (Hel) Tj 1.52 0 Td (lo) Tj ET Q", "Hello\r\n"},
      {"q 10 0 0 10 0 0 cm BT /F1 1 Tf [(Hel) -300 (lo)] TJ ET Q BT /F1 10 Tf 0 -20 Td (x) Tj ET", "Hel lo\nx\r\n"},
      // A word cut by a hyphen at a line's end is whole again when the next line goes on in lower
      // case; a hyphen before a capital stays.
      {"BT /F1 10 Tf 12 TL (effi-) Tj T* (cient) Tj T* (well-) Tj T* (Known) Tj ET", "efficient\nwell-\nKnown\r\n"},
      // Text drawn back over itself is a new word.
      {"BT /F1 10 Tf (word) Tj -19 0 Td (again) Tj ET", "word again\r\n"},
  };
  for (const auto& k : cases) EXPECT_EQ(N(PdfText(OnePage(k.content))), k.want) << k.content;
}

TEST(PdfText, WidthsFromTheFontDictionary) {
  // At size 10: A is 10 units wide, B 20, the codes outside /Widths 1 (/MissingWidth 100). Each
  // Td puts the next glyph 0.5, 0, 0.5 and 1.8 units after the end of the one before; only the
  // last gap is wider than a word gap (1 unit). Wrong widths would move the gaps.
  const std::string simple =
      "<< /Type /Font /Subtype /TrueType /BaseFont /Custom /FirstChar 65 /Widths [1000 2000] "
      "/FontDescriptor << /MissingWidth 100 >> >>";
  EXPECT_EQ(N(PdfText(OnePage("BT /F1 10 Tf (A) Tj 10.5 0 Td (B) Tj 20 0 Td (C) Tj 1.5 0 Td (D) Tj 2.8 0 Td (E) Tj "
                              "ET",
                              simple))),
            "ABCD E\r\n");
  // A composite font: A 10 units (/W list), B and C 20 (/W range), D 5 (/DW): gaps of 0.5, 0, 3
  // and 1.5 units.
  const std::string composite = MakePdf(
      {"<< /Type /Page /Resources << /Font << /F1 3 0 R >> >> /Contents 2 0 R >>",
       Stream("BT /F1 10 Tf <0041> Tj 10.5 0 Td <0042> Tj 20 0 Td <0043> Tj 23 0 Td <0044> Tj 6.5 0 Td <0041> Tj ET"),
       "<< /Type /Font /Subtype /Type0 /Encoding /Identity-H /DescendantFonts [4 0 R] /ToUnicode 5 0 R >>",
       "<< /Type /Font /Subtype /CIDFontType2 /DW 500 /W [65 [1000] 66 67 2000] >>",
       Stream(CMap("1 beginbfrange <0041> <0044> <0041> endbfrange", "<0000> <FFFF>"))});
  EXPECT_EQ(N(PdfText(composite)), "ABC D A\r\n");
}

TEST(PdfText, EncodingsAndGlyphNames) {
  const struct {
    const char* font;
    const char* shown;
    const char* want;
  } cases[] = {
      // No /Encoding: a standard font's own (StandardEncoding: 0xE9 is Oslash, 0x27 quoteright).
      {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", "(\\351t\\351 it\\047s)",
       "\xC3\x98t\xC3\x98 it\xE2\x80\x99s"},
      {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
       "(\\200 \\223q\\224 \\226 caf\\351)", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x93 caf\xC3\xA9"},
      {"<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /MacRomanEncoding >>", "(\\216t\\321)",
       "\xC3\xA9t\xE2\x80\x94"},
      {"<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>", "(abg)", "\xCE\xB1\xCE\xB2\xCE\xB3"},
      // Differences: AGL names, uniXXXX (several units), uXXXX[XX], suffixes and ligature parts.
      {"<< /Type /Font /Subtype /Type1 /BaseFont /Custom /Encoding << /BaseEncoding /WinAnsiEncoding "
       "/Differences [1 /Euro /uni00E900E8 /u1D400 /a.sc /f_f_i /germandbls.alt /quotedblright] >> >>",
       "(\\001\\002\\003\\004\\005\\006\\007x)",
       "\xE2\x82\xAC\xC3\xA9\xC3\xA8\xF0\x9D\x90\x80"
       "affi\xC3\x9F\xE2\x80\x9Dx"},
      // Ligature glyphs come out as their letters, so that "find" matches.
      {"<< /Type /Font /Subtype /Type1 /Encoding << /Differences [1 /fi /ffl /uniFB00] >> >>", "(\\001nd \\002e \\003)",
       "find ffle ff"},
      // Names that say nothing leave the code itself, as a font without any encoding would.
      {"<< /Type /Font /Subtype /Type1 /Encoding << /Differences [65 /g123 /uniD800 /u12] >> >>", "(ABC)", "ABC"},
      // A ToUnicode entry wins over the encoding; codes the map leaves out use the encoding.
      {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /ToUnicode 6 0 R >>", "(A\\351)",
       "Z\xC3\xA9"},
  };
  for (const auto& k : cases) {
    const std::string pdf = MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] >>",
                                     "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 4 0 R >> >> "
                                     "/Contents 5 0 R >>",
                                     k.font, Stream(std::string("BT /F1 10 Tf ") + k.shown + " Tj ET"),
                                     Stream(CMap("1 beginbfchar <41> <005A> endbfchar"))});
    EXPECT_EQ(N(PdfText(pdf)), std::string(k.want) + "\r\n") << k.font;
  }
}

TEST(PdfText, InlineImageDataIsNotReadAsText) {
  const std::string content = std::string("BT /F1 1 Tf (Before) Tj ET BI /W 4 /H 1 /BPC 8 /CS /G ID ") +
                              std::string("(\x00\xFF(", 4) + "\nEI BT (After) Tj ET";
  EXPECT_EQ(N(PdfText(OnePage(content))), "Before After\r\n");
}

TEST(PdfText, WithoutAnyFontObjectTextIsStillRead) {
  // The font dictionary sits in the resources; there is no font object in the file.
  const std::string pdf = MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] >>",
                                   "<< /Type /Page /Resources << /Font << /F1 << /Subtype /Type1 >> >> >> "
                                   "/Contents 4 0 R >>",
                                   Stream("BT /F1 9 Tf (direct) Tj /Unknown 9 Tf (unknown) Tj ET")});
  EXPECT_EQ(N(PdfText(pdf)), "directunknown\r\n");
}

TEST(PdfText, EveryStreamOfAContentsArrayInArrayOrder) {
  // Streams stored in reverse order; the cut between the last two falls between an operand and
  // its operator, and the font chosen in the first stream holds in the others.
  const std::string cmap = CMap("1 beginbfrange <01> <1A> <0061> endbfrange");
  const std::string pdf = MakePdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] >>",
      "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F0 8 0 R /F1 9 0 R >> >> /Contents [7 0 R 6 0 R 5 0 R] >>",
      "<< /Length 0 >>",
      Stream("Tj ET"),
      Stream("(\\002) Tj (\\003)"),
      Stream("BT /F1 12 Tf (\\001) Tj"),
      "<< /Type /Font /Subtype /Type1 >>",
      "<< /Type /Font /Subtype /Type1 /ToUnicode 10 0 R >>",
      Stream(cmap),
  });
  EXPECT_EQ(N(PdfText(pdf)), "a\r\nb\r\nc\r\n");
}

TEST(PdfText, ContentsArrayHeldInAnObjectOfItsOwn) {
  const std::string pdf =
      MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] >>",
               "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 5 0 R >> >> "
               "/Contents 4 0 R >>",
               "[6 0 R 7 0 R]", test::kHelvetica, Stream("BT /F1 1 Tf (one) Tj ET"), Stream("BT (two) Tj ET")});
  EXPECT_EQ(N(PdfText(pdf)), "one\r\ntwo\r\n");
}

TEST(PdfText, FormObjectsAreReadEvenWhenNoPageUsesThem) {
  const std::string pdf = MakePdf(
      {"<< /Type /Font /Subtype /Type1 >>", Stream("BT /F 1 Tf (orphan form) Tj ET", "/Type /XObject /Subtype /Form")});
  EXPECT_EQ(N(PdfText(pdf)), "orphan form\r\n");
}

TEST(PdfText, ASharedContentStreamIsReadOnce) {
  const std::string pdf = MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] >>",
                                   "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
                                   "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>", Stream("BT (once) Tj ET")});
  EXPECT_EQ(N(PdfText(pdf)), "once\r\n");
}

// A font object whose map makes codes 1..26 the letters a..z; without the map they are control
// characters, so the text shows whether the font was found.
std::string ShiftedFont(int cmapObject) {
  return "<< /Type /Font /Subtype /Type1 /ToUnicode " + std::to_string(cmapObject) + " 0 R >>";
}
const std::string kShiftedMap = CMap("1 beginbfrange <01> <1A> <0061> endbfrange");

TEST(PdfText, AFontIsFoundUnderEachOfItsNames) {
  // The pages carry no resources of their own; the names come from elsewhere in the file, so
  // only the file-wide list of names can find the font, and it is called F1 and F2.
  const std::string pdf =
      MakePdf({"<< /Type /Catalog /Pages 2 0 R /Names << /A << /F1 6 0 R >> /B << /F2 6 0 R >> >> >>",
               "<< /Type /Pages /Kids [3 0 R] >>", "<< /Type /Page /Contents [4 0 R 5 0 R] >>",
               Stream("BT /F1 9 Tf (\\001\\002) Tj ET"), Stream("BT /F2 9 Tf (\\003\\004) Tj ET"), ShiftedFont(7),
               Stream(kShiftedMap)});
  EXPECT_EQ(N(PdfText(pdf)), "ab\r\ncd\r\n");
}

TEST(PdfText, EachPageDecodesThroughItsOwnResources) {
  // Both pages say /F1, for two different fonts (as in merged documents).
  const std::string upper = CMap("1 beginbfrange <01> <1A> <0041> endbfrange");
  const std::string pdf = MakePdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Resources << /Font << /F1 7 0 R >> >> >>",
      "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",  // inherits the tree's resources
      "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 9 0 R >> >> /Contents 6 0 R >>",
      Stream("BT /F1 9 Tf (\\001\\002) Tj ET"),
      Stream("BT /F1 9 Tf (\\001\\002) Tj ET"),
      ShiftedFont(8),
      Stream(kShiftedMap),
      ShiftedFont(10),
      Stream(upper),
  });
  EXPECT_EQ(N(PdfText(pdf)), "ab\r\nAB\r\n");
}

TEST(PdfText, WithoutResourcesTheFirstFontIsCurrent) {
  const std::string pdf = MakePdf(
      {"<< /Type /Page /Contents 2 0 R >>", Stream("BT (\\001\\032) Tj ET"), ShiftedFont(4), Stream(kShiftedMap)});
  EXPECT_EQ(N(PdfText(pdf)), "az\r\n");
}

TEST(PdfText, CodeWidthComesFromTheFontKind) {
  // groff gives its simple fonts maps with a two-byte code space and two-byte source codes; such
  // a font still reads one byte per code. A composite font reads two, whatever its map says.
  const std::string wideMap = CMap("1 beginbfchar <0041> <0058> endbfchar", "<0000> <FFFF>");
  const std::string narrowMap = CMap("1 beginbfchar <41> <0058> endbfchar");
  const struct {
    const char* subtype;
    const std::string& map;
    const char* shown;
    const char* want;
  } cases[] = {
      {"Type1", wideMap, "(AB)", "XB\r\n"},
      {"TrueType", wideMap, "(AB)", "XB\r\n"},
      {"Type0", narrowMap, "<0041 0042>", "XB\r\n"},
      {"Foo", wideMap, "<0041>", "X\r\n"},  // a kind not known: the map's codes decide
      {"Foo", narrowMap, "(AB)", "XB\r\n"},
  };
  for (const auto& k : cases) {
    const std::string pdf =
        MakePdf({"<< /Type /Page /Contents 2 0 R >>", Stream(std::string("BT ") + k.shown + " Tj ET"),
                 std::string("<< /Type /Font /Subtype /") + k.subtype + " /ToUnicode 4 0 R >>", Stream(k.map)});
    EXPECT_EQ(N(PdfText(pdf)), k.want) << k.subtype << " " << k.shown;
  }
}

TEST(PdfText, CompositeFontWithoutMapShowsTwoCharactersPerGlyph) {
  const std::string pdf = MakePdf(
      {"<< /Type /Page /Contents 2 0 R >>", Stream("BT <0041 0042> Tj ET"), "<< /Type /Font /Subtype /Type0 >>"});
  EXPECT_EQ(N(PdfText(pdf)), std::string("\0A\0B\r\n", 6));
}

TEST(PdfText, IncrementalUpdateReplacesTheContent) {
  const std::string base = MakePdf({"<< /Type /Page /Contents 2 0 R >>", Stream("BT (old) Tj ET")});
  const std::string pdf = base + "2 0 obj\n" + Stream("BT (new) Tj ET") + "\nendobj\n";
  EXPECT_EQ(N(PdfText(pdf)), "new\r\n");
}

TEST(PdfText, ObjectStreamsYieldTheirPagesAndFonts) {
  const char* const members[] = {"<< /Type /Page /Resources << /Font << /F1 12 0 R >> >> /Contents 3 0 R >>",
                                 "<< /Type /Font /Subtype /Type1 /ToUnicode 4 0 R >>"};
  std::string header, data;
  for (int i = 0; i < 2; ++i) {
    header += std::to_string(11 + i) + " " + std::to_string(data.size()) + " ";
    data += std::string(members[i]) + " ";
  }
  const std::string pdf =
      MakePdf({test::FlateStream(header + data, "/Type /ObjStm /N 2 /First " + std::to_string(header.size())),
               "<< /Type /XRef >>", test::FlateStream("BT /F1 1 Tf (\\010\\011) Tj ET"), Stream(kShiftedMap)});
  EXPECT_EQ(N(PdfText(pdf)), "hi\r\n");
}

TEST(PdfText, LinesOfTheFileEndingInCarriageReturnsOnly) {
  std::string pdf = OnePage("BT /F1 1 Tf (mac) Tj ET");
  for (char& c : pdf) {
    if (c == '\n') c = '\r';
  }
  EXPECT_EQ(N(PdfText(pdf)), "mac\r\n");
}

// ---------------------------------------------------------------------------------------------
// Character maps

std::string Decode(const TCharMap& cm, std::string_view bytes) {
  std::u16string out;
  cm.Decode(bytes, out);
  return N(out);
}

TCharMap Parse(std::string_view text, bool* wide = nullptr) {
  TReadBudget budget;
  TPdfReadLimits limits(budget);
  return ParseCharMap(test::Bytes(text), limits, wide);
}

TEST(PdfCharMap, BfcharAndBfrange) {
  bool wide = true;
  const TCharMap cm = Parse(CMap("3 beginbfchar <41> <0061> <42> <0062> <43> <03A9> endbfchar\n"
                                 "2 beginbfrange <50> <52> <0030> <60> <61> [<0066006C> <D835DC00>] endbfrange\n"
                                 "1 beginbfchar <70> <0078> endbfchar"),
                            &wide);
  EXPECT_FALSE(wide);
  EXPECT_EQ(Decode(cm, "ABC"), "ab\xCE\xA9");
  EXPECT_EQ(Decode(cm, "PQR"), "012");
  EXPECT_EQ(Decode(cm, "`a"), "fl\xF0\x9D\x90\x80");  // array destinations: a ligature, a surrogate pair
  EXPECT_EQ(Decode(cm, "p"), "x");                    // a range's array does not shift what follows
  // Codes the map leaves out stay themselves, below and above the highest mapped code.
  EXPECT_EQ(Decode(cm,
                   "\x05"
                   "D\x90"),
            "\x05"
            "D\xC2\x90");
}

TEST(PdfCharMap, MultiUnitDestinationsAndRangeIncrements) {
  const TCharMap cm =
      Parse(CMap("1 beginbfchar <01> <006600660069> endbfchar\n"
                 "1 beginbfrange <10> <12> <00610030> endbfrange"));
  EXPECT_EQ(Decode(cm, "\x01"), "ffi");
  EXPECT_EQ(Decode(cm, "\x10\x11\x12"), "a0a1a2");  // the last unit counts up
}

TEST(PdfCharMap, LaterCountsDoNotShortenTheMap) {
  const TCharMap cm =
      Parse(CMap("2 beginbfchar <C8> <0041> <C9> <0042> endbfchar\n"
                 "1 beginbfchar <05> <0043> endbfchar"));
  EXPECT_EQ(Decode(cm, "\xC8\xC9\x05"), "ABC");
}

TEST(PdfCharMap, WideCodes) {
  bool wide = false;
  TCharMap cm = Parse(
      CMap("1 beginbfchar <0102> <4E2D> endbfchar 1 beginbfrange <0200> <02FF> <0041> endbfrange", "<0000> <FFFF>"),
      &wide);
  EXPECT_TRUE(wide);
  cm.isWide = true;
  EXPECT_EQ(Decode(cm, "\x01\x02\x02\x01"),
            "\xE4\xB8\xAD"
            "B");
  EXPECT_EQ(Decode(cm, "\x02"), "A");                 // a lone last byte pairs with 0
  EXPECT_EQ(Decode(cm, "\x30\x42"), "\xE3\x81\x82");  // unmapped pair: the code as one unit
}

TEST(PdfCharMap, EmptyMapReadsLatin1AndDamageKeepsEntries) {
  const TCharMap none;
  EXPECT_EQ(Decode(none, "A\xE9"), "A\xC3\xA9");
  const TCharMap cut = Parse("1 beginbfchar <41> <0061> <42>");
  EXPECT_EQ(Decode(cut, "AB"), "aB");
  const TCharMap backwards = Parse("1 beginbfrange <20> <10> <0041> endbfrange 1 beginbfchar <01> <0078> endbfchar");
  EXPECT_EQ(Decode(backwards, "\x01\x15"), "x\x15");
}

TEST(PdfTokensQueue, OffsetsCountBackFromTheLastPush) {
  TTokensQueue q;
  q.Init();
  for (int i = 0; i < 20; ++i) {
    TToken t;
    t.tType = ttNumber;
    t.numValue = i;
    q.Push(std::move(t));
  }
  EXPECT_EQ(q.At(-1).numValue, 19);
  EXPECT_EQ(q.At(-2).numValue, 18);
  EXPECT_EQ(q.At(-16).numValue, 4);
  EXPECT_EQ(q.At(-17).tType, ttNone);
  q.Reset();
  EXPECT_EQ(q.At(-1).tType, ttNone);
  TToken t;
  t.tType = ttName;
  q.Push(std::move(t));
  EXPECT_EQ(q.At(-1).tType, ttName);
  EXPECT_EQ(q.At(-2).tType, ttNone);
}

}  // namespace
}  // namespace lw
