// Whole PDF files through the text reader: fonts, character maps, pages, forms, object streams.
// The unpack cap is kept small so that the fuzzer's memory limit catches any allocation the cap
// does not govern.
#include <cstddef>
#include <cstdint>
#include <span>

#include "extract/PDFParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lw::TReadBudget budget;
  budget.MaxUnpackedBytes = 16u << 20;
  const std::u16string text = lw::GetPdfTextFromBytes(std::span<const uint8_t>(data, size), budget);
  // The text is capped like unpacked bytes (plus one code's text and a few separators).
  if (text.size() > budget.MaxUnpackedBytes / 2 + 1024) __builtin_trap();
  return 0;
}
