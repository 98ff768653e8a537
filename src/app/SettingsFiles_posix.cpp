// The settings files of the native build: the same steps with POSIX calls (write, fsync,
// rename), so that the portable settings logic runs against real files in native tests.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "app/SettingsFiles.h"
#include "platform/Utf.h"

namespace lw::app {

namespace {

// Owns one descriptor and closes it when it goes out of scope; a negative value, as a failed open
// returns, is left alone. Copying is deleted so a descriptor is never closed twice.
class Fd {
 public:
  explicit Fd(int fd) : FFd(fd) {}
  ~Fd() {
    if (FFd >= 0) close(FFd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return FFd; }

 private:
  int FFd;
};

// Loops because write may accept fewer bytes than asked. EINTR is retried, while an error or a
// zero-byte write returns false, possibly after part of the data was written.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

std::string N(const std::u16string& path) { return Utf16ToUtf8(path); }

// Keeps the trailing slash, so "a/b.ini" gives "a/", "/x" gives "/", and a bare "b.ini" gives ".".
std::string FolderOfPath(const std::string& p) {
  const size_t cut = p.find_last_of('/');
  return cut == std::string::npos ? std::string(".") : p.substr(0, cut + 1);
}

class TPosixSettingsFileSystem final : public TSettingsFileSystem {
 public:
  // FileSize reports the whole file, but at most maxBytes are read: a 10240-byte file with
  // maxBytes 4096 gives FileSize 10240 and 4096 bytes. If the file shrinks during the read, Bytes
  // is cut to what arrived.
  TReadResult ReadPrefix(const std::u16string& path, uint64_t maxBytes) override {
    TReadResult r;
    Fd fd(open(N(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
      // errno is read straight after the failed open, before anything else can change it.
      r.Status = (errno == ENOENT || errno == ENOTDIR) ? rsAbsent : rsUnreadable;
      return r;
    }
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
      r.Status = rsUnreadable;
      return r;
    }
    r.FileSize = static_cast<uint64_t>(st.st_size);
    r.Bytes.resize(static_cast<size_t>(std::min<uint64_t>(r.FileSize, maxBytes)));
    size_t done = 0;
    while (done < r.Bytes.size()) {
      const ssize_t got = read(fd.Get(), r.Bytes.data() + done, r.Bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        r.Status = rsUnreadable;
        r.Bytes.clear();
        return r;
      }
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    r.Bytes.resize(done);
    r.Status = rsOk;
    return r;
  }

  bool FileExists(const std::u16string& path) override {
    struct stat st {};
    return stat(N(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  bool WriteNewFile(const std::u16string& path, std::span<const uint8_t> bytes) override {
    // O_EXCL makes this fail if the path already exists. fsync puts the content on disk before a
    // later rename can publish it.
    Fd fd(open(N(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return false;
    return WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0;
  }

  bool ReplaceFile(const std::u16string& from, const std::u16string& to) override {
    if (rename(N(from).c_str(), N(to).c_str()) != 0) return false;
    // Make the rename itself durable.
    Fd dir(open(FolderOfPath(N(to)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failed directory open or fsync is ignored: once the rename succeeded the call reports
    // success.
    if (dir.Get() >= 0) fsync(dir.Get());
    return true;
  }

  // A file that is already gone counts as deleted.
  bool DeleteFile(const std::u16string& path) override { return unlink(N(path).c_str()) == 0 || errno == ENOENT; }

  bool ProbeWrite(const std::u16string& path, std::span<const uint8_t> bytes) override {
    const std::string p = N(path);
    bool ok = false;
    {
      Fd fd(open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
      if (fd.Get() < 0) return false;
      ok = WriteAll(fd.Get(), bytes);
    }
    struct stat st {};
    ok = ok && stat(p.c_str(), &st) == 0;
    unlink(p.c_str());
    return ok;
  }

  bool CanOpenForReplace(const std::u16string& path) override {
    const std::string p = N(path);
    Fd fd(open(p.c_str(), O_WRONLY | O_CLOEXEC));
    // Replacing needs both the file opened for writing and write access to its folder, where the
    // rename happens.
    return fd.Get() >= 0 && access(FolderOfPath(p).c_str(), W_OK) == 0;
  }

  uint64_t TickCount() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Milliseconds from the monotonic clock: 2 s plus 500000000 ns gives 2500.
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  }

  bool IsRemovableDrive(char16_t) override { return false; }
};

}  // namespace

// One instance is shared by every caller and is created on the first call.
TSettingsFileSystem& SystemSettingsFileSystem() {
  static TPosixSettingsFileSystem fs;
  return fs;
}

}  // namespace lw::app
