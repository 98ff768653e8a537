// Random-access bytes for readers that must not load a whole file: archive listings and media
// metadata seek to a directory at the end, then read a few small pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lw {

class IByteSource {
 public:
  virtual ~IByteSource() = default;
  // Total size in bytes.
  virtual uint64_t Size() const = 0;
  // Copies up to out.size() bytes from `offset`; returns the count copied (fewer only at the end
  // of the data or on a read error; 0 for an offset at or past the end).
  virtual size_t ReadAt(uint64_t offset, std::span<uint8_t> out) const = 0;

  // Exactly out.size() bytes from `offset`, or false (out is then undefined).
  bool ReadExact(uint64_t offset, std::span<uint8_t> out) const { return ReadAt(offset, out) == out.size(); }
  // Up to `count` bytes from `offset` into a new vector (shorter at the end of the data).
  std::vector<uint8_t> Read(uint64_t offset, size_t count) const;
};

// Bytes already in memory. The span must outlive the source.
class TMemoryByteSource final : public IByteSource {
 public:
  explicit TMemoryByteSource(std::span<const uint8_t> data) : FData(data) {}
  uint64_t Size() const override { return FData.size(); }
  size_t ReadAt(uint64_t offset, std::span<uint8_t> out) const override;

 private:
  std::span<const uint8_t> FData;
};

}  // namespace lw
