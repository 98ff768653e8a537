// A small anti-aliasing rasteriser for the vector images: the icon generator draws the .ico
// files with it, so they are made the same way on any machine.
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/VectorImage.h"

namespace lw::icons {

// The image drawn into a `size` x `size` square: 0xAARRGGBB pixels (not premultiplied), top-down,
// transparent where nothing was drawn. Ink shapes take `ink`.
std::vector<uint32_t> Rasterise(const widgets::TVectorImage& image, int size, widgets::TColor ink = {});

}  // namespace lw::icons
