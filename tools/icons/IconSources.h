// The glyph and icon sources under data/icons (one .lwv vector file per glyph, named after it)
// and what is made from them: the compiled glyph table (src/widgets/GlyphData.cpp) and the .ico
// files of the program and the result rows (src/resources/icons). Shared by the generator and
// the test that fails when the committed files are stale.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace lw::icons {

struct TIconSource {
  std::string Name;  // file name without ".lwv"
  std::string Text;
  bool Coloured = false;  // no shape drawn in the caller's ink
};

// Every .lwv file of `dir`, sorted by name. Sets `error` (and returns what was read) when a file
// cannot be read or does not parse.
std::vector<TIconSource> ReadIconSources(const std::filesystem::path& dir, std::string& error);

// The C++ source of the glyph table.
std::string GlyphDataSource(const std::vector<TIconSource>& sources);

// The icon files to make: file name -> (glyph, sizes).
struct TIconFile {
  std::string Glyph;
  std::vector<int> Sizes;
};
const std::map<std::string, TIconFile>& IconFiles();

// An .ico of `source` at `sizes`: 32-bit bitmaps below 256 pixels, PNG at 256. Empty when the
// source does not parse.
std::string BuildIco(const TIconSource& source, const std::vector<int>& sizes);

// The images of an .ico (32-bit bitmap or PNG entries): size -> 0xAARRGGBB pixels, top-down.
// False when the file is malformed.
bool DecodeIco(std::span<const uint8_t> bytes, std::map<int, std::vector<uint32_t>>& images);

}  // namespace lw::icons
