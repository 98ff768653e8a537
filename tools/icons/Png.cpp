/*
 * Writes and reads 8-bit RGB or RGBA PNGs of 0xAARRGGBB pixels through zlib. EncodePng stores
 * every row with filter 0, deflates the rows into one IDAT and wraps IHDR, IDAT and IEND through
 * PutChunk, which adds each chunk's length and CRC. DecodePng walks the chunks with Be32, takes
 * the size and format from IHDR and joins all IDAT data until IEND. It then inflates the data,
 * undoes each row's filter against the row above, and packs the bytes back into pixels.
 */
#include "Png.h"

#include <zlib.h>

#include <cstdlib>

namespace lw::icons {

namespace {

void PutBe32(std::string& out, uint32_t v) {
  // Most significant byte first, so 13 is written as 00 00 00 0D.
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(v >> s));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  // The chunk CRC covers the four type bytes and the data but not the length, so the two are
  // joined before hashing.
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutBe32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

uint32_t Be32(std::span<const uint8_t> b, size_t off) {
  return (uint32_t{b[off]} << 24) | (uint32_t{b[off + 1]} << 16) | (uint32_t{b[off + 2]} << 8) | b[off + 3];
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint32_t>& pixels, bool alpha) {
  const int channels = alpha ? 4 : 3;
  std::string raw;
  // A row is one filter byte plus width * channels bytes, so 16 RGBA pixels take 65 bytes.
  raw.reserve(static_cast<size_t>(height) * (width * channels + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      raw.push_back(static_cast<char>(p >> 16));
      raw.push_back(static_cast<char>(p >> 8));
      raw.push_back(static_cast<char>(p));
      // PNG stores R, G, B and then A, so the alpha byte in the top eight bits is written last.
      if (alpha) raw.push_back(static_cast<char>(p >> 24));
    }
  }
  // compress2 lowers packedSize from the worst-case bound to the real length, which the resize
  // below keeps.
  uLongf packedSize = compressBound(raw.size());
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                raw.size(), 9) != Z_OK)
    return {};
  packed.resize(packedSize);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  PutBe32(ihdr, static_cast<uint32_t>(width));
  PutBe32(ihdr, static_cast<uint32_t>(height));
  // Bit depth 8, then colour type 6 (RGBA) or 2 (RGB), then compression, filter and interlace
  // methods, all 0.
  ihdr.push_back(8);
  ihdr.push_back(alpha ? 6 : 2);
  ihdr += std::string(3, '\0');
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

bool DecodePng(std::span<const uint8_t> b, int& width, int& height, std::vector<uint32_t>& pixels) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 8 || !std::equal(sig, sig + 8, b.begin())) return false;
  size_t off = 8;
  int channels = 0;
  std::string idat;
  width = height = 0;
  while (off <= b.size() - 12) {
    const uint32_t len = Be32(b, off);
    // The data must fit, with its 12 bytes of length, type and CRC, in what is left.
    if (len > b.size() - off - 12) return false;
    const std::string type(reinterpret_cast<const char*>(b.data() + off + 4), 4);
    const size_t data = off + 8;
    if (type == "IHDR") {
      if (len < 13) return false;
      width = static_cast<int>(Be32(b, data));
      height = static_cast<int>(Be32(b, data + 4));
      const uint8_t depth = b[data + 8], colour = b[data + 9], interlace = b[data + 12];
      if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0) return false;
      if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
      channels = colour == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      idat.append(reinterpret_cast<const char*>(b.data() + data), len);
    } else if (type == "IEND") {
      break;
    }
    // Skips the data and the 4-byte CRC, which is also how unknown chunk types are passed over.
    off = data + len + 4;
  }
  // Without an accepted IHDR, channels is still 0.
  if (channels == 0) return false;
  const size_t stride = static_cast<size_t>(width) * channels;
  std::vector<uint8_t> raw((stride + 1) * height);
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK ||
      rawSize != raw.size())
    return false;
  // prev starts as zeros because the first row has no row above it.
  std::vector<uint8_t> prev(stride, 0), cur(stride);
  pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    for (size_t i = 0; i < stride; ++i) {
      // a is the same channel one pixel to the left and c the one above that; both are 0 on the
      // first pixel.
      const int a = i >= static_cast<size_t>(channels) ? cur[i - channels] : 0;
      const int up = prev[i];
      const int c = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
      int pred = 0;
      switch (filter) {
        case 0:
          pred = 0;
          break;
        case 1:
          pred = a;
          break;
        case 2:
          pred = up;
          break;
        case 3:
          pred = (a + up) / 2;
          break;
        case 4: {
          const int p = a + up - c, pa = std::abs(p - a), pb = std::abs(p - up), pc = std::abs(p - c);
          // Paeth prediction prefers a, then up, on ties: with a=10, up=20, c=15, p is 15 and pc
          // is 0, so c wins.
          pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? up : c);
          break;
        }
        default:
          return false;
      }
      // The sum wraps modulo 256, as the filters need.
      cur[i] = static_cast<uint8_t>(in[i] + pred);
    }
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &cur[static_cast<size_t>(x) * channels];
      const uint32_t alpha = channels == 4 ? p[3] : 0xFF;
      pixels[static_cast<size_t>(y) * width + x] =
          (alpha << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    // After the swap this row becomes prev, and the next row fully overwrites cur.
    std::swap(prev, cur);
  }
  return true;
}

}  // namespace lw::icons
