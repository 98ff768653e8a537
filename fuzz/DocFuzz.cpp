// Compound files and Word documents: the text reader and the summary property sets on the same
// bytes. Any crash, hang or oversized allocation is a fault.
#include <cstddef>
#include <cstdint>
#include <span>

#include "extract/FileMetaData.h"
#include "extract/doc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  lw::TReadBudget budget;
  budget.MaxUnpackedBytes = 16u << 20;
  const std::u16string text = lw::GetDocTextFromBytes(bytes, budget);
  if (text.size() > budget.MaxUnpackedBytes / 2) __builtin_trap();
  lw::TMemoryByteSource src(bytes);
  (void)lw::GetMetaDataFromSource(src, u"doc");
  return 0;
}
