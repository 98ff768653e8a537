#include "extract/Markup.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/FastStringCaseUtils.h"
#include "platform/Platform.h"

namespace lw {

namespace {

class TPassClock {
 public:
  explicit TPassClock(int64_t limitSeconds) : FLimit(limitSeconds), FStart(platform::TickCount64()) {}
  // Whole seconds are compared, so a limit of 3 allows anything below 4 s.
  bool Expired() const {
    if (FLimit <= 0) return false;
    return static_cast<int64_t>((platform::TickCount64() - FStart) / 1000) > FLimit;
  }

 private:
  int64_t FLimit;
  uint64_t FStart;
};

// Appends a space and the cleaned piece (see CleanMarkupPiece) unless it cleans to nothing.
// Pieces without "&" (nearly all of them) are cleaned straight into the result.
void AppendPiece(std::u16string& result, std::u16string_view raw) {
  if (raw.find(u'&') != std::u16string_view::npos) {
    const std::u16string cleaned = CleanMarkupPiece(raw);
    if (cleaned.empty()) return;
    result.push_back(u' ');
    result.append(cleaned);
    return;
  }
  const std::u16string_view t = TrimView(raw);
  if (t.empty()) return;
  result.push_back(u' ');
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] <= 0x20 && i > 0 && t[i - 1] <= 0x20) continue;
    result.push_back(t[i]);
  }
}

bool Acceptable(const std::u16string& r) { return r.size() > 4 && r[0] != u'<'; }

}  // namespace

std::u16string CleanMarkupPiece(std::u16string_view piece) {
  std::u16string s(piece);
  if (s.find(u'&') != std::u16string::npos) {
    ReplaceAll(s, u"&amp;", u"&");
    ReplaceAll(s, u"&lt;", u"<");
    ReplaceAll(s, u"&gt;", u">");
    ReplaceAll(s, u"&quot;", u"\"");
    ReplaceAll(s, u"&apos;", u"'");
  }
  const std::u16string_view t = TrimView(s);
  std::u16string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] <= 0x20 && i > 0 && t[i - 1] <= 0x20) continue;
    out.push_back(t[i]);
  }
  return out;
}

// Word processors cut a paragraph into runs wherever formatting, a spelling mark or an editing
// session changes, often inside a word ("impor" + "tant"), and HTML does the same with inline
// elements; only what a reader sees as a break may split the text. Word (w:), DrawingML (a:) and
// ODF text (text:) elements join unless they are paragraphs, cells, tabs or line breaks; every
// other prefixed element (tables, frames, an annotation's author) separates. Unprefixed names are
// HTML: the inline elements join, the rest (blocks, "br", images) separate. Comments,
// declarations and processing instructions join.
bool MarkupTagSeparates(std::u16string_view src, size_t at) {
  size_t b = at + 1;
  if (b < src.size() && src[b] == u'/') ++b;
  if (b >= src.size() || src[b] == u'!' || src[b] == u'?') return false;
  size_t e = b;
  while (e < src.size() && e - b < 32 && src[e] != u'>' && src[e] != u'/' && !IsWhiteSpace(src[e])) ++e;
  const std::u16string_view name = src.substr(b, e - b);
  const size_t colon = name.find(u':');
  if (colon != std::u16string_view::npos) {
    const std::u16string_view prefix = name.substr(0, colon);
    const std::u16string_view local = name.substr(colon + 1);
    auto any = [local](std::initializer_list<std::u16string_view> names) {
      for (std::u16string_view n : names)
        if (local == n) return true;
      return false;
    };
    if (prefix == u"w") return any({u"p", u"tc", u"tab", u"br", u"cr", u"ptab"});
    if (prefix == u"text") return any({u"p", u"h", u"tab", u"line-break", u"s", u"note-citation"});
    if (prefix == u"a") return any({u"p", u"br", u"tab"});
    return true;
  }
  // HTML names in any case: lower-cased into a small buffer (a name of other than ASCII letters
  // is no inline element), then looked up in the sorted list.
  static constexpr std::string_view kInline[] = {
      "a",    "abbr", "acronym", "b",    "bdi",    "bdo",    "big",  "cite", "code", "data", "del", "dfn", "em",
      "font", "i",    "ins",     "kbd",  "label",  "mark",   "nobr", "q",    "rb",   "rp",   "rt",  "rtc", "ruby",
      "s",    "samp", "small",   "span", "strike", "strong", "sub",  "sup",  "time", "tt",   "u",   "var", "wbr"};
  if (name.empty() || name.size() > 7) return true;
  char lower[8];
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    if (c >= u'A' && c <= u'Z') {
      lower[i] = static_cast<char>(c - u'A' + 'a');
    } else if (c >= u'a' && c <= u'z') {
      lower[i] = static_cast<char>(c);
    } else {
      return true;
    }
  }
  return !std::binary_search(std::begin(kInline), std::end(kInline), std::string_view(lower, name.size()));
}

