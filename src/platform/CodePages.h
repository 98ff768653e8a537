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
// Windows-1252 as a table of the 256 byte values (static; for DecodeSingleByteInto).
const char16_t* Cp1252ByteTable();

// Decodes a single-byte code page through `table` (one code unit for each of the 256 byte
// values), writing bytes.size() units to `out`. The table must map the ASCII bytes 0..127 to
// themselves: runs of them are widened without looking them up.
void DecodeSingleByteInto(std::span<const uint8_t> bytes, const char16_t* table, char16_t* out);

// IBM code page 437 (the original PC character set), the legacy encoding of ZIP member names.
char16_t Cp437ToUnicode(uint8_t b);
std::u16string DecodeCp437(std::span<const uint8_t> bytes);

}  // namespace lw
