// The vector descriptions of the glyphs and icons, generated from data/icons/*.lwv by
// tools/icons (do not edit the generated GlyphData.cpp by hand).
//
// Names: "start", "stop", "close", "save", "load", "load-start", "browse", "restore", "filter",
// "sort", "menu", "search", "settings", "add", "delete", "copy", "info", "logo" (the small logo
// of the tab row), "program" (the program icon), and the result rows' "row-file", "row-folder",
// "row-key", "row-value".
#pragma once

#include <span>
#include <string_view>

namespace lw::widgets {

struct TGlyphSource {
  std::string_view Name;
  bool Coloured;          // keeps its own colours; otherwise drawn in the caller's ink
  std::string_view Text;  // the vector description (VectorImage.h)
};

std::span<const TGlyphSource> GlyphSources();
const TGlyphSource* FindGlyphSource(std::string_view name);  // null when unknown

}  // namespace lw::widgets
