// The cryptography the PDF security handler needs, behind one small interface: digests and AES
// in CBC mode come from the platform's library (CNG on Windows, OpenSSL's libcrypto natively);
// RC4, which Wine's CNG lacks, is ours. No function throws; a failure of the library gives an
// empty result or false.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lw::crypto {

enum class THash : uint8_t { hMd5, hSha256, hSha384, hSha512 };

// The digest of the concatenated parts (16, 32, 48 or 64 bytes); empty when the library fails.
std::vector<uint8_t> Hash(THash kind, std::initializer_list<std::span<const uint8_t>> parts);

// AES in CBC mode without padding: `data` must be a whole number of 16-byte blocks, `key` 16 or
// 32 bytes, `iv` 16 bytes. False (and `out` empty) otherwise or when the library fails.
bool AesCbc(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> data,
            std::vector<uint8_t>& out);

// RC4 (the key 1 to 256 bytes) over `data`, appended to `out`: encrypting and decrypting are
// the same.
void Rc4(std::span<const uint8_t> key, std::span<const uint8_t> data, std::vector<uint8_t>& out);

}  // namespace lw::crypto
