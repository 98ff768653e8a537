/*
 * Gathers metadata values for the format readers. AddText, AddSplit, AddYear and AddNumber all
 * feed one ordered list in the collector. A shared count caps how many values are kept across all
 * properties. Multi-valued properties grow string vectors, while every other property keeps its
 * first value. The file also holds the text decoders for tag payloads, the ID3 genre table, the
 * mapping of Vorbis and Matroska tag names, and fixed-width big- and little-endian reads from a
 * byte source.
 */
#include "extract/MetaCommon.h"

#include <algorithm>

#include "platform/CodePages.h"
#include "platform/Utf.h"

namespace lw::meta {

namespace {

// Only these properties collect several distinct values. Every other property keeps the first
// value it receives.
bool IsMultiValued(TMetaProp p) {
  switch (p) {
    case TMetaProp::Author:
    case TMetaProp::Keywords:
    case TMetaProp::Category:
    case TMetaProp::Composer:
    case TMetaProp::Artist:
    case TMetaProp::Genre:
      return true;
    default:
      return false;
  }
}

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Only `a` is folded to upper case, so `b` must already be upper-case ASCII, as every table name
// here is. Lengths must match exactly.
bool EqualsAsciiNoCase(std::u16string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != static_cast<char16_t>(b[i])) return false;
  return true;
}

}  // namespace

// Cuts units at or below U+0020 from both ends. A string made only of such units gives an empty
// view.
std::u16string_view TrimText(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= 0x20) ++b;
  while (e > b && s[e - 1] <= 0x20) --e;
  return s.substr(b, e - b);
}

// This is a linear search. The returned pointer is valid only until the next push_back into
// FItems.
TMetaValue* TMetaCollector::Find(TMetaProp p) {
  for (auto& [prop, value] : FItems)
    if (prop == p) return &value;
  return nullptr;
}

bool TMetaCollector::Has(TMetaProp p) const {
  return std::any_of(FItems.begin(), FItems.end(), [p](const auto& item) { return item.first == p; });
}

// The cap counts values, not properties. Once it is reached, even a property not yet seen is
// dropped. For a multi-valued property, a trimmed duplicate is skipped without counting: "A"
// followed by " A " keeps a single "A".
void TMetaCollector::AddText(TMetaProp p, std::u16string_view text) {
  const std::u16string_view t = TrimText(text);
  if (t.empty() || FValues >= kMaxValues) return;
  TMetaValue* v = Find(p);
  if (IsMultiValued(p)) {
    if (v == nullptr) {
      FItems.push_back({p, TMetaValue{}});
      v = &FItems.back().second;
      v->Type = TMetaValue::vtVectorLpwstr;
    }
    if (std::find(v->Texts.begin(), v->Texts.end(), t) != v->Texts.end()) return;
    v->Texts.emplace_back(t);
    ++FValues;
    return;
  }
  // A later, different value for a single-valued property is ignored.
  if (v != nullptr) return;  // the first value wins
  TMetaValue nv;
  nv.Type = TMetaValue::vtLpwstr;
  nv.Text = std::u16string(t);
  FItems.push_back({p, std::move(nv)});
  ++FValues;
}

// Because the loop runs while start <= size, empty pieces and a trailing empty piece are passed on
// too, and AddText drops them. For example, "a;;b;" gives "a", "", "b" and "", which keeps a and
// b. Empty text makes one call with empty text.
void TMetaCollector::AddSplit(TMetaProp p, std::u16string_view text, char16_t separator) {
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    AddText(p, text.substr(start, end - start));
    start = end + 1;
  }
}

// Takes the first run of exactly four digits that has no digit on either side. "12345 1999" skips
// "12345" and yields 1999. The first such run ends the search even when it is "0000", which adds
// nothing.
void TMetaCollector::AddYear(std::u16string_view text) {
  const std::u16string_view t = TrimText(text);
  for (size_t i = 0; i + 4 <= t.size(); ++i) {
    bool digits = true;
    for (size_t k = 0; k < 4; ++k) digits = digits && t[i + k] >= u'0' && t[i + k] <= u'9';
    const bool boundedLeft = i == 0 || t[i - 1] < u'0' || t[i - 1] > u'9';
    const bool boundedRight = i + 4 == t.size() || t[i + 4] < u'0' || t[i + 4] > u'9';
    if (digits && boundedLeft && boundedRight) {
      uint32_t y = 0;
      for (size_t k = 0; k < 4; ++k) y = y * 10 + static_cast<uint32_t>(t[i + k] - u'0');
      if (y > 0) AddNumber(TMetaProp::Year, y);
      return;
    }
  }
}

