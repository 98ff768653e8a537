/*
 * Turns font data into Unicode text. Generated tables map base encodings and character codes to
 * glyph indices, and glyph names to UTF-16. AppendGlyphText tries the glyph list first. Otherwise
 * it drops a '.' suffix, splits the name at '_', and reads the "uniXXXX" and "uXXXX" forms,
 * leaving `out` unchanged when a name cannot be read. StandardFontOf strips a subset prefix and
 * maps common Windows names to standard font names. The resulting index selects the font's default
 * encoding and its sorted width table.
 */
#include "extract/PdfFonts.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// kGlyphNames, kGlyphUnicode, the encodings and kStandardFonts, generated at build time.
#include "PdfFontTables.inc"

namespace lw {

namespace {

using namespace pdftables;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Code points from U+10000 up become a surrogate pair; e.g. U+1F600 gives D83D DE00.
void AppendCodePoint(uint32_t cp, std::u16string& out) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

// True for Unicode scalar values: at most U+10FFFF and not a surrogate.
bool IsScalar(uint32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

// One component of a glyph name (no "." suffix, no "_").
bool AppendComponent(std::string_view c, std::u16string& out) {
  if (c.empty()) return false;
  // A name in the glyph list with a nonzero value takes priority over the "uni" and "u" forms.
  const int index = GlyphIndexOf(c);
  if (index >= 0 && kGlyphUnicode[index] != 0) {
    out.push_back(kGlyphUnicode[index]);
    return true;
  }
  // "uni" and groups of four upper-case hex digits: one UTF-16 unit each (no surrogates).
  if (c.size() >= 7 && c.substr(0, 3) == "uni" && (c.size() - 3) % 4 == 0) {
    // Digits are decoded into a separate string, so a bad group leaves `out` unchanged. Lower-case
    // hex or a surrogate value rejects the whole name; e.g. "uni00410042" gives "AB".
    std::u16string units;
    for (size_t i = 3; i < c.size(); i += 4) {
      uint32_t v = 0;
      for (size_t k = 0; k < 4; ++k) {
        const int h = HexValue(c[i + k]);
        if (h < 0 || (c[i + k] >= 'a' && c[i + k] <= 'f')) return false;
        v = v * 16 + static_cast<uint32_t>(h);
      }
      if (v >= 0xD800 && v <= 0xDFFF) return false;
      units.push_back(static_cast<char16_t>(v));
    }
    out += units;
    return true;
  }
  // "u" and four to six hex digits: one code point.
  if (c.size() >= 5 && c.size() <= 7 && c[0] == 'u') {
    // Example: "u1F600" gives a surrogate pair; lower-case digits and values that are not scalars
    // are rejected.
    uint32_t v = 0;
    for (size_t i = 1; i < c.size(); ++i) {
      const int h = HexValue(c[i]);
      if (h < 0 || (c[i] >= 'a' && c[i] <= 'f')) return false;
      v = v * 16 + static_cast<uint32_t>(h);
    }
    if (!IsScalar(v)) return false;
    AppendCodePoint(v, out);
    return true;
  }
  return false;
}

}  // namespace

TBaseEncoding BaseEncodingOf(std::string_view name) {
  if (name == "WinAnsiEncoding") return TBaseEncoding::beWinAnsi;
  if (name == "MacRomanEncoding") return TBaseEncoding::beMacRoman;
  if (name == "StandardEncoding") return TBaseEncoding::beStandard;
  return TBaseEncoding::beNone;
}

// Binary search, so kGlyphNames must stay sorted in byte order. The index found also indexes
// kGlyphUnicode; -1 means the name is not listed.
int GlyphIndexOf(std::string_view name) {
  const auto* begin = std::begin(kGlyphNames);
  const auto* end = std::end(kGlyphNames);
  const auto* it = std::lower_bound(begin, end, name, [](const char* a, std::string_view b) {
    return std::string_view(a) < b;  // byte order, as the generator sorted them
  });
  if (it == end || std::string_view(*it) != name) return -1;
  return static_cast<int>(it - begin);
}

// Maps a code to a glyph index through the chosen generated table. beNone, and entries holding
// kNoGlyph, give -1.
int EncodingGlyph(TBaseEncoding encoding, uint8_t code) {
  uint16_t v = kNoGlyph;
  switch (encoding) {
    case TBaseEncoding::beStandard:
      v = kStandardEncoding[code];
      break;
    case TBaseEncoding::beMacRoman:
      v = kMacRomanEncoding[code];
      break;
    case TBaseEncoding::beWinAnsi:
      v = kWinAnsiEncoding[code];
      break;
    case TBaseEncoding::beSymbol:
      v = kSymbolEncoding[code];
      break;
    case TBaseEncoding::beDingbats:
      v = kDingbatsEncoding[code];
      break;
    default:
      break;
  }
  return v == kNoGlyph ? -1 : v;
}

bool AppendGlyphText(std::string_view name, std::u16string& out) {
  // "f_f_i.alt": the suffix goes, the parts are read one by one.
  const size_t dot = name.find('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  if (name.empty()) return false;
  // Without '_', the name is a single component.
  if (name.find('_') == std::string_view::npos) return AppendComponent(name, out);
  const size_t before = out.size();
  size_t start = 0;
  // The `<=` lets a leading, trailing or doubled '_' produce an empty part, which AppendComponent
  // rejects.
  while (start <= name.size()) {
    size_t end = name.find('_', start);
    if (end == std::string_view::npos) end = name.size();
    if (!AppendComponent(name.substr(start, end - start), out)) {
      out.resize(before);  // one part not known: the name says nothing
      return false;
    }
    start = end + 1;
  }
  return true;
}

// A glyph without a direct Unicode value falls back to reading its name, e.g. one built from parts
// joined by '_'.
bool AppendGlyphText(int glyphIndex, std::u16string& out) {
  if (glyphIndex < 0 || glyphIndex >= kGlyphCount) return false;
  if (kGlyphUnicode[glyphIndex] != 0) {
    out.push_back(kGlyphUnicode[glyphIndex]);
    return true;
  }
  return AppendGlyphText(std::string_view(kGlyphNames[glyphIndex]), out);
}

int StandardFontOf(std::string_view name) {
  // A subset font's name begins with six capitals and "+".
  if (name.size() > 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    name.remove_prefix(7);
  // A copy, so that an alias can replace it.
  std::string n(name);
  // Windows names of the same designs, with their style suffixes.
  struct TAlias {
    const char* From;
    const char* To;
  };
  static const TAlias kAliases[] = {
      {"Arial,BoldItalic", "Helvetica-BoldOblique"},
      {"Arial-BoldItalicMT", "Helvetica-BoldOblique"},
      {"Arial,Bold", "Helvetica-Bold"},
      {"Arial-BoldMT", "Helvetica-Bold"},
      {"Arial,Italic", "Helvetica-Oblique"},
      {"Arial-ItalicMT", "Helvetica-Oblique"},
      {"Arial", "Helvetica"},
      {"ArialMT", "Helvetica"},
      {"TimesNewRoman,BoldItalic", "Times-BoldItalic"},
      {"TimesNewRomanPS-BoldItalicMT", "Times-BoldItalic"},
      {"TimesNewRoman,Bold", "Times-Bold"},
      {"TimesNewRomanPS-BoldMT", "Times-Bold"},
      {"TimesNewRoman,Italic", "Times-Italic"},
      {"TimesNewRomanPS-ItalicMT", "Times-Italic"},
      {"TimesNewRoman", "Times-Roman"},
      {"TimesNewRomanPSMT", "Times-Roman"},
      {"CourierNew,BoldItalic", "Courier-BoldOblique"},
      {"CourierNew,Bold", "Courier-Bold"},
      {"CourierNew,Italic", "Courier-Oblique"},
      {"CourierNew", "Courier"},
      {"CourierNewPSMT", "Courier"},
      {"Helvetica,Bold", "Helvetica-Bold"},
      {"Helvetica,Italic", "Helvetica-Oblique"},
      {"Helvetica,BoldItalic", "Helvetica-BoldOblique"},
      {"Times", "Times-Roman"},
  };
  // Only exact, case-sensitive matches count, and the first match replaces the name.
  for (const TAlias& a : kAliases) {
    if (n == a.From) {
      n = a.To;
      break;
    }
  }
  // Linear search by name; the index returned is the one StandardFontEncoding and
  // StandardGlyphWidth take.
  for (size_t i = 0; i < std::size(kStandardFonts); ++i) {
    if (n == kStandardFonts[i].Name) return static_cast<int>(i);
  }
  return -1;
}

// Out-of-range indices, and every font other than Symbol and ZapfDingbats, use StandardEncoding.
TBaseEncoding StandardFontEncoding(int font) {
  if (font < 0 || font >= static_cast<int>(std::size(kStandardFonts))) return TBaseEncoding::beStandard;
  const std::string_view name = kStandardFonts[font].Name;
  if (name == "Symbol") return TBaseEncoding::beSymbol;
  if (name == "ZapfDingbats") return TBaseEncoding::beDingbats;
  return TBaseEncoding::beStandard;
}

// Each font's Widths holds (glyph index, width) pairs, which must be sorted by glyph index for the
// binary search. A glyph that is not listed, or a bad font, gives -1.
int StandardGlyphWidth(int font, int glyphIndex) {
  if (font < 0 || font >= static_cast<int>(std::size(kStandardFonts)) || glyphIndex < 0) return -1;
  const TStandardFontTable& t = kStandardFonts[font];
  const auto* begin = t.Widths;
  const auto* end = t.Widths + t.Count;
  const auto* it =
      std::lower_bound(begin, end, glyphIndex, [](const uint16_t(&pair)[2], int index) { return pair[0] < index; });
  if (it == end || (*it)[0] != glyphIndex) return -1;
  return (*it)[1];
}

}  // namespace lw
