#include "app/settings/TranslationsFormat.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/Base64.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/CodePages.h"
#include "platform/Utf.h"

namespace lw::app {

namespace {

constexpr TLanguageInfo kLanguages[] = {
    {u"Chinese Simplified", u"简体中文", u"Chinese_Simplified"},
    {u"Chinese Traditional", u"繁體中文", u"Chinese_Traditional"},
    {u"Czech", u"Čeština", u"Czech"},
    {u"Danish", u"Dansk", u"Danish"},
    {u"Dutch", u"Nederlands", u"Dutch"},
    {u"English", u"English", u"English"},
    {u"Filipino", u"Filipino", u"Filipino"},
    {u"Finnish", u"Suomi", u"Finnish"},
    {u"French", u"Français", u"French"},
    {u"German", u"Deutsch", u"German"},
    {u"Greek", u"Ελληνικά", u"Greek"},
    {u"Hindi", u"हिन्दी", u"Hindi"},
    {u"Hungarian", u"Magyar", u"Hungarian"},
    {u"Indonesian", u"Bahasa Indonesia", u"Indonesian"},
    {u"Italian", u"Italiano", u"Italian"},
    {u"Japanese", u"日本語", u"Japanese"},
    {u"Korean", u"한국어", u"Korean"},
    {u"Malay", u"Melayu", u"Malay"},
    {u"Norwegian", u"Norsk", u"Norwegian"},
    {u"Polish", u"Polski", u"Polish"},
    {u"Portuguese", u"Português", u"Portuguese"},
    {u"Romanian", u"Română", u"Romanian"},
    {u"Slovak", u"Slovenský", u"Slovak"},
    {u"Spanish", u"Español", u"Spanish"},
    {u"Swedish", u"Svenska", u"Swedish"},
    {u"Thai", u"ภาษาไทย", u"Thai"},
    {u"Turkish", u"Türkçe", u"Turkish"},
    {u"Ukrainian", u"український", u"Ukrainian"},
    {u"Vietnamese", u"Tiếng Việt", u"Vietnamese"},
};

// The bytes the key hash runs over. The hash was defined on the system's ANSI code page, which
// would make a short key depend on the machine; every key tail is ASCII, where all ANSI pages
// agree, so Windows-1252 (the Western page) stands in for it everywhere and non-ASCII units of a
// hand-made key get the same bytes on every system ("?" when the page lacks them, as Windows'
// own conversion gives).
std::vector<uint8_t> KeyBytes(std::u16string_view t) {
  std::vector<uint8_t> out;
  out.reserve(t.size());
  for (char16_t u : t) {
    if (u < 0x80) {
      out.push_back(static_cast<uint8_t>(u));
      continue;
    }
    uint8_t b = '?';
    for (int i = 0x80; i <= 0xFF; ++i) {
      if (Cp1252ToUnicode(static_cast<uint8_t>(i)) == u) {
        b = static_cast<uint8_t>(i);
        break;
      }
    }
    out.push_back(b);
  }
  return out;
}

char16_t AlphabetAt(uint32_t k) { return kShortKeyAlphabet[k == 0 ? 0 : k - 1]; }

// The four-character check text of a text.
std::u16string CheckText(std::u16string_view s) {
  if (s.empty()) return u"x";
  uint32_t c = s.front();
  uint32_t e = s.back();
  uint32_t g = static_cast<uint32_t>(s.size() % 1000);
  uint32_t f = 123;
  for (size_t i = 0; i < s.size(); ++i) {
    const uint32_t u = s[i];
    c = (c ^ u) % 1000;
    e = (e + u) % 1000;
    g = static_cast<uint32_t>((i + c + e + 1) % 1000);
    f = (f + u + c + e + g) % 1000;
  }
  return {AlphabetAt(c % 56), AlphabetAt(e % 56), AlphabetAt(g % 56), AlphabetAt(f % 56)};
}

std::u16string HexUpper(uint32_t v, int minDigits) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string out;
  do {
    out.insert(out.begin(), kDigits[v & 15]);
    v >>= 4;
  } while (v != 0);
  while (static_cast<int>(out.size()) < minDigits) out.insert(out.begin(), u'0');
  return out;
}

constexpr uint8_t kPicks[10][8] = {
    {6, 0, 5, 3, 1, 4, 2, 7}, {7, 1, 6, 4, 2, 5, 3, 0}, {0, 2, 7, 5, 3, 6, 4, 1}, {1, 3, 0, 6, 4, 7, 5, 2},
    {2, 4, 1, 3, 5, 0, 6, 3}, {3, 5, 2, 7, 6, 1, 7, 4}, {4, 6, 3, 0, 7, 2, 0, 5}, {5, 7, 4, 1, 0, 3, 1, 6},
    {6, 0, 5, 2, 1, 4, 2, 7}, {7, 1, 6, 3, 2, 5, 3, 0},
};

// One line starting at `pos`; false at the end of the text. Breaks: CR LF, LF, lone CR.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  const size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) {
    line = text.substr(pos);
    pos = text.size();
    return true;
  }
  line = text.substr(pos, end - pos);
  pos = end + 1;
  if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  return true;
}

bool IsBreakMarkAt(const std::u16string& text, size_t i) {
  return i + 4 <= text.size() && text[i] == u'<' && (text[i + 1] | 0x20) == u'b' && (text[i + 2] | 0x20) == u'r' &&
         text[i + 3] == u'>';
}

}  // namespace

