// The walkers' operating-system side on Windows: folder listings with FindFirstFileExW, file
// attributes and times, the component model for the metadata reader, and the registry walk.
#include <windows.h>

#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "walk/RegistryRoots_win.h"
#include "walk/RegistryValueText.h"
#include "walk/SearchSources.h"
#include "walk/SearchThreads.h"
#include "walk/SearchThreadsPlatform.h"

namespace lw {

namespace {

// Long paths and names ending in a dot or a space need the "\\?\" form (platform::SystemPath).
std::u16string ForSystem(const std::u16string& path) { return platform::SystemPath(path); }

// Joins the two 32-bit halves into the single 100-ns count that TFindEntry and
// FileTimeToLocalDateTime use.
uint64_t FileTimeValue(const FILETIME& ft) {
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

}  // namespace

namespace walkplatform {

bool EnumerateFolder(const std::u16string& folder, const std::function<bool(const TFindEntry&)>& onEntry) {
  // The folder ends in a backslash, so the pattern is "folder\*", which matches every entry.
  const std::u16string pattern = ForSystem(folder + u"*");
  WIN32_FIND_DATAW fd;
  platform::UniqueFindHandle find(FindFirstFileExW(platform::W(pattern), FindExInfoBasic, &fd, FindExSearchNameMatch,
                                                   nullptr, FIND_FIRST_EX_LARGE_FETCH));
  // The handle is closed by `find` leaving scope, including after a break out of the loop.
  if (!find) return false;
  do {
    TFindEntry e;
    // The view points into fd.cFileName, which the next FindNextFileW call overwrites; this is why
    // Name is valid during the callback only.
    e.Name = std::u16string_view(reinterpret_cast<const char16_t*>(fd.cFileName));
    e.Attributes = fd.dwFileAttributes;
    e.Size = (static_cast<uint64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
    e.CreationTime = FileTimeValue(fd.ftCreationTime);
    e.LastWriteTime = FileTimeValue(fd.ftLastWriteTime);
    // A false return from the callback ends the listing, but the function still reports that the
    // folder could be listed.
    if (!onEntry(e)) break;
  } while (FindNextFileW(find.Get(), &fd));
  return true;
}

double FileTimeToLocalDateTime(uint64_t fileTime) {
  // Keeps 0 as "unknown" instead of converting it to a date in 1601.
  if (fileTime == 0) return 0;
  FILETIME utc, local;
  utc.dwLowDateTime = static_cast<DWORD>(fileTime);
  utc.dwHighDateTime = static_cast<DWORD>(fileTime >> 32);
  SYSTEMTIME st;
  // Converts UTC to local file time and then to calendar fields; if either step fails, the result
  // is 0.
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return 0;
  return EncodeDateTime({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds});
}

std::optional<uint32_t> ReadFileAttributes(const std::u16string& path) {
  const DWORD a = GetFileAttributesW(platform::W(ForSystem(path)));
  if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return static_cast<uint32_t>(a);
}

uint64_t ReadFileSize(const std::u16string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  // A failed lookup gives 0; on success the size fields are used as given, whatever kind of entry
  // the path names.
  if (!GetFileAttributesExW(platform::W(ForSystem(path)), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::shared_ptr<void> InitThreadForMetadata() {
  // The shell's property stores are apartment objects; the walker thread is its own apartment.
  return std::make_shared<platform::ComScope>(COINIT_APARTMENTTHREADED);
}

}  // namespace walkplatform

// ---- The registry walk --------------------------------------------------------------------------

struct TSearchThreadReg::TRegWalk {
  TSearchThreadReg& W;
  REGSAM Access;
  std::vector<uint8_t> Data;
  std::vector<wchar_t> Name;

  // Between entries: give way to a crowd of walkers; stop on abort or when time is up.
  bool KeepGoing() {
    // With more than 10 walkers running, each step first yields the processor.
    if (W.FGlobals.RunningWalkers.load(std::memory_order_relaxed) > 10) platform::YieldThread();
    return !W.Aborted() && !W.TimeLimitExceeded();
  }

  // Builds the key's path and checks it before opening, so keys rejected by depth or the skip set
  // cost no system call. A key that cannot be opened, for example with access denied, is skipped
  // silently, uncounted and with its subtree. It then measures the key once and walks values
  // before subkeys.
  void WalkKey(HKEY parent, const std::u16string& name, int depth, const std::u16string& prefix) {
    std::u16string path = prefix + name;
    // The trailing backslash gives CanEnterPath and the results the "ROOT\a\b\" form.
    if (path.empty() || path.back() != u'\\') path.push_back(u'\\');
    if (!W.CanEnterPath(path, depth)) return;
    platform::UniqueRegKey key;
    if (RegOpenKeyExW(parent, platform::W(RegistryKeyPathForOpen(name)), 0, Access, key.Put()) != ERROR_SUCCESS) return;
    // A key is counted as entered only after it has opened.
    W.FKeysDone.fetch_add(1, std::memory_order_relaxed);
    W.ReportProgress(false);

    DWORD subKeys = 0, maxSubKeyLen = 0, values = 0, maxValueNameLen = 0, maxValueLen = 0;
    // The reported maxima size the name and data buffers once per key.
    const LONG info = RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subKeys, &maxSubKeyLen, nullptr, &values,
                                       &maxValueNameLen, &maxValueLen, nullptr, nullptr);
    if (info != ERROR_SUCCESS && info != ERROR_MORE_DATA) return;

    const TSearchObjects searchFor = W.FSearchFor;
    // Values are read only when value names or data are searched.
    if (values > 0 && (searchFor.Has(soEntry) || searchFor.Has(soData)))
      WalkValues(key.Get(), path, values, maxValueNameLen, maxValueLen);
    if (subKeys > 0) WalkSubkeys(key.Get(), path, depth, maxSubKeyLen);
  }

  void WalkValues(HKEY key, const std::u16string& path, DWORD count, DWORD maxNameLen, DWORD maxDataLen) {
    // Each buffer gets at least one element. The name buffer gets one extra unit for the
    // terminating null, which the reported maximum does not include.
    Data.assign(std::max<DWORD>(maxDataLen, 1), 0);
    Name.assign(std::max<DWORD>(maxNameLen, 1) + 1, 0);
    const TSearchObjects searchFor = W.FSearchFor;
    // These lambdas let ValueToText test and expand the value text without knowing the walker.
    auto query = [this](const std::u16string& text, TQueryDataType kind) { return W.FSearchEngine->Query(text, kind); };
    auto expand = [](const std::u16string& text) { return ExpandEnvVar(text); };
    for (DWORD i = 0; i < count; ++i) {
      if (!KeepGoing()) return;
      try {
        // The lengths go in as buffer capacity and come back as what was read.
        DWORD nameLen = static_cast<DWORD>(Name.size()), dataLen = static_cast<DWORD>(Data.size()), type = 0;
        LONG rc = RegEnumValueW(key, i, Name.data(), &nameLen, nullptr, &type, Data.data(), &dataLen);
        if (rc == ERROR_MORE_DATA) {
          // The value grew since the key was measured: read it once more with room for it.
          Name.assign(std::max<size_t>(Name.size() * 2, 16384 + 1), 0);
          Data.assign(std::max<size_t>(Data.size(), dataLen) + 1, 0);
          nameLen = static_cast<DWORD>(Name.size());
          dataLen = static_cast<DWORD>(Data.size());
          rc = RegEnumValueW(key, i, Name.data(), &nameLen, nullptr, &type, Data.data(), &dataLen);
        }
        // An index past the last value ends the loop; any other error skips only this index.
        if (rc == ERROR_NO_MORE_ITEMS) return;
        if (rc != ERROR_SUCCESS) continue;
        std::u16string name = platform::FromW(Name.data(), nameLen);
        // The default value has an empty name and is reported as "@".
        if (name.empty()) name = u"@";
        const TSearchObject bit = SearchObjectOfValueType(type);
        // The value's type must be among the searched kinds.
        if (!searchFor.Has(bit)) continue;
        TMatchKind v = Match_None;
        // When value names are not searched, v stays Match_None, so the data test below still
        // runs.
        if (searchFor.Has(soEntry)) v = W.FSearchEngine->Query(name, qdtRegEntryName);
        // The reported size is data bytes plus name units; for example, 8 bytes named "Path" gives
        // 12.
        const uint64_t size = static_cast<uint64_t>(dataLen) + name.size();
        // A name hit is reported without value text. Match_Ignore skips the data test altogether.
        if (v == Match_Search) {
          W.ReportRegistryResult(bit, path, 0, size, std::u16string(), name);
        } else if (v != Match_Ignore && searchFor.Has(soData)) {
          // min keeps the view inside the buffer even if dataLen came back larger.
          const std::span<const uint8_t> bytes(Data.data(), std::min<size_t>(dataLen, Data.size()));
          const TValueText t = ValueToText(type, bytes, searchFor, query, expand);
          if (t.Verdict == Match_Search) W.ReportRegistryResult(bit, path, 0, size, t.Text, name);
        }
      } catch (...) {
        // One value that fails is skipped; the next one is tried.
      }
    }
  }

  void WalkSubkeys(HKEY key, const std::u16string& path, int depth, DWORD maxNameLen) {
    std::vector<wchar_t> name(std::max<DWORD>(maxNameLen, 1) + 1, 0);
    const bool keys = W.FSearchFor.Has(soKey);
    // The loop ends only on ERROR_NO_MORE_ITEMS or when KeepGoing fails; any other error skips
    // this index.
    for (DWORD i = 0;; ++i) {
      if (!KeepGoing()) return;
      try {
        DWORD len = static_cast<DWORD>(name.size());
        FILETIME written{};
        LONG rc = RegEnumKeyExW(key, i, name.data(), &len, nullptr, nullptr, nullptr, &written);
        if (rc == ERROR_MORE_DATA) {
          // Key names are limited to 255 units, so 256 leaves room for the null.
          name.assign(256 + 1, 0);  // key names are at most 255 units
          len = static_cast<DWORD>(name.size());
          rc = RegEnumKeyExW(key, i, name.data(), &len, nullptr, nullptr, nullptr, &written);
        }
        if (rc == ERROR_NO_MORE_ITEMS) return;
        if (rc != ERROR_SUCCESS) continue;
        const std::u16string sub = platform::FromW(name.data(), len);
        // Names that are empty or only blanks are skipped along with their subtree.
        if (sub.empty() || TrimText(sub).empty()) continue;
        const std::u16string subPath = path + sub + u"\\";
        if (keys) {
          // Match_Ignore prunes the whole subtree. Match_Search reports the key with its last
          // write time and still descends into it.
          const TMatchKind v = W.FSearchEngine->Query(subPath, qdtFilePath);
          if (v == Match_Ignore) continue;
          if (v == Match_Search)
            W.ReportRegistryResult(soKey, subPath, walkplatform::FileTimeToLocalDateTime(FileTimeValue(written)), 0,
                                   std::u16string(), std::u16string());
        }
        // Descends whether or not keys are searched, so values below can still be found.
        WalkKey(key, sub, depth + 1, path);
      } catch (...) {
      }
    }
  }
};

void TSearchThreadReg::WalkRoot(const std::u16string& rootName, const std::u16string& rest) {
  // The root name plus "\" is split to find the root handle; an unknown root walks nothing.
  const HKEY root = RegistryRootHandle(SplitRegistryPath(rootName + u"\\").Root);
  if (!root) return;
  // When read-only keys are skipped, keys are opened with full access, so a key that only allows
  // reading fails to open and is skipped with its subtree.
  TRegWalk walk{*this, static_cast<REGSAM>((FSkipReadOnlyKeys ? KEY_ALL_ACCESS : KEY_READ) | KEY_WOW64_64KEY), {}, {}};
  // The prefix is "ROOT\", so an empty `rest` makes the first path "ROOT\", which is the root
  // itself at depth 0.
  walk.WalkKey(root, rest, 0, rootName + u"\\");
}

}  // namespace lw
