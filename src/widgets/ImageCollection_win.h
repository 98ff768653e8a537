// The image collection of the buttons and rows: glyphs drawn from vector descriptions
// (GlyphData.h) at any size, so they stay sharp at every pixel density.
#pragma once

#include <windows.h>

#include <string_view>

#include "widgets/Color.h"

namespace Gdiplus {
class Graphics;
}

namespace lw::widgets {

// Draws glyph `name` into the square (x, y, size, size) of `g`. Monochrome glyphs take `ink`;
// coloured ones (the program icon, the row icons) keep their own colours. Returns false for an
// unknown name (nothing drawn).
bool DrawGlyph(Gdiplus::Graphics& g, std::string_view name, float x, float y, float size, TColor ink);

// Same into a GDI device context (a GDI+ Graphics is made for the call).
bool DrawGlyph(HDC dc, std::string_view name, int x, int y, int size, TColor ink);

// The program icon at the nearest size of the icon resource (the .ico has 16, 20, 24, 32, 40,
// 48, 64 and 256 pixels); the caller destroys it with DestroyIcon. Null when the executable has
// no such resource.
HICON LoadProgramIcon(int size);

}  // namespace lw::widgets
