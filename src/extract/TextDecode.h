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

// DecodeTextBytesInto for an input that arrives in pieces, for a reader that never holds all of
// it: the units of all the pieces together are those of the whole input decoded at once. One
// input per decoder; one owner, one thread.
class TTextPieceDecoder {
 public:
  enum class TStatus : uint8_t {
    psOk,
    // The input is not UTF-8 after all, and a piece before this one held UTF-8 beyond ASCII that
    // now reads otherwise: the units given so far are void. The decoder reads the input in the
    // ANSI code page from here on; the caller starts over with the input's first byte.
    psRestart,
    // The input is in an ANSI code page that only the platform decodes (a multi-byte one), and
    // only whole: the caller decodes the whole input with DecodeTextBytesInto instead.
    psWhole,
  };

  // Decodes `bytes`, the input's bytes that follow those consumed so far (what an earlier call
  // left unconsumed comes first); `last` when they reach the end of the input. Writes `units`
  // units to `out`, which must have room for bytes.size() units, and sets `consumed`: the bytes
  // taken, never fewer than bytes.size() - 3 (a sequence cut by the piece's end waits for the
  // rest, and so does a first piece too short to show a byte-order mark); all of them when
  // `last`. psRestart and psWhole consume and write nothing. Never throws.
  TStatus Decode(std::span<const uint8_t> bytes, bool last, char16_t* out, size_t& consumed, size_t& units);

  // Whether the units given so far are final: the input can no longer turn out to be read
  // otherwise (a byte-order mark, the ANSI code page, or nothing but ASCII so far).
  bool Settled() const;

 private:
  enum class TMode : uint8_t { tmStart, tmUtf8Marked, tmUtf16LE, tmUtf16BE, tmUtf8, tmAnsi };
  TMode FMode = TMode::tmStart;
  bool FSeenNonAscii = false;  // tmUtf8: a piece before held a byte beyond ASCII
};

}  // namespace lw
