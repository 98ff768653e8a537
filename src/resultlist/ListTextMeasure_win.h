// Row texts measured with GDI in the list's two fonts. A character a row font lacks is taken
// from a fallback font when that one has it (the separator U+2758 and the look-alikes of "<"
// and ">" that escaped values carry, for instance), so measuring and painting agree on which
// font draws what. Widths of pieces made of characters below U+0300 are sums of cached advance
// widths (GDI does not kern them, so the sum is what GetTextExtentPoint32 gives); other pieces
// are measured whole. Main thread only.
#pragma once

#include <windows.h>

#include <array>
#include <string_view>
#include <vector>

#include "resultlist/RowLayout.h"

namespace lw {

class TGdiListMeasure final : public TListTextMeasure {
 public:
  TGdiListMeasure();
  ~TGdiListMeasure() override;
  TGdiListMeasure(const TGdiListMeasure&) = delete;
  TGdiListMeasure& operator=(const TGdiListMeasure&) = delete;

  // The fonts to measure with and their fallbacks (null: none); not owned, must stay valid
  // while set. Clears the caches.
  void SetFonts(HFONT caption, HFONT text, HFONT captionFallback = nullptr, HFONT textFallback = nullptr);
  HFONT Font(TListFont font) const { return FFonts[font]; }

  int TextWidth(TListFont font, std::u16string_view text) override;
  int LineHeight(TListFont font) override;
  // Distance from the top of a line to its baseline in the row font.
  int Ascent(TListFont font);

  // One piece of a text and the font that draws it.
  struct TRun {
    std::u16string_view Text;
    HFONT Font = nullptr;
    int Width = 0;
  };
  // The pieces of `text` in order, each in one font.
  std::vector<TRun> Runs(TListFont font, std::u16string_view text);

 private:
  struct TFontCache {
    std::array<int16_t, 0x300> Advance;  // -1: not measured yet
  };
  bool FromFallback(TListFont font, char16_t c);
  template <class F>
  void ForEachRun(TListFont font, std::u16string_view text, F&& f);
  int PieceWidth(TListFont font, bool fallback, std::u16string_view piece);
  HDC Select(HFONT font);

  HDC FDc = nullptr;
  HFONT FFonts[2] = {nullptr, nullptr};
  HFONT FFallbacks[2] = {nullptr, nullptr};
  HGDIOBJ FOldFont = nullptr;
  HFONT FSelected = nullptr;
  TFontCache FCache[4];  // [font * 2 + fallback]
  int FLineHeight[2] = {-1, -1};
  int FAscent[2] = {-1, -1};
  std::vector<uint8_t> FSource[2];  // per character: 0 unknown, 1 row font, 2 fallback
};

}  // namespace lw
