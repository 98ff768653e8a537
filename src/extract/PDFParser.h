// PDF text for the content search: the strings that the pages' (and form objects') text operators
// show, mapped through the fonts' ToUnicode maps, or, for codes a font has no map for, through
// its encoding and the glyph names. Text comes in file order of the pages and forms; within a
// content stream each glyph is placed as a viewer places it, and a gap wider than kerning gives
// a space, a move of the baseline a line break. A line break ends each content stream.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extract/PDFParserUtils.h"
#include "extract/ReadBudget.h"

namespace lw {

// The text of a PDF file held in memory. Never throws: a damaged, truncated or hostile file, the
// deadline, the abort level or the unpack cap of the budget end the read, and the text gathered
// until then (possibly empty) is returned. The unpack cap bounds everything the read holds beyond
// the input: inflated streams, parsed objects, character maps, and the text itself (at most
// cap / 2 units). The bytes are only read during the call.
std::u16string GetPdfTextFromBytes(std::span<const uint8_t> data, const TReadBudget& budget);

// A font's character map: code -> UTF-16 text.
struct TCharMap {
  static constexpr uint32_t kUnset = 0xFFFFFFFFu;      // code not in the map
  static constexpr uint32_t kMultiFlag = 0x80000000u;  // entry is an index into `multi`

  bool isWide = false;                // codes are two bytes, high byte first
  std::vector<uint32_t> map;          // by code: one UTF-16 unit, kMultiFlag | index into multi, or kUnset
  std::vector<std::u16string> multi;  // destinations of other than one unit (ligatures, surrogate pairs)

  // Maps `code` (below 65,536) to `text`; a later entry for the same code replaces the earlier.
  void Set(uint32_t code, std::u16string_view text);
  // Appends the text of `bytes`. Without any entry every byte is read as Latin-1. Otherwise codes
  // are bytes, or byte pairs when isWide (a lone last byte pairs with 0); a code the map does not
  // hold stays itself (the byte as Latin-1, the pair as one UTF-16 unit). Stops once `out` has
  // reached maxOut units (the last code's text is appended whole).
  void Decode(std::string_view bytes, std::u16string& out, size_t maxOut = SIZE_MAX) const;
  // Appends the text of one code and returns true, or returns false when the map does not hold it.
  bool Lookup(uint32_t code, std::u16string& out) const;
  bool Empty() const { return map.empty(); }
};

// Reads a ToUnicode CMap stream (bfchar and bfrange sections; a range's destination may be a
// string, incremented per code, or an array of strings). `wideHint` is set when a source code
// has two bytes or more, the only clue to the code width a map gives. Bounded by the limits;
// damaged input gives the entries read so far.
TCharMap ParseCharMap(std::span<const uint8_t> stream, TPdfReadLimits& limits, bool* wideHint = nullptr);

// A range of CIDs of a composite font that share a width (from its /W array).
struct TCidWidths {
  uint32_t first = 0, last = 0;
  float width = 0;  // thousandths of the font size
};

// A font of the file: its object, every resource name it was found under, its maps and widths.
struct TFont {
  int64_t objId = 0;                  // number * 1000 + generation of the font object
  std::vector<std::string> names;     // resource names (without "/"), in the order met
  TCharMap charmap;                   // the ToUnicode map
  TCharMap encoding;                  // simple fonts: code -> text by the encoding and glyph names
  bool wide = false;                  // two-byte codes (composite fonts)
  std::vector<float> widths;          // simple fonts: width by code, thousandths of the font size
  std::vector<TCidWidths> cidWidths;  // composite fonts, sorted by first CID
  float defaultWidth = 500;           // codes without a width (MissingWidth, /DW)
  float widthScale = 0.001f;          // width units to text space (a Type 3 font's FontMatrix)

  // The advance of a code in text space for a font size of 1.
  double Width(uint32_t code) const;
  // Appends the text of one code: the ToUnicode map, else the encoding, else the code itself
  // (a byte as Latin-1, a pair as one UTF-16 unit; a composite font without a map gives both
  // bytes as Latin-1).
  void AppendText(uint32_t code, std::u16string& out) const;
};
using TFontSet = std::vector<TFont>;

// The operand queue of the content reader: a ring of 16 tokens. Offset -1 is the last pushed
// operand, -2 the one before; an offset beyond what was pushed since the last Reset is empty.
class TTokensQueue {
 public:
  static constexpr int kSize = 16;
  void Init() { Reset(); }
  void Reset();
  void Push(TToken&& token);
  // The operand at `offset` (-1..-16), or an empty (ttNone) token. Valid until the next Push/Reset.
  const TToken& At(int offset) const;

 private:
  TToken items[kSize];
  int curPos = 0;
  int used = 0;
};

// One extraction. Keeps no state between calls; each call may run on its own thread.
class TPDFParser {
 public:
  // 1.4 or 1.7 when the header line says exactly so, else 0; informative only.
  float version = 0;

  // As GetPdfTextFromBytes.
  std::u16string DecodePDF(std::span<const uint8_t> data, const TReadBudget& budget);
};

}  // namespace lw
