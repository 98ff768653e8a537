// The system side of the sources on Windows: the process environment, folder listings through
// FindFirstFileExW and subkey listings in the 64-bit registry view.
#include <windows.h>

#include "platform/Handle.h"
#include "platform/WinText.h"
#include "walk/RegistryRoots_win.h"
#include "walk/SearchSources.h"

namespace lw {

namespace {

class TWinSourceSystem final : public ISourceSystem {
 public:
  std::optional<std::u16string> EnvironmentVariable(std::u16string_view name) const override {
    if (name.empty()) return std::nullopt;
    const std::u16string n(name);
    // Starts with a 256-character buffer and tries at most 4 times. A variable that keeps growing
    // between the calls ends as nullopt after the fourth try, just like an unset one.
    std::u16string buf(256, u'\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
      // GetEnvironmentVariableW returns 0 both for an unset variable and for an empty one.
      // Clearing the last error first lets the check below tell the two apart.
      SetLastError(ERROR_SUCCESS);
      const DWORD len = GetEnvironmentVariableW(platform::W(n), reinterpret_cast<wchar_t*>(buf.data()),
                                                static_cast<DWORD>(buf.size()));
      if (len == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::u16string();  // set, but empty
      }
      // When the value fits, len counts the copied characters without the terminator. A len equal
      // to or above the buffer size is the size needed.
      if (len < buf.size()) {
        buf.resize(len);
        return buf;
      }
      buf.assign(len, u'\0');  // too small: len is the size needed, with the terminator
    }
    return std::nullopt;
  }

  TPathList Subfolders(const std::u16string& folder, size_t limit) const override {
    TPathList result;
    std::u16string base = folder;
    if (base.empty()) return result;
    if (base.back() != u'\\') base += u'\\';
    WIN32_FIND_DATAW fd;
    // FindExSearchLimitToDirectories is only a hint, so plain files can still come back. That is
    // why the attribute check below is needed. FindExInfoBasic leaves out short names.
    platform::UniqueFindHandle find(FindFirstFileExW(platform::W(platform::SystemPath(base + u"*")), FindExInfoBasic,
                                                     &fd, FindExSearchLimitToDirectories, nullptr,
                                                     FIND_FIRST_EX_LARGE_FETCH));
    if (!find) return result;
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      const std::u16string name = platform::FromW(fd.cFileName);
      if (name == u"." || name == u"..") continue;
      result.push_back(base + name + u"\\");
      // A limit of 0 means no limit. With a limit of 3, the listing stops once 3 subfolders have
      // been taken.
      if (limit > 0 && result.size() >= limit) break;
    } while (FindNextFileW(find.Get(), &fd));
    return result;
  }

  TPathList Subkeys(const std::u16string& keyPath, size_t limit) const override {
    TPathList result;
    const platform::UniqueRegKey key = OpenRegistryKeyForRead(keyPath);
    if (!key) return result;
    std::u16string base = keyPath;
    if (base.back() != u'\\') base += u'\\';
    wchar_t name[256];  // a key name has at most 255 characters
    for (DWORD i = 0;; ++i) {
      // On input, len is the buffer size in characters including the terminator. On output, it is
      // the name's length without it.
      DWORD len = 256;
      const LONG rc = RegEnumKeyExW(key.Get(), i, name, &len, nullptr, nullptr, nullptr, nullptr);
      if (rc == ERROR_NO_MORE_ITEMS) break;
      // An index whose read fails is skipped. Only ERROR_NO_MORE_ITEMS ends the loop.
      if (rc != ERROR_SUCCESS) continue;
      result.push_back(base + platform::FromW(name, len) + u"\\");
      if (limit > 0 && result.size() >= limit) break;
    }
    return result;
  }
};

}  // namespace

const ISourceSystem& PlatformSourceSystem() {
  // The function-local static is built once, on first use, and the same object is returned on
  // every call.
  static const TWinSourceSystem system;
  return system;
}

}  // namespace lw
