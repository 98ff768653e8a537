#include "extract/TextDecode.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/CodePages.h"
#include "platform/Utf.h"

#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

const char16_t kSentence[] = u"Bericht März: naïve café, 5 € – “quoted”\r\nsecond line\r\n";

TEST(TextDecode, EveryFixtureEncodingGivesTheSameText) {
  struct TCase {
    const char* File;
    TTextEncoding Encoding;
  };
  const TCase cases[] = {
      {"utf8_bom.txt", TTextEncoding::teUtf8Bom},
      {"utf8_no_bom.txt", TTextEncoding::teUtf8},
      {"utf16le_bom.txt", TTextEncoding::teUtf16LE},
      {"utf16be_bom.txt", TTextEncoding::teUtf16BE},
      // Windows-1252 bytes are not valid UTF-8, so the ANSI code page decodes them (0x80 is the
      // euro sign there, not a C1 control as in Latin-1).
      {"ansi_1252.txt", TTextEncoding::teAnsi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const auto bytes = test::ReadFileBytes(test::SourcePath(std::string("tests/fixtures/text/") + c.File));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(DetectTextEncoding(bytes), c.Encoding);
    EXPECT_EQ(DecodeTextBytes(bytes), kSentence);
  }
}

TEST(TextDecode, EdgeCases) {
  auto decode = [](std::initializer_list<uint8_t> b) {
    const std::vector<uint8_t> v(b);
    return DecodeTextBytes(v);
  };
  EXPECT_EQ(decode({}), u"");
  EXPECT_EQ(decode({0xEF, 0xBB, 0xBF}), u"");          // a mark alone
  EXPECT_EQ(decode({0xFF, 0xFE, 'A', 0, 'B'}), u"A");  // an odd last byte is dropped
  EXPECT_EQ(decode({0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00}), u"\U0001F600");
  EXPECT_EQ(decode({'a', 0xC3}), u"a\u00C3");  // truncated UTF-8 is not UTF-8: ANSI
  EXPECT_EQ(decode({'p', 'l', 'a', 'i', 'n'}), u"plain");
}

// ---- The decoders against plain byte-at-a-time references -------------------------------------

// One UTF-8 sequence at p[0..n): the code point, or -1 for an ill-formed one; `used` is how many
// bytes it takes (an ill-formed sequence: its lead and the continuation bytes seen before the
// fault).
int32_t ReferenceDecodeOne(const uint8_t* p, size_t n, size_t& used) {
  const uint8_t b0 = p[0];
  used = 1;
  if (b0 < 0x80) return b0;
  size_t len = 0;
  uint32_t cp = 0, min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return -1;
  }
  for (size_t i = 1; i < len; ++i) {
    if (i >= n || (p[i] & 0xC0) != 0x80) {
      used = i;
      return -1;
    }
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  used = len;
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return static_cast<int32_t>(cp);
}

std::u16string ReferenceUtf8(std::span<const uint8_t> in, bool& valid) {
  std::u16string out;
  valid = true;
  for (size_t i = 0; i < in.size();) {
    size_t used = 1;
    int32_t cp = ReferenceDecodeOne(in.data() + i, in.size() - i, used);
    if (cp < 0) {
      valid = false;
      cp = 0xFFFD;
    }
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += used;
  }
  return out;
}

// The whole rule, one step after the other: mark, else a full validation, then the decoding.
// The test machines' ANSI code page is Windows-1252 (as the native build's).
std::u16string ReferenceText(std::span<const uint8_t> b) {
  bool valid = true;
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return ReferenceUtf8(b.subspan(3), valid);
  if (b.size() >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
    std::u16string out;
    for (size_t i = 2; i + 1 < b.size(); i += 2)
      out.push_back(b[0] == 0xFF ? static_cast<char16_t>(b[i] | (b[i + 1] << 8))
                                 : static_cast<char16_t>((b[i] << 8) | b[i + 1]));
    return out;
  }
  std::u16string utf8 = ReferenceUtf8(b, valid);
  if (valid) return utf8;
  std::u16string ansi;
  for (uint8_t c : b) ansi.push_back(Cp1252ToUnicode(c));
  return ansi;
}

// Random inputs that take every path: long ASCII runs (the block paths) broken by well-formed
// sequences of every length, ill-formed ones (stray continuation bytes, truncated, overlong and
// surrogate forms, bytes never used), Windows-1252 letters, byte-order marks.
std::vector<uint8_t> RandomBytes(std::mt19937& rng) {
  std::vector<uint8_t> b;
  std::uniform_int_distribution<int> pick(0, 99), len(0, 70);
  const int mark = pick(rng);
  if (mark < 6) b = {0xEF, 0xBB, 0xBF};
  if (mark == 6) b = {0xFF, 0xFE};
  if (mark == 7) b = {0xFE, 0xFF};
  static const std::vector<std::vector<uint8_t>> kPieces = {
      {0xC3, 0xA4},
      {0xE2, 0x82, 0xAC},
      {0xF0, 0x9F, 0x98, 0x80},
      {0xDF, 0xBF},
      {0xEF, 0xBF, 0xBF},
      {0xF4, 0x8F, 0xBF, 0xBF},
      {0x80},
      {0xBF, 0x41},
      {0xC3},
      {0xE2, 0x82},
      {0xF0, 0x9F, 0x98},
      {0xC0, 0xAF},
      {0xE0, 0x80, 0xAF},
      {0xED, 0xA0, 0x80},
      {0xF4, 0x90, 0x80, 0x80},
      {0xFF},
      {0xF5, 0x80, 0x80, 0x80},
      {0xE9},
      {0x93, 0x78, 0x94},
      {0x00},
  };
  const int pieces = pick(rng) % 6;
  for (int p = 0; p <= pieces; ++p) {
    const int run = pick(rng) < 20 ? len(rng) * 3 : len(rng);
    for (int i = 0; i < run; ++i) b.push_back(static_cast<uint8_t>(0x20 + pick(rng) % 0x5F));
    if (p == pieces && pick(rng) < 50) break;
    // Mostly well-formed pieces, so that many inputs stay valid UTF-8 throughout.
    const int which = pick(rng);
    const auto& piece = kPieces[which < 70 ? which % 6 : which % kPieces.size()];
    b.insert(b.end(), piece.begin(), piece.end());
  }
  return b;
}

TEST(TextDecode, DecodersAgreeWithByteAtATimeReferences) {
  std::mt19937 rng(1414);
  size_t valid = 0, invalid = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::vector<uint8_t> bytes = RandomBytes(rng);
    bool isValid = true;
    const std::u16string utf8 = ReferenceUtf8(bytes, isValid);
    (isValid ? valid : invalid)++;
    ASSERT_EQ(Utf8ToUtf16(bytes), utf8) << testing::PrintToString(bytes);
    ASSERT_EQ(IsValidUtf8(bytes), isValid) << testing::PrintToString(bytes);
    ASSERT_EQ(DecodeTextBytes(bytes), ReferenceText(bytes)) << testing::PrintToString(bytes);

    // Nothing is written beyond the promised room, whatever the blocks write ahead.
    std::vector<char16_t> out(bytes.size() + 24, u'#');
    const size_t units = DecodeTextBytesInto(bytes, out.data());
    ASSERT_LE(units, bytes.size());
    for (size_t i = bytes.size(); i < out.size(); ++i) ASSERT_EQ(out[i], u'#');
  }
  // Both kinds were drawn often.
  EXPECT_GT(valid, 5000u);
  EXPECT_GT(invalid, 5000u);
}

TEST(TextDecode, LateStrayByteSwitchesTheWholeTextToAnsi) {
  // The leading ASCII is kept from the first pass, everything from the first non-ASCII byte on
  // is read again in the code page, also the well-formed sequences before the stray byte.
  std::string s(100, 'a');
  s += "\xC3\xA4";  // "ä" in UTF-8: two Windows-1252 letters once the text is ANSI
  s += std::string(40, 'b') + "\xE9" + std::string(20, 'c');
  const std::vector<uint8_t> bytes(s.begin(), s.end());
  EXPECT_EQ(DecodeTextBytes(bytes),
            std::u16string(100, u'a') + u"Ã¤" + std::u16string(40, u'b') + u"é" + std::u16string(20, u'c'));
}

}  // namespace
}  // namespace lw
