// Tokens, objects and streams of the PDF reader's lower layer.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "PdfTestSupport.h"
#include "extract/ConvertTools.h"
#include "extract/PDFParserUtils.h"
#include "extract/PdfFilters.h"

namespace lw {
namespace {

using test::Bytes;

// Each call starts a fresh cursor at position 0 on the given text, so no state from another case
// carries over, and only the first token is returned.
TToken One(std::string_view text) {
  TPdfCursor c;
  c.data = Bytes(text);
  return ReadToken(c);
}

// Prints every byte as two upper-case hex digits so that failures show control and high bytes
// readably; for example "\x05" "3" becomes "0533". Three characters plus the terminator fit in
// buf.
std::string Hex(const std::string& s) {
  std::string out;
  char buf[4];
  for (unsigned char ch : s) {
    snprintf(buf, sizeof buf, "%02X", ch);
    out += buf;
  }
  return out;
}

// Each case must come back as one string token whose bytes match. For "(\\0053)" three octal
// digits, 005, give byte 5, and the fourth digit '3' stays an ordinary character. For "(\\777)"
// the value 511 keeps only its low byte, 0xFF.
TEST(PdfTokens, LiteralStrings) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"(a\\(b\\)c)", "a(b)c"},
      {"(a(b)c) tail", "a(b)c"},  // balanced parentheses nest
      {"(x(y(z))w)", "x(y(z))w"},
      {"(\\101\\102C)", "ABC"},  // octal escapes
      {"(Gr\\374\\337e)",
       "Gr\xFC\xDF"
       "e"},
      {"(\\0053)",
       "\x05"
       "3"},  // at most three octal digits
      {"(\\7x)", "\x07x"},
      {"(\\777)", "\xFF"},  // overflow keeps the low byte
      {"(\\n\\r\\t\\b\\f)", "\n\r\t\b\f"},
      {"(\\\\ \\q)", "\\ q"},  // unknown escape: the byte itself
      {"(x\\\ny)", "xy"},      // backslash-newline continues the line
      {"(x\\\r\ny)", "xy"},
      {"(a\r\nb\rc)", "a\nb\nc"},  // unescaped line ends read as one line feed
      {"(unterminated", "unterminated"},
      {"(\\", ""},
  };
  // Even unterminated input must still yield a string token: "(\\" gives an empty string and
  // "(unterminated" gives what was read.
  for (const auto& [in, want] : cases) {
    const TToken t = One(in);
    EXPECT_EQ(t.tType, ttString) << in;
    EXPECT_EQ(Hex(t.strValue), Hex(std::string(want))) << in;
  }
}

// Digits pair into bytes, and white space between them is skipped. "<414>" reads 0x41, then a lone
// 4 padded with 0 to 0x40 '@'. "<4G>" reads 4 and G counted as 0, again 0x40.
TEST(PdfTokens, HexStrings) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"<48 65>", "He"},  // white space is skipped, not read as a zero digit
      {"<48\n65\t6c\r\n6C>", "Hell"},
      {"<414>", "A@"},  // a lone last digit is followed by 0
      {"<4G>", "@"},    // a non-digit counts as 0
      {"<>", ""},
      {"<41", "A"},
  };
  for (const auto& [in, want] : cases) {
    const TToken t = One(in);
    EXPECT_EQ(t.tType, ttString) << in;
    EXPECT_EQ(Hex(t.strValue), Hex(std::string(want))) << in;
  }
}

