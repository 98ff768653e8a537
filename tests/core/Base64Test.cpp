/*
 * Checks the Base64 encoder and decoder against the standard vectors and a full round trip of all
 * 256 byte values. It also checks that the decoder accepts white space and missing padding, and
 * rejects foreign characters and misplaced or extra padding.
 */
#include "core/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace lw {
namespace {

// Turns the optional byte result into a string, so a failed decode compares as the marker
// <invalid>, which no valid case here decodes to.
std::string Decode(std::string_view text) {
  auto bytes = Base64Decode(text);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<invalid>");
}

TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
    EXPECT_EQ(Decode(encoded), plain);
  }
}

TEST(Base64, DecodingToleratesWhiteSpaceAndMissingPadding) {
  EXPECT_EQ(Decode("Zm9v\r\nYmFy"), "foobar");
  EXPECT_EQ(Decode(" Zm 9v YmE "), "fooba");
  EXPECT_EQ(Decode("Zm9vYg"), "foob");
}

TEST(Base64, RejectsForeignCharactersAndBadPadding) {
  EXPECT_EQ(Decode("Zm9v!"), "<invalid>");
  EXPECT_EQ(Decode("Zg==Zg=="), "<invalid>");
  EXPECT_EQ(Decode("Z"), "<invalid>");
  EXPECT_EQ(Decode("Zg==="), "<invalid>");
}

TEST(Base64, BinaryRoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  EXPECT_EQ(Decode(Base64Encode(all)), all);
}

}  // namespace
}  // namespace lw
