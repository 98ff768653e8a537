// Text of Word 97-2003 documents: real files from LibreOffice (UTF-16 pieces) and files whose
// pieces were rewritten as 8-bit text, then synthetic documents for the piece-table rules.
#include <gtest/gtest.h>

#include <atomic>

#include "CfbTestWriter.h"
#include "extract/doc.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::MakeDoc;
using test::Piece16;
using test::Piece8;
using test::TDocOptions;
using test::U;

std::u16string TextOf(const std::vector<uint8_t>& bytes, const TReadBudget& budget = {}) {
  return GetDocTextFromBytes(bytes, budget);
}

std::u16string FixtureText(const char* name) {
  return TextOf(test::ReadFileBytes(test::SourcePath(std::string("tests/fixtures/doc/") + name)));
}

struct FixtureCase {
  const char* File;
  const char* Text;  // UTF-8; "\r" ends paragraphs
};

TEST(DocText, FixturesGiveTheirTextInOrder) {
  const FixtureCase cases[] = {
      {"plain-ascii.doc",
       "The quick brown fox jumps over the lazy dog.\rSecond paragraph with numbers 12345 and punctuation: yes; "
       "no!\rLast line of the plain document.\r"},
      // UTF-16 pieces: Western, Greek and Cyrillic text.
      {"nonascii-greek-cyrillic.doc", "Grüße aus München.\rΕλληνικά γράμματα: αλφάβητο.\rРусский текст: привет мир.\r"},
      {"nonascii-western.doc",
       "Café crème, naïve façade, Ärger über Öl und Süßes.\rPreis: 20 € – „Anführung“ … Ende.\r"},
      // The same texts stored as one 8-bit piece, and as an 8-bit piece followed by a UTF-16 one.
      {"pieces-8bit.doc", "Café crème, naïve façade, Ärger über Öl und Süßes.\rPreis: 20 € – „Anführung“ … Ende.\r"},
      {"pieces-mixed.doc", "Grüße aus München.\rΕλληνικά γράμματα: αλφάβητο.\rРусский текст: привет мир.\r"},
      // Cell and row marks: carriage returns in UTF-16 pieces, kept as character 7 in 8-bit ones.
      {"table.doc", "Before the table.\rName\rValue\r\rApple\rGreen\r\rAfter the table.\r"},
      {"table-8bit.doc", "Before the table.\rName\aValue\a\aApple\aGreen\a\aAfter the table.\r"},
      // Field begin becomes a carriage return, separator and end vanish; code and result stay.
      {"fields.doc",
       "Page \r PAGE 1 of the report.\rVisit \r HYPERLINK \"https://example.org/\"Example Site today.\rPlain "
       "closing line.\r"},
      {"summary-info.doc", "Document with properties.\r"},
  };
  for (const FixtureCase& c : cases) EXPECT_EQ(FixtureText(c.File), U(c.Text)) << c.File;
}

TEST(DocText, LargeDocumentBeyondTheMiniStreamCutoff) {
  const std::u16string text = FixtureText("large-text.doc");
  ASSERT_GT(text.size(), 4096u);
  size_t from = 0;
  for (int i = 1; i <= 40; ++i) {
    const std::u16string para = U("Paragraph " + std::to_string(i) + ". Lorem ipsum dolor sit amet,");
    const size_t at = text.find(para, from);
    ASSERT_NE(at, std::u16string::npos) << i;
    from = at + para.size();
  }
  EXPECT_EQ(text.substr(text.size() - 11), U("consequat.\r"));
}

struct PieceCase {
  const char* Name;
  std::vector<test::TDocPiece> Pieces;
  std::u16string Want;
};

TEST(DocText, PieceDecodingRules) {
  const PieceCase cases[] = {
      {"utf16 tab dropped, paragraph end kept", {Piece16(u"Name\tValue\r")}, u"NameValue\r"},
      {"utf16 cell mark and field begin",
       {Piece16(u"a\ab\x13"
                u"c\x14"
                u"d\x15")},
       u"a\rb\rcd"},
      {"utf16 other controls dropped", {Piece16(u"x\x0By\x0Cz\x01\x08\x1E\x1F!")}, u"xyz!"},
      {"utf16 units above 0xFF as they are", {Piece16(u"\u0391\u4E2D\uFFFD\u0100")}, u"\u0391\u4E2D\uFFFD\u0100"},
      {"8-bit keeps control characters", {Piece8("a\tb\ac\rd\x13")}, u"a\tb\ac\rd\x13"},
      {"8-bit decoded as Windows-1252", {Piece8("\x80 \x93q\x94 \xE9\xFF")}, u"\u20AC \u201Cq\u201D \u00E9\u00FF"},
      {"8-bit starting like a byte-order mark stays Windows-1252",
       {Piece8("\xEF\xBB\xBFx\xFF\xFE")},
       u"\u00EF\u00BB\u00BFx\u00FF\u00FE"},
      {"pieces in table order",
       {Piece8("one "), Piece16(u"\u0434\u0432\u0430 "), Piece8("three")},
       u"one \u0434\u0432\u0430 three"},
  };
  for (const PieceCase& c : cases) EXPECT_EQ(TextOf(MakeDoc(c.Pieces)), c.Want) << c.Name;
}

