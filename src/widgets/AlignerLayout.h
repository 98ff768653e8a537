// Layout arithmetic of the aligner panel, which docks, centres or stacks its children.
#pragma once

#include <span>
#include <vector>

#include "widgets/PanelLayout.h"

namespace lw::widgets {

enum class TGUIPanelAlign : uint8_t {
  alpNone,
  alpTop,
  alpBottom,
  alpLeft,
  alpRight,
  alpTopRight,
  alpTopLeft,
  alpBottomRight,
  alpBottomLeft,
  alpCenter,
  alpHorizontalCenter,
  alpVerticalCenter,
};

// New bounds of every child (same order as the input) in an aligner of the given size. The first
// child is docked for alpTop ... alpRight (stretched across that side); then every visible
// child is placed, stacking from the top (alpTop) or from the bottom (alpBottom). alpNone and
// the corner values leave every child where it is. An empty input gives an empty result.
std::vector<TRect> LayoutAligner(TGUIPanelAlign align, int width, int height, std::span<const TLayoutChild> children);

}  // namespace lw::widgets
