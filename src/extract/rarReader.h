// Member names of RAR archives, without unpacking anything: the reader recognises the RAR 4 and
// RAR 5 markers and walks the block headers, skipping packed data by its size. Names come out
// decoded (RAR 5 UTF-8, the RAR 4 Unicode name field, else the host's 8-bit name) so that they
// match what a user types.
#pragma once

#include <string>
#include <vector>

#include "extract/ReadBudget.h"
#include "platform/ByteSource.h"

namespace lw {

// The three error texts a listing can end with.
inline constexpr char16_t kRarErrorOpen[] = u"Can not open rar file.";
inline constexpr char16_t kRarErrorFormat[] = u"Wrong rar file format.";
inline constexpr char16_t kRarErrorMainHead[] = u"Can not read rar MAIN_HEAD block";

class TRarReader {
 public:
  // Appends the names of the file members of the archive at `fName` (folders left out, "\" as
  // separator) to `list` in archive order. `error` is empty on success, kRarErrorOpen when the
  // file cannot be opened, or the reader's error. A walk that breaks off at damaged data, the
  // budget or its own 5-second cut keeps the names found before and reports no error.
  static void GetFileNames(const std::u16string& fName, std::vector<std::u16string>& list, std::u16string& error,
                           const TReadBudget& budget = {});
  // The same over bytes already open; kRarErrorFormat when neither marker is at the start.
  static void GetFileNames(const IByteSource& source, std::vector<std::u16string>& list, std::u16string& error,
                           const TReadBudget& budget = {});
};

}  // namespace lw
