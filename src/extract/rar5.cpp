#include "extract/rar5.h"

#include <algorithm>
#include <array>

#include "extract/rarReader.h"
#include "platform/Platform.h"
#include "platform/Utf.h"

namespace lw {

namespace {

constexpr uint64_t kMainHeader = 1;
constexpr uint64_t kFileHeader = 2;
constexpr uint64_t kEncryptionHeader = 4;
constexpr uint64_t kWalkSeconds = 5;

struct TBlock {
  std::vector<uint8_t> Header;  // from the type field to the end of the header
  uint64_t End = 0;             // file position right after the header
};

// The block at `pos`: CRC-32 (not checked), header size (a vint of at most 3 bytes), header.
bool ReadBlock(const IByteSource& src, uint64_t pos, TBlock& block) {
  const uint64_t size = src.Size();
  std::array<uint8_t, 7> lead{};
  const size_t got = src.ReadAt(pos, lead);
  if (got < 5) return false;
  size_t p = 4;
  const auto headSize = TRar5::ReadVint(std::span<const uint8_t>(lead.data(), got), p, 3);
  if (!headSize || *headSize == 0) return false;
  const uint64_t start = pos + p;
  if (start > size || *headSize > size - start) return false;
  block.Header = src.Read(start, static_cast<size_t>(*headSize));
  if (block.Header.size() != *headSize) return false;
  block.End = start + *headSize;
  return true;
}

}  // namespace

std::optional<uint64_t> TRar5::ReadVint(std::span<const uint8_t> data, size_t& pos, size_t maxBytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < maxBytes && i < 10; ++i) {
    if (pos >= data.size()) return std::nullopt;
    const uint8_t b = data[pos++];
    const uint64_t bits = b & 0x7F;
    // The tenth byte may only add the 64th bit.
    if (i == 9 && bits > 1) return std::nullopt;
    value |= bits << (7 * i);
    if ((b & 0x80) == 0) return value;
  }
  return std::nullopt;
}

void TRar5::GetFileNames(const IByteSource& source, std::vector<std::u16string>& list, std::u16string& error,
                         const TReadBudget& budget) {
  error.clear();
  const uint64_t size = source.Size();
  const uint64_t started = platform::TickCount64();

  TBlock block;
  size_t p = 0;
  if (!ReadBlock(source, 8, block) || TRar5::ReadVint(block.Header, p, 2) != kMainHeader) {
    error = kRarErrorMainHead;
    return;
  }
  uint64_t pos = block.End;

  while (pos < size) {
    if (budget.Exhausted() || (platform::TickCount64() - started) / 1000 > kWalkSeconds) break;
    if (!ReadBlock(source, pos, block)) break;
    const std::span<const uint8_t> h = block.Header;
    p = 0;
    const auto type = ReadVint(h, p, 2);
    const auto flags = type ? ReadVint(h, p, 2) : std::nullopt;
    if (!flags) break;
    uint64_t dataSize = 0;
    if ((*flags & 0x0001) && !ReadVint(h, p, 5)) break;  // extra-area size: not needed for names
    if (*flags & 0x0002) {
      const auto d = ReadVint(h, p, 10);
      if (!d) break;
      dataSize = *d;
    }

    if (*type == kFileHeader) {
      const auto fileFlags = ReadVint(h, p, 3);
      // The unpacked size may use all ten bytes: a member of 32 GiB or more packs into a small
      // archive easily, and must not end the listing.
      const auto unpacked = fileFlags ? ReadVint(h, p, 10) : std::nullopt;
      const auto attr = unpacked ? ReadVint(h, p, 5) : std::nullopt;
      if (!attr) break;
      const size_t skip = ((*fileFlags & 0x0002) ? 4 : 0) + ((*fileFlags & 0x0004) ? 4 : 0);
      if (skip > h.size() - p) break;
      p += skip;
      const auto compression = ReadVint(h, p, 10);
      const auto hostOs = compression ? ReadVint(h, p, 10) : std::nullopt;
      const auto nameLen = hostOs ? ReadVint(h, p, 3) : std::nullopt;
      if (!nameLen || *nameLen > h.size() - p) break;
      const bool folder = (*fileFlags & 0x0001) || *attr == 0x10 || *attr == 0x4000;
      if (!folder) {
        std::u16string name = Utf8ToUtf16(h.subspan(p, static_cast<size_t>(*nameLen)));
        std::replace(name.begin(), name.end(), u'/', u'\\');
        list.push_back(std::move(name));
      }
    } else if (*type == kEncryptionHeader) {
      break;  // every later header is encrypted
    }
    if (dataSize > size - block.End) break;
    pos = block.End + dataSize;
  }
}

}  // namespace lw
