// The registry editor opened at a key under Wine and Xvfb: a key far longer than the 33 characters
// typing would reach opens exactly, whether the editor was running or not.
#include <windows.h>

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

void CloseEditor() {
  for (int i = 0; i < 50; ++i) {
    HWND main = FindWindowW(L"RegEdit_RegEdit", nullptr);
    if (!main) return;
    PostMessageW(main, WM_CLOSE, 0, 0);
    Sleep(100);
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
  EXPECT_EQ(ShownKey(10000, full), full);
}

TEST(RegistryEditorWin, DrivesARunningEditorAlongTheWholePath) {
  CloseEditor();
  TTestKeys keys;
  ASSERT_TRUE(OpenRegEditAtKey(u"HKEY_CURRENT_USER\\" + platform::FromW(keys.Base.c_str()) + u"\\Other"));
  ASSERT_NE(ShownKey(10000, L"HKEY_CURRENT_USER\\" + keys.Base + L"\\Other"), L"");
  const std::wstring full = L"HKEY_CURRENT_USER\\" + keys.Deep;
  ASSERT_TRUE(OpenRegEditAtKey(platform::FromW(full.c_str())));
  EXPECT_EQ(ShownKey(15000, full), full);
}

}  // namespace
}  // namespace lw::app
