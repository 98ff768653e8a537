/*
 * Measures and splits list text for GDI, working on its own memory DC. Each row font may have a
 * fallback font. FromFallback decides, once for each character and font, which of the two draws
 * it, and ForEachRun cuts text into runs of one source. PieceWidth sums cached per-character
 * advances, or measures the whole piece when it holds characters from U+0300 up. SetFonts must be
 * called again whenever the fonts change, because every cache describes the fonts set last.
 */
#include "resultlist/ListTextMeasure_win.h"

namespace lw {

namespace {

bool HasGlyph(HDC dc, char16_t c) {
  WORD index = 0xFFFF;
  const wchar_t ch = static_cast<wchar_t>(c);
  // GGI_MARK_NONEXISTING_GLYPHS makes the call report 0xFFFF for a missing glyph, so that value
  // means the font lacks the character.
  return GetGlyphIndicesW(dc, &ch, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index != 0xFFFF;
}

}  // namespace

// The memory DC is made once, and the caches start out empty for no fonts.
TGdiListMeasure::TGdiListMeasure() : FDc(CreateCompatibleDC(nullptr)) { SetFonts(nullptr, nullptr); }

TGdiListMeasure::~TGdiListMeasure() {
  if (FDc) {
    // Puts the DC's first font back before deleting it, so no caller's font stays selected in a
    // deleted DC.
    if (FOldFont) SelectObject(FDc, FOldFont);
    DeleteDC(FDc);
  }
}

void TGdiListMeasure::SetFonts(HFONT caption, HFONT text, HFONT captionFallback, HFONT textFallback) {
  FFonts[lfCaption] = caption;
  FFonts[lfText] = text;
  FFallbacks[lfCaption] = captionFallback;
  FFallbacks[lfText] = textFallback;
  FSelected = nullptr;
  // -1 marks an advance as not yet measured. Each of the four caches covers every UTF-16 unit.
  for (TFontCache& c : FCache) c.Advance.fill(-1);
  FLineHeight[0] = FLineHeight[1] = -1;
  FAscent[0] = FAscent[1] = -1;
  // 0 marks a character whose source is unknown. FromFallback stores 1 for the row font and 2 for
  // the fallback.
  for (std::vector<uint8_t>& s : FSource) s.assign(0x10000, 0);
}

HDC TGdiListMeasure::Select(HFONT font) {
  if (!FDc) return nullptr;
  // A null font, as after the constructor, measures with the stock GUI font.
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (FSelected != font) {
    HGDIOBJ old = SelectObject(FDc, font);
    // Only the first replaced font is kept, because that is the one the DC had when it was
    // created.
    if (!FOldFont) FOldFont = old;
    FSelected = font;
  }
  return FDc;
}

// Surrogates and controls stay with the row font (GDI links its own fonts for them); anything
// else the row font lacks and the fallback has comes from the fallback.
bool TGdiListMeasure::FromFallback(TListFont font, char16_t c) {
  // Without a fallback font, everything comes from the row font and nothing is cached.
  if (!FFallbacks[font] || c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) return false;
  uint8_t& source = FSource[font][c];
  if (source == 0) {
    HDC dc = Select(FFonts[font]);
    bool fallback = false;
    if (dc && !HasGlyph(dc, c)) {
      HDC fdc = Select(FFallbacks[font]);
      fallback = fdc && HasGlyph(fdc, c);
    }
    source = fallback ? 2 : 1;
  }
  return source == 2;
}

int TGdiListMeasure::PieceWidth(TListFont font, bool fallback, std::u16string_view piece) {
  HFONT f = fallback ? FFallbacks[font] : FFonts[font];
  // Cache slots are font * 2 plus 1 for the fallback: caption 0 and 1, text 2 and 3.
  TFontCache& cache = FCache[font * 2 + (fallback ? 1 : 0)];
  int sum = 0;
  for (char16_t c : piece) {
    // One such character makes the whole piece be measured at once and returned. A failure gives
    // width 0.
    if (c >= 0x300) {
      // Combining marks and scripts that shape: only the whole piece measures right.
      SIZE size{};
      HDC dc = Select(f);
      if (!dc || !GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(piece.data()),
                                        static_cast<int>(piece.size()), &size))
        return 0;
      return size.cx;
    }
    int16_t& advance = cache.Advance[c];
    if (advance < 0) {
      SIZE size{};
      const wchar_t ch = static_cast<wchar_t>(c);
      HDC dc = Select(f);
      // A failed measurement stores 0, so it is not retried until SetFonts.
      advance = (dc && GetTextExtentPoint32W(dc, &ch, 1, &size)) ? static_cast<int16_t>(size.cx) : 0;
    }
    sum += advance;
  }
  return sum;
}

// Calls f(piece, fromFallback) for the pieces of `text` that one font draws, in order.
template <class F>
void TGdiListMeasure::ForEachRun(TListFont font, std::u16string_view text, F&& f) {
  // Example: for "ab" + X + "c", where only X comes from the fallback, f gets "ab" (false), X
  // (true) and "c" (false).
  size_t start = 0;
  bool fallback = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool here = FromFallback(font, text[i]);
    if (i == start) {
      fallback = here;
    } else if (here != fallback) {
      f(text.substr(start, i - start), fallback);
      start = i;
      fallback = here;
    }
  }
  // Sends the last run. Empty text calls f not at all.
  if (start < text.size()) f(text.substr(start), fallback);
}

std::vector<TGdiListMeasure::TRun> TGdiListMeasure::Runs(TListFont font, std::u16string_view text) {
  std::vector<TRun> runs;
  ForEachRun(font, text, [&](std::u16string_view piece, bool fallback) {
    // Each run's text is a view into `text`, which must outlive the returned runs.
    runs.push_back({piece, fallback ? FFallbacks[font] : FFonts[font], PieceWidth(font, fallback, piece)});
  });
  return runs;
}

int TGdiListMeasure::TextWidth(TListFont font, std::u16string_view text) {
  int sum = 0;
  // The sum of the run widths, the same widths Runs reports.
  ForEachRun(font, text, [&](std::u16string_view piece, bool fallback) { sum += PieceWidth(font, fallback, piece); });
  return sum;
}

int TGdiListMeasure::LineHeight(TListFont font) {
  if (FLineHeight[font] < 0) {
    TEXTMETRICW tm{};
    HDC dc = Select(FFonts[font]);
    const bool ok = dc && GetTextMetricsW(dc, &tm);
    // With no DC or no metrics, 16 and 12 pixels stand in for the line height and the ascent.
    FLineHeight[font] = ok ? tm.tmHeight : 16;
    FAscent[font] = ok ? tm.tmAscent : 12;
  }
  return FLineHeight[font];
}

int TGdiListMeasure::Ascent(TListFont font) {
  // Fills both cached values if needed, since only LineHeight reads the metrics.
  LineHeight(font);
  return FAscent[font];
}

}  // namespace lw
