#include "extract/TextDecode.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lw
