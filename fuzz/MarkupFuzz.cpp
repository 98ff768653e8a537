// Arbitrary UTF-8 through MarkupToText and both of its passes. Nothing they return can be
// longer than what they were given (tags and entities only ever shrink), and the tag pass, which
// scans from tag to tag and writes its pieces straight out, must give exactly what the plain
// character-by-character description of it gives (kept below as the reference).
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

// The piece's white space was collapsed while it was gathered and its entities decoded run by
// run; what is left is the trim and the reduction of inner runs of units <= U+0020.
void Flush(std::u16string& result, std::u16string& word) {
  const std::u16string t = Trim(word);
  std::u16string cleaned;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] <= 0x20 && i > 0 && t[i - 1] <= 0x20) continue;
    cleaned.push_back(t[i]);
  }
  if (!cleaned.empty()) result += u" " + cleaned;
  word.clear();
}

void DecodeRun(std::u16string& word, size_t& from) {
  std::u16string run = word.substr(from);
  if (run.find(u'&') != std::u16string::npos) {
    lw::ReplaceAll(run, u"&amp;", u"&");
    lw::ReplaceAll(run, u"&lt;", u"<");
    lw::ReplaceAll(run, u"&gt;", u">");
    lw::ReplaceAll(run, u"&quot;", u"\"");
    lw::ReplaceAll(run, u"&apos;", u"'");
    word.resize(from);
    word += run;
  }
  from = word.size();
}

// Character by character: text outside tags gathers in a word buffer (white space as one space),
// entities are decoded per text run, and only a separating tag ends the buffer's piece.
std::u16string ReferenceTagStrip(const std::u16string& src) {
  if (src.size() <= 1) return {};
  std::u16string result, word;
  size_t runStart = 0;
  bool inTag = false;
  for (size_t i = 0; i < src.size(); ++i) {
    const char16_t c = src[i];
    // A "<" inside a tag changes nothing; only the tag's start says whether it separates.
    if (!inTag && c == u'<' && i + 1 < src.size() && !lw::IsWhiteSpace(src[i + 1])) {
      DecodeRun(word, runStart);
      if (lw::MarkupTagSeparates(src, i)) {
        Flush(result, word);
        runStart = 0;
      }
      inTag = true;
    } else if (inTag) {
      if (c == u'>' && i > 0 && !lw::IsWhiteSpace(src[i - 1])) inTag = false;
    } else if (lw::IsWhiteSpace(c)) {
      if (!word.empty() && word.back() != u' ') word.push_back(u' ');
    } else {
      word.push_back(c);
    }
  }
  DecodeRun(word, runStart);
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
