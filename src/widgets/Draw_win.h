// Drawing helpers shared by the kit's controls (and any window painting in the same style):
// fills, anti-aliased rounded rectangles and lines through GDI+, and text through GDI in a kit
// font (GDI text never disappears for a missing family).
#pragma once

#include <windows.h>

#include <string>

#include "widgets/Color.h"

namespace Gdiplus {
class Graphics;
}

namespace lw::widgets {

inline COLORREF ToColorRef(TColor c) { return RGB(c.R, c.G, c.B); }
inline TColor FromColorRef(COLORREF c) { return TColor{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// 96-dpi pixels to pixels at `dpi` (rounded, never below 1 for a positive value).
int ScalePx(int px, int dpi);

void FillSolid(HDC dc, const RECT& rc, TColor color);

// A solid brush of this colour from a process-wide cache (for WM_CTLCOLOR* answers); do not
// delete it.
HBRUSH CachedBrush(TColor color);

// A rectangle with rounded corners (radius 0: square), filled and, with borderWidth > 0,
// outlined inside its bounds. Falls back to GDI when `g` is null.
void FillRoundRect(Gdiplus::Graphics* g, HDC dc, const RECT& rc, int radius, TColor fill, int borderWidth,
                   TColor border);

// An anti-aliased line (GDI when `g` is null).
void DrawLine(Gdiplus::Graphics* g, HDC dc, float x1, float y1, float x2, float y2, float width, TColor color);

// Text in `font` and `color` inside `rc` with DrawText flags (DT_SINGLELINE | DT_VCENTER ... are
// the caller's); transparent background; & is not a prefix.
void DrawTextIn(HDC dc, const std::u16string& text, const RECT& rc, HFONT font, TColor color, UINT flags);

// The dotted keyboard-focus rectangle, in the given colour.
void DrawFocusFrame(HDC dc, const RECT& rc, TColor color);

}  // namespace lw::widgets
