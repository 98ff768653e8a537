/*
 * Sets up the main thread in order: COM, then GDI+ as members initialised before the body, then
 * the main-thread mark, the case maps, responsiveness tracking with the window message pump, and
 * finally the common control classes.
 */
#include "app/window/WindowProgram_win.h"

#include <windows.h>

#include <commctrl.h>

#include "app/window/MainForm_win.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Platform.h"

namespace lw::app {

TWindowProgramScope::TWindowProgramScope() : FCom(COINIT_APARTMENTTHREADED) {
  platform::MarkMainThread();
  InitCaseMaps();
  ResponsiveStart();
  SetMainThreadPump(MainThreadPump{&PumpWindowMessages, nullptr});
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
}

}  // namespace lw::app
