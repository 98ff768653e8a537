#include "engine/FastStringCaseUtils.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/Unicode.h"

namespace lw {

char16_t LowerCaseMap[65536];
char16_t UpperCaseMap[65536];
uint8_t LowerCaseByteMap[256];
uint8_t UpperCaseByteMap[256];
uint8_t CharClassMap[65536];

namespace {

std::once_flag g_initOnce;

// Unicode general categories of U+0000..U+00FF, reduced to the class bits.
uint8_t Latin1Class(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return ccLetter;
  if (c >= u'0' && c <= u'9') return ccDecimal;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return ccControl;
  if (c == 0x20 || c == 0xA0) return ccSpaceSep;
  if (c < 0x80) {
    return std::u16string_view(u"!\"#%&'()*,-./:;?@[\\]_{}").find(c) != std::u16string_view::npos ? ccPunctuation : 0;
  }
  switch (c) {
    case 0xA1: case 0xA7: case 0xAB: case 0xB6: case 0xB7: case 0xBB: case 0xBF:
      return ccPunctuation;
    case 0xB2: case 0xB3: case 0xB9: case 0xBC: case 0xBD: case 0xBE:
      return ccOtherNumber;
    case 0xAA: case 0xB5: case 0xBA:
      return ccLetter;
    default:
      return (c >= 0xC0 && c != 0xD7 && c != 0xF7) ? ccLetter : 0;  // symbols and the soft hyphen
  }
}

void FillTables() {
  platform::FillCaseMaps(LowerCaseMap, UpperCaseMap);
  for (int i = 0; i < 256; ++i) {
    LowerCaseByteMap[i] = static_cast<uint8_t>(LowerCaseMap[i] & 0xFF);
    UpperCaseByteMap[i] = static_cast<uint8_t>(UpperCaseMap[i] & 0xFF);
  }
  platform::FillCharCategories(CharClassMap);
  // The first 256 units are fixed here rather than taken from the platform: file names, registry
  // paths and most document text live there, and both builds must classify them identically.
  for (char16_t c = 0; c < 256; ++c) CharClassMap[c] = Latin1Class(c);
}

// Fill the tables before main() so that code running on any thread finds them ready.
struct StaticInit {
  StaticInit() { InitCaseMaps(); }
} g_staticInit;

}  // namespace

void InitCaseMaps() { std::call_once(g_initOnce, FillTables); }

namespace {

template <const char16_t* Map>
std::u16string MapText(std::u16string_view text, int count) {
  std::u16string out(text);
  const size_t n = (count <= 0 || static_cast<size_t>(count) >= out.size()) ? out.size() : static_cast<size_t>(count);
  for (size_t i = 0; i < n; ++i) out[i] = Map[out[i]];
  return out;
}

bool IsTrimmable(char16_t c) { return IsWhiteSpace(c) || LowerCaseMap[c] <= 0x20; }

template <const char16_t* Map>
std::u16string TrimMap(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsTrimmable(text[b])) ++b;
  while (e > b && IsTrimmable(text[e - 1])) --e;
  std::u16string out(text.substr(b, e - b));
  for (char16_t& c : out) c = Map[c];
  return out;
}

}  // namespace

std::u16string LowerCaseText(std::u16string_view text, int count) { return MapText<LowerCaseMap>(text, count); }
std::u16string UpperCaseText(std::u16string_view text, int count) { return MapText<UpperCaseMap>(text, count); }
std::u16string LowerTrim(std::u16string_view text) { return TrimMap<LowerCaseMap>(text); }
std::u16string UpperTrim(std::u16string_view text) { return TrimMap<UpperCaseMap>(text); }

bool IsAllLowerCase(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return LowerCaseMap[c] == c; });
}

std::u16string_view TrimView(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] <= 0x20) ++b;
  while (e > b && text[e - 1] <= 0x20) --e;
  return text.substr(b, e - b);
}

std::u16string TrimText(std::u16string_view text) { return std::u16string(TrimView(text)); }

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerCaseMap[a[i]] != LowerCaseMap[b[i]]) return false;
  return true;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::u16string_view text, std::u16string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

size_t FindNoCase(std::u16string_view text, std::u16string_view needle, size_t from) {
  if (needle.empty() || needle.size() > text.size()) return std::u16string_view::npos;
  for (size_t i = from; i + needle.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && LowerCaseMap[text[i + k]] == LowerCaseMap[needle[k]]) ++k;
    if (k == needle.size()) return i;
  }
  return std::u16string_view::npos;
}

bool ContainsNoCase(std::u16string_view text, std::u16string_view needle) {
  return FindNoCase(text, needle) != std::u16string_view::npos;
}

