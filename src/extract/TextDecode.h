// The decoding every text file and unpacked document member goes through: a byte-order mark
// decides when there is one, otherwise the bytes are UTF-8 when they are well-formed UTF-8, and
// text in the system's ANSI code page when they are not.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lw {

enum class TTextEncoding : uint8_t { teUtf8Bom, teUtf16LE, teUtf16BE, teUtf8, teAnsi };

// Which of the rules above applies to `bytes` (an empty input counts as UTF-8).
TTextEncoding DetectTextEncoding(std::span<const uint8_t> bytes);

// The whole input as text, the mark removed. UTF-16 code units are taken as they are (an odd
// last byte is dropped); UTF-8 never fails (it was checked first); ANSI is the platform's
// conversion. Never throws except std::bad_alloc.
std::u16string DecodeTextBytes(std::span<const uint8_t> bytes);

}  // namespace lw