// consumed is the cursor position after one read. It checks where the tokenizer stops: "12 " stops
// at 2, before the space, and "/F1 12" stops at 3, right after the name.
TEST(PdfTokens, NumbersNamesAndCommands) {
  struct Case {
    std::string_view in;
    TTokenType type;
    std::string_view str;
    double num;
    size_t consumed;
  };
  // "/ABCDEF+Times-Roman/X" consumes 19 bytes, the slash plus 18 name bytes, and stops at the next
  // slash. A lone "-" is a number 0 of one byte. A comment runs to its line end, whether \n or \r,
  // so in the comment case 42 starts at byte 28 and ends at 30.
  const Case cases[] = {
      {"12 ", ttNumber, "", 12, 2},
      {"-3.25]", ttNumber, "", -3.25, 5},
      {".5", ttNumber, "", 0.5, 2},
      {"+7", ttNumber, "", 7, 2},
      {"4.", ttNumber, "", 4, 2},
      {"-", ttNumber, "", 0, 1},
      {"/F1 12", ttName, "F1", 0, 3},
      {"/ABCDEF+Times-Roman/X", ttName, "ABCDEF+Times-Roman", 0, 19},
      {"/A#20B", ttName, "A#20B", 0, 6},  // escapes stay as written (keys and operands alike)
      {"/Name(x)", ttName, "Name", 0, 5},
      {"/ ", ttName, "", 0, 1},
      {"T* ", ttCommand, "T*", 0, 2},
      {"' (x)", ttCommand, "'", 0, 1},
      {"\"", ttCommand, "\"", 0, 1},
      {"BT/F1", ttCommand, "BT", 0, 2},
      {")", ttCommand, ")", 0, 1},
      {"% a comment (not a string\n  42", ttNumber, "", 42, 30},
      {"%PDF-1.7\r%\xE2\xE3\r1", ttNumber, "", 1, 14},
  };
  for (const Case& k : cases) {
    TPdfCursor c;
    c.data = Bytes(k.in);
    const TToken t = ReadToken(c);
    EXPECT_EQ(t.tType, k.type) << k.in;
    EXPECT_EQ(t.strValue, k.str) << k.in;
    EXPECT_DOUBLE_EQ(t.numValue, k.num) << k.in;
    EXPECT_EQ(c.pos, k.consumed) << k.in;
  }
  // Input of white space only, or no bytes at all, gives no token rather than a token of some
  // other type.
  EXPECT_EQ(One("   ").tType, ttNone);
  EXPECT_EQ(One("").tType, ttNone);
}

// The expected ids follow object number times 1000 plus generation: 5 0 R is 5000, and 123457 2 R
// is 123457002. The third value would lose digits in a float.
TEST(PdfTokens, ArraysTurnNumberPairsWithRIntoReferences) {
  const TToken t = One("[5 0 R 6 0 R]");
  ASSERT_EQ(t.tType, ttArray);
  ASSERT_EQ(t.objValue->values.size(), 2u);
  EXPECT_EQ(t.objValue->values[0].RefId(), 5000);
  EXPECT_EQ(t.objValue->values[1].RefId(), 6000);

  // A TJ-style array keeps a nested array and a name as single values. Five items means [1] is not
  // flattened into its parent.
  const TToken tj = One("[(Hel) -250 (lo) [1] /N]");
  ASSERT_EQ(tj.objValue->values.size(), 5u);
  EXPECT_EQ(tj.objValue->values[1].numValue, -250);
  EXPECT_EQ(tj.objValue->values[3].tType, ttArray);

  // Large object numbers stay exact (single precision would not).
  EXPECT_EQ(One("[123457 2 R]").objValue->values[0].RefId(), 123457002);
  // Unterminated: what was read.
  EXPECT_EQ(One("[1 2").objValue->values.size(), 2u);
}

// /K /A shows that a name right after a key becomes its value, so "true" after it is no key. /B
// null keeps null as a command token, and /E at the end is a key with no value.
TEST(PdfTokens, Dictionaries) {
  const TToken t = One("<< /Font << /F1 12 0 R >> /Type /Page /Count 3 /K /A true /B null /E >>");
  ASSERT_EQ(t.tType, ttDictionary);
  const TTokensSet& d = *t.objValue;
  const TToken* font = d.Find("Font");
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->tType, ttDictionary);
  EXPECT_EQ(font->objValue->Find("F1")->RefId(), 12000);
  EXPECT_TRUE(d.Find("Type")->IsName("Page"));
  EXPECT_EQ(d.Find("Count")->numValue, 3);
  EXPECT_TRUE(d.Find("K")->IsName("A"));  // a name after a key is its value
  EXPECT_EQ(d.Find("true"), nullptr);
  EXPECT_TRUE(d.Find("B")->IsCommand("null"));
  EXPECT_EQ(d.GetToken("E").tType, ttNone);  // key without a value
  EXPECT_EQ(d.GetToken("Missing").tType, ttNone);

  // A value that is not a name, outside a key/value pair, is dropped.
  const TToken loose = One("<< 5 (x) /A 1 >>");
  // In "<< 5 (x) /A 1 >>" the number and the string come before any key, so only A is kept.
  EXPECT_EQ(loose.objValue->names.size(), 1u);
  EXPECT_EQ(loose.objValue->Find("A")->numValue, 1);
}

