// The settings files of the native build: the same steps with POSIX calls (write, fsync,
// rename), so that the portable settings logic runs against real files in native tests.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "app/settings/SettingsFiles.h"
#include "platform/Files_posix.h"
#include "platform/Utf.h"

namespace lw::app {

namespace {

using platform::UniqueFd;
using platform::WriteAll;

// POSIX calls take byte paths, so each UTF-16 path is turned into UTF-8 before use.
std::string N(const std::u16string& path) { return Utf16ToUtf8(path); }

// Returns the folder of a path, keeping its trailing slash: "cfg/app.ini" gives "cfg/". A bare
// name such as "app.ini" gives ".", the current folder.
std::string FolderOfPath(const std::string& p) {
  const size_t cut = p.find_last_of('/');
  return cut == std::string::npos ? std::string(".") : p.substr(0, cut + 1);
}

class TPosixSettingsFileSystem final : public TSettingsFileSystem {
 public:
  TReadResult ReadPrefix(const std::u16string& path, uint64_t maxBytes) override {
    return ReadPrefixFromDisk(path, maxBytes);
  }

  bool FileExists(const std::u16string& path) override {
    struct stat st {};
    return stat(N(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  bool WriteNewFile(const std::u16string& path, std::span<const uint8_t> bytes) override {
    // O_EXCL makes the open fail when the name already exists, which keeps the "must not exist
    // yet" rule of WriteNewFile.
    UniqueFd fd(open(N(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return false;
    // fsync runs before true is returned, so the data is on disk before ReplaceFile renames the
    // file over the target.
    return WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0;
  }

  bool ReplaceFile(const std::u16string& from, const std::u16string& to) override {
    // rename swaps the directory entry in one step when both names are on the same file system.
    if (rename(N(from).c_str(), N(to).c_str()) != 0) return false;
    // Make the rename itself durable.
    UniqueFd dir(open(FolderOfPath(N(to)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // If the folder cannot be opened or synced, the result is still true, because the rename
    // itself has already happened.
    if (dir.Get() >= 0) fsync(dir.Get());
    return true;
  }

  bool DeleteFile(const std::u16string& path) override { return unlink(N(path).c_str()) == 0 || errno == ENOENT; }

  bool ProbeWrite(const std::u16string& path, std::span<const uint8_t> bytes) override {
    const std::string p = N(path);
    bool ok = false;
    {
      // The inner scope closes the descriptor before stat and unlink run.
      UniqueFd fd(open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
      if (fd.Get() < 0) return false;
      ok = WriteAll(fd.Get(), bytes);
    }
    struct stat st {};
    // The probe counts only if every byte was written and the file can then be found by stat.
    ok = ok && stat(p.c_str(), &st) == 0;
    // The probe is unlinked whether or not the write worked, so a failed probe leaves no file
    // behind.
    unlink(p.c_str());
    return ok;
  }

  bool CanOpenForReplace(const std::u16string& path) override {
    const std::string p = N(path);
    // Opening for write tests the file's own permission. Renaming over the file needs write access
    // to its folder, which access() checks.
    UniqueFd fd(open(p.c_str(), O_WRONLY | O_CLOEXEC));
    return fd.Get() >= 0 && access(FolderOfPath(p).c_str(), W_OK) == 0;
  }

  uint64_t TickCount() override {
    timespec ts{};
    // The monotonic clock does not jump when the wall clock changes. Seconds and nanoseconds are
    // combined into milliseconds.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  }

  // Paths here have no drive letters, so no drive counts as removable.
  bool IsRemovableDrive(char16_t) override { return false; }
};

}  // namespace

TSettingsFileSystem& SystemSettingsFileSystem() {
  static TPosixSettingsFileSystem fs;
  return fs;
}

}  // namespace lw::app
