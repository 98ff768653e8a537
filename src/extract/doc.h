// Text of Word 97-2003 documents (".doc"): the piece table in the "WordDocument" and table
// streams of the compound file names where each run of text lies and how it is encoded.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "extract/ReadBudget.h"
#include "extract/cfb.h"

namespace lw {

class TDocParser : public TCFB {
 public:
  // `source` must outlive the parser.
  explicit TDocParser(const IByteSource& source) : TCFB(source) {}

  // Parses the compound file and returns the text of all pieces in piece-table order: 8-bit
  // pieces decoded as Windows-1252 with their control characters, UTF-16 pieces with paragraph
  // ends, cell marks and field begins as carriage returns and the other control units dropped.
  // Empty when the bytes are no compound file or lack the streams. Stops with what it has when
  // the budget's deadline passes or the unpack cap is reached; returns empty once aborted.
  std::u16string decodeDOC(const TReadBudget& budget);
};

// The text of a DOC file held in `data` (see TDocParser::decodeDOC). Never throws; damaged input
// gives a shorter or empty text.
std::u16string GetDocTextFromBytes(std::span<const uint8_t> data, const TReadBudget& budget);

}  // namespace lw
