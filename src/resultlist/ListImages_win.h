// The list's image collection: named row images drawn from the kit's vector glyphs, kept as
// ready bitmaps per size so a paint only copies them. Main thread only; GDI+ must be running.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Gdiplus {
class Bitmap;
class Graphics;
}  // namespace Gdiplus

namespace lw {

class TListImageCollection {
 public:
  TListImageCollection();
  ~TListImageCollection();
  TListImageCollection(const TListImageCollection&) = delete;
  TListImageCollection& operator=(const TListImageCollection&) = delete;

  // The four row icons under the names rows carry: "new_file", "new_folder", "new_key",
  // "new_entry" (images 0 to 3).
  static std::unique_ptr<TListImageCollection> RowIcons();

  // Adds image `name` drawn from kit glyph `glyph`; returns its number.
  int Add(std::u16string_view name, std::string_view glyph);
  // The number of the image with that name, or -1.
  int IndexOf(std::u16string_view name) const;
  int Count() const { return static_cast<int>(FEntries.size()); }

  // Draws image `index` into the square (x, y, size); false for an unknown index or a glyph the
  // kit does not have.
  bool Draw(Gdiplus::Graphics& g, int index, int x, int y, int size);

 private:
  struct TEntry {
    std::u16string Name;
    std::string Glyph;
  };
  std::vector<TEntry> FEntries;
  std::map<std::pair<int, int>, std::unique_ptr<Gdiplus::Bitmap>> FBitmaps;  // (index, size)
};

}  // namespace lw
