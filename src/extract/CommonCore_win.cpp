/*
 * Windows file-system helpers over the wide-character API, with W and FromW converting the
 * program's paths. ListTree adds a trailing "\" and hands off to ListInto. ListInto reads a whole
 * folder with one find handle, closes that handle, and then recurses into the sub-folders it
 * collected. Folders that are reparse points are recorded but never entered. FileSizeOf passes its
 * path through platform::SystemPath, while the other helpers pass the path unchanged.
 */
#include <windows.h>

#include "extract/CommonCoreFs.h"
#include "platform/Handle.h"
#include "platform/WinText.h"

namespace lw::extractfs {

const char16_t kPathDelim = u'\\';

using platform::FromW;
using platform::W;

namespace {

void ListInto(const std::u16string& folder, std::vector<std::u16string>& files, std::vector<std::u16string>& folders,
              int depth) {
  // Folders nested more than 256 levels below the start are recorded by their parent, but their
  // contents are not listed.
  if (depth > 256) return;
  WIN32_FIND_DATAW fd{};
  // The folder already ends with "\", so appending "*" matches every entry directly inside it.
  platform::UniqueFindHandle find(
      FindFirstFileExW(W(folder + u"*"), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr, 0));
  // A folder that cannot be opened contributes nothing, and the walk moves on.
  if (!find) return;
  std::vector<std::u16string> subs;
  do {
    const std::u16string name = FromW(fd.cFileName);
    if (name.empty() || name == u"." || name == u"..") continue;
    const std::u16string full = folder + name;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      folders.push_back(full + u'\\');
      // Junctions and folder links are removed as links, never walked into.
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) subs.push_back(full + u'\\');
    } else {
      files.push_back(full);
    }
  } while (FindNextFileW(find.Get(), &fd));
  // The handle is closed before recursing, so at most one find handle is open at any depth.
  find.Reset();
  for (const auto& s : subs) ListInto(s, files, folders, depth + 1);
}

}  // namespace

uint64_t FileSizeOf(const std::u16string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(W(platform::SystemPath(path)), GetFileExInfoStandard, &data)) return 0;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
  // The high and low halves are joined; for example, high 1 and low 5 give 4294967301.
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool FileExists(const std::u16string& path) {
  const DWORD a = GetFileAttributesW(W(path));
  // Anything that is not a folder counts as a file.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::u16string& path) {
  const DWORD a = GetFileAttributesW(W(path));
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeDirectory(const std::u16string& path) {
  // The result of CreateDirectoryW is ignored, so a folder that already exists counts as success.
  CreateDirectoryW(W(path), nullptr);
  return DirectoryExists(path);
}

bool DeleteFileAt(const std::u16string& path) {
  if (DeleteFileW(W(path))) return true;
  // A read-only file cannot be deleted until the flag is cleared.
  const DWORD a = GetFileAttributesW(W(path));
  // Only a read-only file gets the second attempt; any other failure returns false with the
  // attributes left unchanged.
  if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesW(W(path), a & ~FILE_ATTRIBUTE_READONLY);
    return DeleteFileW(W(path)) != 0;
  }
  return false;
}

// RemoveDirectoryW fails on a folder that still has contents, so callers delete files first and
// remove folders deepest first.
bool RemoveFolder(const std::u16string& path) { return RemoveDirectoryW(W(path)) != 0; }

void ListTree(const std::u16string& folder, std::vector<std::u16string>& files, std::vector<std::u16string>& folders) {
  std::u16string f = folder;
  if (f.empty() || f.back() != u'\\') f.push_back(u'\\');
  ListInto(f, files, folders, 0);
}

// Only the second character is checked: "C:\x" and "C:x" pass, while "\\server\share" and "x"
// fail.
bool IsLoaderPath(const std::u16string& path) { return path.size() > 2 && path[1] == u':'; }

}  // namespace lw::extractfs
