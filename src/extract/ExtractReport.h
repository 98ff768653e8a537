// What the content and metadata tests see of one file, for the console program's /Extract: the
// text a document or text file gives, the member names of an archive, or the metadata entries.
#pragma once

#include <string>

#include "extract/ReadBudget.h"

namespace lw {

enum class TExtractKind : uint8_t {
  ekText,          // a text file, read by the text loader (markup included, as the search sees it)
  ekDocument,      // DOCX, ODT, EPUB, DOC or PDF text
  ekArchiveNames,  // ZIP or RAR member names, one per line
  ekMetaData,      // "name: value" lines
};

struct TExtractReport {
  TExtractKind Kind = TExtractKind::ekText;
  bool Readable = false;  // something could be read: a non-empty text or list
  std::u16string Text;    // lines end with "\n"; documents and text files as read
};

// Reads the file at `path` the way the search would, chosen by its extension (FileExtensionOf):
// "zip" and "rar" give member names; "docx", "odt", "epub", "doc" and "pdf" the document text;
// the metadata extensions (IsMetaDataExtension) their entries ("doc": the text, an empty line,
// then the entries); any other extension the text loader's text, as when it is in the text-file
// list. The process-wide temporary folder must be set for DOCX, ODT and EPUB; on Windows COM
// should be initialised on the calling thread for the shell's properties. Never throws.
TExtractReport ExtractForDisplay(const std::u16string& path, const TReadBudget& budget);
// The same with no deadline (the default unpack cap still applies).
TExtractReport ExtractForDisplay(const std::u16string& path);

}  // namespace lw
