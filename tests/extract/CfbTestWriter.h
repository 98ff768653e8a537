// Builds small compound files and Word documents in memory for the reader tests, with a known
// layout so that a test can damage one chain or field on purpose.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lw::test {

inline void PutU16(std::vector<uint8_t>& b, size_t off, uint16_t v) {
  if (b.size() < off + 2) b.resize(off + 2);
  b[off] = static_cast<uint8_t>(v);
  b[off + 1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(std::vector<uint8_t>& b, size_t off, uint32_t v) {
  if (b.size() < off + 4) b.resize(off + 4);
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint32_t GetU32(const std::vector<uint8_t>& b, size_t off) {
  return b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (static_cast<uint32_t>(b[off + 3]) << 24);
}

struct TCfbStream {
  std::string Name;
  std::vector<uint8_t> Data;
};

// A compound file of version 3 (512-byte sectors) or 4 (4096-byte sectors). Streams below the
// cutoff go to the mini stream. Layout after the header: the regular streams, the mini stream,
// the mini allocation table, the directory, the allocation table.
class TCfbWriter {
 public:
  static constexpr uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD;

  explicit TCfbWriter(std::vector<TCfbStream> streams, int version = 3) : FStreams(std::move(streams)) {
    FShift = version == 4 ? 12 : 9;
    FVersion = static_cast<uint16_t>(version);
    Build();
  }

  std::vector<uint8_t> Bytes;
  // First sector of each stream (regular or mini, by its size), in the order given.
  std::vector<uint32_t> StreamStart;
  uint32_t MiniStreamStart = kEnd, MiniFatStart = kEnd, DirStart = kEnd, FatStart = kEnd;

  uint32_t SectorSize() const { return 1u << FShift; }
  size_t SectorOffset(uint32_t s) const { return (static_cast<size_t>(s) + 1) << FShift; }
  // Rewrites one entry of the allocation table / mini allocation table in Bytes.
  void SetFat(uint32_t index, uint32_t value) { PutU32(Bytes, SectorOffset(FatStart) + 4 * index, value); }
  void SetMiniFat(uint32_t index, uint32_t value) { PutU32(Bytes, SectorOffset(MiniFatStart) + 4 * index, value); }
  // Offset of directory entry i (0 is the root; stream k is entry k + 1).
  size_t DirEntryOffset(uint32_t i) const { return SectorOffset(DirStart) + 128 * i; }

 private:
  void Build() {
    const uint32_t ss = SectorSize();
    std::vector<std::vector<uint8_t>> sectors;
    std::vector<uint32_t> fat;
    auto put = [&](const std::vector<uint8_t>& blob) {
      const uint32_t first = static_cast<uint32_t>(sectors.size());
      const size_t count = blob.empty() ? 1 : (blob.size() + ss - 1) / ss;
      for (size_t i = 0; i < count; ++i) {
        std::vector<uint8_t> s(ss, 0);
        if (i * ss < blob.size())
          std::memcpy(s.data(), blob.data() + i * ss, std::min<size_t>(ss, blob.size() - i * ss));
        sectors.push_back(std::move(s));
        fat.push_back(i + 1 < count ? first + static_cast<uint32_t>(i) + 1 : kEnd);
      }
      return first;
    };
    std::vector<uint8_t> mini;
    std::vector<uint32_t> miniFat;
    for (const TCfbStream& st : FStreams) {
      if (st.Data.size() >= 4096) {
        StreamStart.push_back(put(st.Data));
      } else {
        const uint32_t first = static_cast<uint32_t>(mini.size() / 64);
        const size_t count = st.Data.empty() ? 1 : (st.Data.size() + 63) / 64;
        mini.insert(mini.end(), st.Data.begin(), st.Data.end());
        mini.resize((first + count) * 64, 0);
        for (size_t i = 0; i < count; ++i)
          miniFat.push_back(i + 1 < count ? first + static_cast<uint32_t>(i) + 1 : kEnd);
        StreamStart.push_back(first);
      }
    }
    if (!mini.empty()) MiniStreamStart = put(mini);
    std::vector<uint8_t> mf;
    for (size_t i = 0; i < miniFat.size(); ++i) PutU32(mf, 4 * i, miniFat[i]);
    mf.resize((mf.size() + ss - 1) / ss * ss, 0xFF);
    if (!mf.empty()) MiniFatStart = put(mf);
    // Directory: root, then one entry per stream, chained as right siblings.
    std::vector<uint8_t> dir;
    auto entry = [&](size_t i, const std::string& name, uint8_t type, uint32_t start, uint64_t size) {
      const size_t o = 128 * i;
      dir.resize(o + 128, 0);
      for (size_t k = 0; k < name.size() && k < 31; ++k) PutU16(dir, o + 2 * k, static_cast<uint8_t>(name[k]));
      PutU16(dir, o + 64, static_cast<uint16_t>(2 * (std::min<size_t>(name.size(), 31) + 1)));
      dir[o + 66] = type;
      dir[o + 67] = 1;
      PutU32(dir, o + 68, kFree);
      PutU32(dir, o + 72, i > 0 && i < FStreams.size() ? static_cast<uint32_t>(i + 1) : kFree);
      PutU32(dir, o + 76, i == 0 && !FStreams.empty() ? 1 : kFree);
      PutU32(dir, o + 116, start);
      PutU32(dir, o + 120, static_cast<uint32_t>(size));
      PutU32(dir, o + 124, static_cast<uint32_t>(size >> 32));
    };
    entry(0, "Root Entry", 5, MiniStreamStart, mini.size());
    for (size_t k = 0; k < FStreams.size(); ++k)
      entry(k + 1, FStreams[k].Name, 2, StreamStart[k], FStreams[k].Data.size());
    dir.resize((dir.size() + ss - 1) / ss * ss, 0);
    DirStart = put(dir);
    // Allocation table sectors, enough to cover themselves.
    const uint32_t per = ss / 4;
    uint32_t nfat = 1;
    while (sectors.size() + nfat > nfat * per) ++nfat;
    FatStart = static_cast<uint32_t>(sectors.size());
    for (uint32_t k = 0; k < nfat; ++k) {
      sectors.emplace_back(ss, 0);
      fat.push_back(kFatSect);
    }
    fat.resize(nfat * per, kFree);
    for (uint32_t k = 0; k < nfat; ++k)
      for (uint32_t i = 0; i < per; ++i) PutU32(sectors[FatStart + k], 4 * i, fat[k * per + i]);

    Bytes.assign(ss, 0);
    const uint8_t sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(Bytes.data(), sig, 8);
    PutU16(Bytes, 24, 0x3E);
    PutU16(Bytes, 26, FVersion);
    PutU16(Bytes, 28, 0xFFFE);
    PutU16(Bytes, 30, static_cast<uint16_t>(FShift));
    PutU16(Bytes, 32, 6);
    PutU32(Bytes, 40, FVersion == 4 ? 1 : 0);
    PutU32(Bytes, 44, nfat);
    PutU32(Bytes, 48, DirStart);
    PutU32(Bytes, 56, 4096);
    PutU32(Bytes, 60, MiniFatStart);
    PutU32(Bytes, 64, static_cast<uint32_t>(mf.size() / ss));
    PutU32(Bytes, 68, kEnd);
    PutU32(Bytes, 72, 0);
    for (uint32_t i = 0; i < 109; ++i) PutU32(Bytes, 76 + 4 * i, i < nfat ? FatStart + i : kFree);
    for (const auto& s : sectors) Bytes.insert(Bytes.end(), s.begin(), s.end());
  }

  std::vector<TCfbStream> FStreams;
  uint32_t FShift = 9;
  uint16_t FVersion = 3;
};

// One text piece of a synthetic Word document: 8-bit bytes or UTF-16 units, as stored.
struct TDocPiece {
  bool EightBit = false;
  std::vector<uint8_t> Stored;  // the stored bytes (2 per character for UTF-16)
  uint32_t Chars() const { return static_cast<uint32_t>(EightBit ? Stored.size() : Stored.size() / 2); }
};

inline TDocPiece Piece8(std::string_view bytes) { return {true, std::vector<uint8_t>(bytes.begin(), bytes.end())}; }
inline TDocPiece Piece16(std::u16string_view units) {
  TDocPiece p;
  for (char16_t c : units) {
    p.Stored.push_back(static_cast<uint8_t>(c));
    p.Stored.push_back(static_cast<uint8_t>(c >> 8));
  }
  return p;
}

struct TDocOptions {
  // Counts at FIB offsets 80..104 (footnotes, headers, macros, comments, end notes, text boxes,
  // header text boxes); ccpText is the sum of the pieces when left at ~0u.
  uint32_t CcpText = ~0u;
  uint32_t Others[7] = {0, 0, 0, 0, 0, 0, 0};
  bool TableOne = true;                                   // flag 0x0200: "1Table"
  std::vector<uint8_t> ClxPrefix;                         // property runs written before the piece table
  std::vector<uint32_t> ExtraCps;                         // character positions appended after the pieces' own ones
  std::vector<std::pair<size_t, uint32_t>> FcOverride;    // piece index, stored fc value
  std::vector<std::pair<size_t, std::string>> WordPatch;  // bytes written into the WordDocument stream
  int Version = 3;
};

// The WordDocument and table streams of a document made of `pieces` (texts stored from byte
// 0x800 on), in a compound file with a decoy table stream of the other name.
inline std::vector<uint8_t> MakeDoc(const std::vector<TDocPiece>& pieces, const TDocOptions& o = {}) {
  std::vector<uint8_t> word(0x800, 0);
  PutU16(word, 0, 0xA5EC);
  PutU16(word, 10, o.TableOne ? 0x0200 : 0);
  std::vector<uint32_t> cps{0}, fcs;
  uint32_t total = 0;
  for (const TDocPiece& p : pieces) {
    if (!p.EightBit && word.size() % 2) word.push_back(0);
    const uint32_t at = static_cast<uint32_t>(word.size());
    word.insert(word.end(), p.Stored.begin(), p.Stored.end());
    fcs.push_back(p.EightBit ? (0x40000000u | (at * 2)) : at);
    total += p.Chars();
    cps.push_back(total);
  }
  for (uint32_t extra : o.ExtraCps) cps.push_back(extra);
  for (const auto& [k, fc] : o.FcOverride) fcs.at(k) = fc;
  PutU32(word, 76, o.CcpText == ~0u ? total : o.CcpText);
  for (int i = 0; i < 7; ++i) PutU32(word, 80 + 4 * i, o.Others[i]);
  std::vector<uint8_t> plc;
  for (size_t i = 0; i < cps.size(); ++i) PutU32(plc, 4 * i, cps[i]);
  for (size_t k = 0; k < fcs.size(); ++k) {
    const size_t d = plc.size();
    plc.resize(d + 8, 0);
    PutU32(plc, d + 2, fcs[k]);
  }
  std::vector<uint8_t> table(16, 0xEE);  // something before the CLX
  const uint32_t fcClx = static_cast<uint32_t>(table.size());
  table.insert(table.end(), o.ClxPrefix.begin(), o.ClxPrefix.end());
  table.push_back(2);
  PutU32(table, table.size(), static_cast<uint32_t>(plc.size()));
  table.insert(table.end(), plc.begin(), plc.end());
  PutU32(word, 418, fcClx);
  PutU32(word, 422, static_cast<uint32_t>(table.size() - fcClx));
  if (word.size() < 4096) word.resize(4096, 0);
  for (const auto& [at, bytes] : o.WordPatch)
    std::copy(bytes.begin(), bytes.end(), word.begin() + at);  // Word documents always live in regular sectors
  const std::vector<uint8_t> decoy(40, 0x02);
  return TCfbWriter({{"WordDocument", word},
                     {o.TableOne ? "1Table" : "0Table", table},
                     {o.TableOne ? "0Table" : "1Table", decoy}},
                    o.Version)
      .Bytes;
}

}  // namespace lw::test
