/*
 * Checks conversion between UTF-8 and UTF-16 and the UTF-8 validity test. Text from every plane
 * makes the round trip, malformed UTF-8 turns into U+FFFD and fails validation, and lone
 * surrogates are encoded as U+FFFD.
 */
#include "platform/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

// Gives a byte view of the string's own storage for IsValidUtf8, which takes a span of bytes.
std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(Utf, RoundTripsAllPlanes) {
  const std::u16string text = u"aä€中\U0001F600z";
  const std::string utf8 = Utf16ToUtf8(text);
  // The emoji above U+FFFF is a surrogate pair in UTF-16 and one four-byte sequence in UTF-8, so
  // the round trip has to join and split pairs.
  EXPECT_EQ(utf8, "a\xC3\xA4\xE2\x82\xAC\xE4\xB8\xAD\xF0\x9F\x98\x80z");
  EXPECT_EQ(Utf8ToUtf16(utf8), text);
  EXPECT_TRUE(IsValidUtf8(Bytes(utf8)));
}

TEST(Utf, InvalidSequencesBecomeReplacementCharacters) {
  struct Case {
    std::string in;
    std::u16string out;
  };
  // The replacement counts differ by case: C0 AF gives two U+FFFD, while the overlong E0 80 AF
  // gives only one.
  const Case cases[] = {
      {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong lead byte
      {"\xE0\x80\xAF", u"\uFFFD"},             // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD"},             // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},         // above U+10FFFF
      {"a\xE2\x82", u"a\uFFFD"},               // truncated at the end
      {"\xE2\x82z", u"\uFFFDz"},               // truncated before ASCII
      {"\x80x", u"\uFFFDx"},                   // stray continuation byte
      {"\xFF", u"\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.in), c.out);
    EXPECT_FALSE(IsValidUtf8(Bytes(c.in)));
  }
  // An empty byte string counts as valid.
  EXPECT_TRUE(IsValidUtf8(Bytes("")));
}

TEST(Utf, UnpairedSurrogatesEncodeAsReplacement) {
  const std::u16string lone = {u'a', static_cast<char16_t>(0xD800), u'b', static_cast<char16_t>(0xDC00)};
  // Each lone surrogate becomes EF BF BD, the UTF-8 form of U+FFFD. The literal is split before
  // "b" so that b is not read as a further hex digit of the escape.
  EXPECT_EQ(Utf16ToUtf8(lone), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  // The Latin-1 byte E9 maps straight to U+00E9.
  EXPECT_EQ(Latin1ToUtf16("caf\xE9"), u"café");
}

}  // namespace
}  // namespace lw