// 200000 open brackets would nest that deep without a bound. The walk follows each first element
// down and must find at most kPdfMaxNesting + 1 arrays. Unterminated nested dictionaries must
// likewise still return a dictionary.
TEST(PdfTokens, NestingIsBoundedAndReadingAlwaysProgresses) {
  const std::string deep(200000, '[');
  TPdfCursor c;
  c.data = Bytes(deep);
  const TToken t = ReadToken(c);
  ASSERT_EQ(t.tType, ttArray);
  int depth = 0;
  for (const TToken* p = &t; p->tType == ttArray && p->objValue && !p->objValue->values.empty();
       p = &p->objValue->values[0]) {
    ++depth;
  }
  EXPECT_LE(depth, kPdfMaxNesting + 1);

  const std::string deepDicts = [] {
    std::string s;
    for (int i = 0; i < 50000; ++i) s += "<</A ";
    return s;
  }();
  c = TPdfCursor();
  c.data = Bytes(deepDicts);
  EXPECT_EQ(ReadToken(c).tType, ttDictionary);

  // Every byte value as the start of a token consumes at least one byte.
  for (int b = 0; b < 256; ++b) {
    const std::string s(1, static_cast<char>(b));
    TPdfCursor one;
    one.data = Bytes(s);
    const TToken tok = ReadToken(one);
    // A single byte that yields a token must move the cursor; otherwise a loop that keeps calling
    // ReadToken would stay on that byte.
    if (tok.tType != ttNone) {
      EXPECT_GE(one.pos, 1u) << b;
    }
  }
}

// The input holds 1000 more items than kPdfMaxItemsPerToken. The result holds exactly the cap: the
// extra items are dropped, and the array itself is still returned.
TEST(PdfTokens, ItemsPerTokenAreCapped) {
  std::string big = "[";
  for (size_t i = 0; i < kPdfMaxItemsPerToken + 1000; ++i) big += "0 ";
  big += "]";
  const TToken t = One(big);
  EXPECT_EQ(t.objValue->values.size(), kPdfMaxItemsPerToken);
}

// A "\r\n" ending loses its carriage return. The last line, which has no line end, is still
// returned and leaves the cursor at the end.
TEST(PdfTokens, ReadPdfLineDropsCarriageReturns) {
  const std::string s = "%PDF-1.4\r\nsecond\nthird";
  TPdfCursor c;
  c.data = Bytes(s);
  EXPECT_EQ(ReadPdfLine(c), "%PDF-1.4");
  EXPECT_EQ(ReadPdfLine(c), "second");
  EXPECT_EQ(ReadPdfLine(c), "third");
  EXPECT_TRUE(c.AtEnd());
}

// ---------------------------------------------------------------------------------------------

TDocObjects Parse(std::string_view pdf, const TReadBudget& budget = TReadBudget{}) {
  // Each call gets a new cursor and new limits built from the budget, so budgets used up by one
  // test do not reach another.
  TPdfCursor c;
  c.data = Bytes(pdf);
  TPdfReadLimits limits(budget);
  return ParseObjects(c, limits);
}

// Copies the stream bytes into a string so that EXPECT_EQ can compare them with literals.
std::string StreamText(const TDocObject& o) { return std::string(o.streamData.begin(), o.streamData.end()); }

// "7 2 obj" gets id 7002, and /Length 5 after "stream\r\n" gives exactly "hello". The Image
// subtype sets skip and the Form subtype sets hasText.
TEST(PdfObjects, ObjectsWithIdsTypesAndStreams) {
  const std::string pdf =
      "%PDF-1.7\n1 0 obj\n<< /Type /Page /Subtype /Foo >>\nendobj\n"
      "7 2 obj << /Length 5 >>\nstream\r\nhello\nendstream endobj\n"
      "8 0 obj << /Subtype /Image /Length 3 >> stream\nIMG\nendstream\nendobj\n"
      "9 0 obj << /Subtype /Form >> stream\ndata\r\nendstream\nendobj\n";
  const TDocObjects objs = Parse(pdf);
  ASSERT_EQ(objs.size(), 4u);
  EXPECT_EQ(objs[0].GetId(), 1000);
  EXPECT_EQ(objs[0].objType, "Page");
  EXPECT_EQ(objs[0].objSubtype, "Foo");
  EXPECT_EQ(objs[1].GetId(), 7002);
  EXPECT_EQ(StreamText(objs[1]), "hello");
  EXPECT_TRUE(objs[2].skip);
  EXPECT_TRUE(objs[3].hasText);
  // Without /Length the data ends before the line feed in front of "endstream".
  EXPECT_EQ(StreamText(objs[3]), "data\r");
}

