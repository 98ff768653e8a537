// The main window's size and place as arithmetic: the start size and position, the check of a
// remembered rectangle, the validation after moves and display changes, the program's own
// maximised state (filling the work area without covering the taskbar), the restore from it, and
// the hit test of the borderless frame. Portable; the window applies the results.
#pragma once

#include <optional>

#include "app/window/WindowMetrics.h"
#include "widgets/PanelLayout.h"

namespace lw::app {

using widgets::TRect;

struct TSize {
  int Width = 0, Height = 0;
  bool operator==(const TSize&) const = default;
};

// What the settings file says about the place (each value absent when not stored).
struct TStoredPlace {
  std::optional<int> Width, Height, Left, Top;
};

struct TStartPlacement {
  TSize MinSize;
  TRect Rect;
  bool Maximise = false;
};

// UI_Init_WindowSizeAndPos for a desktop of `desktop` size. `stored`: the place from the settings
// file when SaveSettings and SaveWinPos both read 1, else nullopt (the window is centred).
// `maximise`: the decision of step 5 (WindowMaximized with SaveSettings on, else a small screen).
TStartPlacement StartPlacement(TSize desktop, const std::optional<TStoredPlace>& stored, bool maximise);

// UI_Init_FormSettings: a remembered rectangle that does not lie inside the work area (left and
// top at least the work area's, right and bottom within the desktop size) is replaced by 60 % of
// the desktop, centred; the result is at least `minSize`.
TRect FirstShowRect(const TRect& remembered, const TRect& workArea, TSize desktop, TSize minSize);

// UI_Helper_ValidateWindowSizeAndPos steps 2 and 3 for a window in its normal state: the minimum
// size lowered to 80 % of the desktop where larger; left and top kept inside both work areas;
// width and height cut so that the window ends within the desktop size.
struct TValidated {
  TRect Rect;
  TSize MinSize;
};
TValidated ValidateNormalRect(const TRect& rect, TSize minSize, const TRect& screenWork, const TRect& monitorWork,
                              TSize desktop);

// Step 4: the restore symbol stays only while the window fills the work area (top and left within
// 10 pixels of the work area's, width within 10 and height within 20 of the desktop size).
bool StillFillsWorkArea(const TRect& rect, const TRect& workArea, TSize desktop);

// The maximise button with the restore symbol: when the window still fills the work area (the
// distances of left, top, width and height from the work area's add up to at most 10), it becomes
// half the work area's size, centred; otherwise it keeps its rectangle.
TRect RestoreRect(const TRect& rect, const TRect& workArea);

// Non-client hit test of the borderless window.
enum THitZone {
  hzClient,
  hzCaption,
  hzLeft,
  hzRight,
  hzTop,
  hzTopLeft,
  hzTopRight,
  hzBottom,
  hzBottomLeft,
  hzBottomRight
};
// The zone of a point (window coordinates) of a window of size w x h whose client area answered
// the point: the edges within 6 pixels resize, corners first; everything else drags the window.
THitZone FrameHitTest(int x, int y, int w, int h);

}  // namespace lw::app
