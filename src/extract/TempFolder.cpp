/*
 * Creates, deletes and sweeps temporary folders below the application's temporary folder and runs
 * the write test. MakeTempFolder names folders from the shared random generator, DeleteTempFolder
 * removes one folder tree after textual checks that keep it inside tempDir, and
 * CleanUpTempLeftovers hands every marked folder it lists to DeleteTempFolder. TempFolderWritable
 * uses the same generator for a probe file's name and content.
 */
#include "extract/TempFolder.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "engine/SearchTypes.h"
#include "extract/CommonCore.h"
#include "extract/CommonCoreFs.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Utf.h"

namespace lw {

namespace {

constexpr int kDeleteRounds = 64;

std::u16string Decimal(uint32_t n) { return Latin1ToUtf16(std::to_string(n)); }

bool HasParentPart(std::u16string_view rest) {
  size_t start = 0;
  // `<=` lets the loop also check the empty part after a trailing slash; "a/../b" and "a/.." give
  // true, "a..b" gives false.
  while (start <= rest.size()) {
    size_t end = rest.find_first_of(u"\\/", start);
    if (end == std::u16string_view::npos) end = rest.size();
    if (rest.substr(start, end - start) == u"..") return true;
    start = end + 1;
  }
  return false;
}

// Inside tempDir by the text of the path: a case-sensitive prefix and at least as long.
bool Below(const std::u16string& path, const std::u16string& tempDir) {
  return path.size() >= tempDir.size() && path.compare(0, tempDir.size(), tempDir) == 0;
}

}  // namespace

uint32_t NextTempNumber() {
  static std::mutex lock;
  // Seeded once, on first use, from random_device mixed with the tick count.
  static std::mt19937 gen([] {
    std::random_device rd;
    return rd() ^ static_cast<uint32_t>(platform::TickCount64());
  }());
  static std::uniform_int_distribution<uint32_t> dist(0, 2147483646u);
  // The lock guards the generator and the distribution, which hold state shared by every caller.
  std::lock_guard<std::mutex> guard(lock);
  return dist(gen);
}

std::u16string MakeTempFolder(const std::u16string& tempDir) {
  if (tempDir.empty()) return {};
  std::u16string folder = tempDir;
  // Makes sure there is one delimiter between tempDir and the new name.
  if (folder.back() != extractfs::kPathDelim) folder.push_back(extractfs::kPathDelim);
  folder += kTempItemPrefix;
  folder += Decimal(NextTempNumber());
  folder.push_back(extractfs::kPathDelim);
  return extractfs::MakeDirectory(folder) ? folder : std::u16string();
}

void DeleteTempFolder(const std::u16string& path, const std::u16string& tempDir) {
  // Refuses tempDir itself, even when only the letter case differs.
  if (tempDir.empty() || LowerCaseText(path) == LowerCaseText(tempDir)) return;
  // Only the text after tempDir is checked for "..", so the parts of tempDir itself do not count.
  if (!Below(path, tempDir) || HasParentPart(std::u16string_view(path).substr(tempDir.size()))) return;
  if (!extractfs::DirectoryExists(path)) return;
  std::vector<std::u16string> files, folders;
  // Each round lists the tree again, so a file that was locked in one round gets another chance;
  // the loop ends as soon as the folder is gone.
  for (int round = 0; round < kDeleteRounds && extractfs::DirectoryExists(path); ++round) {
    files.clear();
    folders.clear();
    extractfs::ListTree(path, files, folders);
    for (const auto& f : files) {
      // Every listed item is checked against tempDir again before it is deleted.
      if (Below(f, tempDir)) extractfs::DeleteFileAt(f);
      platform::YieldThread();
    }
    // Deepest first: the listing puts every folder before its contents.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
      if (Below(*it, tempDir)) extractfs::RemoveFolder(*it);
      platform::YieldThread();
    }
    // The folder itself goes last, once its contents are removed.
    extractfs::RemoveFolder(path);
  }
}

void DeleteTempFolder(const std::u16string& path) { DeleteTempFolder(path, SearchGlobals().TempDir()); }

void CleanUpTempLeftovers(const std::u16string& tempDir) {
  if (tempDir.empty()) return;
  std::vector<std::u16string> files, folders;
  extractfs::ListTree(tempDir, files, folders);
  // The marker is looked for below the temporary folder only: a temporary folder whose own path
  // happened to contain it must not lose everything else in it (the settings file may live there).
  auto marked = [&tempDir](const std::u16string& p) {
    return Below(p, tempDir) &&
           LowerCaseText(std::u16string_view(p).substr(tempDir.size())).find(kTempItemMarker) != std::u16string::npos;
  };
  for (const auto& f : files) {
    if (marked(f)) extractfs::DeleteFileAt(f);
    platform::YieldThread();
  }
  for (const auto& d : folders) {
    // A marked folder nested in one already deleted fails DeleteTempFolder's existence check and
    // is skipped.
    if (marked(d)) DeleteTempFolder(d, tempDir);
    platform::YieldThread();
  }
}

void CleanUpTempLeftovers() { CleanUpTempLeftovers(SearchGlobals().TempDir()); }

bool TempFolderWritable(const std::u16string& folder) {
  if (folder.empty()) return false;
  std::u16string path = folder;
  if (path.back() != extractfs::kPathDelim) path.push_back(extractfs::kPathDelim);
  // Both the file name and its content come from the random generator, so concurrent tests and
  // leftover files do not collide.
  path += Decimal(NextTempNumber()) + u".tmp";
  const std::string written = std::to_string(NextTempNumber());
  if (!platform::WriteWholeFile(
          path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(written.data()), written.size()))) {
    // Deletes whatever part of the file the failed write may have left.
    extractfs::DeleteFileAt(path);
    return false;
  }
  const std::u16string read = LoadTextFileCached(path);
  extractfs::DeleteFileAt(path);
  // The existence check confirms that the delete worked as well as the write.
  return read == Latin1ToUtf16(written) && !extractfs::FileExists(path);
}

}  // namespace lw
