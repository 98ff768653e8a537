// Small byte-level conversions used by the PDF reader: character classes of the PDF syntax, hex
// digits, safe number narrowing, UTF-16BE code units and bounded zlib inflation. Nothing here
// throws except std::bad_alloc from the containers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extract/ReadBudget.h"

namespace lw {

// NUL, TAB, LF, FF, CR and SPACE: the white-space bytes of the PDF syntax.
inline bool IsPdfWhiteSpace(uint8_t b) {
  return b == 0x20 || b == 0x0A || b == 0x0D || b == 0x09 || b == 0x0C || b == 0x00;
}
// ( ) < > [ ] { } / %: the bytes that end a name, a number or a keyword.
inline bool IsPdfDelimiter(uint8_t b) {
  return b == '(' || b == ')' || b == '<' || b == '>' || b == '[' || b == ']' || b == '{' || b == '}' ||
         b == '/' || b == '%';
}
// Neither white space nor a delimiter.
inline bool IsPdfRegular(uint8_t b) { return !IsPdfWhiteSpace(b) && !IsPdfDelimiter(b); }

// 0..15 for '0'-'9', 'A'-'F', 'a'-'f'; -1 for any other byte.
inline int HexDigitValue(uint8_t b) {
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  if (b >= 'a' && b <= 'f') return b - 'a' + 10;
  return -1;
}

// The value rounded to the nearest integer and clamped to [lo, hi]; NaN gives lo. Numbers in a
// damaged file may be infinite or far out of range, and a plain cast of those is undefined.
int64_t ClampRound(double value, int64_t lo, int64_t hi);

// Appends bytes read as UTF-16 big-endian code units; a lone last byte is dropped.
void AppendUtf16BE(std::u16string& out, std::string_view bytes);

enum class TInflateStatus {
  isComplete,   // the stream ended properly
  isTruncated,  // the input ended before the stream did
  isDamaged,    // the data stopped making sense; what came before is kept
  isCapped,     // output reached maxOut (or the budget ran out) and was cut there
};

struct TInflateResult {
  std::vector<uint8_t> Bytes;  // everything inflated before the status was reached
  TInflateStatus Status = TInflateStatus::isComplete;
};

// Inflates a zlib stream (two-byte header, 15-bit window). Data whose header is not a zlib header
// is tried once more as raw deflate. Output never exceeds maxOut bytes; the budget, when given, is
// checked between chunks. Never fails: damage or a cap end the output where it happened.
TInflateResult InflateZlib(std::span<const uint8_t> input, uint64_t maxOut, const TReadBudget* budget = nullptr);

}  // namespace lw
