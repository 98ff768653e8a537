/*
 * Reads files whole, as a size-capped prefix or at any offset, and writes them whole, through
 * Win32 handles. Every reader opens the path with OpenForRead, takes the size from GetFileSizeEx,
 * then reads in pieces of at most 1 GB (1u << 30) so that each count fits a DWORD.
 * UniqueFileHandle closes each handle when the function returns or the TFileByteSource is
 * destroyed. Sizes are taken at open time, so a file that shrinks afterwards yields fewer bytes
 * rather than an error.
 */
#include "platform/Files_win.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Handle.h"
#include "platform/WinText.h"

namespace lw::platform {

namespace {

// Shares read, write and delete, so files other programs hold open can still be read. A failed
// open holds INVALID_HANDLE_VALUE, which the UniqueFileHandle reads as false.
UniqueFileHandle OpenForRead(const std::u16string& path) {
  return UniqueFileHandle(CreateFileW(W(SystemPath(path)), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

// Random-access reads over a handle kept open for the object's lifetime; Size() is the size seen
// when the file was opened.
class TFileByteSource final : public IByteSource {
 public:
  TFileByteSource(UniqueFileHandle file, uint64_t size) : FFile(std::move(file)), FSize(size) {}
  uint64_t Size() const override { return FSize; }
  size_t ReadAt(uint64_t offset, std::span<uint8_t> out) const override {
    size_t done = 0;
    // Stops at FSize, so bytes appended after opening are never read, and an offset at or past the
    // size returns 0.
    while (done < out.size() && offset + done < FSize) {
      OVERLAPPED ov{};
      const uint64_t at = offset + done;
      // An OVERLAPPED offset on a handle opened without FILE_FLAG_OVERLAPPED makes ReadFile read
      // synchronously at that 64-bit position, whatever the handle's current position is.
      ov.Offset = static_cast<DWORD>(at);
      ov.OffsetHigh = static_cast<DWORD>(at >> 32);
      // For example, a 3 GB span is read as three requests of 1 GB each.
      const DWORD want = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 30));
      DWORD got = 0;
      // An error, or zero bytes because the file shrank, ends the loop, and the caller gets the
      // count read so far.
      if (!ReadFile(FFile.Get(), out.data() + done, want, &got, &ov) || got == 0) break;
      done += got;
    }
    return done;
  }

 private:
  UniqueFileHandle FFile;
  uint64_t FSize;
};

// Fills `out` from the file's position in pieces of at most 1 GB; the count read (less when the
// file shrank while we read it), or nullopt on a read error.
std::optional<size_t> ReadInto(HANDLE file, std::span<uint8_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 30));
    if (!ReadFile(file, out.data() + done, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace

bool WriteAll(HANDLE file, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    // A zero-byte write is treated as a failure, so the loop cannot spin without making progress.
    if (!WriteFile(file, bytes.data() + done, want, &put, nullptr) || put == 0) return false;
    done += put;
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::u16string& path, uint64_t maxBytes) {
  UniqueFileHandle file = OpenForRead(path);
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  // The cap is checked before the vector is allocated, so an oversized file never causes a large
  // allocation.
  if (!GetFileSizeEx(file.Get(), &size) || static_cast<uint64_t>(size.QuadPart) > maxBytes) return std::nullopt;
  std::vector<uint8_t> data(static_cast<size_t>(size.QuadPart));
  const std::optional<size_t> got = ReadInto(file.Get(), data);
  if (!got) return std::nullopt;
  // Trims the vector when the file shrank between the size query and the read.
  data.resize(*got);
  return data;
}

std::optional<size_t> ReadWholeFileInto(const std::u16string& path, uint64_t maxBytes,
                                        TScratchBuffer<uint8_t>& buffer) {
  UniqueFileHandle file = OpenForRead(path);
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || static_cast<uint64_t>(size.QuadPart) > maxBytes) return std::nullopt;
  const size_t n = static_cast<size_t>(size.QuadPart);
  // Reserve may replace the block without copying, so earlier contents are gone. Bytes past the
  // returned count are unspecified.
  return ReadInto(file.Get(), std::span<uint8_t>(buffer.Reserve(n), n));
}

// Tells a missing file or folder (Absent) apart from any other failure (Unreadable). FileSize is
// the whole size even when Bytes is cut short: a 10,485,760-byte file with maxBytes 4096 gives
// FileSize 10485760 and 4096 bytes.
TFilePrefix ReadFilePrefix(const std::u16string& path, uint64_t maxBytes) {
  TFilePrefix r;
  UniqueFileHandle file = OpenForRead(path);
  if (!file) {
    const DWORD err = GetLastError();
    r.Status = (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) ? TFileReadStatus::Absent
                                                                            : TFileReadStatus::Unreadable;
    return r;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) {
    r.Status = TFileReadStatus::Unreadable;
    return r;
  }
  r.FileSize = static_cast<uint64_t>(size.QuadPart);
  r.Bytes.resize(static_cast<size_t>(std::min<uint64_t>(r.FileSize, maxBytes)));
  const std::optional<size_t> got = ReadInto(file.Get(), r.Bytes);
  if (!got) {
    r.Status = TFileReadStatus::Unreadable;
    // Partial data is dropped, so an Unreadable result never carries bytes.
    r.Bytes.clear();
    return r;
  }
  r.Bytes.resize(*got);
  r.Status = TFileReadStatus::Ok;
  return r;
}

std::unique_ptr<IByteSource> OpenFileSource(const std::u16string& path) {
  UniqueFileHandle file = OpenForRead(path);
  if (!file) return nullptr;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return nullptr;
  return std::make_unique<TFileByteSource>(std::move(file), static_cast<uint64_t>(size.QuadPart));
}

bool WriteWholeFile(const std::u16string& path, std::span<const uint8_t> bytes) {
  // CREATE_ALWAYS creates or truncates the file. Share mode 0 keeps other openers out while it is
  // written. A failed write can leave a partly written file.
  UniqueFileHandle file(CreateFileW(W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file && WriteAll(file.Get(), bytes);
}

}  // namespace lw::platform