std::span<const TLanguageInfo> TranslationLanguages() { return kLanguages; }

std::u16string LanguageListEntry(const TLanguageInfo& language) {
  std::u16string s(language.EnglishName);
  s += u" - ";
  s += language.NativeName;
  return s;
}

int FindLanguageBySection(std::u16string_view section) {
  for (size_t i = 0; i < std::size(kLanguages); ++i) {
    std::u16string name(kLanguages[i].EnglishName);
    std::replace(name.begin(), name.end(), u' ', u'_');
    if (EqualsNoCase(name, section)) return static_cast<int>(i);
  }
  return -1;
}

std::u16string NormalizeKeyTail(std::u16string_view key) {
  const size_t dot = key.find(u'.');
  if (dot != std::u16string_view::npos) key.remove_prefix(dot + 1);
  return LowerCaseText(TrimView(key));
}

uint32_t ShortKeyHash(std::u16string_view tail) {
  constexpr uint32_t m = 0x5BD1E995u;
  const std::vector<uint8_t> bytes = KeyBytes(tail);
  const uint32_t n = static_cast<uint32_t>(bytes.size());
  uint32_t h = n ^ 0x9747B28Cu;
  for (uint8_t c : bytes) {
    uint32_t k = c * m;
    k ^= k >> 24;
    k *= m;
    h = (h * m) ^ k;
  }
  if (n == 3) h ^= static_cast<uint32_t>(bytes[1]) << 16;
  if (n >= 2) h ^= static_cast<uint32_t>(bytes[0]) << 8;
  if (n >= 1) {
    h ^= bytes[n - 1];
    h *= m;
  }
  h ^= h >> 13;
  h *= m;
  h ^= h >> 15;
  return h;
}

std::u16string ComputeShortKey(std::u16string_view tail) {
  const uint32_t h = ShortKeyHash(tail);
  const std::u16string hex = HexUpper(h, 4);
  std::u16string seed = hex;
  seed += tail;
  std::u16string b = CheckText(seed) + CheckText(tail);
  while (b.size() < 8) b += hex.front();  // only an empty tail gives 5 characters
  std::u16string r;
  while (r.size() < 12) {
    const uint64_t s = (static_cast<uint64_t>(tail.size()) + h + r.size()) % 10;
    for (uint8_t p : kPicks[s]) r += b[p];
  }
  r.resize(12);
  return r;
}

size_t CountTextLines(std::string_view text) {
  size_t n = 0;
  size_t pos = 0;
  std::string_view line;
  while (NextLine(text, pos, line)) ++n;
  return n;
}

bool ReadTranslationSection(std::string_view text, std::u16string_view section, TTranslationMap& map) {
  std::u16string header = u"[";
  header += section;
  header += u"]";
  size_t pos = 0;
  std::string_view line;
  bool found = false;
  while (NextLine(text, pos, line)) {
    // Only lines that may be the header are decoded; the rest of the text is passed over as bytes.
    if (line.find('[') == std::string_view::npos) continue;
    if (EqualsNoCase(TrimView(Utf8ToUtf16(line)), header)) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  while (NextLine(text, pos, line)) {
    if (line.empty() || line.front() == '[') break;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::u16string key = Utf8ToUtf16(line.substr(0, eq));
    if (map.find(key) != map.end()) continue;
    map.emplace(std::move(key), Utf8ToUtf16(line.substr(eq + 1)));
  }
  return true;
}

std::optional<std::string> InflateTranslationData(std::string_view base64, size_t maxBytes) {
  const std::optional<std::vector<uint8_t>> packed = Base64Decode(base64);
  if (!packed || packed->empty() || packed->size() > 0x7FFFFFFFu) return std::nullopt;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  zs.next_in = const_cast<Bytef*>(packed->data());
  zs.avail_in = static_cast<uInt>(packed->size());
  std::string out;
  // Translation text packs to about a fifth; room for that up front saves most regrowth.
  out.reserve(std::min(maxBytes, packed->size() * 6));
  std::array<char, 4096> piece;
  int rc = Z_OK;
  // The output grows piece by piece with what the stream really yields, so a damaged or hostile
  // stream costs at most maxBytes, whatever sizes it claims.
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(piece.data());
    zs.avail_out = static_cast<uInt>(piece.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    const size_t got = piece.size() - zs.avail_out;
    if (got > maxBytes - std::min(maxBytes, out.size())) {
      rc = Z_MEM_ERROR;
      break;
    }
    out.append(piece.data(), got);
    if (rc == Z_BUF_ERROR && got == 0) break;  // input ended before the stream did
    if (rc == Z_BUF_ERROR) rc = Z_OK;
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::u16string FormatTranslation(std::u16string text, std::span<const std::u16string_view> params) {
  for (size_t i = 0; i < params.size(); ++i) {
    std::u16string mark = u"{";
    for (char c : std::to_string(i + 1)) mark += static_cast<char16_t>(c);
    mark += u"}";
    ReplaceAll(text, mark, params[i]);
  }
  if (text.find(u'<') != std::u16string::npos) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
      if (IsBreakMarkAt(text, i)) {
        out += u"\r\n";
        i += 4;
      } else {
        out += text[i++];
      }
    }
    text.swap(out);
  }
  if (!text.empty() && IsAllLowerCase(text)) text[0] = ToUpper(text[0]);
  return text;
}

}  // namespace lw::app
