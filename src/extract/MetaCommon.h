// Shared pieces of our own metadata readers: the properties they fill, the collector that
// types values the way the shell's property system does, text decoding, and one reader entry
// per format family. Internal to the metadata unit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extract/FileMetaData.h"
#include "platform/ByteSource.h"

#if defined(LW_PLATFORM_WINDOWS)
struct tagPROPVARIANT;
#endif

namespace lw::meta {

// The properties our readers can fill; each names one key of the display-name table.
enum class TMetaProp : uint8_t {
  Title,
  Subject,
  Author,
  Keywords,
  Comment,
  ApplicationName,
  Category,
  Company,
  ContentType,
  Language,
  Copyright,
  Composer,
  Publisher,
  CameraManufacturer,
  CameraModel,
  PhotoOrientation,
  Subtitle,
  Year,
  AlbumArtist,
  AlbumTitle,
  Artist,
  Genre,
  Lyrics,
};

TPropertyKey KeyOf(TMetaProp p);

// Gathers values in the order they are first met. Multi-valued properties (authors, artists,
// genres, composers, keywords, categories) become string vectors, as the property system holds
// them; every other text keeps its first value. Texts are trimmed; empty ones are dropped.
class TMetaCollector {
 public:
  void AddText(TMetaProp p, std::u16string_view text);
  // Adds each part of `text` split at `separator` (for multi-valued properties).
  void AddSplit(TMetaProp p, std::u16string_view text, char16_t separator);
  // The year from the first four-digit number of a date text ("2021", "2021-05-04T10:00").
  void AddYear(std::u16string_view text);
  void AddNumber(TMetaProp p, uint32_t value);  // Year (32-bit), PhotoOrientation (16-bit)
  bool Has(TMetaProp p) const;
  bool Empty() const { return FItems.empty(); }
  // Upper bound on the number of values kept, so that a file of a million tags stays small.
  static constexpr size_t kMaxValues = 4096;

  const std::vector<std::pair<TMetaProp, TMetaValue>>& Items() const { return FItems; }

 private:
  TMetaValue* Find(TMetaProp p);
  std::vector<std::pair<TMetaProp, TMetaValue>> FItems;
  size_t FValues = 0;
};

// Text decoding for tag payloads. Each stops at the first NUL character.
std::u16string DecodeUtf16Le(std::span<const uint8_t> b);
std::u16string DecodeUtf16Be(std::span<const uint8_t> b);
// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
std::u16string DecodeUtf8OrAnsi(std::span<const uint8_t> b);
// Drops leading and trailing characters up to the space (NULs included).
std::u16string_view TrimText(std::u16string_view s);

// The name of an ID3v1 / Winamp genre number; empty when unknown.
std::u16string GenreName(unsigned index);

// Tag names shared by Vorbis comments (FLAC) and Matroska simple tags: "TITLE", "ARTIST",
// "ALBUM", "DATE", ... (case-insensitive). Returns false for a name that maps to nothing.
bool AddNamedTag(TMetaCollector& c, std::u16string_view name, std::u16string_view value);

// Big- and little-endian reads from a byte source; false when the bytes are not there.
bool ReadBe(const IByteSource& s, uint64_t off, size_t n, uint64_t& v);
bool ReadLe(const IByteSource& s, uint64_t off, size_t n, uint64_t& v);
inline uint32_t Be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
inline uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
inline uint32_t Le32(const uint8_t* p) {
  return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>((p[1] << 8) | p[0]); }

// Largest metadata block a reader loads in one piece (a tag, a header object, an item list
// entry); anything larger is cover art or damage and is skipped.
constexpr uint64_t kMaxBlock = 16u << 20;

// One reader per format family; each adds what it finds and ignores what it cannot read.
void ReadId3v2(const IByteSource& s, TMetaCollector& c);
void ReadId3v1(const IByteSource& s, TMetaCollector& c);
uint64_t Id3v2Size(const IByteSource& s);  // bytes of the ID3v2 tag at offset 0, 0 without one
void ReadFlac(const IByteSource& s, TMetaCollector& c);
void ReadRiff(const IByteSource& s, TMetaCollector& c);  // WAVE and AVI INFO, WebP EXIF
void ReadMp4(const IByteSource& s, TMetaCollector& c);
void ReadMatroska(const IByteSource& s, TMetaCollector& c);
void ReadAsf(const IByteSource& s, TMetaCollector& c);
void ReadJpeg(const IByteSource& s, TMetaCollector& c);
void ReadTiff(std::span<const uint8_t> tiff, TMetaCollector& c);  // an EXIF block ("II*\0" or "MM\0*")
void ReadOlePropertySets(const IByteSource& s, TMetaCollector& c);

// Platform services, in FileMetaData_win.cpp / FileMetaData_posix.cpp.
// A file time as local "yyyy-mm-dd hh:nn:ss"; false when it cannot be converted.
bool FileTimeToLocalText(uint64_t fileTime, std::u16string& out);
// The user's decimal separator.
char16_t UserDecimalSeparator();

#if defined(LW_PLATFORM_WINDOWS)
// A property store value in our portable form (the caller keeps ownership of `pv`).
TMetaValue MetaValueFromPropVariant(const tagPROPVARIANT& pv);
#endif

// Our readers on the file at `path` (the fallback of GetFileMetaData).
TMetaDataEntries ReadOwnMetaData(const std::u16string& path);
bool MetaDataNamesBuilt();

}  // namespace lw::meta
