// File metadata for the metadata search: every property the system knows about a file (title,
// author, artist, camera model, ...) as pairs of a readable name and a text value.
//
// In the Windows build the shell's property store answers first. Where it has nothing (Wine
// gives no properties) and in the native build, readers of our own stand in for the common
// formats and give the same names and value texts as the property store would:
// ID3v2.2-2.4 and ID3v1 (mp3), FLAC Vorbis comments, RIFF INFO (wav, avi), MP4 item lists
// (mp4, m4a), Matroska tags (mkv, webm), ASF content descriptions (wmv), EXIF IFD0 (jpg, jpeg,
// webp) and the summary property sets of compound files (doc).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"

namespace lw {

struct TMetaDataEntry {
  std::u16string Name;   // display name, e.g. "Title", or "{FMTID}/pid" for keys not in the table
  std::u16string Value;  // the value as text (MetaValueToText)
};
using TMetaDataEntries = std::vector<TMetaDataEntry>;

// A property key: format identifier (a GUID, in its field form) and property id.
struct TPropertyKey {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0, Data3 = 0;
  std::array<uint8_t, 8> Data4{};
  uint32_t Pid = 0;
  bool operator==(const TPropertyKey&) const = default;
};

// A property value, typed by the platform's variant type numbers (VARTYPE).
struct TMetaValue {
  enum : uint16_t {
    vtEmpty = 0,
    vtI2 = 2,
    vtI4 = 3,
    vtR8 = 5,
    vtBstr = 8,
    vtBool = 11,
    vtUI1 = 17,
    vtUI2 = 18,
    vtUI4 = 19,
    vtI8 = 20,
    vtUI8 = 21,
    vtLpstr = 30,
    vtLpwstr = 31,
    vtFileTime = 64,
    vtVectorLpwstr = 0x1000 | 31,
  };
  uint16_t Type = vtEmpty;
  uint64_t Int = 0;                   // integers (two's complement for signed types), Boolean (non-zero = true),
                                      // file times (100-ns intervals since 1601-01-01 UTC)
  double Real = 0;                    // vtR8
  std::u16string Text;                // vtBstr, vtLpwstr
  std::vector<std::u16string> Texts;  // vtVectorLpwstr
};

// Marks the name table as ready; later calls do nothing. Call once before the walkers start
// (the search start does so when the request searches metadata). Thread-safe.
void BuildMetaDataNames();

// The display name of a key: the table's name, or the format identifier in brace form
// (upper-case hex) followed by "/" and the property id in decimal.
std::u16string MetaDataName(const TPropertyKey& key);

// One value as text: integers in decimal (unsigned 64-bit taken as signed), doubles in the
// shortest general form with the user's decimal separator, Booleans "True"/"False", file times
// as local "yyyy-mm-dd hh:nn:ss" ("1899-12-30 00:00:00" when they cannot be converted), string
// vectors as ["a","b"], any other type as "UNSUPPORTED_TYPE(n)". Never throws (empty on failure).
std::u16string MetaValueToText(const TMetaValue& value);

// All metadata of the file at `path`, in the order the source lists it. Empty when the name
// table has not been built, when the file cannot be opened or has no known properties. Windows:
// the calling thread should have initialised COM (without it only our own readers answer).
// Never throws.
TMetaDataEntries GetFileMetaData(const std::u16string& path);

// Our own readers on bytes: the format is recognised by its signature (`ext`, lower case
// without a dot, only decides whether an MP3 without an ID3v2 header is tried for ID3v1).
// Reads only the pieces it needs. Works whether or not the name table was built. Never throws;
// damaged data gives fewer or no entries.
TMetaDataEntries GetMetaDataFromSource(const IByteSource& source, std::u16string_view ext);

// The extensions whose files carry metadata worth searching: mp3 wav flac mp4 avi mkv wmv webp
// webm doc jpg jpeg (lower case, no dot).
bool IsMetaDataExtension(std::u16string_view ext);

}  // namespace lw
