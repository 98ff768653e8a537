// lookwise-snapshot: the real main window, in this process, runs one search given on the command
// line; once the search has ended it writes a PNG of the window and prints the number of hits.
// For machines without a screen of their own (scripts/run.sh starts a virtual display for it).
// Settings and saved searches live in a scratch folder, so nothing of a real copy is touched.
//
//   lookwise-snapshot.exe <png file> <the window's arguments...>
//
// Exit codes: 0 done, 1 bad arguments or no window, 2 the search did not end within 10 minutes.
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowTestSupport_win.h"
#include "app/window/MainFormSearchState_win.h"
#include "app/window/WindowProgram_win.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Gdiplus_win.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/Utf.h"
#include "platform/WinText.h"
#include "support/MessagePump_win.h"
#include "support/WindowCapture_win.h"

namespace {

constexpr uint32_t kSearchWaitMs = 10 * 60 * 1000;

std::string Utf8(const std::u16string& s) { return lw::Utf16ToUtf8(s); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: lookwise-snapshot <png file> <search arguments of lookwise.exe...>\n");
    return 1;
  }
  const lw::app::TWindowProgramScope program;

  const std::filesystem::path png(argv[1]);
  lw::test::TWindowStart start;
  for (int i = 2; i < argc; ++i) start.Arguments.push_back(lw::platform::FromW(argv[i]));
  lw::test::TWindowUnderTest w = lw::test::StartWindow("snapshot", start);
  if (!w.Form) {
    std::fprintf(stderr, "lookwise-snapshot: the main window could not be created (is a display available?)\n");
    return 1;
  }
  lw::app::TMainForm& f = *w.Form;
  const bool ended = lw::test::PumpUntil(
      [&] { return f.AppState() == lw::app::asResults && f.SearchState().Finished1; }, kSearchWaitMs);
  for (const std::u16string& m : *w.Messages) std::fprintf(stderr, "Lookwise says: %s\n", Utf8(m).c_str());
  if (!ended) {
    std::fprintf(stderr, "lookwise-snapshot: the search did not end within %u seconds\n", kSearchWaitMs / 1000);
    return 2;
  }
  // The progress bar's last steps, the folder sizes and the summary settle first.
  lw::test::PumpFor(1500);
  const lw::test::TCapture shot = lw::test::CaptureWindow(f.Handle());
  if (shot.Empty() || !lw::test::WritePng(shot, png)) {
    std::fprintf(stderr, "lookwise-snapshot: cannot write %s\n", png.string().c_str());
    return 1;
  }
  std::printf("Hits: %d\n", f.ResultRowCount());
  std::printf("Footer: %s\n", Utf8(lw::app::WindowText(w.Ctl(u"lblFooter"))).c_str());
  std::fflush(stdout);
  f.btnCloseClick(false);
  w.Form.reset();
  return 0;
}
