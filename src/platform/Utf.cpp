#include "platform/Utf.h"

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

void AppendCodePoint(std::u16string& out, uint32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::span<const uint8_t> in) {
  std::u16string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const uint8_t b = in[i];
    if (b < 0x80) {  // fast path for ASCII runs
      out.push_back(b);
      ++i;
      continue;
    }
    size_t used = 1;
    const int32_t cp = DecodeOne(in.data() + i, in.size() - i, used);
    AppendCodePoint(out, cp < 0 ? 0xFFFDu : static_cast<uint32_t>(cp));
    i += used;
  }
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
    if (in[i] < 0x80) {
      ++i;
      continue;
    }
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
