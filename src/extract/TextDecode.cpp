#include "extract/TextDecode.h"

#include "platform/Unicode.h"
#include "platform/Utf.h"

namespace lw {

TTextEncoding DetectTextEncoding(std::span<const uint8_t> bytes) {
  const size_t n = bytes.size();
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return TTextEncoding::teUtf8Bom;
  if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return TTextEncoding::teUtf16LE;
  if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return TTextEncoding::teUtf16BE;
  // Plain ASCII is valid UTF-8, so ASCII files never reach the (slower, platform) ANSI path.
  return IsValidUtf8(bytes) ? TTextEncoding::teUtf8 : TTextEncoding::teAnsi;
}

std::u16string DecodeTextBytes(std::span<const uint8_t> bytes) {
  switch (DetectTextEncoding(bytes)) {
    case TTextEncoding::teUtf8Bom:
      return Utf8ToUtf16(bytes.subspan(3));
    case TTextEncoding::teUtf16LE:
    case TTextEncoding::teUtf16BE: {
      const bool le = bytes[0] == 0xFF;
      const size_t units = (bytes.size() - 2) / 2;
      std::u16string out(units, u'\0');
      const uint8_t* p = bytes.data() + 2;
      for (size_t i = 0; i < units; ++i, p += 2)
        out[i] = le ? static_cast<char16_t>(p[0] | (p[1] << 8)) : static_cast<char16_t>((p[0] << 8) | p[1]);
      return out;
    }
    case TTextEncoding::teUtf8:
      return Utf8ToUtf16(bytes);
    case TTextEncoding::teAnsi:
      break;
  }
  return platform::DecodeAnsi(bytes);
}

}  // namespace lw
