// RAR 4.x (and 1.5 to 3.x) block walk: the archive marker, the main header, then one block after
// another; file headers give the names, everything else is skipped by its sizes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "extract/ReadBudget.h"
#include "platform/ByteSource.h"

namespace lw {

class TRar4 {
 public:
  static constexpr uint8_t kMarker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};

  // Appends the file members' names (see TRarReader). `source` starts with the 7-byte marker;
  // error is kRarErrorMainHead when no main header follows it, else empty.
  static void GetFileNames(const IByteSource& source, std::vector<std::u16string>& list, std::u16string& error,
                           const TReadBudget& budget = {});

  // The name of a file header's name field: with `unicode` (header flag 0x200) the 8-bit name,
  // a zero byte and the compressed Unicode form that RAR 2.9 to 4.x write; otherwise the bytes
  // in the 8-bit encoding of `hostOs` (0 MS-DOS, 1 OS/2, 2 Windows: OEM code page 437; others:
  // UTF-8 when valid, else Windows-1252).
  static std::u16string DecodeName(std::span<const uint8_t> field, bool unicode, uint8_t hostOs);
};

}  // namespace lw
