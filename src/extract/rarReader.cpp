/*
 * Lists RAR member names: the path overload opens the file as a byte source, and the source
 * overload reads up to eight bytes at offset 0 and passes the source to the RAR 4 or RAR 5 walker
 * according to the marker found.
 */
#include "extract/rarReader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "extract/rar4.h"
#include "extract/rar5.h"
#include "platform/Files.h"

namespace lw {

void TRarReader::GetFileNames(const std::u16string& fName, std::vector<std::u16string>& list, std::u16string& error,
                              const TReadBudget& budget) {
  error.clear();
  const auto source = platform::OpenFileSource(fName);
  if (!source) {
    error = kRarErrorOpen;
    return;
  }
  GetFileNames(*source, list, error, budget);
}

void TRarReader::GetFileNames(const IByteSource& source, std::vector<std::u16string>& list, std::u16string& error,
                              const TReadBudget& budget) {
  error.clear();
  std::array<uint8_t, 8> head{};
  const size_t got = source.ReadAt(0, head);
  // The two markers differ in their seventh byte (0x00 against 0x01), so at most one of these
  // tests matches.
  if (got >= 7 && std::memcmp(head.data(), TRar4::kMarker, 7) == 0) {
    TRar4::GetFileNames(source, list, error, budget);
  } else if (got >= 8 && std::memcmp(head.data(), TRar5::kMarker, 8) == 0) {
    TRar5::GetFileNames(source, list, error, budget);
  } else {
    error = kRarErrorFormat;
  }
}

}  // namespace lw
