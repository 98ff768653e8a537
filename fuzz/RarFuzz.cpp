// Arbitrary bytes as a RAR 4 (LW_RAR_FUZZ_VERSION 4) or RAR 5 archive: the block walk after the
// marker, which the input is taken to start with (seeds do).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "extract/rar4.h"
#include "extract/rar5.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lw::TMemoryByteSource source(std::span<const uint8_t>(data, size));
  std::vector<std::u16string> names;
  std::u16string error;
#if LW_RAR_FUZZ_VERSION == 4
  lw::TRar4::GetFileNames(source, names, error);
  // The name decoder on its own, with the first byte choosing flag and host.
  if (size > 1) (void)lw::TRar4::DecodeName(std::span<const uint8_t>(data + 1, size - 1), data[0] & 1, data[0] >> 1);
#else
  lw::TRar5::GetFileNames(source, names, error);
#endif
  // Every name comes from a header of its own: there cannot be more names than bytes.
  if (names.size() > size) __builtin_trap();
  return 0;
}