void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
  if (what.empty()) return;
  size_t pos = text.find(what);
  if (pos == std::u16string::npos) return;
  // Built into a new text rather than replaced in place: linear however many matches there are.
  std::u16string out;
  out.reserve(text.size() + with.size());
  size_t from = 0;
  while (pos != std::u16string::npos) {
    out.append(text, from, pos - from);
    out.append(with);
    from = pos + what.size();
    pos = text.find(what, from);
  }
  out.append(text, from);
  text.swap(out);
}

std::u16string StripSpecialChars(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c > 0x20 && IsLetterOrDigit(c)) {
      out.push_back(c);
    } else if (out.empty() || out.back() != u' ') {
      out.push_back(u' ');
    }
  }
  return out;
}

namespace {

// The best-fit conversion, unit by unit, filled once on the first fold. The conversion turns
// every character it cannot map into "?", which would make 日本 match any Greek, Cyrillic or CJK
// text (and a literal "??"); so only what it maps to a real ASCII character is folded, and any
// other character keeps its own form. Units it removes (combining marks, as the decomposition
// of the native build does) are dropped.
struct TFoldTable {
  char16_t Map[65536];
  uint64_t Drop[65536 / 64] = {};
};

const TFoldTable& FoldTable() {
  static const TFoldTable* table = [] {
    auto* t = new TFoldTable;
    for (uint32_t c = 0; c < 0x10000; ++c) t->Map[c] = static_cast<char16_t>(c);
    auto take = [&](char16_t c, char16_t folded) {
      // ASCII is what the conversion maps to; "?" is only itself.
      if (folded < 0x80 && (folded != u'?' || c == u'?')) t->Map[c] = folded;
    };
    auto fold = [&](char16_t c, std::u16string_view piece) {
      if (piece.empty())
        t->Drop[c >> 6] |= uint64_t{1} << (c & 63);
      else if (piece.size() == 1)
        take(c, piece[0]);
    };
    // All units in one call, each followed by a line break, which the conversion keeps as it is
    // and which nothing combines across; the pieces between the breaks are the units' folds.
    // Surrogates keep their form: characters beyond the BMP have no ASCII equivalent.
    std::u16string units, all, out;
    for (uint32_t c = 1; c < 0x10000; ++c)
      if ((c < 0xD800 || c > 0xDFFF) && c != u'\n') units.push_back(static_cast<char16_t>(c));
    all.reserve(units.size() * 2);
    for (char16_t c : units) {
      all.push_back(c);
      all.push_back(u'\n');
    }
    std::vector<std::u16string_view> pieces;
    if (platform::BestFitAscii(all, out)) {
      std::u16string_view rest(out);
      for (size_t nl; (nl = rest.find(u'\n')) != std::u16string_view::npos; rest.remove_prefix(nl + 1))
        pieces.push_back(rest.substr(0, nl));
    }
    if (pieces.size() == units.size()) {
      for (size_t i = 0; i < units.size(); ++i) fold(units[i], pieces[i]);
    } else {
      std::u16string one;
      for (char16_t c : units)
        if (platform::BestFitAscii(std::u16string_view(&c, 1), one)) fold(c, one);
    }
    return t;
  }();
  return *table;
}

}  // namespace

std::u16string FoldAccents(std::u16string_view text) {
  const TFoldTable& t = FoldTable();
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text)
    if (!((t.Drop[c >> 6] >> (c & 63)) & 1)) out.push_back(t.Map[c]);
  if (out.empty()) return std::u16string(text);
  return out;
}

bool LengthsComparable(int64_t a, int64_t b) {
  const int64_t d = a > b ? a - b : b - a;
  if (d >= 9) return false;
  if ((a <= 14 || b <= 14) && d >= 5) return false;
  if ((a <= 7 || b <= 7) && d >= 3) return false;
  if ((a <= 4 || b <= 4) && d >= 2) return false;
  if ((a <= 2 || b <= 2) && d >= 1) return false;
  return true;
}

std::u16string NormalizeForFuzzy(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c >= u'0' && IsLetterOrDigit(c) && !IsWhiteSpace(c)) out.push_back(LowerCaseMap[c]);
  }
  if (!LengthsComparable(static_cast<int64_t>(text.size()), static_cast<int64_t>(out.size()))) out.clear();
  return out;
}

