/*
 * Paints rounded row panels by drawing, once per height and look, a narrow bitmap that holds the
 * left end, one straight middle column and the right end, then builds each row from it with plain
 * blits. Draw asks EndsFor for that bitmap. EndsFor draws it with DrawWhole into the memory DC
 * made by the constructor and keeps it in FEnds. When no bitmap can be had, Draw paints the row
 * with DrawWhole directly. The map owns the bitmaps; Clear deletes them, and the destructor calls
 * it before deleting the DC.
 */
#include "resultlist/RowPanelCache_win.h"

#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include <algorithm>

#include "resultlist/ListImages_win.h"
#include "resultlist/RowPanelShape.h"

namespace lw {

namespace {

// The list's rows: border width 1, corner size 30 (quarter circles of 15-pixel boxes).
constexpr int kBorderWidth = 1;
constexpr int kCornerRadius = 30;
// Wide enough for a corner on either end.
constexpr int kMinEnd = kCornerRadius / 2 + 1;
// Far more looks than a list shows; beyond it the cache starts again.
constexpr size_t kMaxEntries = 64;

Gdiplus::Color Plus(uint32_t rgb) {
  return Gdiplus::Color(255, static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

}  // namespace

TRowPanelCache::TRowPanelCache() : FDc(CreateCompatibleDC(nullptr)) {}

TRowPanelCache::~TRowPanelCache() {
  Clear();
  if (FDc) DeleteDC(FDc);
}

void TRowPanelCache::Clear() {
  for (auto& [key, ends] : FEnds) DeleteObject(ends.Bitmap);
  FEnds.clear();
}

// The area is cleared with the outside colour, then the rounded outline is filled and its
// border drawn on top so it stays whole.
void TRowPanelCache::DrawWhole(HDC dc, int x, int y, int width, int height, const TPanelLook& look,
                               TListImageCollection* images) {
  Gdiplus::Graphics g(dc);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  Gdiplus::SolidBrush outside(Plus(look.Outside));
  g.FillRectangle(&outside, x, y, width, height);
  const TPanelOutline o = RowPanelOutline(width - 1, height - 1, kBorderWidth, kCornerRadius);
  Gdiplus::SolidBrush fill(Plus(look.Fill));
  Gdiplus::Pen pen(Plus(look.Border), o.BorderWidth);
  const float ox = static_cast<float>(x), oy = static_cast<float>(y);
  if (o.Kind == TPanelOutline::pokRounded) {
    Gdiplus::GraphicsPath path;
    // Each arc spans 90 degrees from its own start angle; added in order they go once round the
    // outline, and CloseFigure joins the last arc back to the first.
    for (const TPanelArc& a : o.Arcs) path.AddArc(ox + a.X, oy + a.Y, a.Size, a.Size, a.StartAngle, 90.0f);
    path.CloseFigure();
    g.FillPath(&fill, &path);
    g.DrawPath(&pen, &path);
  } else if (o.Kind == TPanelOutline::pokRectangle) {
    g.FillRectangle(&fill, ox, oy, o.Right, o.Bottom);
    g.DrawRectangle(&pen, ox, oy, o.Right, o.Bottom);
  } else {
    // Reached by pokNone, which the outline gives for a border width of 0 or less: the area is
    // filled and no border is drawn.
    g.FillRectangle(&fill, x, y, width, height);
  }
  if (images && look.IconIndex >= 0)
    images->Draw(g, look.IconIndex, x + look.IconLeft, y + look.IconTop, look.IconSize);
}

const TRowPanelCache::TEnds* TRowPanelCache::EndsFor(int height, const TPanelLook& look, TListImageCollection* images) {
  const TKey key{height,         look.Fill,     look.Border,  look.Outside,
                 look.IconIndex, look.IconLeft, look.IconTop, look.IconSize};
  if (const auto it = FEnds.find(key); it != FEnds.end()) return &it->second;
  // At the limit the whole cache is emptied rather than one entry evicted; entries are then
  // rebuilt as rows ask for them.
  if (FEnds.size() >= kMaxEntries) Clear();
  TEnds ends;
  // Worked: kMinEnd is 30/2+1 = 16; an icon at IconLeft 8 with size 16 needs 8+16+1 = 25, so Left
  // is 25, Right 16, and the bitmap 42 pixels wide, with column 25 as the middle.
  ends.Left = std::max(kMinEnd, look.IconIndex >= 0 ? look.IconLeft + look.IconSize + 1 : 0);
  ends.Right = kMinEnd;
  const int width = ends.Left + 1 + ends.Right;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  ends.Bitmap = CreateDIBSection(FDc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!ends.Bitmap || !FDc) return nullptr;
  HGDIOBJ old = SelectObject(FDc, ends.Bitmap);
  DrawWhole(FDc, 0, 0, width, height, look, images);
  SelectObject(FDc, old);
  return &FEnds.emplace(key, ends).first->second;
}

void TRowPanelCache::Draw(HDC dc, int x, int y, int width, int height, const TPanelLook& look,
                          TListImageCollection* images) {
  const TEnds* ends = height > 0 ? EndsFor(height, look, images) : nullptr;
  // A row narrower than both ends plus the middle column cannot be assembled from the pieces and
  // is drawn whole, as is any height of 0 or less.
  if (!ends || width < ends->Left + 1 + ends->Right) {
    DrawWhole(dc, x, y, width, height, look, images);
    return;
  }
  HGDIOBJ old = SelectObject(FDc, ends->Bitmap);
  BitBlt(dc, x, y, ends->Left, height, FDc, 0, 0, SRCCOPY);
  // Worked: a 200-pixel row with ends of 25 and 16 copies columns 0-24, stretches column 25 over
  // 159 pixels, and puts columns 26-41 at x+184.
  StretchBlt(dc, x + ends->Left, y, width - ends->Left - ends->Right, height, FDc, ends->Left, 0, 1, height, SRCCOPY);
  BitBlt(dc, x + width - ends->Right, y, ends->Right, height, FDc, ends->Left + 1, 0, SRCCOPY);
  SelectObject(FDc, old);
}

}  // namespace lw
