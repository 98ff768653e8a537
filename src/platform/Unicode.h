// Unicode services of the operating system: simple case mapping, character categories, the
// best-fit ASCII conversion and the ANSI code page. Windows answers through the Win32 API, the
// native build through ICU. These are slow calls: they fill tables once at start-up, and
// everything that runs per character reads those tables (engine/FastStringCaseUtils.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lw::platform {

// Category bits of one UTF-16 code unit, after its Unicode general category.
enum CharCategoryBits : uint8_t {
  kCatLetter = 0x01,     // Lu, Ll, Lt, Lm, Lo
  kCatDecimal = 0x02,    // Nd
  kCatOtherNumber = 0x04,  // Nl, No
  kCatPunctuation = 0x08,  // Pc, Pd, Ps, Pe, Pi, Pf, Po
  kCatSpaceSep = 0x10,   // Zs, Zl, Zp
  kCatControl = 0x20,    // Cc
};

// Writes the simple (one unit to one unit) lower- and upper-case form of every code unit
// 0..0xFFFF into the two 65,536-entry arrays; a unit without a case form maps to itself, and
// surrogates always map to themselves.
void FillCaseMaps(char16_t* lower, char16_t* upper);

// Writes the CharCategoryBits of every code unit 0..0xFFFF into the 65,536-entry array.
// Surrogates and unassigned units get 0.
void FillCharCategories(uint8_t* categories);

// Converts `text` to 7-bit ASCII with the best-fit mapping of code page 20127 and back:
// accented Latin letters become their base letters, anything without an ASCII equivalent "?".
// Returns false (and leaves `out` empty) when the conversion fails.
bool BestFitAscii(std::u16string_view text, std::u16string& out);

// Decodes bytes in the system's ANSI code page (Windows-1252 in the native build).
std::u16string DecodeAnsi(std::span<const uint8_t> bytes);

// The same into `out`, which must have room for bytes.size() units (no code page needs more);
// returns the number of units written, 0 when the conversion fails.
size_t DecodeAnsiInto(std::span<const uint8_t> bytes, char16_t* out);

// The ANSI code page as a table of its 256 byte values, when it is a single-byte code page that
// keeps ASCII as it is (Windows-1252 and the other Western, Central European, Cyrillic, Greek,
// ... code pages); null for a multi-byte one (Japanese, Chinese, Korean, UTF-8), which only the
// platform's conversion can decode. Asked of the platform once; thread-safe.
const char16_t* AnsiByteTable();

}  // namespace lw::platform