int EditDistanceBounded(std::u16string_view s, std::u16string_view t, int limit) {
  if (s.empty() || t.empty()) return limit;
  if (s.size() < t.size()) std::swap(s, t);  // t, the shorter, spans the row
  const int64_t diff = static_cast<int64_t>(s.size()) - static_cast<int64_t>(t.size());
  if (diff > limit) return limit + 1;
  const size_t m = t.size();
  std::vector<int> row(m + 1), next(m + 1);
  for (size_t j = 0; j <= m; ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= s.size(); ++i) {
    next[0] = static_cast<int>(i);
    int rowMin = next[0];
    const char16_t sc = LowerCaseMap[s[i - 1]];
    for (size_t j = 1; j <= m; ++j) {
      const int cost = sc == LowerCaseMap[t[j - 1]] ? 0 : 1;
      next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + cost});
      rowMin = std::min(rowMin, next[j]);
    }
    if (rowMin > limit) return limit + 1;
    row.swap(next);
  }
  // A last cell above the limit means the same to every caller as an early exit.
  return std::min(row[m], limit + 1);
}

namespace {

// Soundex digit of a character between "A" (65) and "z" (122); 0 outside. -1 for H and W, which
// do not separate two equal codes.
int SoundexScore(char16_t c) {
  static const int8_t kTable[58] = {
      // A  B  C  D  E  F  G  H   I  J  K  L  M  N  O  P  Q  R  S  T  U  V  W   X  Y  Z
      0, 1, 2, 3, 0, 1, 2, -1, 0, 2, 2, 4, 5, 5, 0, 1, 2, 6, 2, 3, 0, 1, -1, 2, 0, 2,
      // [ \ ] ^ _ `
      0, 0, 0, 0, 0, 0,
      // a  b  c  d  e  f  g  h   i  j  k  l  m  n  o  p  q  r  s  t  u  v  w   x  y  z
      0, 1, 2, 3, 0, 1, 2, -1, 0, 2, 2, 4, 5, 5, 0, 1, 2, 6, 2, 3, 0, 1, -1, 2, 0, 2};
  return (c >= 65 && c <= 122) ? kTable[c - 65] : 0;
}

// Round half to even, as the platform's Round does.
int64_t RoundHalfEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

}  // namespace

std::u16string Soundex(std::u16string_view text, int length) {
  std::u16string out;
  if (text.empty() || length <= 0) return out;
  const char16_t first = text[0];
  out.push_back(first >= u'a' && first <= u'z' ? static_cast<char16_t>(first - 32) : first);
  int prev = SoundexScore(first);
  for (size_t i = 1; i < text.size() && out.size() < static_cast<size_t>(length); ++i) {
    const int score = SoundexScore(text[i]);
    if (score > 0 && score != prev) out.push_back(static_cast<char16_t>(u'0' + score));
    if (score != -1) prev = score;
  }
  while (out.size() < static_cast<size_t>(length)) out.push_back(u'0');
  return out;
}

bool IsOneEditApart(std::u16string_view term, std::u16string_view text) {
  const std::u16string t = NormalizeForFuzzy(term);
  const size_t n = t.size();
  if (n < 3 || n > 255) return false;
  const std::u16string x = NormalizeForFuzzy(text);
  const size_t m = x.size();
  if (m < 3 || m > 255 || !LengthsComparable(static_cast<int64_t>(n), static_cast<int64_t>(m))) return false;
  if (n == m && t == x) return true;
  if (n > m + 1 || m > n + 1) return false;
  if (n == m) {
    int differences = 0;
    for (size_t i = 0; i < n; ++i) {
      if (t[i] != x[i] && ++differences > 1) return false;
    }
    return true;
  }
  const std::u16string& longer = n > m ? t : x;
  const std::u16string& shorter = n > m ? x : t;
  size_t i = 0, j = 0;
  bool skipped = false;
  while (i < longer.size() && j < shorter.size()) {
    if (longer[i] == shorter[j]) {
      ++i;
      ++j;
    } else {
      if (skipped) return false;
      skipped = true;
      ++i;
    }
  }
  return true;
}

bool IsSimilarSound(std::u16string_view term, std::u16string_view text) {
  if (term.size() < 3 || text.size() < 3 || term.size() >= 256 || text.size() >= 256) return false;
  const std::u16string t = NormalizeForFuzzy(term);
  const std::u16string x = NormalizeForFuzzy(text);
  if (t.size() < 3 || x.size() < 3) return false;
  if (!LengthsComparable(static_cast<int64_t>(t.size()), static_cast<int64_t>(x.size()))) return false;
  if (t == x) return true;  // both are lower case already
  const std::u16string st = Soundex(t, 4);
  const std::u16string sx = Soundex(x, 4);
  if (st.size() < 2 || sx.size() < 2 || st != sx) return false;
  int64_t limit = RoundHalfEven(static_cast<double>(std::min(t.size(), x.size())) * 0.5);
  if (limit < 3) limit = 3;
  return EditDistanceBounded(t, x, static_cast<int>(limit)) < limit;
}

}  // namespace lw
