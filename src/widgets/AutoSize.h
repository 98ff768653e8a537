// Self-sizing of check boxes and radio buttons to their caption.
#pragma once

#include <cstdint>

namespace lw::widgets {

enum class TZynAutoSize : uint8_t { zynNone, zynWidth, zynHeight, zynBoth };

struct TAutoSizeInput {
  TZynAutoSize Mode = TZynAutoSize::zynBoth;
  int TextWidth = 0, TextHeight = 0;  // caption measured in the control's font (cx, cy)
  int AverageCharWidth = 0;           // the font's average character width
  int SquareSize = 16;                // size of the box (at least 16 counts)
  int CurrentWidth = 0, CurrentHeight = 0;
  int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
  int MinWidth = 0, MinHeight = 0;  // 0: no minimum
};

struct TAutoSizeResult {
  int Width = 0, Height = 0;
};

// The size a check box or radio button takes. In zynNone the current size stays (minimums still
// apply); a dimension the mode does not size keeps its current value.
TAutoSizeResult ComputeCheckAutoSize(const TAutoSizeInput& in);

// Which dimensions an outside resize may not change in this mode.
inline bool KeepsWidth(TZynAutoSize m) { return m == TZynAutoSize::zynWidth || m == TZynAutoSize::zynBoth; }
inline bool KeepsHeight(TZynAutoSize m) { return m == TZynAutoSize::zynHeight || m == TZynAutoSize::zynBoth; }

}  // namespace lw::widgets
