// Arbitrary UTF-8 through MarkupToText and both of its passes. Nothing they return can be
// longer than what they were given (tags and entities only ever shrink), and the tag pass, which
// scans from tag to tag, must give exactly what the plain character-by-character description of
// it gives (kept below as the reference).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/FastStringCaseUtils.h"
#include "extract/Markup.h"
#include "platform/Utf.h"

namespace {

std::u16string Trim(const std::u16string& s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= 0x20) ++b;
  while (e > b && s[e - 1] <= 0x20) --e;
  return s.substr(b, e - b);
}

void Flush(std::u16string& result, std::u16string& word) {
  const std::u16string cleaned = lw::CleanMarkupPiece(word);
  if (!cleaned.empty()) result += u" " + cleaned;
  word.clear();
}

std::u16string ReferenceTagStrip(const std::u16string& src) {
  if (src.size() <= 1) return {};
  std::u16string result, word;
  bool inTag = false;
  for (size_t i = 0; i < src.size(); ++i) {
    const char16_t c = src[i];
    if (c == u'<' && i + 1 < src.size() && !lw::IsWhiteSpace(src[i + 1])) {
      Flush(result, word);
      inTag = true;
    } else if (inTag) {
      if (c == u'>' && i > 0 && !lw::IsWhiteSpace(src[i - 1])) inTag = false;
    } else if (lw::IsWhiteSpace(c)) {
      if (!word.empty() && word.back() != u' ') word.push_back(u' ');
    } else {
      word.push_back(c);
    }
  }
  Flush(result, word);
  return Trim(result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = lw::Utf8ToUtf16(std::span<const uint8_t>(data, size));
  const std::u16string tags = lw::MarkupTagStripPass(text, 0);
  if (tags != ReferenceTagStrip(text)) __builtin_trap();
  if (tags.size() > text.size()) __builtin_trap();
  if (lw::MarkupElementPass(text, 0).size() > text.size()) __builtin_trap();
  if (lw::MarkupToText(text, 0).size() > text.size()) __builtin_trap();
  if (lw::CleanMarkupPiece(text).size() > text.size()) __builtin_trap();
  return 0;
}
