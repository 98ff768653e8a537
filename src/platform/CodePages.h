// Fixed single-byte code pages that file formats name explicitly. They decode the same on every
// platform, unlike the system's ANSI code page (platform/Unicode.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lw {

// Windows-1252; the five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the same code unit,
// as Windows does.
char16_t Cp1252ToUnicode(uint8_t b);
std::u16string DecodeCp1252(std::span<const uint8_t> bytes);

// IBM code page 437 (the original PC character set), the legacy encoding of ZIP member names.
char16_t Cp437ToUnicode(uint8_t b);
std::u16string DecodeCp437(std::span<const uint8_t> bytes);

}  // namespace lw
