// The layout fingerprint of the window: UI_Responsive redoes the layout only when it differs from
// the one stored after the last layout (or when forced). Portable.
#pragma once

#include <array>
#include <string>

namespace lw::app {

struct TLayoutFacts {
  size_t SearchTextLength = 0;
  std::u16string PerFileTimeout;             // edtMaxTimePerFile
  int AppMode = 0, AppState = 0;             // FAppMode, FAppState
  int TextListLines = 0, ResultCount = 0;    // memResultsList lines, rows in the list
  bool MainTopVisible = false;               // pnlMainTop
  bool DarkMode = false;                     // FUI_DarkMode
  int ColorMode = 1;                         // FUI_ColorMode
  std::array<std::u16string, 4> LimitTexts;  // edtMaxSeconds, edtMaxResults, edtMaxSizeDoc, edtMaxSizeZip
  int ActiveTab = 0, FontSizePosition = 0;
  int MonitorHeight = 0, MonitorWidth = 0;
  bool MaximiseShowsRestore = false;
  int VisibleControls = 0;
  int WindowWidth = 0, WindowHeight = 0;
  std::array<int, 3> PageHeights{};  // three page panels
  std::u16string JustClicked;        // the setting box whose handler asked for the refresh
  std::u16string BoxStates;          // "1"/"0" per target-type, setting, filter, ... control
  bool operator==(const TLayoutFacts&) const = default;
};

// The facts joined with ":".
std::u16string LayoutFingerprint(const TLayoutFacts& f);

}  // namespace lw::app
