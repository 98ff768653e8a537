/*
 * POSIX file-system helpers over UTF-8 paths made by N: stat follows links for sizes and
 * existence, while lstat is used where the link itself matters, in listing and in folder removal.
 * ListTree adds a trailing "/" and hands off to ListInto. ListInto reads one folder completely and
 * closes it before it descends into the sub-folders it found. Each folder is therefore recorded
 * before its contents, and only one directory stream is open at a time.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "extract/CommonCoreFs.h"
#include "platform/Utf.h"

namespace lw::extractfs {

const char16_t kPathDelim = u'/';

namespace {

std::string N(const std::u16string& path) { return Utf16ToUtf8(path); }

void ListInto(const std::u16string& folder, std::vector<std::u16string>& files, std::vector<std::u16string>& folders,
              int depth) {
  // Folders nested more than 256 levels below the start are still recorded by their parent, but
  // their contents are not listed.
  if (depth > 256) return;
  DIR* dir = opendir(N(folder).c_str());
  if (dir == nullptr) return;
  std::vector<std::u16string> subs;
  while (dirent* ent = readdir(dir)) {
    const std::string name = ent->d_name;
    if (name == "." || name == "..") continue;
    const std::u16string full = folder + Utf8ToUtf16(name);
    struct stat st {};
    // Entries that lstat cannot read, for example ones removed during the walk, are skipped.
    if (lstat(N(full).c_str(), &st) != 0) continue;
    // lstat does not follow links, so a link to a folder fails S_ISDIR and goes into files, never
    // into subs.
    if (S_ISDIR(st.st_mode)) {
      folders.push_back(full + u'/');
      subs.push_back(full + u'/');
    } else {
      files.push_back(full);  // symbolic links included: deleting one removes only the link
    }
  }
  closedir(dir);
  for (const auto& s : subs) ListInto(s, files, folders, depth + 1);
}

}  // namespace

uint64_t FileSizeOf(const std::u16string& path) {
  struct stat st {};
  // Because stat follows links, a link to a regular file reports its target's size; folders,
  // devices and dangling links give 0.
  if (stat(N(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<uint64_t>(st.st_size);
}

bool FileExists(const std::u16string& path) {
  struct stat st {};
  return stat(N(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::u16string& path) {
  struct stat st {};
  return stat(N(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const std::u16string& path) {
  // The result of mkdir is ignored, so a folder that already exists counts as success; 0700 makes
  // a new folder the owner's only.
  mkdir(N(path).c_str(), 0700);
  return DirectoryExists(path);
}

bool DeleteFileAt(const std::u16string& path) { return unlink(N(path).c_str()) == 0; }

bool RemoveFolder(const std::u16string& path) {
  std::u16string p = path;
  while (p.size() > 1 && p.back() == u'/') p.pop_back();
  struct stat st {};
  if (lstat(N(p).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return unlink(N(p).c_str()) == 0;
  return rmdir(N(p).c_str()) == 0;
}

void ListTree(const std::u16string& folder, std::vector<std::u16string>& files, std::vector<std::u16string>& folders) {
  std::u16string f = folder;
  if (f.empty() || f.back() != u'/') f.push_back(u'/');
  ListInto(f, files, folders, 0);
}

// "/tmp/a" passes, while "//srv/x" and "/a" fail: at least three characters are needed, and the
// second must not be "/".
bool IsLoaderPath(const std::u16string& path) { return path.size() > 2 && path[0] == u'/' && path[1] != u'/'; }

}  // namespace lw::extractfs
