// The window's two colour themes as one record of roles, so that every control can take its
// colours from the theme in force with one call (ApplyTheme).
#pragma once

#include "widgets/Color.h"

namespace lw::widgets {

struct TThemeColors {
  bool Dark = false;
  TColor PageBackground;      // page and panel background
  TColor Text;                // text
  TColor WindowColor;         // window colour behind the panels (the frame)
  TColor TitleBar;            // title bar
  TColor FooterText;          // footer text
  TColor LinkHover;           // link under the pointer
  TColor ButtonFace;          // button face
  TColor ButtonBorder;        // button border
  TColor ButtonPressed;       // button pressed
  TColor ButtonFocusBorder;   // button focus border (keyboard focus and pointer)
  TColor TabUnderlineActive;  // underline of the active tab
  TColor TabUnderline;        // underline of the other tabs
  TColor ListBackground;      // result list background
  TColor Row;                 // result row
  TColor RowBorder;           // result row border
  TColor RowHighlight;        // highlighted row
  TColor RowHighlightBorder;  // highlighted row border
  TColor DisabledText;        // text of disabled controls (between text and background)
};

// The light and the dark theme of the program.
const TThemeColors& LightThemeColors();
const TThemeColors& DarkThemeColors();

}  // namespace lw::widgets
