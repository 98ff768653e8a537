// Row texts measured without a window: a fixed width per character and a fixed line height per
// font, so layout expectations can be worked out by hand.
#pragma once

#include <string_view>

#include "resultlist/RowLayout.h"

namespace lw::test {

class TFakeMeasure final : public TListTextMeasure {
 public:
  int CaptionCharWidth = 9, TextCharWidth = 7;
  int CaptionHeight = 20, TextHeight = 16;
  int Calls = 0;

  int TextWidth(TListFont font, std::u16string_view text) override {
    ++Calls;
    return static_cast<int>(text.size()) * (font == lfCaption ? CaptionCharWidth : TextCharWidth);
  }
  int LineHeight(TListFont font) override { return font == lfCaption ? CaptionHeight : TextHeight; }
};

}  // namespace lw::test