TEST(DocText, EightBitPieceStartsAtHalfItsFileOffset) {
  // fc 0x40000800 points the piece at byte 0x400 of the WordDocument stream (inside the
  // unused part of the file information block here, where the test plants other letters).
  TDocOptions o;
  o.WordPatch = {{0x400, "abcd"}, {0x800, "efgh"}};
  o.FcOverride = {{0, 0x40000800}};
  EXPECT_EQ(TextOf(MakeDoc({Piece8("WXYZ")}, o)), u"abcd");
  o.WordPatch.clear();
  o.FcOverride = {{0, 0x40000000 | (0x800 * 2)}};
  EXPECT_EQ(TextOf(MakeDoc({Piece8("WXYZ")}, o)), u"WXYZ");
}

TEST(DocText, LastPositionCountsTheOtherStories) {
  const std::vector<test::TDocPiece> pieces = {Piece8(std::string(100, 'a')), Piece8("12345\r")};
  // ccpText 100 and no other story: the table ends at 100.
  TDocOptions plain;
  plain.CcpText = 100;
  EXPECT_EQ(TextOf(MakeDoc({pieces[0]}, plain)), std::u16string(100, u'a'));
  // With 5 footnote characters the last position is 100 + 5 + 1 = 106.
  TDocOptions notes = plain;
  notes.Others[0] = 5;
  EXPECT_EQ(TextOf(MakeDoc(pieces, notes)), std::u16string(100, u'a') + u"12345\r");
  // A table that ends at 105 does not reach that position: no piece is found.
  EXPECT_TRUE(TextOf(MakeDoc({pieces[0], Piece8("12345")}, notes)).empty());
}

TEST(DocText, TableStreamNamedByTheFlag) {
  // The writer adds a decoy stream under the other table name; the flag bit decides.
  TDocOptions zero;
  zero.TableOne = false;
  EXPECT_EQ(TextOf(MakeDoc({Piece8("zero table")}, zero)), u"zero table");
  EXPECT_EQ(TextOf(MakeDoc({Piece8("one table")})), u"one table");
}

TEST(DocText, PropertyRunsBeforeThePieceTableMayHoldTwos) {
  // A Prc (type 1, 16-bit size) whose bytes contain a 2 and a length that does not fit.
  TDocOptions o;
  o.ClxPrefix = {1, 6, 0, 2, 9, 0, 0, 0, 2};
  EXPECT_EQ(TextOf(MakeDoc({Piece16(u"after runs")}, o)), u"after runs");
}

TEST(DocText, VersionFourSectors) {
  TDocOptions o;
  o.Version = 4;
  EXPECT_EQ(TextOf(MakeDoc({Piece16(u"big sectors")}, o)), u"big sectors");
}

TEST(DocText, BudgetAbortCapAndDeadline) {
  std::vector<test::TDocPiece> many;
  for (int i = 0; i < 2000; ++i) many.push_back(Piece8("word "));
  const std::vector<uint8_t> doc = MakeDoc(many);
  ASSERT_EQ(TextOf(doc).size(), 10000u);

  std::atomic<int> abortLevel{10};
  TReadBudget aborted;
  aborted.AbortLevel = &abortLevel;
  EXPECT_TRUE(TextOf(doc, aborted).empty());

  TReadBudget capped;
  capped.MaxUnpackedBytes = 2 * 1234;
  EXPECT_EQ(TextOf(doc, capped).size(), 1234u);

  // A deadline already passed: what was gathered before the first check is kept.
  TReadBudget late;
  late.DeadlineTick = 1;
  const std::u16string part = TextOf(doc, late);
  EXPECT_GT(part.size(), 0u);
  EXPECT_LT(part.size(), 10000u);
}

TEST(DocText, NotAWordDocument) {
  const std::string rtf = "{\\rtf1\\ansi Hello}";
  EXPECT_TRUE(GetDocTextFromBytes(std::span(reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size()), {}).empty());
  EXPECT_TRUE(GetDocTextFromBytes({}, {}).empty());
  // A compound file without a WordDocument stream.
  EXPECT_TRUE(TextOf(test::TCfbWriter({{"Other", std::vector<uint8_t>(5000, 'x')}}).Bytes).empty());
}

TEST(DocText, PiecesPointingOutsideTheStreamGiveNothing) {
  TDocOptions o;
  o.FcOverride = {{1, 0x3FFFFF00}, {2, 0x7FFFFF00}};
  EXPECT_EQ(TextOf(MakeDoc({Piece16(u"ok"), Piece16(u"gone"), Piece8("gone too"), Piece8(" end")}, o)), u"ok end");
}

}  // namespace
}  // namespace lw
