// What a program that shows the main window sets up on its main thread before the first window
// and keeps for its life: the main-thread mark, the case maps, the responsiveness hook with the
// window's message pump, COM (apartment-threaded: the taskbar progress and the folder picker are
// COM objects of the window's thread), GDI+ and the common controls. Used by lookwise.exe and by
// the programs that drive its window (snapshot tool, benchmarks).
#pragma once

#include "platform/Gdiplus_win.h"
#include "platform/Handle.h"

namespace lw::app {

class TWindowProgramScope {
 public:
  // Call once, on the main thread. Failures of COM or GDI+ leave the window to draw without them.
  TWindowProgramScope();
  TWindowProgramScope(const TWindowProgramScope&) = delete;
  TWindowProgramScope& operator=(const TWindowProgramScope&) = delete;

 private:
  platform::ComScope FCom;
  platform::TGdiplusSession FGdiplus;
};

}  // namespace lw::app
