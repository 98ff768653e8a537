// A window that shows every control of the kit, once in the light and once in the dark theme,
// side by side. The window tests drive it; the screenshots show it.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

#include "widgets/GUIPanel_win.h"
#include "widgets/ProgressHelper_win.h"
#include "widgets/ZynButton_win.h"
#include "widgets/ZynPanel_win.h"
#include "widgets/ZynProgressBar_win.h"
#include "widgets/ZynStdCtrls_win.h"

namespace lw::test {

// Paints every glyph of the image collection with its name, in the control's colours.
class TGlyphGallery : public widgets::TControl {
 protected:
  const wchar_t* WindowClassName() const override { return L"LwTestGlyphGallery"; }
  void Paint(widgets::TPaintContext& pc) override;
};

// One theme's column.
struct TDemoColumn {
  widgets::TZynPanel Page;
  widgets::TColorPanel TitleBar;
  widgets::TZynMenuButton MenuButton;
  widgets::TGUIPanelHList WinButtons;
  std::array<widgets::TZynWinControlButton, 3> WinButton;
  widgets::TGUIPanelAligner TitleAligner;
  widgets::TGUIPanelHList CompactTabs;
  std::array<widgets::TZynLineButton, 3> CompactTab;
  widgets::TGUIPanelHList Tabs;
  std::array<widgets::TZynLineButton, 4> Tab;
  widgets::TGUIPanelVList Options;
  HWND Heading = nullptr;  // a platform label on a kit list
  std::array<widgets::TZynCheckBox, 3> Check;
  std::array<widgets::TZynRadioButton, 3> Radio;
  widgets::TGUIPanelHList Buttons, Buttons2;
  widgets::TZynGlyphButton Start, Stop, Save, Browse, Disabled, Standard;
  widgets::TColorPanel Hover, Symbol;
  widgets::TZynPanel Rounded;  // rounded corners and a border, holding a check box in other scripts
  widgets::TZynCheckBox Scripts;
  widgets::TZynProgressBar Progress, Busy;
  TGlyphGallery Gallery;
  widgets::TGUIPanelHList Footer;  // bottom-docked bar with its children in reverse fill
  widgets::TZynGlyphButton FooterClose, FooterLoad;
};

class TKitDemo {
 public:
  static constexpr int kWidth = 1240, kHeight = 700;
  TKitDemo();
  ~TKitDemo();
  HWND Window() const { return FWindow; }
  TDemoColumn& Light() { return *FColumns[0]; }
  TDemoColumn& Dark() { return *FColumns[1]; }
  int Clicks(const widgets::TControl& c) const;

 private:
  void Build(TDemoColumn& col, const widgets::TThemeColors& theme, int left);
  HWND FWindow = nullptr;
  std::array<std::unique_ptr<TDemoColumn>, 2> FColumns;
  std::vector<std::pair<const widgets::TControl*, int>> FClicks;
};

}  // namespace lw::test
