// Arbitrary bytes through the text decoder: byte-order marks, UTF-8 validation, the ANSI
// fallback. No encoding gives more code units than bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "extract/TextDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::u16string text = lw::DecodeTextBytes(bytes);
  if (text.size() > size) __builtin_trap();
  const lw::TTextEncoding e = lw::DetectTextEncoding(bytes);
  if ((e == lw::TTextEncoding::teUtf16LE || e == lw::TTextEncoding::teUtf16BE) && text.size() != (size - 2) / 2)
    __builtin_trap();
  return 0;
}
