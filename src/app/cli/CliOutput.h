// How lookwise-cli writes its hits: one line per hit as plain text (the full path), as
// tab-separated fields, or as JSON Lines. Everything is UTF-8. Portable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "walk/SearchResult.h"

namespace lw {

enum class TCliFormat : uint8_t { Text, Tsv, Json };

// "file", "folder", "key" or "value", by the result's item type ("unknown" for anything else).
std::string_view CliKindName(const TThreadSearchResult& r);

// A field of a tsv line. Tab, CR and LF are written as \t, \r, \n. Backslashes are literal except
// in front of one of the letters t, r, n or of such an escape: there a run of k backslashes is
// written as 2k, so 'c:\temp' becomes 'c:\\temp' while 'c:\data' and '\\server' stay as they are.
std::string EscapeTsvField(std::u16string_view field);
// The inverse of EscapeTsvField (for readers of the output and for tests).
std::u16string UnescapeTsvField(std::string_view field);

// A JSON string literal with its quotes: '"', '\' and control characters escaped, everything
// else as UTF-8 (an unpaired surrogate becomes U+FFFD).
std::string JsonString(std::u16string_view text);

// The text as UTF-8 with every control character other than tab, CR and LF (U+0000..U+001F,
// U+007F..U+009F) written as a visible escape ("\x1B"), so that a file's bytes cannot drive the
// terminal that shows them.
std::string EscapeControlsForTerminal(std::u16string_view text);

// One output line for the hit, ending in "\n".
//   text: the full path (a registry value as key path + " : " + name)
//   tsv:  kind, full path, size in bytes, last-modified (ISO 8601 local time or empty), value text
//   json: {"kind":..,"path":..,"size":..,"modified":..|null,"value":..,"attributes":[..]}
// `size` is the size shown for the hit: the record's Size, or a folder's or key's total.
std::string FormatCliResult(const TThreadSearchResult& r, TCliFormat format, uint64_t size);
inline std::string FormatCliResult(const TThreadSearchResult& r, TCliFormat format) {
  return FormatCliResult(r, format, r.Size);
}

}  // namespace lw
