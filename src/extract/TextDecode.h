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
// last byte is dropped); UTF-8 is taken only when all of it is well-formed (with a mark, each
// ill-formed sequence becomes U+FFFD); ANSI is the platform's code page. Never throws except
// std::bad_alloc.
std::u16string DecodeTextBytes(std::span<const uint8_t> bytes);

// The same into `out`, which must have room for bytes.size() units (no encoding needs more);
// returns the number of units written. One pass over the bytes for UTF-8 (validated while it is
// widened) and for a single-byte ANSI code page; a file that turns out not to be UTF-8 goes on
// in the code page from its first non-ASCII byte.
size_t DecodeTextBytesInto(std::span<const uint8_t> bytes, char16_t* out);

}  // namespace lw
