/*
 * Answers the machine queries behind the default source and exclusion lists with Win32 calls: the
 * drive letters come from the logical drive strings, each root's type from its drive type, the
 * top-level folders from a listing of the root that returns directories only, and folder existence
 * from the file attributes. The class keeps no state. SystemMachineFolders hands out one static
 * instance, so every caller shares the same object.
 */
#include <windows.h>

#include <cwchar>
#include <iterator>

#include "app/settings/SettingsDefaults.h"
#include "platform/Handle.h"
#include "platform/WinText.h"

namespace lw::app {

namespace {

class TWinMachineFolders final : public TMachineFolders {
 public:
  std::vector<char16_t> LogicalDrives() override {
    // Each drive entry takes four characters, such as "C:\" and its null. With 26 letters that is
    // 104 characters, plus room for the final empty entry.
    wchar_t buf[26 * 4 + 2]{};
    const DWORD n = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(buf) - 1), buf);
    std::vector<char16_t> out;
    // A return of 0 means the call failed. A return at or above the buffer length means the list
    // did not fit. Both cases give an empty drive list instead of a cut-off one.
    if (n == 0 || n >= std::size(buf)) return out;
    // The buffer holds null-terminated entries and ends at an empty one; only the first character
    // of each entry, the letter, is kept.
    for (const wchar_t* p = buf; *p; p += wcslen(p) + 1) out.push_back(static_cast<char16_t>(*p));
    return out;
  }

  bool IsFixedDrive(char16_t letter) override {
    const wchar_t root[4] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
    return GetDriveTypeW(root) == DRIVE_FIXED;
  }

  std::vector<std::u16string> TopLevelFolders(char16_t letter) override {
    std::vector<std::u16string> out;
    const wchar_t pattern[5] = {static_cast<wchar_t>(letter), L':', L'\\', L'*', 0};
    WIN32_FIND_DATAW fd{};
    // FindExSearchLimitToDirectories is only a request to the file system, so the loop below still
    // checks the directory attribute of each entry.
    platform::UniqueFindHandle find(
        FindFirstFileExW(pattern, FindExInfoBasic, &fd, FindExSearchLimitToDirectories, nullptr, 0));
    // When the root cannot be listed the result is empty, as TopLevelFolders promises.
    if (!find) return out;
    do {
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
      // "." and ".." are skipped if the listing returns them, so only real folder names go into
      // the list.
      if (wcscmp(fd.cFileName, L".") == 0 || wcscmp(fd.cFileName, L"..") == 0) continue;
      out.push_back(platform::FromW(fd.cFileName));
    } while (FindNextFileW(find.Get(), &fd));
    return out;
  }

  bool FolderExists(const std::u16string& path) override {
    // A missing path and a plain file both count as "not a folder".
    const DWORD attr = GetFileAttributesW(platform::W(path));
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
};

}  // namespace

TMachineFolders& SystemMachineFolders() {
  static TWinMachineFolders machine;
  return machine;
}

}  // namespace lw::app
