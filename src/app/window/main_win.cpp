// Lookwise: the main window's program.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/window/MainForm_win.h"
#include "app/window/WindowProgram_win.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Gdiplus_win.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"

namespace {

std::vector<std::u16string> Arguments() {
  std::vector<std::u16string> args;
  int n = 0;
  if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &n)) {
    for (int i = 0; i < n; ++i) args.push_back(lw::platform::FromW(argv[i]));
    LocalFree(argv);
  }
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const lw::app::TWindowProgramScope program;

  lw::app::TMainFormOptions options;
  options.CommandLine = lw::platform::FromW(GetCommandLineW());
  options.Args = Arguments();
  lw::app::TMainForm form(std::move(options));
  if (!form.Create()) {
    // Closed by the user while it was still being built: that is a normal end, not a failure.
    if (form.Terminated()) return 0;
    // A GUI program has no console; stderr still reaches a terminal that started it under Wine.
    std::fprintf(stderr, "Lookwise: cannot create the main window (error %lu; is a display available?)\n",
                 static_cast<unsigned long>(GetLastError()));
    return 1;
  }
  return lw::app::RunMessageLoop();
}
