/*
 * POSIX file functions: whole-file and prefix reads, writes, and a byte source that answers random
 * reads with pread. Descriptors are held in UniqueFd so every early return closes them. The read
 * and write loops retry after EINTR and go on after short transfers. Sizes come from a single
 * fstat, and only regular files are read.
 */
#include "platform/Files_posix.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/Files.h"
#include "platform/Utf.h"

namespace lw::platform {

namespace {

class TFileByteSource final : public IByteSource {
 public:
  TFileByteSource(int fd, uint64_t size) : FFd(fd), FSize(size) {}
  uint64_t Size() const override { return FSize; }
  size_t ReadAt(uint64_t offset, std::span<uint8_t> out) const override {
    size_t done = 0;
    // FSize is the size at open. An offset at or past it returns 0 without a call, and if the file
    // has since shrunk, pread returning 0 ends the loop.
    while (done < out.size() && offset + done < FSize) {
      const ssize_t got = pread(FFd.Get(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      // Errors other than EINTR end the loop just as the end of data does, so the caller sees only
      // a short count.
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

 private:
  UniqueFd FFd;
  uint64_t FSize;
};

// Fills `out` from the descriptor's position; the count read (less when the file ends first),
// or nullopt on a read error.
std::optional<size_t> ReadInto(int fd, std::span<uint8_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = read(fd, out.data() + done, out.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    // Zero means end of file: the shorter count is returned, not an error.
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

}  // namespace

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // A zero-byte write counts as failure, so the loop cannot spin.
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::u16string& path, uint64_t maxBytes) {
  UniqueFd fd(open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return std::nullopt;
  struct stat st{};
  if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes)
    return std::nullopt;
  // Sized by fstat; if the file shrank before the read, the resize below trims the vector.
  std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
  const std::optional<size_t> got = ReadInto(fd.Get(), data);
  if (!got) return std::nullopt;
  data.resize(*got);
  return data;
}

std::optional<size_t> ReadWholeFileInto(const std::u16string& path, uint64_t maxBytes,
                                        TScratchBuffer<uint8_t>& buffer) {
  UniqueFd fd(open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes)
    return std::nullopt;
  const size_t n = static_cast<size_t>(st.st_size);
  return ReadInto(fd.Get(), std::span<uint8_t>(buffer.Reserve(n), n));
}

TFilePrefix ReadFilePrefix(const std::u16string& path, uint64_t maxBytes) {
  TFilePrefix r;
  UniqueFd fd(open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    // ENOENT (missing name) and ENOTDIR (a path through a non-folder) mean Absent; any other open
    // error, such as EACCES, is Unreadable.
    r.Status = (errno == ENOENT || errno == ENOTDIR) ? TFileReadStatus::Absent : TFileReadStatus::Unreadable;
    return r;
  }
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    r.Status = TFileReadStatus::Unreadable;
    return r;
  }
  r.FileSize = static_cast<uint64_t>(st.st_size);
  // For a 10000-byte file and maxBytes 4096, 4096 bytes are read while FileSize stays 10000.
  r.Bytes.resize(static_cast<size_t>(std::min<uint64_t>(r.FileSize, maxBytes)));
  const std::optional<size_t> got = ReadInto(fd.Get(), r.Bytes);
  if (!got) {
    r.Status = TFileReadStatus::Unreadable;
    r.Bytes.clear();
    return r;
  }
  r.Bytes.resize(*got);
  r.Status = TFileReadStatus::Ok;
  return r;
}

std::unique_ptr<IByteSource> OpenFileSource(const std::u16string& path) {
  const int fd = open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // The descriptor is not wrapped yet, so it is closed here; on success the source takes
    // ownership.
    close(fd);
    return nullptr;
  }
  return std::make_unique<TFileByteSource>(fd, static_cast<uint64_t>(st.st_size));
}

bool WriteWholeFile(const std::u16string& path, std::span<const uint8_t> bytes) {
  // O_TRUNC empties an existing file first, so a failed write can leave it empty or partly
  // written.
  UniqueFd fd(open(Utf16ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  return fd.Get() >= 0 && WriteAll(fd.Get(), bytes);
}

}  // namespace lw::platform
