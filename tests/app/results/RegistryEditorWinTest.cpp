// The registry editor opened at a key under Wine and Xvfb: a key far longer than the 33 characters
// typing would reach opens exactly, whether the editor was running or not.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>

#include "app/results/RegistryEditor.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"

namespace lw::app {
namespace {

// The path the editor's status bar shows (after the computer's name), or "" when none shows.
std::wstring ShownKey(uint64_t waitMs, const std::wstring& expected) {
  const uint64_t end = platform::TickCount64() + waitMs;
  std::wstring shown;
  do {
    if (HWND main = FindWindowW(L"RegEdit_RegEdit", nullptr)) {
      if (HWND bar = FindWindowExW(main, nullptr, L"msctls_statusbar32", nullptr)) {
        wchar_t buf[1024] = {};
        SendMessageW(bar, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buf));
        shown = buf;
        const size_t root = shown.find(L"HKEY_");
        shown = root == std::wstring::npos ? L"" : shown.substr(root);
        if (_wcsicmp(shown.c_str(), expected.c_str()) == 0) return shown;
      }
    }
    Sleep(100);
  } while (platform::TickCount64() < end);
  return shown;
}

// Asks the editor to close; one that has not gone after a few seconds (a busy machine), or that
// was still starting and had no window yet, is ended: an editor left running keeps this test
// program's output open and its runner waiting.
void CloseEditor() {
  for (int i = 0; i < 50; ++i) {
    HWND main = FindWindowW(L"RegEdit_RegEdit", nullptr);
    if (!main) break;
    PostMessageW(main, WM_CLOSE, 0, 0);
    Sleep(100);
  }
  platform::UniqueKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot || snapshot.Get() == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    if (_wcsicmp(entry.szExeFile, L"regedit.exe") != 0) continue;
    platform::UniqueKernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID));
    if (!process) continue;
    TerminateProcess(process.Get(), 1);
    WaitForSingleObject(process.Get(), 5000);
  }
}

struct TTestKeys {
  std::wstring Base = L"Software\\LookwiseRegeditTest";
  std::wstring Deep = Base + L"\\First level key\\Second level key\\Third";
  TTestKeys() {
    platform::UniqueRegKey k;
    RegCreateKeyExW(HKEY_CURRENT_USER, Deep.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, k.Put(), nullptr);
    RegCreateKeyExW(HKEY_CURRENT_USER, (Base + L"\\Other").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, k.Put(),
                    nullptr);
  }
  ~TTestKeys() {
    CloseEditor();
    RegDeleteTreeW(HKEY_CURRENT_USER, Base.c_str());
  }
};

TEST(RegistryEditorWin, OpensALongKeyExactly) {
  CloseEditor();
  TTestKeys keys;
  const std::wstring full = L"HKEY_CURRENT_USER\\" + keys.Deep;
  ASSERT_GT(full.size(), 33u);
  ASSERT_TRUE(OpenRegEditAtKey(u"hkey_current_user\\" + platform::FromW(keys.Deep.c_str()) + u"\\"));
  EXPECT_EQ(ShownKey(30000, full), full);
}

TEST(RegistryEditorWin, DrivesARunningEditorAlongTheWholePath) {
  CloseEditor();
  TTestKeys keys;
  ASSERT_TRUE(OpenRegEditAtKey(u"HKEY_CURRENT_USER\\" + platform::FromW(keys.Base.c_str()) + u"\\Other"));
  ASSERT_NE(ShownKey(30000, L"HKEY_CURRENT_USER\\" + keys.Base + L"\\Other"), L"");
  const std::wstring full = L"HKEY_CURRENT_USER\\" + keys.Deep;
  ASSERT_TRUE(OpenRegEditAtKey(platform::FromW(full.c_str())));
  EXPECT_EQ(ShownKey(30000, full), full);
}

}  // namespace
}  // namespace lw::app
