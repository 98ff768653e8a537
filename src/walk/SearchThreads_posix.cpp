// The walkers' operating-system side in the native build: folders are listed with opendir, the
// program's "\" separators standing for "/"; there is no registry and no component model.
#include <dirent.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "platform/Utf.h"
#include "walk/SearchThreads.h"
#include "walk/SearchThreadsPlatform.h"

namespace lw {

namespace {

// Converts to UTF-8 and turns every backslash into a slash, so "a\b\" becomes "a/b/"; a backslash
// inside a real file name is turned into a slash as well.
std::string NativePath(const std::u16string& path) {
  std::string p = Utf16ToUtf8(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Seconds since 1970 as 100-ns units since 1601.
uint64_t ToFileTime(const struct timespec& ts) {
  // Times before 1970 give 0, the "unknown" value of TFindEntry; for example, tv_sec 0 and tv_nsec
  // 500 give 11644473600 × 10^7 + 5.
  constexpr uint64_t kEpochDiff = 11644473600ull;
  if (ts.tv_sec < 0) return 0;
  return (static_cast<uint64_t>(ts.tv_sec) + kEpochDiff) * 10000000ull + static_cast<uint64_t>(ts.tv_nsec) / 100;
}

// Builds Win32-style flags from a stat record. A dot name other than "." and ".." is treated as
// hidden, and a missing owner-write bit as read-only. Every entry that is not a folder gets the
// archive flag.
uint32_t AttributesOf(const std::string& name, const struct stat& st, bool isLink) {
  uint32_t a = 0;
  if (S_ISDIR(st.st_mode)) a |= kAttrDirectory;
  if (isLink) a |= kAttrReparsePoint;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= kAttrHidden;
  if ((st.st_mode & S_IWUSR) == 0) a |= kAttrReadOnly;
  if (!S_ISDIR(st.st_mode)) a |= kAttrArchive;
  return a;
}

}  // namespace

namespace walkplatform {

bool EnumerateFolder(const std::u16string& folder, const std::function<bool(const TFindEntry&)>& onEntry) {
  const std::string dir = NativePath(folder);
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  // readdir also gives "." and "..", as the header promises. An entry whose lstat fails, for
  // example one removed meanwhile, is skipped without a callback.
  while (dirent* de = readdir(d)) {
    const std::string name = de->d_name;
    struct stat st {};
    const std::string full = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name;
    if (lstat(full.c_str(), &st) != 0) continue;
    // lstat describes the link itself, so a link to a folder carries the reparse flag but not the
    // directory flag, and the walker does not see it as a folder.
    const bool isLink = S_ISLNK(st.st_mode);
    // e.Name is a view into name16, which lives only until the end of this loop pass; this is why
    // Name is valid during the callback only.
    const std::u16string name16 = Utf8ToUtf16(name);
    TFindEntry e;
    e.Name = name16;
    e.Attributes = AttributesOf(name, st, isLink);
    // Only regular files report a size; folders, links and devices report 0.
    e.Size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    // st_ctim is the status-change time, and it is what fills CreationTime here.
    e.CreationTime = ToFileTime(st.st_ctim);
    e.LastWriteTime = ToFileTime(st.st_mtim);
    // Stopping early still returns true, because the folder could be listed.
    if (!onEntry(e)) break;
  }
  closedir(d);
  return true;
}

double FileTimeToLocalDateTime(uint64_t fileTime) {
  if (fileTime == 0) return 0;
  constexpr uint64_t kEpochDiff = 11644473600ull;
  const uint64_t secs = fileTime / 10000000ull;
  // Times before 1970 give 0, the same as an unknown time.
  if (secs < kEpochDiff) return 0;
  const time_t t = static_cast<time_t>(secs - kEpochDiff);
  struct tm local {};
  if (!localtime_r(&t, &local)) return 0;
  // fileTime / 10000 counts milliseconds since 1601, and % 1000 keeps the part within the second;
  // a value ending in ...1234567 gives 123 ms.
  return EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec, static_cast<int>(fileTime / 10000 % 1000)});
}

std::optional<uint32_t> ReadFileAttributes(const std::u16string& path) {
  const std::string p = NativePath(path);
  struct stat st {};
  if (lstat(p.c_str(), &st) != 0) return std::nullopt;
  // Only the last component is tested for the leading-dot rule: "x/.cfg" is hidden, while a path
  // ending in "/" gives an empty name and no hidden flag.
  const size_t slash = p.rfind('/');
  return AttributesOf(slash == std::string::npos ? p : p.substr(slash + 1), st, S_ISLNK(st.st_mode));
}

uint64_t ReadFileSize(const std::u16string& path) {
  struct stat st {};
  // Uses stat, which follows links, so a link to a regular file reports the target's size; a
  // failure or anything that is not a regular file gives 0.
  if (stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<uint64_t>(st.st_size);
}

// Returns null because there is nothing to prepare and so nothing to undo.
std::shared_ptr<void> InitThreadForMetadata() { return nullptr; }

}  // namespace walkplatform

// No registry here: the walker logs its lines and ends.
void TSearchThreadReg::WalkRoot(const std::u16string&, const std::u16string&) {}

}  // namespace lw
