// The content test of one file and the readers behind it: plain text (one-entry cache), DOCX and
// ODT, EPUB, DOC, PDF, and the member names of ZIP and RAR archives. Every reader is tolerant:
// any failure gives an empty text or an empty list, never an error to the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FastStringList.h"
#include "engine/SearchTypes.h"
#include "extract/ReadBudget.h"
#include "platform/ScratchBuffer.h"

namespace lw {

class TSearchEngine;

// A file read and decoded (see LoadTextFileCached) into memory that is kept for the next file:
// a walker reading thousands of files allocates only when one is larger than those before, and
// a large file costs one read and one decoding pass, no copy. One owner, one thread.
class TTextBuffer {
 public:
  // The text of the file at `path`, under the loader's rules (local drive paths only, its size
  // cap, its decoding) but without its cache. Valid until the next Load or Release; writable,
  // so that a caller may filter it in place. Empty when the file cannot be read.
  std::span<char16_t> Load(const std::u16string& path);
  // Gives back the memory above what small files need (after a large file).
  void Release();

 private:
  static constexpr size_t kKeepBytes = 4u << 20;
  platform::TScratchBuffer<uint8_t> FBytes;
  platform::TScratchBuffer<char16_t> FText;
};

// What the content test needs from the walker that calls it. The walker fills it once and keeps
// it for its whole run; the lists, the engine and the buffer must outlive every call.
struct TContentTestContext {
  TSearchInsideFiles SearchInsideFiles;                    // kinds searched inside (never empty when called)
  const TFastStringList* SearchInsideFilesExts = nullptr;  // text-file extensions, lower case; may be null
  TFastStringList* NoHitSearchContent = nullptr;           // "size:name" keys of documents read without a hit
  uint64_t StartTime = 0;                                  // the walker's start tick (search time limit)
  TSearchEngine* SearchEngine = nullptr;                   // the walker's engine; null: nothing matches
  // The walker's cheap test of a document's raw bytes taken as text; may be empty. A hit of it
  // must be a hit of SearchEngine on that text (the walker's filter makes sure of it). It is
  // therefore not asked for text files: the engine reads their whole text anyway, and would
  // find every hit the pre-test could.
  std::function<bool(const std::u16string& path)> RawTextPreTest;
  std::function<void()> ForceProgressReport;  // called after a test that took over a second; may be empty
  TTextBuffer* TextBuffer = nullptr;          // where text files are read; null: a buffer of the call's own
};

// The content test of the file at `path` whose extension (lower case, no dot) is `ext`. True
// when the file is a content hit: an archive member name matches as a file name, or the text of
// a text file or document matches. Follows the process-wide abort level, limits and temporary
// folder (SearchGlobals()). Documents read without a hit are remembered in NoHitSearchContent
// under "size:name" and not read again, in any folder. `listedSize` is the file's size as the
// caller's folder listing gave it; without it the file is looked up again.
bool SearchInsideFile(TContentTestContext& ctx, const std::u16string& path, const std::u16string& ext,
                      std::optional<uint64_t> listedSize = std::nullopt);

// A user's extension list ('*.txt; *.log|csv  ini') as bare extensions ('txt', 'log', 'csv',
// 'ini'), in order, case and duplicates kept (an unsorted list). Separators: white space, ",",
// ";" and "|"; leading "*" and "." are removed from each item and empty items dropped. The scan
// takes at most 666 steps (one per examined character or split); items not completed by then
// are ignored.
TFastStringList SplitExtensionList(std::u16string_view text);

// The whole file as text (see DecodeTextBytes: byte-order mark, else UTF-8 when valid, else the
// ANSI code page). Only for local absolute paths (a drive path on Windows; network paths give
// empty text) of files up to the larger of the document size limit and 256 MiB. The last path
// read and its text are kept (process-wide, under a lock) and returned again for the same path
// (compared case-sensitively); a failure returns empty text and leaves that entry alone.
std::u16string LoadTextFileCached(const std::u16string& path);
// Empties the loader's entry (at every search start and at shutdown).
void ClearTextFileCache();

// The budget of one file's read: the per-file time limit from now, the search's abort level, the
// default unpack cap.
TReadBudget PerFileBudget();

// Text of a DOCX (word/document.xml) or ODT (content.xml); empty unless the path ends in ".docx"
// or ".odt" (any case), or without a temporary folder. The member is unpacked into a fresh
// "lw_candelete_" folder, converted with MarkupToText, and the folder deleted; when that gives
// nothing, every member is unpacked and the known names are tried.
std::u16string GetDocxOdtText(const std::u16string& path, const TReadBudget& budget = PerFileBudget());
// Text of an EPUB: a space and the MarkupToText text of each HTML member (".htm", ".html",
// ".xhtml"...) under "OEBPS/", in archive order, or of every HTML member when the book keeps none
// there. Empty unless the path ends in ".epub", or without a temporary folder.
std::u16string GetEpubText(const std::u16string& path, const TReadBudget& budget = PerFileBudget());
// Text of a Word 97-2003 document (the DOC reader); empty on any failure.
std::u16string GetDocText(const std::u16string& path, const TReadBudget& budget = PerFileBudget());
// Text of a PDF document (the PDF reader); empty on any failure.
std::u16string GetPdfText(const std::u16string& path, const TReadBudget& budget = PerFileBudget());

// Stored names of all members of a ZIP archive (folders included, "/" kept), in archive order;
// empty when the file is no ZIP archive. A directory that breaks off keeps the names before.
std::vector<std::u16string> GetZipFileNames(const std::u16string& path, const TReadBudget& budget = PerFileBudget());
// Names of the file members of a RAR archive ("\" separators), in archive order; empty whenever
// the reader reports an error.
std::vector<std::u16string> GetRarFileNames(const std::u16string& path, const TReadBudget& budget = PerFileBudget());

// Unpacks every member of the ZIP archive at `zipPath` into `folder` (which must exist and end
// with the path delimiter), keeping sub-folders. Members whose names could leave the folder (see
// SplitSafeMemberPath), encrypted, unsupported or broken members, and members beyond the budget's
// unpack cap are skipped; the deadline or abort ends the run. Returns the files written, in
// archive order.
std::vector<std::u16string> ExtractZipToFolder(const std::u16string& zipPath, const std::u16string& folder,
                                               const TReadBudget& budget);

// MarkupToText (extract/Markup.h) under the process-wide per-file time limit.
std::u16string MarkupToText(std::u16string_view text);

// The extension rule of the walker: the text after the last "." of the file name (the part
// after the last "\" or "/"), trimmed and lower-cased, when that dot is not the name's first
// character; otherwise empty.
std::u16string FileExtensionOf(std::u16string_view path);

}  // namespace lw
