/*
 * Keeps a list of named images, each tied to the name of a kit glyph, and draws them with GDI+.
 * Each pair of image number and pixel size is rendered once into a transparent premultiplied-alpha
 * bitmap kept in FBitmaps, and later paints only copy that bitmap. RowIcons adds the four row
 * images in a fixed order, so their numbers 0 to 3 follow the order of the Add calls.
 */
#include "resultlist/ListImages_win.h"

#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include "resultlist/LookwiseListTypes.h"
#include "widgets/ImageCollection_win.h"

namespace lw {

TListImageCollection::TListImageCollection() = default;
TListImageCollection::~TListImageCollection() = default;

std::unique_ptr<TListImageCollection> TListImageCollection::RowIcons() {
  auto images = std::make_unique<TListImageCollection>();
  // Add returns Count() - 1, so these four calls give images 0, 1, 2 and 3 in this order.
  images->Add(kIconFile, "row-file");
  images->Add(kIconFolder, "row-folder");
  images->Add(kIconKey, "row-key");
  images->Add(kIconEntry, "row-value");
  return images;
}

int TListImageCollection::Add(std::u16string_view name, std::string_view glyph) {
  // Duplicate names are not checked, and IndexOf returns the first match.
  FEntries.push_back({std::u16string(name), std::string(glyph)});
  return Count() - 1;
}

// Linear scan by name. It returns -1 when no image has the name, and callers pass that on to Draw,
// which rejects it.
int TListImageCollection::IndexOf(std::u16string_view name) const {
  for (size_t i = 0; i < FEntries.size(); ++i)
    if (FEntries[i].Name == name) return static_cast<int>(i);
  return -1;
}

bool TListImageCollection::Draw(Gdiplus::Graphics& g, int index, int x, int y, int size) {
  if (index < 0 || index >= Count() || size <= 0) return false;
  // operator[] inserts an empty slot for a new (index, size) pair. The slot is erased again if the
  // glyph cannot be drawn, so a later call tries again.
  std::unique_ptr<Gdiplus::Bitmap>& bitmap = FBitmaps[{index, size}];
  if (!bitmap) {
    // Drawn once per size into a transparent bitmap; later paints copy it.
    auto made = std::make_unique<Gdiplus::Bitmap>(size, size, PixelFormat32bppPARGB);
    Gdiplus::Graphics bg(made.get());
    bg.Clear(Gdiplus::Color(0, 0, 0, 0));
    bg.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (!widgets::DrawGlyph(bg, FEntries[static_cast<size_t>(index)].Glyph, 0, 0, static_cast<float>(size),
                            widgets::TColor{})) {
      FBitmaps.erase({index, size});
      return false;
    }
    bitmap = std::move(made);
  }
  // The target square matches the bitmap's own size, so the cached image is copied without
  // scaling.
  return g.DrawImage(bitmap.get(), x, y, size, size) == Gdiplus::Ok;
}

}  // namespace lw