// data is 13 bytes and holds "endstream" inside itself. Only the /Length of 13 reaches past it,
// and the object after it must still be found.
TEST(PdfObjects, LengthIsTrustedOnlyWhenEndstreamFollows) {
  // The data itself contains "endstream": only /Length finds the true end.
  const std::string data = "x endstream y";
  const std::string good = "1 0 obj << /Length " + std::to_string(data.size()) + " >> stream\n" + data +
                           "\nendstream endobj 2 0 obj << /Type /After >> endobj";
  TDocObjects objs = Parse(good);
  ASSERT_EQ(objs.size(), 2u);
  EXPECT_EQ(StreamText(objs[0]), data);
  EXPECT_EQ(objs[1].objType, "After");

  // A wrong or huge /Length falls back to the search for "endstream".
  for (const char* len : {"3", "99999999999", "-4", "4 0 R"}) {
    // The lengths tried are too short (3), beyond the file, negative, and an indirect reference.
    // Each must fall back to the search and still give all six data bytes.
    const std::string bad = std::string("1 0 obj << /Length ") + len + " >> stream\nabcdef\nendstream endobj";
    objs = Parse(bad);
    ASSERT_EQ(objs.size(), 1u) << len;
    EXPECT_EQ(StreamText(objs[0]), "abcdef") << len;
  }
}

// The xref table and trailer sit between objects 1 and 2. The trailer is kept as an id-0 object at
// index 1, and the scan must go on to objects 2 and 3.
TEST(PdfObjects, CrossReferenceSectionsDoNotEndTheScan) {
  // A linearized file: its first xref table and trailer come right after the first object.
  const std::string pdf =
      "%PDF-1.4\n1 0 obj << /Linearized 1 >> endobj\n"
      "xref\n0 3\n0000000000 65535 f\r\n0000000015 00000 n\r\n"
      "trailer\n<< /Size 3 /Root 2 0 R >>\nstartxref\n0\n%%EOF\n"
      "2 0 obj << /Type /Catalog >> endobj\n"
      "3 0 obj << /Type /XRef /Length 4 >> stream\n\x01\x02\x03\x04\nendstream endobj\n";
  const TDocObjects objs = Parse(pdf);
  ASSERT_EQ(objs.size(), 4u);
  // The trailer is kept as an object without a number, apart from the objects around it.
  EXPECT_EQ(objs[1].GetId(), 0);
  ASSERT_TRUE(objs[1].dict);
  EXPECT_NE(objs[1].dict->Find("Root"), nullptr);
  EXPECT_EQ(objs[2].GetId(), 2000);
  EXPECT_EQ(objs[2].objType, "Catalog");  // not the trailer dictionary
  EXPECT_EQ(objs[3].objType, "XRef");
}

// The header lists "number offset" pairs, with offsets counted from the start of the member data,
// and /First is the header's length. Each member is followed by a newline, so each offset is the
// sum of the earlier members' lengths plus one per member.
TEST(PdfObjects, ObjectStreamMembersFollowTheirStream) {
  const char* const members[] = {"<< /Type /Page /Contents 9 0 R >>", "[1 0 R 2 0 R]", "42", "<< /Type /Font >>"};
  std::string header, data;
  for (int i = 0; i < 4; ++i) {
    header += std::to_string(11 + i) + " " + std::to_string(data.size()) + " ";
    data += std::string(members[i]) + "\n";
  }
  const std::string body = header + data;
  const std::string pdf =
      "1 0 obj << /Type /Catalog >> endobj\n"
      "5 0 obj " +
      test::FlateStream(body, "/Type /ObjStm /N 4 /First " + std::to_string(header.size())) +
      " endobj\n6 0 obj << /Type /Last >> endobj\n";
  const TDocObjects objs = Parse(pdf);
  // Six objects are expected: plain objects 1, 5 and 6, plus members 11, 12 and 14; member 13 is
  // the number 42. Members sit right after their stream, at indexes 2 to 4, before object 6.
  ASSERT_EQ(objs.size(), 6u);  // the number member carries nothing and is left out
  EXPECT_EQ(objs[1].objType, "ObjStm");
  EXPECT_EQ(objs[2].GetId(), 11000);
  EXPECT_EQ(objs[2].objType, "Page");
  EXPECT_EQ(objs[2].dict->Find("Contents")->RefId(), 9000);
  EXPECT_EQ(objs[3].GetId(), 12000);
  ASSERT_NE(objs[3].array, nullptr);
  EXPECT_EQ(objs[3].array->values.size(), 2u);
  EXPECT_EQ(objs[4].GetId(), 14000);
  EXPECT_EQ(objs[4].objType, "Font");
  EXPECT_EQ(objs[5].objType, "Last");
}

