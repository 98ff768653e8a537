// RAR 5.0 block walk: variable-length integers, a main header after the 8-byte marker, then file
// and service headers whose data areas are skipped by their sizes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "extract/ReadBudget.h"
#include "platform/ByteSource.h"

namespace lw {

class TRar5 {
 public:
  static constexpr uint8_t kMarker[8] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00};

  // Appends the file members' names (UTF-8 decoded, "/" turned into "\"); see TRarReader.
  // `source` starts with the 8-byte marker; error is kRarErrorMainHead when the first block is
  // not the main header, else empty.
  static void GetFileNames(const IByteSource& source, std::vector<std::u16string>& list, std::u16string& error,
                           const TReadBudget& budget = {});

  // Reads a variable-length integer of at most `maxBytes` bytes at `pos`, moving `pos` past it;
  // nullopt when the data ends first, or the value does not end within maxBytes or 64 bits.
  static std::optional<uint64_t> ReadVint(std::span<const uint8_t> data, size_t& pos, size_t maxBytes);
};

}  // namespace lw
