// Fonts for the kit's controls (and any window that wants the same rules): never a family that
// is missing (GDI+ draws nothing in one), sized for the window's pixel density.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "widgets/FontDesc.h"

namespace lw::widgets {

// Pixels per inch of the window's monitor (GetDpiForWindow), else of the screen; 96 on failure.
int WindowDpi(HWND hwnd);

// The system message font (SPI_GETNONCLIENTMETRICS): its family and its size in points
// (|height| x 72 / the screen's pixels per inch). "Segoe UI" 9 pt when the query fails.
TFontDesc SystemMessageFont();

// True when a font family of that name is installed (or substituted by the system's font
// replacement table, which the font mapper honours).
bool FontFamilyInstalled(const std::u16string& family);

// `family` when installed, otherwise the system message font's family (and, should even that be
// missing, the first of "Segoe UI", "Tahoma", "Noto Sans", "DejaVu Sans" that is). Cached.
std::u16string ResolveFontFamily(const std::u16string& family);

// A font handle for `desc` at `dpi`, with the family resolved as above. The handle belongs to a
// process-wide cache and stays valid until the program ends: do not delete it.
HFONT KitFont(const TFontDesc& desc, int dpi);

// `font`, or when it lacks glyphs for some characters of `text` (Chinese, Japanese, Korean, Hindi
// or Thai text in a Latin font, which the system's font linking does not always fill in), the same
// size and weight in the first family of a list of common fallbacks ("Microsoft YaHei UI",
// "Nirmala UI", "WenQuanYi Micro Hei", "Noto Sans Devanagari", ...) that has them all, or else in
// the one that lacks the fewest. Cached; never delete it.
HFONT FontCovering(HFONT font, std::u16string_view text);

// Average character width and line height (tmHeight) of a font, measured on the screen DC.
struct TFontMetrics {
  int AverageCharWidth = 0, LineHeight = 0;
};
TFontMetrics MeasureFont(HFONT font);
// Width and height of one line of `text` in `font` (0 x line height for an empty text), measured
// in FontCovering(font, text) as the text is drawn.
SIZE MeasureText(HFONT font, const std::u16string& text);

}  // namespace lw::widgets
