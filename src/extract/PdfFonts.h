// What the PDF text reader knows about fonts without reading their programs: glyph names (the
// Adobe Glyph List and the uniXXXX / uXXXX forms), the base encodings of simple fonts, and the
// glyph widths of the standard 14 fonts. The tables are generated at build time from Debian's
// copies of the public data (tools/pdf/make_font_tables.py).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

enum class TBaseEncoding : uint8_t { beNone, beStandard, beMacRoman, beWinAnsi, beSymbol, beDingbats };

// The encoding of an /Encoding or /BaseEncoding name; beNone for any other name.
TBaseEncoding BaseEncodingOf(std::string_view name);

// The index of a glyph name in the tables, or -1 when the tables do not know it.
int GlyphIndexOf(std::string_view name);
// The glyph name at `code` of a base encoding, as an index (-1 for none or .notdef).
int EncodingGlyph(TBaseEncoding encoding, uint8_t code);

// Appends the text a glyph name stands for: the Adobe Glyph List, "uniXXXX" (one or more
// groups of four hex digits), "uXXXX" to "uXXXXXX"; a suffix after "." is dropped and the parts
// of a ligature name joined by "_" are read one by one. False (nothing appended) when the name
// says nothing.
bool AppendGlyphText(std::string_view name, std::u16string& out);
// The same for a name known by its index.
bool AppendGlyphText(int glyphIndex, std::u16string& out);

// Which of the standard 14 fonts a /BaseFont name is (a subset tag "ABCDEF+" and the common
// Windows names Arial, TimesNewRoman and CourierNew with their ",Bold"-style suffixes count),
// or -1.
int StandardFontOf(std::string_view baseFont);
// The built-in encoding of a standard font: Symbol and ZapfDingbats have their own, the others
// StandardEncoding.
TBaseEncoding StandardFontEncoding(int standardFont);
// The width (thousandths of the font size) of a glyph in a standard font, or -1 when the font
// has no such glyph.
int StandardGlyphWidth(int standardFont, int glyphIndex);

}  // namespace lw