// Object 1 has no endobj yet still ends where "2 0 obj" starts. The /Length of 999 runs past the
// file, so the stream takes the bytes up to the end.
TEST(PdfObjects, DamagedStructureStillYieldsTheObjectsAround) {
  // Missing endobj, then a stream without end marker running to the end of the file.
  const std::string pdf =
      "1 0 obj << /Type /A >>\n2 0 obj << /Type /B >> endobj\n"
      "3 0 obj << /Length 999 >> stream\ncut off here";
  const TDocObjects objs = Parse(pdf);
  ASSERT_EQ(objs.size(), 3u);
  EXPECT_EQ(objs[0].objType, "A");
  EXPECT_EQ(objs[1].objType, "B");
  EXPECT_EQ(StreamText(objs[2]), "cut off here");
}

// Object 4 is defined twice, and the lookup returns index 2, the later one; an absent id gives -1.
// The index marks the earlier definition at 0 as superseded.
TEST(PdfObjects, LaterDefinitionWins) {
  const std::string pdf = "4 0 obj << /V /Old >> endobj 5 0 obj << >> endobj 4 0 obj << /V /New >> endobj";
  const TDocObjects objs = Parse(pdf);
  ASSERT_EQ(objs.size(), 3u);
  EXPECT_EQ(FindObjectById(objs, 4000), 2);
  EXPECT_EQ(FindObjectById(objs, 5000), 1);
  EXPECT_EQ(FindObjectById(objs, 6000), -1);
  const TObjectIndex index(objs);
  EXPECT_EQ(index.Find(4000), 2);
  EXPECT_TRUE(index.Superseded(0));
  EXPECT_FALSE(index.Superseded(2));
}

// The five streams are: plain Flate; Flate written as a one-entry array; an image filter first,
// which keeps the raw bytes; half of the data, which keeps a prefix of the text; and the data
// without its two-byte zlib header, which still inflates fully.
TEST(PdfObjects, FiltersAndDecompress) {
  const std::string plain = "BT (inflated) Tj ET";
  const std::string z = test::Deflate(plain);
  const std::string pdf = "1 0 obj " + test::Stream(z, "/Filter /FlateDecode") + " endobj 2 0 obj " +
                          test::Stream(z, "/Filter [/FlateDecode]") + " endobj 3 0 obj " +
                          test::Stream(z, "/Filter [/DCTDecode /FlateDecode]") + " endobj 4 0 obj " +
                          test::Stream(z.substr(0, z.size() / 2), "/Filter /FlateDecode") + " endobj 5 0 obj " +
                          test::Stream(z.substr(2), "/Filter /FlateDecode") + " endobj";
  TDocObjects objs = Parse(pdf);
  ASSERT_EQ(objs.size(), 5u);
  TReadBudget budget;
  TPdfReadLimits limits(budget);
  for (auto& o : objs) o.Decompress(limits);
  EXPECT_EQ(StreamText(objs[0]), plain);
  EXPECT_EQ(StreamText(objs[1]), plain);
  EXPECT_EQ(StreamText(objs[2]), z);  // behind an image filter: raw bytes
  // Truncated data keeps what inflated; bare deflate data without the zlib header inflates too.
  EXPECT_EQ(plain.substr(0, objs[3].streamData.size()), StreamText(objs[3]));
  // z.substr(2) removes the zlib header, so this checks that raw deflate data inflates to the full
  // text.
  EXPECT_EQ(StreamText(objs[4]), plain);
}

