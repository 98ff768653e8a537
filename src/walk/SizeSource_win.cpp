// Folder entries through FindFirstFileExW and registry keys in the 64-bit view.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/Handle.h"
#include "platform/WinText.h"
#include "walk/RegistryRoots_win.h"
#include "walk/SearchSources.h"
#include "walk/SizeSource.h"

namespace lw {

namespace {

// Wraps one open registry key; its two name buffers are reused across calls and sized by
// QueryCounts.
class TWinRegistryKeyReader final : public IRegistryKeyReader {
 public:
  explicit TWinRegistryKeyReader(platform::UniqueRegKey key) : FKey(std::move(key)) {}

  bool QueryCounts(uint32_t& subKeys, uint32_t& values) override {
    DWORD nSub = 0, nVal = 0, maxSubLen = 0, maxValNameLen = 0;
    if (RegQueryInfoKeyW(FKey.Get(), nullptr, nullptr, nullptr, &nSub, &maxSubLen, nullptr, &nVal, &maxValNameLen,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      return false;
    subKeys = nSub;
    values = nVal;
    // Value names may be up to 16,383 characters; key names up to 255. The reported maxima can
    // change while we read, so the buffers keep a floor and grow on ERROR_MORE_DATA.
    FValueName.resize(std::max<DWORD>(maxValNameLen + 1, 256));
    FSubName.resize(std::max<DWORD>(maxSubLen + 1, 256));
    return true;
  }

  bool ValueSizes(uint32_t index, uint64_t& nameChars, uint64_t& dataBytes) override {
    // ValueSizes may be called without QueryCounts, so the buffer gets the 256-character floor
    // here as well.
    if (FValueName.empty()) FValueName.resize(256);
    // There are at most two tries: the first with the current buffer, the second after growing it
    // to 32,768 characters on ERROR_MORE_DATA. Any other error, or a second failure, returns
    // false.
    for (int attempt = 0; attempt < 2; ++attempt) {
      DWORD nameLen = static_cast<DWORD>(FValueName.size());
      // With a null data pointer and a non-null length, RegEnumValueW only reports the data size
      // in bytes.
      DWORD dataLen = 0;
      const LONG rc =
          RegEnumValueW(FKey.Get(), index, FValueName.data(), &nameLen, nullptr, nullptr, nullptr, &dataLen);
      if (rc == ERROR_SUCCESS) {
        nameChars = nameLen;
        dataBytes = dataLen;
        return true;
      }
      if (rc != ERROR_MORE_DATA || FValueName.size() >= 32768) return false;
      FValueName.resize(32768);
    }
    return false;
  }

  bool SubKeyName(uint32_t index, std::u16string& name) override {
    // Key names are at most 255 characters, so the 256-character floor holds any name; len comes
    // back without the terminating null.
    if (FSubName.size() < 256) FSubName.resize(256);
    DWORD len = static_cast<DWORD>(FSubName.size());
    if (RegEnumKeyExW(FKey.Get(), index, FSubName.data(), &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      return false;
    name = platform::FromW(FSubName.data(), len);
    return true;
  }

 private:
  platform::UniqueRegKey FKey;
  std::vector<wchar_t> FValueName;
  std::vector<wchar_t> FSubName;
};

class TWinSizeSource final : public ISizeSource {
 public:
  bool EnumerateFolder(const std::u16string& folder,
                       const std::function<bool(const TFolderEntry&)>& onEntry) const override {
    std::u16string base = folder;
    if (base.empty()) return false;
    // For example, "C:\Data" is searched as "C:\Data\*".
    if (base.back() != u'\\') base += u'\\';
    WIN32_FIND_DATAW fd;
    // FindExInfoBasic skips the short 8.3 name, and FIND_FIRST_EX_LARGE_FETCH asks for larger
    // batches per call.
    platform::UniqueFindHandle find(FindFirstFileExW(platform::W(platform::SystemPath(base + u"*")), FindExInfoBasic,
                                                     &fd, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) return false;
    TFolderEntry entry;
    do {
      entry.Name = platform::FromW(fd.cFileName);
      // In a do-while, continue jumps to the loop condition, so skipping "." and ".." still
      // advances FindNextFileW.
      if (entry.Name == u"." || entry.Name == u"..") continue;
      entry.IsFolder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      // The size is joined from two 32-bit halves: high 1 and low 5 give 4,294,967,301 bytes.
      entry.Size = entry.IsFolder ? 0 : (static_cast<uint64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
      if (!onEntry(entry)) break;
    } while (FindNextFileW(find.Get(), &fd));
    // Returns true also when onEntry stopped early or when FindNextFileW ended on an error.
    return true;
  }

  std::unique_ptr<IRegistryKeyReader> OpenKey(const std::u16string& keyPath) const override {
    platform::UniqueRegKey key = OpenRegistryKeyForRead(keyPath);
    if (!key) return nullptr;
    return std::make_unique<TWinRegistryKeyReader>(std::move(key));
  }
};

}  // namespace

const ISizeSource& PlatformSizeSource() {
  static const TWinSizeSource source;
  return source;
}

void LowerCurrentThreadPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

}  // namespace lw
