// The stream filters of the PDF format that carry text: Flate, LZW, ASCIIHex, ASCII85 and
// RunLength, in chains, with the PNG and TIFF predictors of Flate and LZW. Image-only filters
// (DCT, JPX, JBIG2, CCITTFax) are recognised and not decoded. Every decoder is bounded by an
// output cap and never fails: damage ends the output where it happened.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "extract/ConvertTools.h"
#include "extract/ReadBudget.h"

namespace lw {

enum class TPdfFilterKind : uint8_t { pfFlate, pfLzw, pfAsciiHex, pfAscii85, pfRunLength, pfUnsupported };

// One filter of a stream's chain with its decode parameters (defaults as the format gives them).
struct TPdfFilter {
  TPdfFilterKind Kind = TPdfFilterKind::pfUnsupported;
  int Predictor = 1;  // 1 none, 2 TIFF, 10-15 PNG (Flate and LZW only)
  int Colors = 1;
  int BitsPerComponent = 8;
  int Columns = 1;
  int EarlyChange = 1;  // LZW only
};

// The filter kind of a /Filter name, full ("FlateDecode") or abbreviated ("Fl").
TPdfFilterKind PdfFilterKindOf(std::string_view name);

// Each decoder: the decoded bytes of `input`, at most maxOut of them (status isCapped when cut).
TInflateResult DecodeAsciiHex(std::span<const uint8_t> input, uint64_t maxOut);
TInflateResult DecodeAscii85(std::span<const uint8_t> input, uint64_t maxOut);
TInflateResult DecodeLzw(std::span<const uint8_t> input, bool earlyChange, uint64_t maxOut);
TInflateResult DecodeRunLength(std::span<const uint8_t> input, uint64_t maxOut);
// Undoes a predictor in place: PNG rows (each led by its filter-type byte, which is removed) or
// TIFF predictor 2 (8 and 16 bits per component). Other predictors and parameters out of range
// leave the data as it is; a last partial row is kept as far as it goes.
void UndoPredictor(std::vector<uint8_t>& data, const TPdfFilter& filter);

// Runs `chain` over `input` in order. Stops before the first unsupported filter, keeping what
// the filters before it gave (`decodedAll` tells whether the whole chain ran). At most maxOut
// bytes come out of any stage; the budget, when given, is checked between chunks.
TInflateResult DecodePdfFilters(std::span<const uint8_t> input, const std::vector<TPdfFilter>& chain, uint64_t maxOut,
                                const TReadBudget* budget, bool* decodedAll = nullptr);

}  // namespace lw
