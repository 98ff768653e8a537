/*
 * Decodes the PDF stream filters that carry text. Each local decoder starts with status
 * isTruncated and moves to isComplete only when it sees its end marker; a bad byte gives
 * isDamaged, and reaching maxOut gives isCapped. Bytes produced before a stop are always kept.
 * DecodePdfFilters feeds each stage's output into the next stage. It sends Flate to InflateZlib
 * and undoes the PNG or TIFF predictor after Flate and LZW, so a failing stage truncates the text
 * rather than discarding it.
 */
#include "extract/PdfFilters.h"

#include <algorithm>
#include <cstdlib>

namespace lw {

namespace {

// PDF white space: space, LF, CR, tab, form feed and NUL.
bool IsWhite(uint8_t b) { return b == 0x20 || b == 0x0A || b == 0x0D || b == 0x09 || b == 0x0C || b == 0x00; }

// Value of one hex digit in either case, or -1 for any other byte.
int Hex(uint8_t b) {
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  if (b >= 'a' && b <= 'f') return b - 'a' + 10;
  return -1;
}

// Appends one byte unless the cap is reached; false (status isCapped) when it was.
bool Put(TInflateResult& r, uint8_t b, uint64_t maxOut) {
  if (r.Bytes.size() >= maxOut) {
    r.Status = TInflateStatus::isCapped;
    return false;
  }
  r.Bytes.push_back(b);
  return true;
}

}  // namespace

TPdfFilterKind PdfFilterKindOf(std::string_view n) {
  if (n == "FlateDecode" || n == "Fl") return TPdfFilterKind::pfFlate;
  if (n == "LZWDecode" || n == "LZW") return TPdfFilterKind::pfLzw;
  if (n == "ASCIIHexDecode" || n == "AHx") return TPdfFilterKind::pfAsciiHex;
  if (n == "ASCII85Decode" || n == "A85") return TPdfFilterKind::pfAscii85;
  if (n == "RunLengthDecode" || n == "RL") return TPdfFilterKind::pfRunLength;
  return TPdfFilterKind::pfUnsupported;
}

TInflateResult DecodeAsciiHex(std::span<const uint8_t> in, uint64_t maxOut) {
  TInflateResult r;
  r.Status = TInflateStatus::isTruncated;  // until ">" is seen
  // -1 while no digit is pending; otherwise the high nibble waiting for its partner.
  int high = -1;
  for (const uint8_t b : in) {
    if (b == '>') {
      r.Status = TInflateStatus::isComplete;
      break;
    }
    if (IsWhite(b)) continue;
    const int v = Hex(b);
    if (v < 0) {
      r.Status = TInflateStatus::isDamaged;
      break;
    }
    if (high < 0) {
      high = v;
    } else {
      // Example: "4A" gives 0x4A. At the cap, the bytes so far are returned with status isCapped.
      if (!Put(r, static_cast<uint8_t>((high << 4) | v), maxOut)) return r;
      high = -1;
    }
  }
  // A lone last digit stands for its high half.
  if (high >= 0) Put(r, static_cast<uint8_t>(high << 4), maxOut);
  return r;
}

TInflateResult DecodeAscii85(std::span<const uint8_t> in, uint64_t maxOut) {
  TInflateResult r;
  r.Status = TInflateStatus::isTruncated;  // until "~>" is seen
  // `group` accumulates the base-85 value of the digits in the current group, and `n` counts them
  // (0 to 4 between groups).
  uint32_t group = 0;
  int n = 0;
  size_t i = 0;
  // Writers may keep the "<~" opening of PostScript's form.
  while (i < in.size() && IsWhite(in[i])) ++i;
  if (i + 1 < in.size() && in[i] == '<' && in[i + 1] == '~') i += 2;
  for (; i < in.size(); ++i) {
    const uint8_t b = in[i];
    if (IsWhite(b)) continue;
    // Only the '~' is looked for; any bytes after it are ignored.
    if (b == '~') {
      r.Status = TInflateStatus::isComplete;
      break;
    }
    // 'z' stands for four zero bytes only between groups. Inside a group it falls to the range
    // check below, since it lies above 'u', and counts as damage.
    if (b == 'z' && n == 0) {
      for (int k = 0; k < 4; ++k)
        if (!Put(r, 0, maxOut)) return r;
      continue;
    }
    if (b < '!' || b > 'u') {
      r.Status = TInflateStatus::isDamaged;
      break;
    }
    // Five digits of base 85 make four bytes; a group above 2^32 - 1 is damage.
    const uint64_t next = static_cast<uint64_t>(group) * 85 + (b - '!');
    // Example: "uuuuu" reaches 85^5 - 1 = 4437053124 on its fifth digit and is rejected.
    if (next > 0xFFFFFFFFull) {
      r.Status = TInflateStatus::isDamaged;
      return r;
    }
    group = static_cast<uint32_t>(next);
    if (++n == 5) {
      // The four bytes come out high byte first.
      for (int k = 3; k >= 0; --k)
        if (!Put(r, static_cast<uint8_t>(group >> (8 * k)), maxOut)) return r;
      group = 0;
      n = 0;
    }
  }
  // A last group of n digits (2 to 4) is padded with "u" and gives n - 1 bytes.
  if (n >= 2) {
    // A single leftover digit gives no byte. Padding with the top digit 84 rounds the value up, so
    // the kept high bytes are the ones that were encoded; e.g. two digits are padded by three and
    // give one byte.
    uint64_t g = group;
    for (int k = n; k < 5; ++k) g = g * 85 + 84;
    // A padded last group that overflows 32 bits adds nothing.
    if (g <= 0xFFFFFFFFull) {
      for (int k = 0; k < n - 1; ++k)
        if (!Put(r, static_cast<uint8_t>(g >> (8 * (3 - k))), maxOut)) return r;
    }
  }
  return r;
}

TInflateResult DecodeLzw(std::span<const uint8_t> in, bool earlyChange, uint64_t maxOut) {
  TInflateResult r;
  r.Status = TInflateStatus::isTruncated;  // until the end-of-data code
  // The table as prefix code + last byte, with each entry's length and first byte, so that an
  // entry is written back to front without a stack.
  constexpr int kMax = 4096;
  std::vector<uint16_t> prefix(kMax);
  std::vector<uint8_t> suffix(kMax), first(kMax);
  std::vector<uint16_t> length(kMax);
  // Codes 0-255 are single bytes; 256 clears the table and 257 ends the data, so the first new
  // entry is 258.
  for (int c = 0; c < 256; ++c) {
    suffix[c] = static_cast<uint8_t>(c);
    first[c] = static_cast<uint8_t>(c);
    length[c] = 1;
  }
  // `previous` is -1 at the start and after a clear, when no entry can be added yet.
  int next = 258, width = 9, previous = -1;
  uint32_t bits = 0;
  int nbits = 0;
  size_t pos = 0;
  // With early change the width grows one code sooner. Example: the step to 10 bits comes at next
  // = 511 instead of 512.
  const int early = earlyChange ? 1 : 0;
  for (;;) {
    // Codes are read most-significant bit first, one byte at a time. Old bits shifted past the top
    // of `bits` are removed by the mask on the code line.
    while (nbits < width && pos < in.size()) {
      bits = (bits << 8) | in[pos++];
      nbits += 8;
    }
    // Fewer bits remain than a code needs: the input ended without end-of-data, so the status
    // stays isTruncated.
    if (nbits < width) break;
    const int code = static_cast<int>((bits >> (nbits - width)) & ((1u << width) - 1));
    nbits -= width;
    if (code == 256) {
      next = 258;
      width = 9;
      previous = -1;
      continue;
    }
    if (code == 257) {
      r.Status = TInflateStatus::isComplete;
      break;
    }
    int entry = code;
    // Right after a start or a clear, the code must be a single byte, because no entry exists yet
    // to extend.
    if (previous < 0) {
      if (code > 255) {
        r.Status = TInflateStatus::isDamaged;
        break;
      }
    } else {
      // A code may be at most the one about to be defined (the string that repeats its own first
      // byte). Once the table is full, that code cannot be defined.
      if (code > next || (code == next && next >= kMax)) {
        r.Status = TInflateStatus::isDamaged;
        break;
      }
      // With a full table, codes are still decoded, but no entry is added.
      if (next < kMax) {
        // The new entry: the previous string plus the first byte of this one (of itself when
        // the code is the one being defined).
        prefix[next] = static_cast<uint16_t>(previous);
        suffix[next] = code == next ? first[previous] : first[code];
        first[next] = first[previous];
        length[next] = static_cast<uint16_t>(length[previous] + 1);
        ++next;
      }
    }
    const size_t len = length[entry];
    // The whole string is checked against the cap before writing, so a capped result never holds
    // part of an entry.
    if (r.Bytes.size() + len > maxOut) {
      r.Status = TInflateStatus::isCapped;
      break;
    }
    const size_t at = r.Bytes.size();
    r.Bytes.resize(at + len);
    // Following the prefix links yields the bytes last to first, so they fill the new space from
    // its end.
    for (size_t k = len; k-- > 0;) {
      r.Bytes[at + k] = suffix[entry];
      entry = prefix[entry];
    }
    previous = code;
    // The width stops at 12 bits, the limit of the 4096-entry table.
    if (next + early >= (1 << width) && width < 12) ++width;
  }
  return r;
}

TInflateResult DecodeRunLength(std::span<const uint8_t> in, uint64_t maxOut) {
  TInflateResult r;
  r.Status = TInflateStatus::isTruncated;  // until the end-of-data byte 128
  size_t i = 0;
  while (i < in.size()) {
    // Length byte: 0-127 copies the next len + 1 bytes, 129-255 repeats the next byte 257 - len
    // times, and 128 ends the data.
    const uint8_t len = in[i++];
    if (len == 128) {
      r.Status = TInflateStatus::isComplete;
      break;
    }
    if (len < 128) {
      // A literal run cut short by the end of input copies what is there, and the status stays
      // isTruncated.
      const size_t n = std::min<size_t>(len + 1u, in.size() - i);
      for (size_t k = 0; k < n; ++k)
        if (!Put(r, in[i + k], maxOut)) return r;
      i += n;
    } else {
      // A repeat with no byte after it ends decoding.
      if (i >= in.size()) break;
      const uint8_t b = in[i++];
      // Example: len 254 repeats the byte 3 times.
      for (int k = 0; k < 257 - len; ++k)
        if (!Put(r, b, maxOut)) return r;
    }
  }
  return r;
}

void UndoPredictor(std::vector<uint8_t>& data, const TPdfFilter& f) {
  if (f.Predictor <= 1) return;
  // Parameters outside these ranges leave the data as it is; the bounds also keep the row
  // arithmetic small.
  if (f.Colors < 1 || f.Colors > 32 || f.Columns < 1 || f.Columns > (1 << 24)) return;
  if (f.BitsPerComponent != 1 && f.BitsPerComponent != 2 && f.BitsPerComponent != 4 && f.BitsPerComponent != 8 &&
      f.BitsPerComponent != 16)
    return;
  const size_t bitsPerPixel = static_cast<size_t>(f.Colors) * f.BitsPerComponent;
  // `bpp` is the byte distance back to the same component of the previous pixel, and is at least 1
  // for sub-byte pixels. Example: Colors 3 at 8 bits gives bpp 3, and with Columns 100 gives
  // rowBytes 300.
  const size_t bpp = std::max<size_t>(1, (bitsPerPixel + 7) / 8);
  const size_t rowBytes = (bitsPerPixel * f.Columns + 7) / 8;
  if (f.Predictor == 2) {
    // TIFF: each component adds the same component of the pixel before it, per row.
    if (f.BitsPerComponent == 8) {
      // TIFF rows are rowBytes apart with no tag byte; 8-bit samples add modulo 256.
      for (size_t row = 0; row < data.size(); row += rowBytes)
        for (size_t k = bpp; k < rowBytes && row + k < data.size(); ++k) data[row + k] += data[row + k - bpp];
    } else if (f.BitsPerComponent == 16) {
      // 16-bit samples are big-endian pairs added modulo 65536. Widths 1, 2 and 4 fall through and
      // are left unchanged.
      for (size_t row = 0; row < data.size(); row += rowBytes)
        for (size_t k = bpp; k + 1 < rowBytes && row + k + 1 < data.size(); k += 2) {
          const unsigned prev = (data[row + k - bpp] << 8) | data[row + k - bpp + 1];
          const unsigned cur = ((data[row + k] << 8) | data[row + k + 1]) + prev;
          data[row + k] = static_cast<uint8_t>(cur >> 8);
          data[row + k + 1] = static_cast<uint8_t>(cur);
        }
    }
    return;
  }
  // Predictor values 3 to 9 leave the data as it is.
  if (f.Predictor < 10) return;
  // PNG: every row starts with its own filter type; the output drops that byte.
  std::vector<uint8_t> out;
  out.reserve(data.size());
  // `prior` is the row above; it is all zeros for the first row.
  std::vector<uint8_t> prior(rowBytes, 0);
  size_t pos = 0;
  while (pos < data.size()) {
    const uint8_t type = data[pos++];
    // A short last row is decoded as far as it goes.
    const size_t n = std::min(rowBytes, data.size() - pos);
    const size_t rowStart = out.size();
    for (size_t k = 0; k < n; ++k) {
      const uint8_t x = data[pos + k];
      // `a`, `b` and `c` are the left, upper and upper-left bytes of the same component, each zero
      // past the left edge.
      const unsigned a = k >= bpp ? out[rowStart + k - bpp] : 0;
      const unsigned b = prior[k];
      const unsigned c = k >= bpp ? prior[k - bpp] : 0;
      unsigned v = x;
      switch (type) {
        case 1:
          v = x + a;
          break;
        case 2:
          v = x + b;
          break;
        case 3:
          // Average: the sum of `a` and `b` is halved, with the remainder dropped.
          v = x + ((a + b) >> 1);
          break;
        case 4: {
          // Paeth picks whichever of a, b and c is nearest to a + b - c, breaking ties toward a,
          // then b. Example: a 10, b 20, c 15 gives p 15, so c.
          const int p = static_cast<int>(a + b) - static_cast<int>(c);
          const int pa = std::abs(p - static_cast<int>(a)), pb = std::abs(p - static_cast<int>(b)),
                    pc = std::abs(p - static_cast<int>(c));
          v = x + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
          break;
        }
        // Type 0 and any unknown type copy the byte as it is.
        default:
          break;
      }
      out.push_back(static_cast<uint8_t>(v));
    }
    // The decoded row becomes `prior` for the next row.
    std::copy(out.begin() + static_cast<ptrdiff_t>(rowStart), out.end(), prior.begin());
    pos += n;
  }
  data = std::move(out);
}

TInflateResult DecodePdfFilters(std::span<const uint8_t> input, const std::vector<TPdfFilter>& chain, uint64_t maxOut,
                                const TReadBudget* budget, bool* decodedAll) {
  TInflateResult result;
  // `decodedAll` starts true and turns false only when the chain stops early.
  if (decodedAll != nullptr) *decodedAll = true;
  bool first = true;  // the first stage reads the input itself, later ones the stage before
  for (const TPdfFilter& f : chain) {
    // An unsupported filter or a spent budget stops the chain; the earlier stages' bytes stay in
    // `result`.
    if (f.Kind == TPdfFilterKind::pfUnsupported || (budget != nullptr && budget->Exhausted())) {
      if (decodedAll != nullptr) *decodedAll = false;
      break;
    }
    TInflateResult step;
    // The span into result.Bytes stays valid because result.Bytes is replaced only after the stage
    // has returned.
    const std::span<const uint8_t> in = first ? input : std::span<const uint8_t>(result.Bytes);
    first = false;
    switch (f.Kind) {
      case TPdfFilterKind::pfFlate:
        step = InflateZlib(in, maxOut, budget);
        break;
      case TPdfFilterKind::pfLzw:
        step = DecodeLzw(in, f.EarlyChange != 0, maxOut);
        break;
      case TPdfFilterKind::pfAsciiHex:
        step = DecodeAsciiHex(in, maxOut);
        break;
      case TPdfFilterKind::pfAscii85:
        step = DecodeAscii85(in, maxOut);
        break;
      case TPdfFilterKind::pfRunLength:
        step = DecodeRunLength(in, maxOut);
        break;
      default:
        break;
    }
    // Predictors run after the decompressing stage, since their parameters belong only to Flate
    // and LZW.
    if (f.Kind == TPdfFilterKind::pfFlate || f.Kind == TPdfFilterKind::pfLzw) UndoPredictor(step.Bytes, f);
    // The worst status of the chain is the chain's; a cap or damage keeps what came out before.
    if (step.Status != TInflateStatus::isComplete) result.Status = step.Status;
    // The chain goes on after a partial result, so later stages decode whatever was recovered.
    result.Bytes = std::move(step.Bytes);
  }
  // With an empty chain, or an unsupported first filter, the input bytes are returned unchanged.
  if (first) result.Bytes.assign(input.begin(), input.end());
  return result;
}

}  // namespace lw
