// Compound files (the "structured storage" container of Word 97-2003 documents and of the
// property sets inside them): a small file system of sectors, allocation tables and a directory
// of named streams inside one file.
//
// The reader works on random-access bytes, so a caller that needs one small stream of a large
// file (the summary information of a document) reads only the sectors of that stream. Every
// chain is bounded: it ends at the end-of-chain mark, at a sector outside the file or the table,
// or at the first sector it visits a second time. Nothing here throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"

namespace lw {

class TCFB {
 public:
  static constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
  static constexpr uint32_t kFreeSect = 0xFFFFFFFF;

  // One used directory record.
  struct TDirEntry {
    uint32_t Index = 0;  // position in the directory, counted over all directory sectors
    std::string Name;    // low bytes of the UTF-16 name, trimmed of characters up to space
    uint8_t Type = 0;    // 1 storage, 2 stream, 5 root
    uint8_t Color = 0;
    uint32_t Left = 0, Right = 0, Child = 0;
    uint32_t StartSector = 0;
    uint64_t Size = 0;
  };

  // `source` must outlive this object.
  explicit TCFB(const IByteSource& source) : FSource(source) {}
  virtual ~TCFB() = default;
  TCFB(const TCFB&) = delete;
  TCFB& operator=(const TCFB&) = delete;

  // Reads header, DIFAT, allocation tables and directory. False (and every lookup then finds
  // nothing) when the bytes are not a compound file or the header is unusable.
  bool parse();
  bool Parsed() const { return FParsed; }

  // Index of the largest directory record whose trimmed, lower-cased name begins with `name`
  // trimmed and lower-cased (the first of equal sizes wins); -1 when there is none.
  int64_t getStreamIdByName(std::string_view name) const;

  // The bytes of the stream with directory index `id`: the first Size bytes gathered along its
  // chain (fewer when the chain is shorter), at most `maxBytes`. Streams below the mini-stream
  // cutoff come from the mini stream unless `isRoot`. Empty for an unknown index.
  std::vector<uint8_t> getStreamById(int64_t id, bool isRoot = false, uint64_t maxBytes = UINT64_MAX) const;

  const std::vector<TDirEntry>& Entries() const { return FEntries; }
  uint16_t Version() const { return FVersion; }
  uint32_t SectorSize() const { return 1u << FSectorShift; }

 protected:
  const IByteSource& Source() const { return FSource; }

 private:
  uint32_t U32(const uint8_t* p) const;
  uint16_t U16(const uint8_t* p) const;
  // The sectors of a chain in order, following `table` from `start`.
  std::vector<uint32_t> Chain(uint32_t start, const std::vector<uint32_t>& table) const;
  // Appends the 32-bit values of regular sector `s` to `out` (free marks for missing bytes).
  void AppendSectorValues(uint32_t s, std::vector<uint32_t>& out) const;
  const TDirEntry* EntryByIndex(int64_t id) const;

  const IByteSource& FSource;
  bool FParsed = false;
  bool FLittleEndian = true;
  uint16_t FVersion = 3;
  uint32_t FSectorShift = 9;
  uint32_t FMiniSectorShift = 6;
  uint32_t FMiniSectorCutoff = 4096;
  uint32_t FDirSectors = 0;  // informative (version 4)
  uint32_t FFirstDirSector = 0;
  uint32_t FFatSectors = 0;      // informative
  uint32_t FMiniFatSectors = 0;  // informative
  uint32_t FFirstMiniFatSector = 0;
  uint32_t FDifatSectors = 0;
  uint32_t FFirstDifatSector = 0;
  uint64_t FSectorsInFile = 0;  // regular sectors that begin inside the file
  std::vector<uint32_t> FDifat;
  std::vector<uint32_t> FFatChains;
  std::vector<uint32_t> FMiniFatChains;
  std::vector<TDirEntry> FEntries;  // sorted by Index
  // The mini stream is the root entry's stream; kept as its sector list and length so that a
  // small stream is read without loading all the others.
  std::vector<uint32_t> FMiniStreamSectors;
  uint64_t FMiniStreamSize = 0;
};

}  // namespace lw
