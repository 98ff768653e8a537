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

// Encodes UTF-16; an unpaired surrogate becomes U+FFFD. Never fails.
std::string Utf16ToUtf8(std::u16string_view text);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::span<const uint8_t> bytes);

// Widens ASCII/Latin-1 text unit by unit (each byte becomes the code unit of the same value).
std::u16string Latin1ToUtf16(std::string_view text);

}  // namespace lw
