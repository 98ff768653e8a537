// The crypto behind encrypted PDF files: our RC4 against RFC 6229, the library's digests and AES
// against published vectors (RFC 1321, FIPS 180, NIST SP 800-38A), and the security handler on
// qpdf's encrypted copies of a LibreOffice file (tests/fixtures/pdf/make_fixtures.sh).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfTestSupport.h"
#include "extract/PDFParser.h"
#include "extract/PdfCrypto.h"
#include "extract/PdfSecurity.h"
#include "support/TestSupport.h"

namespace lw {
namespace {

// Turns each pair of hex digits into one byte; a trailing odd digit is dropped because the loop
// needs both characters of a pair.
std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Lower-case output so results compare directly against the lower-case expected strings; each byte
// appends its high then low nibble through the comma expression.
std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) out += kDigits[b >> 4], out += kDigits[b & 15];
  return out;
}

TEST(PdfCrypto, Rc4AgainstRfc6229) {
  const struct {
    const char* key;
    size_t offset;
    const char* stream;
  } cases[] = {
      {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
      {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
      {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
      {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> out;
    // Encrypting offset+16 zero bytes yields the RC4 keystream itself, since XOR with zero leaves
    // it unchanged. The sixteen bytes starting at the offset are then compared, e.g. bytes 16 to
    // 31 for the second row.
    crypto::Rc4(FromHex(c.key), std::vector<uint8_t>(c.offset + 16, 0), out);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(out.begin() + static_cast<ptrdiff_t>(c.offset), out.end())), c.stream)
        << c.key << " at " << c.offset;
  }
}

TEST(PdfCrypto, DigestsAndAesFromTheLibrary) {
  const std::string abc = "abc";
  const auto bytes = test::Bytes(abc);
  EXPECT_EQ(ToHex(crypto::Hash(crypto::THash::hMd5, {bytes})), "900150983cd24fb0d6963f7d28e17f72");
  // The input is given as two spans, "a" and "bc", to show that a digest over several pieces
  // equals the digest over the joined bytes.
  EXPECT_EQ(ToHex(crypto::Hash(crypto::THash::hSha256, {bytes.subspan(0, 1), bytes.subspan(1)})),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Only the first 32 hex digits, i.e. the first 16 bytes, of the longer digests are compared.
  EXPECT_EQ(ToHex(crypto::Hash(crypto::THash::hSha384, {bytes})).substr(0, 32), "cb00753f45a35e8bb5a03d699ac65007");
  EXPECT_EQ(ToHex(crypto::Hash(crypto::THash::hSha512, {bytes})).substr(0, 32), "ddaf35a193617abacc417349ae204131");
  // SP 800-38A F.2.1 and F.2.5: the first block of CBC-AES128 and CBC-AES256.
  const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  std::vector<uint8_t> out, back;
  ASSERT_TRUE(crypto::AesCbc(true, FromHex("2b7e151628aed2a6abf7158809cf4f3c"), iv, plain, out));
  EXPECT_EQ(ToHex(out), "7649abac8119b246cee98e9b12e9197d");
  const auto key256 = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  ASSERT_TRUE(crypto::AesCbc(true, key256, iv, plain, out));
  EXPECT_EQ(ToHex(out), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  // Decrypting the AES-256 ciphertext with the same key and IV must return the original plaintext
  // exactly.
  ASSERT_TRUE(crypto::AesCbc(false, key256, iv, out, back));
  EXPECT_EQ(back, plain);
  // 15 bytes is one short of a 16-byte AES block.
  EXPECT_FALSE(crypto::AesCbc(false, key256, iv, std::vector<uint8_t>(15), back));  // not whole blocks
  EXPECT_FALSE(crypto::AesCbc(false, std::vector<uint8_t>(7), iv, plain, back));    // no such key size
}

// Each fixture uses a different cipher or revision, and all must open without a password and yield
// both known sentences.
TEST(PdfEncryption, EmptyUserPasswordOpensEveryRevision) {
  const char* const files[] = {"encrypted_rc4_40.pdf", "encrypted_rc4_128.pdf", "encrypted_aes_128_object_streams.pdf",
                               "encrypted_aes_256_r5.pdf", "encrypted_aes_256.pdf"};
  for (const char* f : files) {
    const auto bytes = test::ReadFileBytes(test::SourcePath(std::string("tests/fixtures/pdf/") + f));
    ASSERT_FALSE(bytes.empty()) << f;
    const std::string text = test::N(GetPdfTextFromBytes(bytes, TReadBudget{}));
    EXPECT_NE(text.find("Quarterly report of the zebra committee"), std::string::npos) << f << ":\n" << text;
    EXPECT_NE(text.find("The quick brown fox jumps over the lazy dog."), std::string::npos) << f;
  }
}

TEST(PdfEncryption, AFileThatNeedsAPasswordGivesNoText) {
  const auto bytes = test::ReadFileBytes(test::SourcePath("tests/fixtures/pdf/encrypted_user_password.pdf"));
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(GetPdfTextFromBytes(bytes, TReadBudget{}), u"");
  // Another security handler, or a damaged dictionary, is refused the same way.
  TPdfDecryptor d;
  TTokensSet other;
  other.names = {"Filter"};
  other.values.resize(1);
  other.values[0].tType = ttName;
  other.values[0].strValue = "Adobe.PubSec";
  // A handler name other than Standard is refused before any key data is read.
  EXPECT_FALSE(d.Open(other, "id"));
  other.values[0].strValue = "Standard";
  // Even the Standard handler fails when the dictionary has only its /Filter entry.
  EXPECT_FALSE(d.Open(other, "id"));  // no V, R, O or U
}

}  // namespace
}  // namespace lw
