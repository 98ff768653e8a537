// Conversions between UTF-8 and the UTF-16 text used everywhere inside the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lw {

// Decodes UTF-8; each invalid or truncated sequence becomes U+FFFD. Never fails.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::u16string Utf8ToUtf16(std::span<const uint8_t> utf8);

// The same into `out`, which must have room for utf8.size() units (UTF-8 never needs more);
// returns the number of units written.
size_t Utf8ToUtf16Into(std::span<const uint8_t> utf8, char16_t* out);

// Decodes well-formed UTF-8 only (see IsValidUtf8), validating and widening in one pass. `out`
// must have room for utf8.size() units. Valid: Units is the count written, as Utf8ToUtf16Into
// gives. Not valid: the leading run of ASCII bytes (AsciiPrefix of them) is in out[0..AsciiPrefix)
// already, so a caller can decode the rest another way without starting over; what lies beyond
// in `out` is unspecified.
struct TStrictUtf8Result {
  bool Valid = false;
  size_t Units = 0;
  size_t AsciiPrefix = 0;
};
TStrictUtf8Result DecodeValidUtf8Into(std::span<const uint8_t> utf8, char16_t* out);

// Encodes UTF-16; an unpaired surrogate becomes U+FFFD. Never fails.
std::string Utf16ToUtf8(std::u16string_view text);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::span<const uint8_t> bytes);

// Widens ASCII/Latin-1 text unit by unit (each byte becomes the code unit of the same value).
std::u16string Latin1ToUtf16(std::string_view text);

}  // namespace lw
