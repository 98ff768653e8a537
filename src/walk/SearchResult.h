// What a walker hands to the main thread: one hit as a plain record, the walker status, and the
// shown form of folder and key paths. Light on purpose: the result list and the console program
// include it without pulling in the walkers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SearchTypes.h"

namespace lw {

// One hit, copied by value into the receiver's queue.
struct TThreadSearchResult {
  uint8_t ResultType = 0;            // TSearchObject member: soFile 0, soFolder 1, soKey 2, soEntry_REG_* 5..12
  uint8_t ItemType = 0;              // 1 file, 2 folder, 3 registry key, 4 registry value
  std::u16string Name;               // file name; last segment of a folder or key; value name
  std::u16string Path;               // shown form of the containing folder or key, ending in a backslash
  std::u16string FullPath;           // see ReportFileResult / ReportRegistryResult
  std::u16string MetaHit;            // always empty
  std::u16string EntryValue;         // a value's data as text; otherwise empty
  uint64_t Size = 0;                 // file: bytes; value: data bytes + name characters; otherwise 0
  double LastModified = 0;           // days since 1899-12-30, local time; 0 = unknown
  double Created = 0;                // likewise; files and folders only
  std::vector<uint32_t> Attributes;  // set flags in the order hidden 2, system 4, archive 32, read-only 1
};

// The attribute flags a result lists, in the listed order, from a Win32 attribute word.
std::vector<uint32_t> ResultAttributeList(uint32_t attributes);

// The shown form of a folder or key path: 'c:\program files\my app\' gives
// 'C:\Program Files\My App\', 'hkey_local_machine\software\' 'HKEY_LOCAL_MACHINE\Software\'.
std::u16string DisplayPath(std::u16string_view path);

// For a path ending in a backslash: the text up to and including the backslash before its last
// segment, trimmed; empty when there is none ('c:\a\b\' gives 'c:\a\').
std::u16string ParentPathOfFolder(std::u16string_view path);
// The last segment of a path ending in backslashes, without them ('c:\a\b\' gives 'b').
std::u16string LastPathSegment(std::u16string_view path);

// Calendar parts of a date-time value (days since 1899-12-30).
struct TDateTimeParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};
// Encodes a valid calendar date and time (years 1..9999); 0 for anything else.
double EncodeDateTime(const TDateTimeParts& p);
// False for values outside years 1..9999 and for NaN.
bool DecodeDateTime(double value, TDateTimeParts& out);
// "YYYY-MM-DDTHH:MM:SS", or empty for 0 and for values that do not decode.
std::string DateTimeToIso8601(double value);

}  // namespace lw
