// The main window in a test: made-up folders in a scratch folder (so no test touches the settings
// of a real copy), no single-instance mutexes, modal boxes answered by the test, short start-up
// waits, and helpers for keys with modifiers and for pumping until the window has settled.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/MainForm_win.h"
#include "support/TestSupport.h"

namespace lw::test {

struct TWindowUnderTest {
  std::unique_ptr<ScratchDir> Scratch;
  std::unique_ptr<app::TMainForm> Form;
  // Every message box the window showed, and the name box's answers in order (shared with the
  // window's handlers, so the object may move).
  std::shared_ptr<std::vector<std::u16string>> Messages = std::make_shared<std::vector<std::u16string>>();
  std::shared_ptr<std::vector<std::optional<std::u16string>>> Answers =
      std::make_shared<std::vector<std::optional<std::u16string>>>();

  HWND Hwnd() const { return Form->Handle(); }
  HWND Ctl(std::u16string_view name) const { return Form->FindControl(name); }
};

struct TWindowStart {
  std::vector<std::u16string> Arguments;  // after the program's path
  std::string SettingsText;               // Lookwise.dat beside the program (none when empty)
  bool Wait = true;                       // pump until the start-up is done
};

// Creates and starts the window; fails the test (returns null Form) when it cannot be made.
TWindowUnderTest StartWindow(const char* name, const TWindowStart& start = {});

// Holds modifier keys down for this thread's key state (GetKeyState) while it lives.
class THeldKeys {
 public:
  explicit THeldKeys(std::initializer_list<int> vks);
  ~THeldKeys();

 private:
  BYTE FSaved[256];
};

// Posts a key press (down and up) to the focused window (or `target`) and pumps: the window's
// key preview sees it as it sees a user's keys.
void PostKey(UINT vk, HWND target = nullptr);

// The centre of a control in its own client coordinates.
POINT Centre(HWND hwnd);

// Pumps until the layout refresh has run again, or `ms` have passed.
void Settle(app::TMainForm& form, uint32_t ms = 300);

}  // namespace lw::test
