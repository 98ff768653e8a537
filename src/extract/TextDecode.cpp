/*
 * Picks an encoding and widens bytes into UTF-16. DetectTextEncoding and DecodeTextBytesInto apply
 * the same order of byte-order-mark tests, and DecodeTextBytes gives the second a buffer of one
 * unit per byte and trims it to the count returned.
 */
#include "extract/TextDecode.h"

#include <bit>
#include <cstring>

#include "platform/CodePages.h"
#include "platform/Unicode.h"
#include "platform/Utf.h"

namespace lw {

TTextEncoding DetectTextEncoding(std::span<const uint8_t> bytes) {
  const size_t n = bytes.size();
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return TTextEncoding::teUtf8Bom;
  if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return TTextEncoding::teUtf16LE;
  // FF FE is tested before FE FF; the two marks cannot both match.
  if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return TTextEncoding::teUtf16BE;
  return IsValidUtf8(bytes) ? TTextEncoding::teUtf8 : TTextEncoding::teAnsi;
}

size_t DecodeTextBytesInto(std::span<const uint8_t> bytes, char16_t* out) {
  const size_t n = bytes.size();
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return Utf8ToUtf16Into(bytes.subspan(3), out);
  if (n >= 2 && (bytes[0] == 0xFF && bytes[1] == 0xFE)) {
    // Integer division drops an odd last byte: 7 bytes give 2 units after the mark.
    const size_t units = (n - 2) / 2;
    const uint8_t* p = bytes.data() + 2;
    if constexpr (std::endian::native == std::endian::little) {
      // On a little-endian machine the bytes are already in char16_t layout.
      std::memcpy(out, p, units * 2);
    } else {
      for (size_t i = 0; i < units; ++i, p += 2) out[i] = static_cast<char16_t>(p[0] | (p[1] << 8));
    }
    return units;
  }
  if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    const size_t units = (n - 2) / 2;
    const uint8_t* p = bytes.data() + 2;
    for (size_t i = 0; i < units; ++i, p += 2) out[i] = static_cast<char16_t>((p[0] << 8) | p[1]);
    return units;
  }

  // Without a mark: validate and widen together. Text that is not UTF-8 after all is ANSI; its
  // leading ASCII is the same in a single-byte code page, so only the rest is decoded again.
  const TStrictUtf8Result utf8 = DecodeValidUtf8Into(bytes, out);
  if (utf8.Valid) return utf8.Units;
  if (const char16_t* table = platform::AnsiByteTable()) {
    // The ASCII prefix is already in `out`; a single-byte page gives one unit per byte, hence n.
    DecodeSingleByteInto(bytes.subspan(utf8.AsciiPrefix), table, out + utf8.AsciiPrefix);
    return n;
  }
  // Other code pages decode the whole input again from its start.
  return platform::DecodeAnsiInto(bytes, out);
}

std::u16string DecodeTextBytes(std::span<const uint8_t> bytes) {
  std::u16string text(bytes.size(), u'\0');
  text.resize(DecodeTextBytesInto(bytes, text.data()));
  return text;
}

}  // namespace lw
