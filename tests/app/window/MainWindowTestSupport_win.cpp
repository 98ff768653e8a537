/*
 * Runs the main window inside the test process over a scratch folder: StartWindow makes app and
 * temp folders, optionally writes a settings file, fills TMainFormOptions with the arguments and
 * switches off single instance, auto-start and screen reader, routes message and name boxes into
 * vectors shared with the test, creates the form and pumps until start-up ends. THeldKeys,
 * PostKey, Centre and Settle then drive and wait on it with real messages. A global gtest
 * environment, registered when the file is loaded, first sets up COM, GDI+, the common controls
 * and the main-thread pump that the window needs.
 */
#include "MainWindowTestSupport_win.h"

#include <gtest/gtest.h>

#include "platform/Utf.h"
#include "support/MessagePump_win.h"

namespace lw::test {

namespace {

// u8string gives char8_t text, which is copied into std::string because that is what Utf8ToUtf16
// takes.
std::u16string P16(const std::filesystem::path& p) {
  const auto s = p.u8string();
  return Utf8ToUtf16(std::string(s.begin(), s.end()));
}

}  // namespace

TWindowUnderTest StartWindow(const char* name, const TWindowStart& start) {
  TWindowUnderTest w;
  w.Scratch = std::make_unique<ScratchDir>(std::string("window_") + name);
  const auto app = w.Scratch->Path() / "app";
  const auto temp = w.Scratch->Path() / "temp";
  std::filesystem::create_directories(app);
  std::filesystem::create_directories(temp);
  if (!start.SettingsText.empty()) WriteFileBytes(app / "Lookwise.dat", start.SettingsText);
  const std::u16string exe = P16(app / "lookwise.exe");

  app::TMainFormOptions o;
  o.Args.push_back(exe);
  // The program path is quoted as a real command line would be; the extra arguments follow, each
  // after a single space and unquoted.
  o.CommandLine = u"\"" + exe + u"\"";
  for (const std::u16string& a : start.Arguments) {
    o.Args.push_back(a);
    o.CommandLine += u" " + a;
  }
  // The folder callback reports success only when the directory exists or could be made, with no
  // exception thrown.
  o.Folders = app::ResolveAppFolders(exe, P16(temp), [](const std::u16string& d) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(std::u16string(d)), ec);
    return !ec;
  });
  o.SingleInstance = false;
  o.QuitOnTerminate = false;
  o.RegisterAutoStart = false;
  o.ScreenReader = false;
  o.ShowDelayMs = 10;
  w.Form = std::make_unique<app::TMainForm>(std::move(o));
  app::TMainForm* form = w.Form.get();
  // The shared vectors are captured by value, so the handlers stay valid after the
  // TWindowUnderTest is moved out of this function.
  form->FOnMessage = [msgs = w.Messages](const std::u16string& text, bool) { msgs->push_back(text); };
  // Answers are handed out first in, first out; once the list is empty the box gets nullopt.
  form->FOnInput = [answers = w.Answers](const std::u16string&, const std::u16string&,
                                         const std::u16string&) -> std::optional<std::u16string> {
    if (answers->empty()) return std::nullopt;
    auto a = answers->front();
    answers->erase(answers->begin());
    return a;
  };
  // On failure the caller gets a TWindowUnderTest whose Form is null, which the tests check with
  // ASSERT_TRUE(w.Form).
  if (!form->Create()) {
    ADD_FAILURE() << "the main window could not be created";
    w.Form.reset();
    return w;
  }
  // Stopping on Terminated as well keeps a start that quits on its own from waiting out the full
  // 10 s.
  if (start.Wait) EXPECT_TRUE(PumpUntil([form] { return form->StartupDone() || form->Terminated(); }, 10000));
  return w;
}

// Sets the high bit, the "down" bit, of each given key in a copy of the saved state; the
// destructor puts the saved state back, so the keys count as held only for this object's lifetime.
THeldKeys::THeldKeys(std::initializer_list<int> vks) {
  GetKeyboardState(FSaved);
  BYTE state[256];
  std::copy(std::begin(FSaved), std::end(FSaved), state);
  for (int vk : vks) state[vk] |= 0x80;
  SetKeyboardState(state);
}

THeldKeys::~THeldKeys() { SetKeyboardState(FSaved); }

void PostKey(UINT vk, HWND target) {
  HWND to = target ? target : GetFocus();
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  // lParam carries a repeat count of 1 and the scan code at bit 16; for the key-up, bits 30 and 31
  // mark the key as previously down and being released.
  PostMessageW(to, WM_KEYDOWN, vk, 1 | (scan << 16));
  PostMessageW(to, WM_KEYUP, vk, 1 | (scan << 16) | (1u << 30) | (1u << 31));
  // Pumping here lets the window handle both messages before the caller checks the result.
  PumpFor(30);
}

POINT Centre(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  // Client coordinates start at 0,0, so a 100 by 30 control gives 50,15.
  return {r.right / 2, r.bottom / 2};
}

void Settle(app::TMainForm& form, uint32_t ms) {
  // Waits for the layout count to pass its value before the call, then pumps 20 ms more so work
  // posted by that layout runs too.
  const int before = form.LayoutCount();
  PumpUntil([&] { return form.LayoutCount() > before; }, ms);
  PumpFor(20);
}

}  // namespace lw::test

#include <commctrl.h>
#include <objbase.h>

#include "core/Responsive.h"
#include "platform/Gdiplus_win.h"

namespace lw::test {

namespace {

// What the program's main does before it makes its window: GDI+, COM on this thread, the
// common controls, and the responsiveness hook's pump.
class TWindowEnvironment : public ::testing::Environment {
 public:
  // Done once before any test, in the same order as the program's start-up, because the form is
  // created on this thread and needs all of it.
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    FGdiplus = std::make_unique<platform::TGdiplusSession>();
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    SetMainThreadPump(MainThreadPump{&app::PumpWindowMessages, nullptr});
  }
  void TearDown() override { FGdiplus.reset(); }

 private:
  std::unique_ptr<platform::TGdiplusSession> FGdiplus;
};

// Registering during static initialisation gives the environment to gtest before the tests run.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TWindowEnvironment);

}  // namespace

}  // namespace lw::test