// 8 MiB of 'A' compresses to a small stream. With MaxUnpackedBytes at 1 MiB, the output must stay
// within 1 MiB, and the limits must report Full afterwards.
TEST(PdfObjects, InflationStopsAtTheUnpackCap) {
  const std::string bomb = test::Deflate(std::string(8 << 20, 'A'));
  TReadBudget budget;
  budget.MaxUnpackedBytes = 1 << 20;
  TPdfReadLimits limits(budget);
  TPdfCursor c;
  const std::string pdf = "1 0 obj " + test::Stream(bomb, "/Filter /FlateDecode") + " endobj";
  c.data = test::Bytes(pdf);
  TDocObjects objs = ParseObjects(c, limits);
  ASSERT_EQ(objs.size(), 1u);
  objs[0].Decompress(limits);
  EXPECT_LE(objs[0].streamData.size(), size_t{1} << 20);
  EXPECT_TRUE(limits.Full());
}

// Turns a filter's output bytes into a string for comparison; the status is ignored here.
std::string Str(const TInflateResult& r) { return std::string(r.Bytes.begin(), r.Bytes.end()); }

// The last argument caps the output size. Hex input ends at '>' and skips white space; without '>'
// the status is isTruncated, and a non-hex 'x' gives isDamaged.
TEST(PdfFilters, AsciiHexAndAscii85) {
  EXPECT_EQ(Str(DecodeAsciiHex(test::Bytes("48 65\n6c6C 6f>tail"), 100)), "Hello");
  EXPECT_EQ(Str(DecodeAsciiHex(test::Bytes("414>"), 100)), "A@");  // a lone last digit
  EXPECT_EQ(DecodeAsciiHex(test::Bytes("41"), 100).Status, TInflateStatus::isTruncated);
  EXPECT_EQ(DecodeAsciiHex(test::Bytes("41x42>"), 100).Status, TInflateStatus::isDamaged);
  // "Hello World!" and its groups: 'z' for four zeros, a last group of 2 to 4 digits.
  EXPECT_EQ(Str(DecodeAscii85(test::Bytes("87cURD]i,\"Ebo80~>"), 100)), "Hello World!");
  EXPECT_EQ(Str(DecodeAscii85(test::Bytes("<~z 87c~>"), 100)), std::string(4, '\0') + "He");
  // "s8W-\"" is 82·85^4 + 23·85^3 + 54·85^2 + 12·85 + 1 = 2^32, one past the largest four-byte
  // group, so nothing is output.
  EXPECT_EQ(DecodeAscii85(test::Bytes("s8W-\"~>"), 100).Bytes.size(), 0u);  // above 2^32: damage
  EXPECT_EQ(DecodeAscii85(test::Bytes("87cURD]i,\"Ebo80~>"), 5).Status, TInflateStatus::isCapped);
}

TEST(PdfFilters, LzwCodeWidthsAndEarlyChange) {
  // The format's own example: 45 45 45 45 45 65 45 45 45 66 with EarlyChange 1.
  const uint8_t example[] = {0x80, 0x0B, 0x60, 0x50, 0x22, 0x0C, 0x0C, 0x85, 0x01};
  EXPECT_EQ(Str(DecodeLzw(example, true, 100)), "-----A---B");
  EXPECT_EQ(DecodeLzw(example, true, 100).Status, TInflateStatus::isComplete);
  // The example decodes to ten bytes, so a cap of 4 must report isCapped, not isComplete.
  EXPECT_EQ(DecodeLzw(example, true, 4).Status, TInflateStatus::isCapped);
  // A code beyond the table is damage; the bytes before it stay.
  const uint8_t bad[] = {0x80, 0x0B, 0x7F, 0xF0};
  EXPECT_EQ(DecodeLzw(bad, true, 100).Status, TInflateStatus::isDamaged);
}

