#include "resultlist/ListTextMeasure_win.h"

namespace lw {

TGdiListMeasure::TGdiListMeasure() : FDc(CreateCompatibleDC(nullptr)) { SetFonts(nullptr, nullptr); }

TGdiListMeasure::~TGdiListMeasure() {
  if (FDc) {
    if (FOldFont) SelectObject(FDc, FOldFont);
    DeleteDC(FDc);
  }
}

void TGdiListMeasure::SetFonts(HFONT caption, HFONT text) {
  FFonts[lfCaption] = caption;
  FFonts[lfText] = text;
  FSelected = -1;
  for (TFontCache& c : FCache) {
    c.Advance.fill(-1);
    c.LineHeight = -1;
  }
}

HDC TGdiListMeasure::SelectFont(TListFont font) {
  if (!FDc) return nullptr;
  if (FSelected != font) {
    HFONT f = FFonts[font] ? FFonts[font] : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ old = SelectObject(FDc, f);
    if (!FOldFont) FOldFont = old;
    FSelected = font;
  }
  return FDc;
}

int TGdiListMeasure::Advance(TListFont font, char16_t c) {
  int16_t& cached = FCache[font].Advance[c];
  if (cached < 0) {
    SIZE size{};
    const wchar_t ch = static_cast<wchar_t>(c);
    HDC dc = SelectFont(font);
    cached = (dc && GetTextExtentPoint32W(dc, &ch, 1, &size)) ? static_cast<int16_t>(size.cx) : 0;
  }
  return cached;
}

int TGdiListMeasure::TextWidth(TListFont font, std::u16string_view text) {
  int sum = 0;
  for (char16_t c : text) {
    if (c >= 0x300) {
      // Combining marks, scripts that shape, and characters the font may take from another:
      // only the whole text measures right.
      SIZE size{};
      HDC dc = SelectFont(font);
      if (!dc || !GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()),
                                        static_cast<int>(text.size()), &size))
        return 0;
      return size.cx;
    }
    sum += Advance(font, c);
  }
  return sum;
}

int TGdiListMeasure::LineHeight(TListFont font) {
  TFontCache& c = FCache[font];
  if (c.LineHeight < 0) {
    TEXTMETRICW tm{};
    HDC dc = SelectFont(font);
    c.LineHeight = (dc && GetTextMetricsW(dc, &tm)) ? tm.tmHeight : 16;
  }
  return c.LineHeight;
}

}  // namespace lw
