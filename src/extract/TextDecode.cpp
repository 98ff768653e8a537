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
  if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return TTextEncoding::teUtf16BE;
  return IsValidUtf8(bytes) ? TTextEncoding::teUtf8 : TTextEncoding::teAnsi;
}

size_t DecodeTextBytesInto(std::span<const uint8_t> bytes, char16_t* out) {
  const size_t n = bytes.size();
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return Utf8ToUtf16Into(bytes.subspan(3), out);
  if (n >= 2 && (bytes[0] == 0xFF && bytes[1] == 0xFE)) {
    const size_t units = (n - 2) / 2;
    const uint8_t* p = bytes.data() + 2;
    if constexpr (std::endian::native == std::endian::little) {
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
    DecodeSingleByteInto(bytes.subspan(utf8.AsciiPrefix), table, out + utf8.AsciiPrefix);
    return n;
  }
  return platform::DecodeAnsiInto(bytes, out);
}

namespace {

// Where a piece of UTF-8 that more bytes follow may end: before the last byte that is not a
// continuation byte when the sequence it leads needs bytes beyond the piece, else at its end.
// Both decoders end every sequence at the first byte that is no continuation byte, so what they
// read before such a byte is the same whether the input goes on or not.
size_t Utf8PieceEnd(const uint8_t* p, size_t n) {
  for (size_t k = 1; k <= 3 && k <= n; ++k) {
    const uint8_t b = p[n - k];
    if ((b & 0xC0) == 0x80) continue;
    const size_t len = (b >= 0xF0 && b <= 0xF4) ? 4 : (b >= 0xE0 && b <= 0xEF) ? 3 : (b >= 0xC2 && b <= 0xDF) ? 2 : 1;
    return len > k ? n - k : n;
  }
  return n;
}

size_t DecodeUtf16Into(const uint8_t* p, size_t units, bool bigEndian, char16_t* out) {
  if (!bigEndian && std::endian::native == std::endian::little) {
    std::memcpy(out, p, units * 2);
  } else if (bigEndian) {
    for (size_t i = 0; i < units; ++i, p += 2) out[i] = static_cast<char16_t>((p[0] << 8) | p[1]);
  } else {
    for (size_t i = 0; i < units; ++i, p += 2) out[i] = static_cast<char16_t>(p[0] | (p[1] << 8));
  }
  return units;
}

}  // namespace

TTextPieceDecoder::TStatus TTextPieceDecoder::Decode(std::span<const uint8_t> bytes, bool last, char16_t* out,
                                                     size_t& consumed, size_t& units) {
  consumed = 0;
  units = 0;
  const uint8_t* p = bytes.data();
  size_t n = bytes.size();
  if (FMode == TMode::tmStart) {
    // The mark is looked for as DecodeTextBytesInto looks for it in the whole input.
    if (n < 3 && !last) return TStatus::psOk;
    size_t mark = 0;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
      FMode = TMode::tmUtf8Marked, mark = 3;
    } else if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
      FMode = TMode::tmUtf16LE, mark = 2;
    } else if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
      FMode = TMode::tmUtf16BE, mark = 2;
    } else {
      FMode = TMode::tmUtf8;
    }
    p += mark;
    n -= mark;
    consumed = mark;
  }
  switch (FMode) {
    case TMode::tmUtf16LE:
    case TMode::tmUtf16BE: {
      // An odd last byte of the input is dropped, as whole.
      const size_t count = n / 2;
      units = DecodeUtf16Into(p, count, FMode == TMode::tmUtf16BE, out);
      consumed += last ? n : count * 2;
      return TStatus::psOk;
    }
    case TMode::tmUtf8Marked: {
      const size_t end = last ? n : Utf8PieceEnd(p, n);
      units = Utf8ToUtf16Into(std::span<const uint8_t>(p, end), out);
      consumed += end;
      return TStatus::psOk;
    }
    case TMode::tmUtf8: {
      const size_t end = last ? n : Utf8PieceEnd(p, n);
      const TStrictUtf8Result utf8 = DecodeValidUtf8Into(std::span<const uint8_t>(p, end), out);
      if (utf8.Valid) {
        FSeenNonAscii = FSeenNonAscii || utf8.AsciiPrefix < end;
        units = utf8.Units;
        consumed += end;
        return TStatus::psOk;
      }
      const char16_t* table = platform::AnsiByteTable();
      if (table == nullptr) {
        consumed = 0;
        return TStatus::psWhole;
      }
      FMode = TMode::tmAnsi;
      if (FSeenNonAscii) {
        consumed = 0;
        return TStatus::psRestart;
      }
      // Only ASCII before this piece's first byte beyond it: the same in the code page, so the
      // piece goes on from there.
      DecodeSingleByteInto(std::span<const uint8_t>(p + utf8.AsciiPrefix, n - utf8.AsciiPrefix), table,
                           out + utf8.AsciiPrefix);
      units = n;
      consumed += n;
      return TStatus::psOk;
    }
    case TMode::tmAnsi: {
      const char16_t* table = platform::AnsiByteTable();
      if (table == nullptr) return TStatus::psWhole;  // not reached: tmAnsi is entered with a table
      DecodeSingleByteInto(std::span<const uint8_t>(p, n), table, out);
      units = n;
      consumed += n;
      return TStatus::psOk;
    }
    case TMode::tmStart:
      break;
  }
  return TStatus::psOk;
}

bool TTextPieceDecoder::Settled() const {
  return FMode != TMode::tmStart && !(FMode == TMode::tmUtf8 && FSeenNonAscii);
}

std::u16string DecodeTextBytes(std::span<const uint8_t> bytes) {
  std::u16string text(bytes.size(), u'\0');
  text.resize(DecodeTextBytesInto(bytes, text.data()));
  return text;
}

}  // namespace lw
