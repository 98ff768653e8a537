// Ready-drawn ends of row panels: the rounded corners with border and fill, and the icon, per
// panel height, colours and icon. A row is then painted by copying its left end, stretching one
// column of the straight middle across, and copying its right end: no anti-aliased path is
// filled while painting or scrolling. Main thread only; GDI+ must be running.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace lw {

class TListImageCollection;

// What a panel looks like.
struct TPanelLook {
  uint32_t Fill = 0, Border = 0, Outside = 0;   // 0xRRGGBB
  int IconIndex = -1;                           // -1: no icon
  int IconLeft = 0, IconTop = 0, IconSize = 0;  // in panel coordinates
};

class TRowPanelCache {
 public:
  TRowPanelCache();
  ~TRowPanelCache();
  TRowPanelCache(const TRowPanelCache&) = delete;
  TRowPanelCache& operator=(const TRowPanelCache&) = delete;

  // Paints a panel of width x height at (x, y) of `dc`; `images` draws the icon (may be null).
  void Draw(HDC dc, int x, int y, int width, int height, const TPanelLook& look, TListImageCollection* images);
  // Forgets every drawn end (colours or images changed for good).
  void Clear();

  // Draws a whole panel with GDI+ (what the cached ends are made of).
  static void DrawWhole(HDC dc, int x, int y, int width, int height, const TPanelLook& look,
                        TListImageCollection* images);

 private:
  using TKey = std::tuple<int, uint32_t, uint32_t, uint32_t, int, int, int, int>;
  struct TEnds {
    HBITMAP Bitmap = nullptr;
    int Left = 0, Right = 0;  // widths of the two ends; one middle column lies between them
  };
  const TEnds* EndsFor(int height, const TPanelLook& look, TListImageCollection* images);

  HDC FDc = nullptr;
  std::map<TKey, TEnds> FEnds;
};

}  // namespace lw