namespace {

// Writes the pieces of the tag pass straight into a buffer that has room for them (a piece never
// gives more than a space plus the units it was made of, and the space stands for the tag that
// ended the piece before). A piece is the text between two separating tags: white space becomes
// a space (none at the start, one per run); entities are decoded in each text run (see
// CleanMarkupPiece); units that are white space or <= U+0020 are dropped at both ends and each
// inner run of them is reduced to its first (white space counting as a space).
class TPieceWriter {
 public:
  explicit TPieceWriter(char16_t* out) : FOut(out) {}
  void Feed(std::u16string_view run) {
    if (run.find(u'&') != std::u16string_view::npos) {
      std::u16string decoded(run);
      DecodeEntities(decoded);
      FeedUnits(decoded);
    } else {
      FeedUnits(run);
    }
  }
  // A separating tag: the next text starts a new piece.
  void EndPiece() {
    FAny = false;
    FPendingLow = false;
  }
  size_t Size() const { return FN; }

 private:
  static void DecodeEntities(std::u16string& s) {
    ReplaceAll(s, u"&amp;", u"&");
    ReplaceAll(s, u"&lt;", u"<");
    ReplaceAll(s, u"&gt;", u">");
    ReplaceAll(s, u"&quot;", u"\"");
    ReplaceAll(s, u"&apos;", u"'");
  }
  void FeedUnits(std::u16string_view run) {
    for (char16_t c : run) {
      const bool white = IsWhiteSpace(c);
      if (white || c <= 0x20) {
        if (FAny && !FPendingLow) {
          FPendingLow = true;
          FLow = white ? u' ' : c;
        }
        continue;
      }
      if (!FAny) {
        FOut[FN++] = u' ';
        FAny = true;
      } else if (FPendingLow) {
        FOut[FN++] = FLow;
      }
      FPendingLow = false;
      FOut[FN++] = c;
    }
  }

  char16_t* FOut;
  size_t FN = 0;
  bool FAny = false, FPendingLow = false;
  char16_t FLow = 0;
};

}  // namespace

std::u16string MarkupTagStripPass(std::u16string_view src, int64_t timeLimitSeconds) {
  const size_t len = src.size();
  if (len <= 1) return {};
  TPassClock clock(timeLimitSeconds);
  std::u16string result(len + 1, u'\0');
  TPieceWriter writer(result.data());
  // A tag starts at "<" followed by anything but white space and ends at a ">" whose previous
  // unit is not white space; everything outside tags is text. Every unit is examined, the last
  // one included: plain text that ends without a closing tag keeps its last letter.
  size_t i = 0;
  size_t nextCheck = 200;
  while (i < len) {
    if (i >= nextCheck) {
      if (clock.Expired()) break;
      nextCheck = i + 200;
    }
    size_t j = i;
    while (j < len && !(src[j] == u'<' && j + 1 < len && !IsWhiteSpace(src[j + 1]))) ++j;
    writer.Feed(src.substr(i, j - i));
    if (j >= len) break;
    if (MarkupTagSeparates(src, j)) writer.EndPiece();
    // Inside the tag (a "<" there changes nothing): look for its end.
    size_t k = j + 1;
    while (k < len && !(src[k] == u'>' && !IsWhiteSpace(src[k - 1]))) ++k;
    i = k + 1;
  }
  result.resize(writer.Size());
  return TrimText(result);
}

std::u16string MarkupElementPass(std::u16string_view src, int64_t timeLimitSeconds) {
  std::u16string_view prefix;
  if (src.find(u"<text:") != std::u16string_view::npos)
    prefix = u"<text:";
  else if (src.find(u"<w:") != std::u16string_view::npos)
    prefix = u"<w:";
  else
    return {};

  TPassClock clock(timeLimitSeconds);
  std::u16string result;
  size_t stop = 0;
  for (size_t count = 0;; ++count) {
    if (count % 200 == 0 && count > 0 && clock.Expired()) break;
    const size_t found = src.find(prefix, stop);
    if (found == std::u16string_view::npos) break;
    // "</" cannot start at `found` itself (that is the prefix), so the scan always moves on.
    stop = src.find(u"</", found);
    if (stop == std::u16string_view::npos) stop = src.size();
    std::u16string_view piece = src.substr(found, stop - found);
    const size_t gt = piece.find(u'>');
    if (gt != std::u16string_view::npos) piece.remove_prefix(gt + 1);
    const size_t lt = piece.find(u'<');
    if (lt != std::u16string_view::npos) piece = piece.substr(0, lt);
    AppendPiece(result, piece);
  }
  return TrimText(result);
}

std::u16string MarkupToText(std::u16string_view markup, int64_t timeLimitSeconds) {
  std::u16string_view source = markup;
  size_t p = FindNoCase(source, u"<html");
  if (p != std::u16string_view::npos) source.remove_prefix(p);
  p = FindNoCase(source, u"<body");
  if (p != std::u16string_view::npos) source.remove_prefix(p);

  std::u16string r = MarkupTagStripPass(source, timeLimitSeconds);
  if (Acceptable(r)) return r;
  r = MarkupElementPass(source, timeLimitSeconds);
  if (Acceptable(r)) return r;
  return std::u16string(source);
}

}  // namespace lw
