// Row texts measured with GDI in the list's two fonts. Widths of texts made of characters below
// U+0300 are sums of cached advance widths (GDI does not kern them, so the sum is what
// GetTextExtentPoint32 gives); other texts are measured whole. Main thread only.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string_view>

#include "resultlist/RowLayout.h"

namespace lw {

class TGdiListMeasure final : public TListTextMeasure {
 public:
  TGdiListMeasure();
  ~TGdiListMeasure() override;
  TGdiListMeasure(const TGdiListMeasure&) = delete;
  TGdiListMeasure& operator=(const TGdiListMeasure&) = delete;

  // The fonts to measure with; not owned, must stay valid while set. Clears the caches.
  void SetFonts(HFONT caption, HFONT text);
  HFONT Font(TListFont font) const { return FFonts[font]; }

  int TextWidth(TListFont font, std::u16string_view text) override;
  int LineHeight(TListFont font) override;

 private:
  struct TFontCache {
    std::array<int16_t, 0x300> Advance;  // -1: not measured yet
    int LineHeight = -1;
  };
  int Advance(TListFont font, char16_t c);
  HDC SelectFont(TListFont font);

  HDC FDc = nullptr;
  HFONT FFonts[2] = {nullptr, nullptr};
  HGDIOBJ FOldFont = nullptr;
  int FSelected = -1;
  TFontCache FCache[2];
};

}  // namespace lw
