#include <windows.h>

#include "platform/Files.h"
#include "platform/Handle.h"
#include "platform/WinText.h"

namespace lw::platform {

namespace {

UniqueFileHandle OpenForRead(const std::u16string& path) {
  return UniqueFileHandle(CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

class TFileByteSource final : public IByteSource {
 public:
  TFileByteSource(UniqueFileHandle file, uint64_t size) : FFile(std::move(file)), FSize(size) {}
  uint64_t Size() const override { return FSize; }
  size_t ReadAt(uint64_t offset, std::span<uint8_t> out) const override {
    size_t done = 0;
    while (done < out.size() && offset + done < FSize) {
      OVERLAPPED ov{};
      const uint64_t at = offset + done;
      ov.Offset = static_cast<DWORD>(at);
      ov.OffsetHigh = static_cast<DWORD>(at >> 32);
      const DWORD want = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 30));
      DWORD got = 0;
      if (!ReadFile(FFile.Get(), out.data() + done, want, &got, &ov) || got == 0) break;
      done += got;
    }
    return done;
  }

 private:
  UniqueFileHandle FFile;
  uint64_t FSize;
};

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::u16string& path, uint64_t maxBytes) {
  UniqueFileHandle file = OpenForRead(path);
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || static_cast<uint64_t>(size.QuadPart) > maxBytes) return std::nullopt;
  std::vector<uint8_t> data(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < data.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 30));
    if (!ReadFile(file.Get(), data.data() + done, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;  // the file shrank while we read it
    done += got;
  }
  data.resize(done);
  return data;
}

std::unique_ptr<IByteSource> OpenFileSource(const std::u16string& path) {
  UniqueFileHandle file = OpenForRead(path);
  if (!file) return nullptr;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return nullptr;
  return std::make_unique<TFileByteSource>(std::move(file), static_cast<uint64_t>(size.QuadPart));
}

bool WriteWholeFile(const std::u16string& path, std::span<const uint8_t> bytes) {
  UniqueFileHandle file(CreateFileW(W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (!WriteFile(file.Get(), bytes.data() + done, want, &put, nullptr) || put == 0) return false;
    done += put;
  }
  return true;
}

}  // namespace lw::platform
