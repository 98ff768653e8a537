#include <windows.h>

#include "app/settings/SettingsFiles.h"
#include "platform/Files_win.h"
#include "platform/Handle.h"
#include "platform/WinText.h"
#ifdef LW_HAVE_DRIVE_INFO
#include "walk/DriveInfoUnit.h"
#endif

namespace lw::app {

namespace {

using platform::UniqueFileHandle;
using platform::W;
using platform::WriteAll;

// A read-only settings file is the user's "do not change": Windows refuses to open it for
// writing or to rename over it, but a file system that ignores the attribute (Wine run by root)
// would not, so it is checked here as well.
bool IsReadOnly(const std::u16string& path) {
  const DWORD attr = GetFileAttributesW(W(path));
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY) != 0;
}

class TWinSettingsFileSystem final : public TSettingsFileSystem {
 public:
  TReadResult ReadPrefix(const std::u16string& path, uint64_t maxBytes) override {
    return ReadPrefixFromDisk(path, maxBytes);
  }

  bool FileExists(const std::u16string& path) override {
    const DWORD attr = GetFileAttributesW(W(path));
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }

  bool WriteNewFile(const std::u16string& path, std::span<const uint8_t> bytes) override {
    UniqueFileHandle file(CreateFileW(W(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    // The flush makes the data durable before the rename makes it the settings file; without it
    // a power cut could leave the new name pointing at unwritten blocks.
    return WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
  }

  bool ReplaceFile(const std::u16string& from, const std::u16string& to) override {
    if (IsReadOnly(to)) return false;
    // A rename within one folder replaces the directory entry in one step; ReplaceFileW is not
    // used because one of its failure modes leaves the target deleted and the new file unmoved.
    return MoveFileExW(W(from), W(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }

  bool DeleteFile(const std::u16string& path) override {
    if (::DeleteFileW(W(path))) return true;
    const DWORD err = GetLastError();
    return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
  }

  bool ProbeWrite(const std::u16string& path, std::span<const uint8_t> bytes) override {
    // Delete-on-close: the system removes the probe when the handle closes, also when the
    // process is killed between writing and deleting, so no probe file is ever left behind.
    UniqueFileHandle file(CreateFileW(W(path), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!file) return false;
    if (!WriteAll(file.Get(), bytes)) return false;
    return GetFileAttributesW(W(path)) != INVALID_FILE_ATTRIBUTES;
  }

  bool CanOpenForReplace(const std::u16string& path) override {
    if (IsReadOnly(path)) return false;
    UniqueFileHandle file(CreateFileW(W(path), GENERIC_READ | GENERIC_WRITE | DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.Valid();
  }

  uint64_t TickCount() override { return GetTickCount64(); }

  bool IsRemovableDrive(char16_t letter) override {
    if (letter == 0) return false;
    const wchar_t root[4] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
    if (GetDriveTypeW(root) == DRIVE_REMOVABLE) return true;
#ifdef LW_HAVE_DRIVE_INFO
    // USB hard disks and many sticks report themselves as fixed; their bus tells the truth.
    return GetDriveTypeInfo(std::u16string(1, letter)).DriveTypeStr == u"usb";
#else
    return false;
#endif
  }
};

}  // namespace

TSettingsFileSystem& SystemSettingsFileSystem() {
  static TWinSettingsFileSystem fs;
  return fs;
}

}  // namespace lw::app
