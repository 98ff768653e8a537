#include "extract/cfb.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lw {

namespace {

constexpr size_t kHeaderSize = 512;
constexpr size_t kHeaderDifatCount = 109;
constexpr size_t kDirEntrySize = 128;

constexpr std::array<uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// The signature of pre-release compound files, still met in very old documents.
constexpr std::array<uint8_t, 8> kOldSignature = {0x0E, 0x11, 0xFC, 0x0D, 0xD0, 0xCF, 0x11, 0xE0};

std::string TrimLowerAscii(std::string_view s, bool lower) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<uint8_t>(s[b]) <= 0x20) ++b;
  while (e > b && static_cast<uint8_t>(s[e - 1]) <= 0x20) --e;
  std::string out(s.substr(b, e - b));
  if (lower)
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

uint16_t TCFB::U16(const uint8_t* p) const {
  return FLittleEndian ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t TCFB::U32(const uint8_t* p) const {
  if (FLittleEndian)
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

void TCFB::AppendSectorValues(uint32_t s, std::vector<uint32_t>& out) const {
  const uint32_t ss = SectorSize();
  // A table sector outside the file contributes free marks: chains that run into them end
  // there, and the positions of the later table sectors stay right.
  std::vector<uint8_t> buf(ss, 0xFF);
  if (s < FSectorsInFile) FSource.ReadAt((static_cast<uint64_t>(s) + 1) << FSectorShift, buf);
  for (uint32_t off = 0; off + 4 <= ss; off += 4) out.push_back(U32(buf.data() + off));
}

std::vector<uint32_t> TCFB::Chain(uint32_t start, const std::vector<uint32_t>& table) const {
  // A well-formed chain never visits a sector twice; the first repeat is a loop and ends it.
  std::vector<uint32_t> sectors;
  std::vector<bool> seen(table.size(), false);
  for (uint32_t s = start; s < table.size() && !seen[s]; s = table[s]) {
    seen[s] = true;
    sectors.push_back(s);
  }
  return sectors;
}

bool TCFB::parse() {
  FParsed = false;
  FDifat.clear();
  FFatChains.clear();
  FMiniFatChains.clear();
  FEntries.clear();
  FMiniStreamSectors.clear();
  FMiniStreamSize = 0;

  const uint64_t fileSize = FSource.Size();
  if (fileSize <= 7) return false;
  // Bytes of the header that lie beyond the end of a short file read as 0.
  std::array<uint8_t, kHeaderSize> h{};
  FSource.ReadAt(0, h);
  if (!std::equal(kSignature.begin(), kSignature.end(), h.begin()) &&
      !std::equal(kOldSignature.begin(), kOldSignature.end(), h.begin()))
    return false;

  FLittleEndian = h[28] == 0xFE && h[29] == 0xFF;
  FVersion = U16(&h[26]);
  FSectorShift = U16(&h[30]);
  FMiniSectorShift = U16(&h[32]);
  FMiniSectorCutoff = U32(&h[56]);
  FDirSectors = FVersion == 4 ? U32(&h[40]) : 0;
  FFatSectors = U32(&h[44]);
  FFirstDirSector = U32(&h[48]);
  FFirstMiniFatSector = U32(&h[60]);
  FMiniFatSectors = U32(&h[64]);
  FFirstDifatSector = U32(&h[68]);
  FDifatSectors = U32(&h[72]);

  // Real files use 512- or 4096-byte sectors and 64-byte mini sectors. Sizes far outside that
  // would make offsets overflow or a directory sector hold no entry at all.
  if (FSectorShift < 7 || FSectorShift > 16) return false;
  if (FMiniSectorShift < 1 || FMiniSectorShift > FSectorShift) return false;
  const uint32_t ss = SectorSize();
  const uint32_t perSector = ss / 4;
  FSectorsInFile = fileSize > ss ? (fileSize - ss + ss - 1) / ss : 0;

  // DIFAT: the header's slots, then the chain of extra DIFAT sectors.
  for (size_t i = 0; i < kHeaderDifatCount; ++i) FDifat.push_back(U32(&h[76 + 4 * i]));
  // More allocation-table sectors than the file has sectors describe nothing; that bound also
  // ends a looping DIFAT chain.
  const uint64_t fatSectorsNeeded = (FSectorsInFile + perSector - 1) / perSector;
  if (FFirstDifatSector != kEndOfChain) {
    uint32_t s = FFirstDifatSector;
    std::vector<uint32_t> values;
    for (uint32_t i = 0;
         i < FDifatSectors && s < FSectorsInFile && FDifat.size() < fatSectorsNeeded + kHeaderDifatCount; ++i) {
      values.clear();
      AppendSectorValues(s, values);
      FDifat.insert(FDifat.end(), values.begin(), values.end() - 1);
      s = values.back();
    }
  }
  while (!FDifat.empty() && FDifat.back() == kFreeSect) FDifat.pop_back();

  // Allocation table, cut to the sectors that exist: an entry for a sector past the end of the
  // file could only lead a chain out of the file.
  for (uint32_t s : FDifat) {
    if (FFatChains.size() >= FSectorsInFile) break;
    AppendSectorValues(s, FFatChains);
  }
  if (FFatChains.size() > FSectorsInFile) FFatChains.resize(static_cast<size_t>(FSectorsInFile));

  // Mini allocation table.
  for (uint32_t s : Chain(FFirstMiniFatSector, FFatChains)) AppendSectorValues(s, FMiniFatChains);

  // Directory.
  std::vector<uint8_t> sector(ss);
  uint32_t index = 0;
  for (uint32_t s : Chain(FFirstDirSector, FFatChains)) {
    std::fill(sector.begin(), sector.end(), 0);
    FSource.ReadAt((static_cast<uint64_t>(s) + 1) << FSectorShift, sector);
    for (size_t off = 0; off + kDirEntrySize <= ss; off += kDirEntrySize, ++index) {
      const uint8_t* e = sector.data() + off;
      TDirEntry d;
      d.Index = index;
      d.Type = e[66];
      if (d.Type == 0) continue;  // unused slot
      const uint16_t nameBytes = std::min<uint16_t>(U16(e + 64), 64);
      std::string raw;
      // Stream names of interest are ASCII; the low byte of each UTF-16 unit identifies them.
      for (uint16_t i = 0; i < nameBytes / 2; ++i)
        raw.push_back(static_cast<char>(FLittleEndian ? e[2 * i] : e[2 * i + 1]));
      d.Name = TrimLowerAscii(raw, false);
      d.Color = e[67];
      d.Left = U32(e + 68);
      d.Right = U32(e + 72);
      d.Child = U32(e + 76);
      d.StartSector = U32(e + 116);
      const uint64_t lo = U32(e + 120), hi = U32(e + 124);
      // Version 3 files from some writers leave garbage in the high half of the size; a sector
      // size of 512 bytes limits streams to 2 GB anyway, so only the low half counts there.
      d.Size = FSectorShift == 9 ? lo : (FLittleEndian ? (lo | (hi << 32)) : ((lo << 32) | hi));
      FEntries.push_back(std::move(d));
    }
  }

  // The mini stream is the root entry's stream; remember where its sectors are.
  for (const TDirEntry& d : FEntries) {
    if (d.Name.compare(0, 10, "Root Entry") == 0) {
      FMiniStreamSectors = Chain(d.StartSector, FFatChains);
      FMiniStreamSize = std::min<uint64_t>(d.Size, static_cast<uint64_t>(FMiniStreamSectors.size()) << FSectorShift);
      break;
    }
  }
  FParsed = true;
  return true;
}

int64_t TCFB::getStreamIdByName(std::string_view name) const {
  const std::string want = TrimLowerAscii(name, true);
  int64_t best = -1;
  uint64_t bestSize = 0;
  for (const TDirEntry& d : FEntries) {
    const std::string have = TrimLowerAscii(d.Name, true);
    if (have.compare(0, want.size(), want) != 0) continue;
    if (best < 0 || d.Size > bestSize) {
      best = d.Index;
      bestSize = d.Size;
    }
  }
  return best;
}

const TCFB::TDirEntry* TCFB::EntryByIndex(int64_t id) const {
  if (id < 0) return nullptr;
  auto it = std::lower_bound(FEntries.begin(), FEntries.end(), id,
                             [](const TDirEntry& d, int64_t v) { return static_cast<int64_t>(d.Index) < v; });
  return it != FEntries.end() && it->Index == id ? &*it : nullptr;
}

std::vector<uint8_t> TCFB::getStreamById(int64_t id, bool isRoot, uint64_t maxBytes) const {
  const TDirEntry* d = EntryByIndex(id);
  if (d == nullptr) return {};
  const uint64_t want = std::min(d->Size, maxBytes);
  std::vector<uint8_t> out;

  if (d->Size >= FMiniSectorCutoff || isRoot) {
    const std::vector<uint32_t> sectors = Chain(d->StartSector, FFatChains);
    const uint32_t ss = SectorSize();
    // Never more than the chain can hold, whatever the size field claims.
    out.resize(static_cast<size_t>(std::min<uint64_t>(want, static_cast<uint64_t>(sectors.size()) * ss)));
    size_t filled = 0;
    for (uint32_t s : sectors) {
      if (filled >= out.size()) break;
      const size_t n = std::min<size_t>(ss, out.size() - filled);
      // A sector cut short by the end of the file gives what is there.
      filled +=
          FSource.ReadAt((static_cast<uint64_t>(s) + 1) << FSectorShift, std::span<uint8_t>(out).subspan(filled, n));
    }
    out.resize(filled);
    return out;
  }

  const std::vector<uint32_t> sectors = Chain(d->StartSector, FMiniFatChains);
  const uint32_t ms = 1u << FMiniSectorShift;
  out.resize(static_cast<size_t>(std::min<uint64_t>(want, static_cast<uint64_t>(sectors.size()) * ms)));
  size_t filled = 0;
  for (uint32_t m : sectors) {
    if (filled >= out.size()) break;
    const uint64_t off = static_cast<uint64_t>(m) << FMiniSectorShift;
    if (off >= FMiniStreamSize) continue;  // beyond the mini stream: nothing to read
    const uint64_t host = FMiniStreamSectors[static_cast<size_t>(off >> FSectorShift)];
    const uint64_t within = off & (SectorSize() - 1);
    const size_t n = static_cast<size_t>(std::min<uint64_t>({ms, FMiniStreamSize - off, out.size() - filled}));
    filled += FSource.ReadAt(((host + 1) << FSectorShift) + within, std::span<uint8_t>(out).subspan(filled, n));
  }
  out.resize(filled);
  return out;
}

}  // namespace lw
