// PNG encoding (8-bit RGB or RGBA) and decoding (8-bit RGB/RGBA, any filter, no interlace), for
// the icon generator and the window tests' screenshots.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lw::icons {

// Pixels are 0xAARRGGBB, top-down rows of `width`. Without `alpha` the alpha byte is ignored.
std::string EncodePng(int width, int height, const std::vector<uint32_t>& pixels, bool alpha);

// False for anything but a well-formed 8-bit RGB or RGBA PNG.
bool DecodePng(std::span<const uint8_t> bytes, int& width, int& height, std::vector<uint32_t>& pixels);

}  // namespace lw::icons
