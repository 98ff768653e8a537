// Answers the common save dialog of this process from another thread, as a user would: a name,
// a type, then Save or Cancel. For the tests of saving result lists.
#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <commdlg.h>
#include <dlgs.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/Platform.h"
#include "platform/WinText.h"

namespace lw::test {

// The save dialog of this process, once it is shown.
inline HWND FindSaveDialog(uint64_t waitMs) {
  const uint64_t end = platform::TickCount64() + waitMs;
  while (platform::TickCount64() < end) {
    struct TFind {
      HWND Found = nullptr;
    } find;
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
          DWORD pid = 0;
          GetWindowThreadProcessId(h, &pid);
          wchar_t cls[32] = {};
          GetClassNameW(h, cls, 32);
          if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(h)) return TRUE;
          reinterpret_cast<TFind*>(lp)->Found = h;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    if (find.Found) return find.Found;
    Sleep(50);
  }
  return nullptr;
}

// Answers the dialog from another thread as a user would: a name, a type, then Save (or Cancel).
struct TDialogUser {
  std::thread Thread;
  std::atomic<int> TypeCount{-1};  // the types the dialog offered
  // Starts answering the next save dialog that shows (within 15 s).
  TDialogUser(std::u16string name, int typeIndex, bool save) {
    Thread = std::thread([this, name, typeIndex, save] {
      HWND dlg = FindSaveDialog(15000);
      if (!dlg) return;
      Sleep(200);
      HWND types = GetDlgItem(dlg, cmb1);
      TypeCount = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0));
      SendMessageW(types, CB_SETCURSEL, typeIndex - 1, 0);
      // As a user's choice in the list: the selection changes and is confirmed.
      SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
      SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
      HWND edit = GetDlgItem(dlg, cmb13);
      if (!edit) edit = GetDlgItem(dlg, edt1);
      SetWindowTextW(edit, platform::W(name));
      SendMessageW(dlg, WM_COMMAND, save ? IDOK : IDCANCEL, 0);
    });
  }
  ~TDialogUser() {
    if (Thread.joinable()) Thread.join();
  }
};

}  // namespace lw::test
