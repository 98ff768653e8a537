// A small reader of ZIP archives over random-access bytes: the central directory (ZIP64
// included), member names (UTF-8 by flag bit 11 or the Info-ZIP Unicode path field; without
// either, UTF-8 when a Unix or macOS archiver wrote valid UTF-8, CP437 otherwise) and unpacking of stored and deflated
// members into memory. Built for hostile input: every length is checked against the data, unpacking counts its bytes
// against the read's cap and deadline, and a bad member never spoils the others.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extract/ReadBudget.h"
#include "platform/ByteSource.h"

namespace lw {

// One member as the central directory describes it.
struct TZipEntry {
  std::u16string Name;  // the stored name, decoded (see above); separators as stored (normally "/")
  uint64_t CompressedSize = 0;
  uint64_t UncompressedSize = 0;
  uint64_t LocalHeaderOffset = 0;  // already corrected for data in front of the archive
  uint32_t Crc32 = 0;
  uint16_t Method = 0;  // 0 stored, 8 deflated; others are listed but not unpacked
  uint16_t Flags = 0;   // general-purpose bits: 0 encrypted, 3 data descriptor, 11 UTF-8 name

  bool Encrypted() const { return (Flags & 1) != 0; }
  // A folder entry: the stored name ends in "/" (or "\" as some Windows tools write).
  bool IsFolder() const { return !Name.empty() && (Name.back() == u'/' || Name.back() == u'\\'); }
};

enum class TZipUnpack : uint8_t {
  zuOk,           // `out` holds the member's bytes, size and CRC-32 checked
  zuUnsupported,  // encrypted, or a method other than stored and deflated
  zuCorrupt,      // bad local header, truncated or broken data, wrong size or CRC
  zuOverLimit,    // the read's cap on unpacked bytes would be passed (or the member inflates
                  // beyond the size it declares)
  zuStopped,      // deadline passed or the search aborted
};

class TZipArchive {
 public:
  // The end record is looked for in the last 65,557 bytes only (its fixed part plus the largest
  // comment), so a non-ZIP file costs one small read.
  static constexpr uint64_t kEndSearchSpan = 22 + 65535;

  // `source` and `budget` must outlive the archive; nothing is copied.
  TZipArchive(const IByteSource& source, const TReadBudget& budget) : FSource(source), FBudget(budget) {}

  // Reads the central directory. False (no entries) when there is no end record or the
  // directory cannot be found; true otherwise, also for an empty archive. A directory that
  // breaks off part-way, or a read stopped by the budget, keeps the members read before.
  bool Open();
  bool IsOpen() const { return FOpen; }

  const std::vector<TZipEntry>& Entries() const { return FEntries; }
  // Index of the first member whose decoded name equals `name` exactly, or -1.
  int IndexOf(std::u16string_view name) const;

  // Unpacks member `index` into `out` (replaced; emptied on any failure). The bytes unpacked
  // count against the budget's MaxUnpackedBytes for this archive as a whole, failed members
  // included, so many small bombs add up like one big one; a step that would pass the member's
  // declared size is refused uncounted, so the total never passes the cap.
  TZipUnpack Unpack(size_t index, std::vector<uint8_t>& out);
  uint64_t UnpackedTotal() const { return FUnpackedTotal; }

 private:
  bool ReadDirectory(uint64_t cdOffset, uint64_t cdSize, uint64_t expectedCount, uint64_t shift);

  const IByteSource& FSource;
  const TReadBudget& FBudget;
  std::vector<TZipEntry> FEntries;
  uint64_t FUnpackedTotal = 0;
  bool FOpen = false;
};

// Splits a member name into path parts that are safe to create below a folder; false when the
// name must not be written at all: absolute ("/x", "\x"), with a drive or stream (any ":"),
// with a ".." part, with a part that Windows would silently change (trailing dot or space), with
// control or reserved characters (<>"|?*), or naming a device (CON, NUL, COM1, ...). Empty and
// "." parts are dropped; a name left without parts is refused.
bool SplitSafeMemberPath(std::u16string_view name, std::vector<std::u16string>& parts);

// CRC-32 (the ZIP and RAR polynomial) of `data`, continuing from `crc` (0 to start).
uint32_t ZipCrc32(uint32_t crc, const uint8_t* data, size_t size);

}  // namespace lw
