/*
 * Implements RC4 here: the key schedule permutes a 256-byte state, then each input byte is XORed
 * with the next keystream byte and appended to `out`.
 */
#include "extract/PdfCrypto.h"

#include <utility>

namespace lw::crypto {

void Rc4(std::span<const uint8_t> key, std::span<const uint8_t> data, std::vector<uint8_t>& out) {
  // An empty key appends nothing, which also keeps the `% klen` below from dividing by zero.
  if (key.empty()) return;
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  const size_t klen = std::min<size_t>(key.size(), 256);
  uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<uint8_t>(j + s[i] + key[static_cast<size_t>(i) % klen]);
    std::swap(s[i], s[j]);
  }
  uint8_t a = 0, b = 0;
  out.reserve(out.size() + data.size());
  for (const uint8_t byte : data) {
    a = static_cast<uint8_t>(a + 1);
    b = static_cast<uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    out.push_back(byte ^ s[static_cast<uint8_t>(s[a] + s[b])]);
  }
}

}  // namespace lw::crypto
