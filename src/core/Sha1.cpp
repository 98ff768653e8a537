/*
 * Computes SHA-1 digests incrementally. Update gathers bytes in a 64-byte buffer and hands each
 * full block to Block, which mixes it into the five-word state. Final pushes the padding and the
 * bit length through Update, then reads the state out big-endian. HexDigest hashes one string in a
 * single pass, and PathKeyHash feeds it UTF-8 text plus a fixed salt.
 */
#include "core/Sha1.h"

#include <cstring>

#include "platform/Utf.h"

namespace lw {

namespace {
// s must lie in 1..31, since a shift by 32 is undefined; callers pass only 1, 5 and 30.
inline uint32_t Rol(uint32_t v, int s) { return (v << s) | (v >> (32 - s)); }
}  // namespace

void Sha1::Reset() {
  FState[0] = 0x67452301u;
  FState[1] = 0xEFCDAB89u;
  FState[2] = 0x98BADCFEu;
  FState[3] = 0x10325476u;
  FState[4] = 0xC3D2E1F0u;
  FLength = 0;
  FBuffered = 0;
}

void Sha1::Block(const uint8_t* p) {
  uint32_t w[80];
  for (int i = 0; i < 16; ++i)
    w[i] = (uint32_t{p[4 * i]} << 24) | (uint32_t{p[4 * i + 1]} << 16) | (uint32_t{p[4 * i + 2]} << 8) | p[4 * i + 3];
  for (int i = 16; i < 80; ++i) w[i] = Rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
  uint32_t a = FState[0], b = FState[1], c = FState[2], d = FState[3], e = FState[4];
  for (int i = 0; i < 80; ++i) {
    uint32_t f, k;
    if (i < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999u;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1u;
    } else if (i < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6u;
    }
    const uint32_t t = Rol(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = Rol(b, 30);
    b = a;
    a = t;
  }
  FState[0] += a;
  FState[1] += b;
  FState[2] += c;
  FState[3] += d;
  FState[4] += e;
}

void Sha1::Update(std::span<const uint8_t> data) {
  FLength += data.size();
  size_t i = 0;
  // A partly filled buffer is completed first so blocks stay in order: with 60 bytes buffered and
  // 10 given, 4 complete the block and the remaining 6 are buffered.
  if (FBuffered > 0) {
    const size_t take = std::min(data.size(), 64 - FBuffered);
    std::memcpy(FBuffer + FBuffered, data.data(), take);
    FBuffered += take;
    i = take;
    if (FBuffered < 64) return;
    Block(FBuffer);
    FBuffered = 0;
  }
  for (; i + 64 <= data.size(); i += 64) Block(data.data() + i);
  if (i < data.size()) {
    std::memcpy(FBuffer, data.data() + i, data.size() - i);
    FBuffered = data.size() - i;
  }
}

Sha1::Digest Sha1::Final() {
  // Taken before padding, because the padding Updates below also add to FLength.
  const uint64_t bits = FLength * 8;
  const uint8_t pad = 0x80;
  Update(std::span<const uint8_t>(&pad, 1));
  const uint8_t zero = 0;
  while (FBuffered != 56) Update(std::span<const uint8_t>(&zero, 1));
  uint8_t len[8];
  for (int i = 0; i < 8; ++i) len[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  // These 8 bytes fill the buffer to 64, so Update hashes the last block and FBuffered returns to
  // 0.
  Update(std::span<const uint8_t>(len, 8));
  Digest out;
  for (int i = 0; i < 5; ++i) {
    out[4 * i] = static_cast<uint8_t>(FState[i] >> 24);
    out[4 * i + 1] = static_cast<uint8_t>(FState[i] >> 16);
    out[4 * i + 2] = static_cast<uint8_t>(FState[i] >> 8);
    out[4 * i + 3] = static_cast<uint8_t>(FState[i]);
  }
  return out;
}

std::string Sha1::HexDigest(std::string_view data) {
  Sha1 h;
  h.Update(data);
  const Digest d = h.Final();
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(40);
  for (uint8_t b : d) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

std::u16string PathKeyHash(std::u16string_view text, int n) {
  static constexpr std::string_view kSalt = "!rt5q,8061bwy7y9pshktdqx70814";
  std::string bytes = Utf16ToUtf8(text);
  bytes += kSalt;
  std::string hex = Sha1::HexDigest(bytes);
  // n of 40 or more keeps all 40 digits, and n of 0 or less gives an empty key.
  if (n < 40) hex.resize(static_cast<size_t>(n > 0 ? n : 0));
  return std::u16string(hex.begin(), hex.end());
}

}  // namespace lw
