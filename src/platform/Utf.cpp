#include "platform/Utf.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lw {

namespace {

// Decodes one UTF-8 sequence at p[0..n); returns the code point and sets `used`, or returns
// -1 with `used` = the number of bytes to skip (at least 1) for an invalid sequence.
int32_t DecodeOne(const uint8_t* p, size_t n, size_t& used) {
  const uint8_t b0 = p[0];
  if (b0 < 0x80) {
    used = 1;
    return b0;
  }
  size_t len;
  uint32_t cp;
  uint32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    used = 1;
    return -1;
  }
  size_t i = 1;
  for (; i < len; ++i) {
    if (i >= n || (p[i] & 0xC0) != 0x80) {
      used = i;  // skip the lead and the continuation bytes seen so far
      return -1;
    }
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  used = len;
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return static_cast<int32_t>(cp);
}

// Writes a code point as one or two units at out; returns how many.
inline size_t PutCodePoint(char16_t* out, uint32_t cp) {
  if (cp < 0x10000) {
    out[0] = static_cast<char16_t>(cp);
    return 1;
  }
  cp -= 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  return 2;
}

// Index of the first byte at or after i that is not ASCII, or n. Sixteen bytes at a time where
// the processor allows.
inline size_t SkipAscii(const uint8_t* in, size_t i, size_t n) {
#if defined(__SSE2__)
  while (i + 16 <= n) {
    const unsigned mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i))));
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(mask));
    i += 16;
  }
#endif
  while (i < n && in[i] < 0x80) ++i;
  return i;
}

// The one decoding loop behind both decoders. A unit is never written beyond the byte it came
// from (UTF-8 needs at least as many bytes as UTF-16 needs units), so out[o] with o <= i stays
// inside a buffer of n units, also when a whole block of 16 is written ahead. Strict: stops at
// the first ill-formed sequence and reports it; otherwise that sequence becomes U+FFFD.
template <bool Strict>
TStrictUtf8Result DecodeUtf8(const uint8_t* in, size_t n, char16_t* out) {
  TStrictUtf8Result r;
  size_t i = 0, o = 0;
  size_t firstNonAscii = n;
  while (i < n) {
#if defined(__SSE2__)
    // Runs of ASCII: sixteen bytes widened at a time. A block that holds other bytes is written
    // whole as well; only its ASCII lead counts, the rest is overwritten by what follows.
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= n) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_unpacklo_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 8), _mm_unpackhi_epi8(v, zero));
      const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(v));
      if (mask == 0) {
        i += 16;
        o += 16;
        continue;
      }
      const size_t k = static_cast<size_t>(__builtin_ctz(mask));
      i += k;
      o += k;
      break;
    }
    if (i >= n) break;
#endif
    const uint8_t b = in[i];
    if (b < 0x80) {
      out[o++] = b;
      ++i;
      continue;
    }
    if (firstNonAscii == n) firstNonAscii = i;
    size_t used = 1;
    const int32_t cp = DecodeOne(in + i, n - i, used);
    if (cp < 0) {
      if constexpr (Strict) {
        r.AsciiPrefix = firstNonAscii;
        return r;
      }
      out[o++] = 0xFFFD;
    } else {
      o += PutCodePoint(out + o, static_cast<uint32_t>(cp));
    }
    i += used;
  }
  r.Valid = true;
  r.Units = o;
  r.AsciiPrefix = firstNonAscii;
  return r;
}

}  // namespace

size_t Utf8ToUtf16Into(std::span<const uint8_t> utf8, char16_t* out) {
  return DecodeUtf8<false>(utf8.data(), utf8.size(), out).Units;
}

TStrictUtf8Result DecodeValidUtf8Into(std::span<const uint8_t> utf8, char16_t* out) {
  return DecodeUtf8<true>(utf8.data(), utf8.size(), out);
}

std::u16string Utf8ToUtf16(std::span<const uint8_t> in) {
  std::u16string out(in.size(), u'\0');
  out.resize(Utf8ToUtf16Into(in, out.data()));
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  return Utf8ToUtf16(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()));
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool IsValidUtf8(std::span<const uint8_t> in) {
  size_t i = 0;
  while (i < in.size()) {
    i = SkipAscii(in.data(), i, in.size());
    if (i >= in.size()) break;
    size_t used = 1;
    if (DecodeOne(in.data() + i, in.size() - i, used) < 0) return false;
    i += used;
  }
  return true;
}

std::u16string Latin1ToUtf16(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
  return out;
}

}  // namespace lw