// The first value wins. PhotoOrientation is stored as a 16-bit value with its upper bits cut off,
// and every other property as a 32-bit value.
void TMetaCollector::AddNumber(TMetaProp p, uint32_t value) {
  if (Find(p) != nullptr || FValues >= kMaxValues) return;
  TMetaValue v;
  v.Type = p == TMetaProp::PhotoOrientation ? TMetaValue::vtUI2 : TMetaValue::vtUI4;
  v.Int = p == TMetaProp::PhotoOrientation ? (value & 0xFFFF) : value;
  FItems.push_back({p, std::move(v)});
  ++FValues;
}

// Reads pairs of bytes and ignores an odd trailing byte. The bytes 41 00 42 00 00 00 43 00 give
// "AB".
std::u16string DecodeUtf16Le(std::span<const uint8_t> b) {
  std::u16string out;
  out.reserve(b.size() / 2);
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    const char16_t c = static_cast<char16_t>(b[i] | (b[i + 1] << 8));
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

std::u16string DecodeUtf16Be(std::span<const uint8_t> b) {
  std::u16string out;
  out.reserve(b.size() / 2);
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    const char16_t c = static_cast<char16_t>((b[i] << 8) | b[i + 1]);
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

// The bytes are cut at the first NUL before the UTF-8 check. ASCII-only text decodes the same way
// on either path.
std::u16string DecodeUtf8OrAnsi(std::span<const uint8_t> b) {
  const size_t nul = static_cast<size_t>(std::find(b.begin(), b.end(), 0) - b.begin());
  const std::span<const uint8_t> t = b.first(nul);
  return IsValidUtf8(t) ? Utf8ToUtf16(t) : DecodeCp1252(t);
}

// Indexes count from 0: index 0 is "Blues" and index 17 is "Rock".
std::u16string GenreName(unsigned index) {
  // ID3v1 genres 0-79 and the Winamp extensions 80-147.
  static const char* const kGenres[] = {
      "Blues",
      "Classic Rock",
      "Country",
      "Dance",
      "Disco",
      "Funk",
      "Grunge",
      "Hip-Hop",
      "Jazz",
      "Metal",
      "New Age",
      "Oldies",
      "Other",
      "Pop",
      "R&B",
      "Rap",
      "Reggae",
      "Rock",
      "Techno",
      "Industrial",
      "Alternative",
      "Ska",
      "Death Metal",
      "Pranks",
      "Soundtrack",
      "Euro-Techno",
      "Ambient",
      "Trip-Hop",
      "Vocal",
      "Jazz+Funk",
      "Fusion",
      "Trance",
      "Classical",
      "Instrumental",
      "Acid",
      "House",
      "Game",
      "Sound Clip",
      "Gospel",
      "Noise",
      "AlternRock",
      "Bass",
      "Soul",
      "Punk",
      "Space",
      "Meditative",
      "Instrumental Pop",
      "Instrumental Rock",
      "Ethnic",
      "Gothic",
      "Darkwave",
      "Techno-Industrial",
      "Electronic",
      "Pop-Folk",
      "Eurodance",
      "Dream",
      "Southern Rock",
      "Comedy",
      "Cult",
      "Gangsta",
      "Top 40",
      "Christian Rap",
      "Pop/Funk",
      "Jungle",
      "Native American",
      "Cabaret",
      "New Wave",
      "Psychadelic",
      "Rave",
      "Showtunes",
      "Trailer",
      "Lo-Fi",
      "Tribal",
      "Acid Punk",
      "Acid Jazz",
      "Polka",
      "Retro",
      "Musical",
      "Rock & Roll",
      "Hard Rock",
      "Folk",
      "Folk-Rock",
      "National Folk",
      "Swing",
      "Fast Fusion",
      "Bebob",
      "Latin",
      "Revival",
      "Celtic",
      "Bluegrass",
      "Avantgarde",
      "Gothic Rock",
      "Progressive Rock",
      "Psychedelic Rock",
      "Symphonic Rock",
      "Slow Rock",
      "Big Band",
      "Chorus",
      "Easy Listening",
      "Acoustic",
      "Humour",
      "Speech",
      "Chanson",
      "Opera",
      "Chamber Music",
      "Sonata",
      "Symphony",
      "Booty Bass",
      "Primus",
      "Porn Groove",
      "Satire",
      "Slow Jam",
      "Club",
      "Tango",
      "Samba",
      "Folklore",
      "Ballad",
      "Power Ballad",
      "Rhythmic Soul",
      "Freestyle",
      "Duet",
      "Punk Rock",
      "Drum Solo",
      "A capella",
      "Euro-House",
      "Dance Hall",
      "Goa",
      "Drum & Bass",
      "Club-House",
      "Hardcore",
      "Terror",
      "Indie",
      "BritPop",
      "Negerpunk",
      "Polsk Punk",
      "Beat",
      "Christian Gangsta Rap",
      "Heavy Metal",
      "Black Metal",
      "Crossover",
      "Contemporary Christian",
      "Christian Rock",
      "Merengue",
      "Salsa",
      "Thrash Metal",
      "Anime",
      "JPop",
      "Synthpop",
  };
  // An index past the table gives an empty string, which AddText drops.
  if (index >= sizeof kGenres / sizeof kGenres[0]) return {};
  const char* g = kGenres[index];
  // Every name is ASCII, so each char widens unchanged to char16_t.
  return std::u16string(g, g + std::char_traits<char>::length(g));
}

// Year names are checked before the table, and the first matching row wins. "date" goes to AddYear
// and "Album Artist" goes to AlbumArtist. The function returns true whenever the name matches,
// even if the collector then drops the value.
bool AddNamedTag(TMetaCollector& c, std::u16string_view name, std::u16string_view value) {
  struct Row {
    const char* Name;
    TMetaProp Prop;
  };
  static const Row kRows[] = {
      {"TITLE", TMetaProp::Title},
      {"ARTIST", TMetaProp::Artist},
      {"ALBUM", TMetaProp::AlbumTitle},
      {"ALBUMARTIST", TMetaProp::AlbumArtist},
      {"ALBUM ARTIST", TMetaProp::AlbumArtist},
      {"ALBUM_ARTIST", TMetaProp::AlbumArtist},
      {"GENRE", TMetaProp::Genre},
      {"COMPOSER", TMetaProp::Composer},
      {"COMMENT", TMetaProp::Comment},
      {"DESCRIPTION", TMetaProp::Comment},
      {"COPYRIGHT", TMetaProp::Copyright},
      {"PUBLISHER", TMetaProp::Publisher},
      {"ORGANIZATION", TMetaProp::Publisher},
      {"LABEL", TMetaProp::Publisher},
      {"LYRICS", TMetaProp::Lyrics},
      {"UNSYNCEDLYRICS", TMetaProp::Lyrics},
      {"SUBTITLE", TMetaProp::Subtitle},
      {"KEYWORDS", TMetaProp::Keywords},
  };
  static const char* const kYearNames[] = {"DATE", "YEAR", "DATE_RELEASED", "DATE_RECORDED"};
  for (const char* y : kYearNames)
    if (EqualsAsciiNoCase(name, y)) {
      c.AddYear(value);
      return true;
    }
  for (const Row& r : kRows)
    if (EqualsAsciiNoCase(name, r.Name)) {
      c.AddText(r.Prop, value);
      return true;
    }
  return false;
}

// Reads up to eight bytes, most significant first: bytes 01 02 with n = 2 give 258. On failure, v
// is left unchanged.
bool ReadBe(const IByteSource& s, uint64_t off, size_t n, uint64_t& v) {
  uint8_t b[8];
  if (n > 8 || !s.ReadExact(off, std::span<uint8_t>(b, n))) return false;
  v = 0;
  for (size_t i = 0; i < n; ++i) v = (v << 8) | b[i];
  return true;
}

// Reads the bytes least significant first: the same bytes 01 02 give 513.
bool ReadLe(const IByteSource& s, uint64_t off, size_t n, uint64_t& v) {
  uint8_t b[8];
  if (n > 8 || !s.ReadExact(off, std::span<uint8_t>(b, n))) return false;
  v = 0;
  for (size_t i = n; i-- > 0;) v = (v << 8) | b[i];
  return true;
}

}  // namespace lw::meta
