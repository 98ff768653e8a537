#include "platform/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace lw {

std::vector<uint8_t> IByteSource::Read(uint64_t offset, size_t count) const {
  const uint64_t size = Size();
  if (offset >= size) return {};
  // Never allocate more than the data can hold, whatever a length field asked for.
  const size_t n = static_cast<size_t>(std::min<uint64_t>(count, size - offset));
  std::vector<uint8_t> out(n);
  out.resize(ReadAt(offset, out));
  return out;
}

size_t TMemoryByteSource::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
  if (offset >= FData.size()) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(out.size(), FData.size() - offset));
  if (n > 0) std::memcpy(out.data(), FData.data() + offset, n);
  return n;
}

}  // namespace lw
