// SHA-1 (FIPS 180-4). Used for path-count keys, not for anything secret.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lw {

class Sha1 {
 public:
  using Digest = std::array<uint8_t, 20>;

  Sha1() { Reset(); }
  void Reset();
  void Update(std::span<const uint8_t> data);
  void Update(std::string_view data) {
    Update(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  }
  // Finishes the hash; the object must be Reset before it is used again.
  Digest Final();

  // The digest of `data` as 40 lower-case hexadecimal digits.
  static std::string HexDigest(std::string_view data);

 private:
  void Block(const uint8_t* p);

  uint32_t FState[5];
  uint64_t FLength;  // bytes hashed so far
  uint8_t FBuffer[64];
  size_t FBuffered;
};

// The key under which a source's path count is stored: SHA-1 of the UTF-8 bytes of `text`
// followed by a fixed salt, as lower-case hex, cut to its first n digits when n < 40.
std::u16string PathKeyHash(std::u16string_view text, int n);

}  // namespace lw
