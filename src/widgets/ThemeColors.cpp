/*
 * Builds the light and dark colour themes, each of which assigns every role of the record, and
 * hands out one shared instance of each. LinkHover and both tab underline colours are the same in
 * the two themes. The dark list background is computed from its page background rather than fixed.
 */
#include "widgets/ThemeColors.h"

namespace lw::widgets {

namespace {

TThemeColors MakeLight() {
  TThemeColors t;
  t.Dark = false;
  t.PageBackground = TColor::FromRgb(0xFFFFFF);
  t.Text = TColor::FromRgb(0x1D1D1D);
  t.WindowColor = TColor::FromRgb(0x333F57);
  t.TitleBar = TColor::FromRgb(0x556991);
  t.FooterText = TColor::FromRgb(0x454545);
  t.LinkHover = TColor::FromRgb(0x60AFFF);
  t.ButtonFace = TColor::FromRgb(0xE1E1E1);
  t.ButtonBorder = TColor::FromRgb(0xC3C3C3);
  t.ButtonPressed = TColor::FromRgb(0xF5F5F5);
  t.ButtonFocusBorder = TColor::FromRgb(0x28A0FF);
  t.TabUnderlineActive = TColor::FromRgb(0xA5509F);
  t.TabUnderline = TColor::FromRgb(0xC0C0C0);
  t.ListBackground = TColor::FromRgb(0xFFFFFF);
  t.Row = TColor::FromRgb(0xF5F6F7);
  t.RowBorder = TColor::FromRgb(0xE3E4E5);
  t.RowHighlight = TColor::FromRgb(0xE5F3FF);
  t.RowHighlightBorder = TColor::FromRgb(0xCCE8FF);
  t.DisabledText = TColor::FromRgb(0x8C8C8C);
  return t;
}

TThemeColors MakeDark() {
  TThemeColors t;
  t.Dark = true;
  t.PageBackground = TColor::FromRgb(0x181F2A);
  t.Text = TColor::FromRgb(0xFAFAFA);
  t.WindowColor = TColor::FromRgb(0x1F2123);
  t.TitleBar = t.PageBackground;  // the dark title bar is the page background
  t.FooterText = TColor::FromRgb(0x858585);
  t.LinkHover = TColor::FromRgb(0x60AFFF);
  t.ButtonFace = TColor::FromRgb(0x333333);
  t.ButtonBorder = TColor::FromRgb(0xF56640);
  t.ButtonPressed = TColor::FromRgb(0xE2E2E2);
  t.ButtonFocusBorder = TColor::FromRgb(0xFF7A54);
  t.TabUnderlineActive = TColor::FromRgb(0xA5509F);
  t.TabUnderline = TColor::FromRgb(0xC0C0C0);
  // It is derived with ShiftColor, so changing PageBackground also moves the list background.
  t.ListBackground = ShiftColor(t.PageBackground, -10);
  t.Row = TColor::FromRgb(0x202020);
  t.RowBorder = TColor::FromRgb(0x454545);
  t.RowHighlight = TColor::FromRgb(0x2A2A2A);
  t.RowHighlightBorder = TColor::FromRgb(0x373737);
  t.DisabledText = TColor::FromRgb(0x7A7F87);
  return t;
}

}  // namespace

const TThemeColors& LightThemeColors() {
  // This is a function-local static. It is built once on the first call, C++ guarantees a single
  // initialisation even under concurrent first calls, and the returned reference stays valid for
  // the rest of the program.
  static const TThemeColors t = MakeLight();
  return t;
}

const TThemeColors& DarkThemeColors() {
  static const TThemeColors t = MakeDark();
  return t;
}

}  // namespace lw::widgets
