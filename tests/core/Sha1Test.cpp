/*
 * Checks the SHA-1 implementation against the FIPS 180 reference vectors. It then checks that
 * splitting the input across Update calls near block edges gives the same digest. Finally it
 * checks that PathKeyHash returns the lowercase hex SHA-1 of the UTF-8 path with a fixed salt
 * appended, cut to the requested length.
 */
#include "core/Sha1.h"

#include <gtest/gtest.h>

#include <string>

#include "support/U16.h"

namespace lw {
namespace {

TEST(Sha1, Fips180Vectors) {
  const std::pair<std::string, const char*> cases[] = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopq"
       "rstu",
       "a49b2446a02c645bf419f995b67091253a04a259"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& [in, hex] : cases) EXPECT_EQ(Sha1::HexDigest(in), hex) << in.size();
}

TEST(Sha1, IncrementalUpdatesMatchOneShot) {
  const std::string text(1000, 'x');
  // The splits straddle the point where a 64-byte block fills, and 56, where the padding byte and
  // the 8-byte length no longer fit in the block.
  for (size_t split : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 999u}) {
    Sha1 h;
    h.Update(std::string_view(text).substr(0, split));
    h.Update(std::string_view(text).substr(split));
    const Sha1::Digest d = h.Final();
    char hex[41];
    for (int i = 0; i < 20; ++i) snprintf(hex + 2 * i, 3, "%02x", d[static_cast<size_t>(i)]);
    EXPECT_EQ(std::string(hex), Sha1::HexDigest(text)) << split;
  }
}

TEST(PathKeyHash, SaltedDigestOfUtf8CutToN) {
  const std::string salt = "!rt5q,8061bwy7y9pshktdqx70814";
  const std::u16string key = PathKeyHash(u"c:\\users\\", 255);
  EXPECT_EQ(key.size(), 40u);
  EXPECT_EQ(test::N(key), Sha1::HexDigest("c:\\users\\" + salt));
  EXPECT_EQ(test::N(PathKeyHash(u"d:\\bücher\\", 255)), Sha1::HexDigest("d:\\b\xC3\xBC" "cher\\" + salt));
  // A limit below 40 truncates the 40 hex digits, while 40 or 255 gives all of them.
  EXPECT_EQ(PathKeyHash(u"c:\\users\\", 8), key.substr(0, 8));
  EXPECT_EQ(PathKeyHash(u"c:\\users\\", 40), key);
}

}  // namespace
}  // namespace lw
