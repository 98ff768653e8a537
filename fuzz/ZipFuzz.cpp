// Arbitrary bytes as a ZIP archive: the directory is read, every member unpacked into memory
// under a small cap, and every name split as extraction would split it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "extract/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lw::TMemoryByteSource source(std::span<const uint8_t>(data, size));
  lw::TReadBudget budget;
  budget.MaxUnpackedBytes = 8u << 20;  // keeps each run short; the logic is the same at 256 MiB
  lw::TZipArchive zip(source, budget);
  if (!zip.Open()) {
    if (!zip.Entries().empty()) __builtin_trap();
    return 0;
  }
  std::vector<uint8_t> out;
  std::vector<std::u16string> parts;
  for (size_t i = 0; i < zip.Entries().size(); ++i) {
    const lw::TZipEntry& e = zip.Entries()[i];
    if (zip.Unpack(i, out) == lw::TZipUnpack::zuOk && out.size() != e.UncompressedSize) __builtin_trap();
    if (zip.UnpackedTotal() > budget.MaxUnpackedBytes) __builtin_trap();
    if (lw::SplitSafeMemberPath(e.Name, parts)) {
      for (const auto& p : parts)
        if (p.empty() || p == u"." || p == u".." || p.find(u':') != std::u16string::npos) __builtin_trap();
    }
  }
  return 0;
}
