#include "extract/Markup.h"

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

namespace {

// The text between two tags, as the word buffer of the tag pass would hold it and then clean it:
// white space becomes a space (none at the start, one per run), then the piece is cleaned
// (CleanMarkupPiece). Without "&" the two steps come down to: leading and trailing units that
// are white space or <= U+0020 dropped, each inner run of them reduced to its first (white
// space counting as a space) -- written straight to `out` (which has room: a run never gives
// more than a space plus its own length, and the "<" after it is never written).
void AppendTextRun(char16_t* out, size_t& n, std::u16string_view run) {
  if (run.find(u'&') != std::u16string_view::npos) {
    std::u16string word;
    word.reserve(run.size());
    for (char16_t c : run) {
      if (IsWhiteSpace(c)) {
        if (!word.empty() && word.back() != u' ') word.push_back(u' ');
      } else {
        word.push_back(c);
      }
    }
    const std::u16string cleaned = CleanMarkupPiece(word);
    if (cleaned.empty()) return;
    out[n++] = u' ';
    for (char16_t c : cleaned) out[n++] = c;
    return;
  }
  bool any = false, pendingLow = false;
  char16_t low = 0;
  for (char16_t c : run) {
    const bool white = IsWhiteSpace(c);
    if (white || c <= 0x20) {
      if (any && !pendingLow) {
        pendingLow = true;
        low = white ? u' ' : c;
      }
      continue;
    }
    if (!any) {
      out[n++] = u' ';
      any = true;
    } else if (pendingLow) {
      out[n++] = low;
    }
    pendingLow = false;
    out[n++] = c;
  }
}

}  // namespace

std::u16string MarkupTagStripPass(std::u16string_view src, int64_t timeLimitSeconds) {
  const size_t len = src.size();
  if (len <= 1) return {};
  TPassClock clock(timeLimitSeconds);
  std::u16string result(len + 1, u'\0');
  size_t n = 0;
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
    AppendTextRun(result.data(), n, src.substr(i, j - i));
    if (j >= len) break;
    // Inside the tag (a "<" there changes nothing): look for its end.
    size_t k = j + 1;
    while (k < len && !(src[k] == u'>' && !IsWhiteSpace(src[k - 1]))) ++k;
    i = k + 1;
  }
  result.resize(n);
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