TEST(PdfFilters, RunLengthAndPredictors) {
  // A length byte of 2 copies the next 3 bytes. 254 repeats the next byte 257 − 254 = 3 times. 128
  // ends the data, so 'z' never appears.
  const uint8_t rl[] = {2, 'a', 'b', 'c', 254, 'x', 128, 'z'};
  EXPECT_EQ(Str(DecodeRunLength(rl, 100)), "abcxxx");
  // PNG rows of 3 columns: None, Sub, Up, Average, Paeth.
  std::vector<uint8_t> rows = {0, 10, 20, 30, 1, 1, 1, 1, 2, 1, 1, 1, 3, 5, 5, 5, 4, 1, 0, 0};
  // Each row has a type byte and 3 data bytes, and the type bytes are dropped. Average row:
  // 5+(0+2)/2=6, 5+(6+3)/2=9, 5+(9+4)/2=11. In the Paeth row, each byte's predictor picks the byte
  // above: 1+6=7, 0+9=9, 0+11=11.
  TPdfFilter png;
  png.Kind = TPdfFilterKind::pfFlate;
  png.Predictor = 12;
  png.Columns = 3;
  UndoPredictor(rows, png);
  EXPECT_EQ(rows, (std::vector<uint8_t>{10, 20, 30, 1, 2, 3, 2, 3, 4, 6, 9, 11, 7, 9, 11}));
  // With predictor 2 and 3 columns, each byte adds the decoded byte to its left within its row. So
  // 5 1 1 becomes 5 6 7, and the next row starts again: 7 2 2 becomes 7 9 11.
  std::vector<uint8_t> tiff = {5, 1, 1, 7, 2, 2};
  TPdfFilter t = png;
  t.Predictor = 2;
  UndoPredictor(tiff, t);
  EXPECT_EQ(tiff, (std::vector<uint8_t>{5, 6, 7, 7, 9, 11}));
}

// The hex step runs first and Flate second. all reports whether every filter in the chain was
// applied. When the second filter is unsupported, decoding stops after the hex step and returns
// the deflated bytes z, with all false.
TEST(PdfFilters, ChainsStopBeforeImageFilters) {
  const std::string text = "BT (chained) Tj ET";
  const std::string z = test::Deflate(text);
  std::string hex;
  for (unsigned char c : z) hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15];
  std::vector<TPdfFilter> chain(2);
  chain[0].Kind = TPdfFilterKind::pfAsciiHex;
  chain[1].Kind = TPdfFilterKind::pfFlate;
  bool all = false;
  EXPECT_EQ(Str(DecodePdfFilters(test::Bytes(hex + ">"), chain, 1000, nullptr, &all)), text);
  EXPECT_TRUE(all);
  chain[1].Kind = TPdfFilterKind::pfUnsupported;
  EXPECT_EQ(Str(DecodePdfFilters(test::Bytes(hex + ">"), chain, 1000, nullptr, &all)), z);
  EXPECT_FALSE(all);
  // The short name AHx maps to the same kind as ASCIIHexDecode, while an image filter name counts
  // as unsupported.
  EXPECT_EQ(PdfFilterKindOf("AHx"), TPdfFilterKind::pfAsciiHex);
  EXPECT_EQ(PdfFilterKindOf("DCTDecode"), TPdfFilterKind::pfUnsupported);
}

// A cap of 1000 returns exactly 1000 bytes with isCapped. Cutting the last 8 bytes removes zlib's
// 4-byte checksum and some deflate data, so the status is isTruncated. Bytes that are not deflate
// data give nothing.
TEST(PdfConvert, InflateStatuses) {
  const std::string plain(100000, 'x');
  const std::string z = test::Deflate(plain);
  const auto full = InflateZlib(test::Bytes(z), 1 << 30);
  EXPECT_EQ(full.Status, TInflateStatus::isComplete);
  EXPECT_EQ(full.Bytes.size(), plain.size());
  EXPECT_EQ(InflateZlib(test::Bytes(z), 1000).Status, TInflateStatus::isCapped);
  EXPECT_EQ(InflateZlib(test::Bytes(z), 1000).Bytes.size(), 1000u);
  EXPECT_EQ(InflateZlib(test::Bytes(z.substr(0, z.size() - 8)), 1 << 30).Status, TInflateStatus::isTruncated);
  EXPECT_EQ(InflateZlib(test::Bytes("not deflate at all"), 1 << 30).Bytes.size(), 0u);
  // Values outside the range clamp to its ends, NaN gives the low bound 0, and 41.6 rounds to 42.
  EXPECT_EQ(ClampRound(1e300, 0, 100), 100);
  EXPECT_EQ(ClampRound(-1e300, 0, 100), 0);
  EXPECT_EQ(ClampRound(std::numeric_limits<double>::quiet_NaN(), 0, 100), 0);
  EXPECT_EQ(ClampRound(41.6, 0, 100), 42);
}

}  // namespace
}  // namespace lw
