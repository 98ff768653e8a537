#include "app/results/RegistryEditor.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "platform/Handle.h"
#include "platform/WinText.h"

namespace lw::app {

namespace {

constexpr wchar_t kRegeditKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::u16string ReadLastKey() {
  platform::UniqueRegKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRegeditKey, 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return {};
  wchar_t buf[1024] = {};
  DWORD size = sizeof buf - sizeof(wchar_t), type = 0;
  if (RegQueryValueExW(key.Get(), L"LastKey", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return {};
  return platform::FromW(buf);
}

bool WriteLastKey(const std::u16string& value) {
  platform::UniqueRegKey key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kRegeditKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Put(), nullptr) !=
      ERROR_SUCCESS)
    return false;
  return RegSetValueExW(key.Get(), L"LastKey", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// The first window of that class below `parent`, at any depth (the editors of the systems nest
// their tree differently).
HWND FindDescendant(HWND parent, const wchar_t* className) {
  struct TSearch {
    const wchar_t* Class;
    HWND Found = nullptr;
  } search{className};
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<TSearch*>(lp);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (_wcsicmp(name, s->Class) != 0) return TRUE;
        s->Found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// Keys go to the tree itself, as messages: no focus or foreground needed (another program may be
// in front by now), and the tree's type-ahead reads the characters as typed.
void PressKey(HWND tree, WPARAM vk) {
  PostMessageW(tree, WM_KEYDOWN, vk, 1);
  PostMessageW(tree, WM_KEYUP, vk, 0xC0000001);
}

// Waits until the editor has handled what was posted so far, then the pause a user's typing has.
void Settle(HWND tree, DWORD ms) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(tree, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result);
  Sleep(ms);
}

// The editor runs already: its tree is walked by key presses along the whole path (collapse to
// the top, open the computer node, type each name, open it with Right at each backslash).
void DriveRunningEditor(HWND main, const std::u16string& key) {
  ShowWindow(main, IsIconic(main) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(main);
  HWND tree = FindDescendant(main, L"SysTreeView32");
  if (!tree) return;
  for (int i = 0; i < 30; ++i) PressKey(tree, VK_LEFT);
  Settle(tree, 500);
  PressKey(tree, VK_RIGHT);
  Settle(tree, 500);
  for (char16_t c : key) {
    if (c == u'\\') {
      PressKey(tree, VK_RIGHT);
      Settle(tree, 500);
    } else {
      PostMessageW(tree, WM_CHAR, static_cast<WPARAM>(c), 1);
    }
  }
  Settle(tree, 0);
}

}  // namespace

bool OpenRegEditAtKey(std::u16string_view keyPath) {
  const std::u16string key = RegistryEditorKeyPath(keyPath);
  if (key.empty()) return false;
  if (HWND running = FindWindowW(L"RegEdit_RegEdit", nullptr)) {
    DriveRunningEditor(running, key);
    return true;
  }
  WriteLastKey(RegistryEditorLastKey(key, ReadLastKey(), UnderWine()));
  SHELLEXECUTEINFOW sei{};
  sei.cbSize = sizeof sei;
  sei.fMask = SEE_MASK_NOCLOSEPROCESS;
  sei.lpVerb = L"open";
  sei.lpFile = L"regedit.exe";
  sei.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&sei)) return false;
  platform::UniqueKernelHandle process(sei.hProcess);
  if (process) WaitForInputIdle(process.Get(), 200);
  return true;
}

}  // namespace lw::app
