// The standard security handler of the PDF format for files whose user password is empty (the
// common "permissions only" kind every viewer opens without asking): RC4 of 40 to 128 bits and
// AES of 128 and 256 bits, revisions 2 to 6. Files that need a real password are refused.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "extract/PDFParserUtils.h"

namespace lw {

class TPdfDecryptor {
 public:
  // Derives the file key from the /Encrypt dictionary and the first string of the trailer's /ID,
  // and checks it against the empty user password. False for another handler, a password that
  // is not empty, or a damaged dictionary.
  bool Open(const TTokensSet& encrypt, std::string_view firstId);
  // The stream of object number/generation decrypted into `out`. False (out empty) when it
  // cannot be; a stream the crypt filters leave alone (Identity) is copied as it is.
  bool DecryptStream(int64_t number, int64_t generation, std::span<const uint8_t> data,
                     std::vector<uint8_t>& out) const;

  enum class TMethod : uint8_t { cmIdentity, cmRc4, cmAes128, cmAes256 };
  TMethod StreamMethod() const { return FStreams; }

 private:
  bool OpenRc4Family(const TTokensSet& encrypt, std::string_view firstId, int revision, size_t keyBytes);
  bool OpenAes256(const TTokensSet& encrypt, int revision);

  TMethod FStreams = TMethod::cmIdentity;
  std::vector<uint8_t> FKey;
};

// Hash of a password with a salt and extra data as the format's revision 6 computes it (SHA-256
// rounds, then rounds that mix AES-128 with SHA-256, -384 and -512); 32 bytes, empty when the
// crypto library fails.
std::vector<uint8_t> PdfHashRevision6(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                      std::span<const uint8_t> userKey);

}  // namespace lw
