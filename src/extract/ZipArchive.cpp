#include "extract/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/CodePages.h"
#include "platform/Utf.h"

namespace lw {

namespace {

constexpr uint32_t kLocalSig = 0x04034b50;
constexpr uint32_t kCentralSig = 0x02014b50;
constexpr uint32_t kEndSig = 0x06054b50;
constexpr uint32_t kEnd64Sig = 0x06064b50;
constexpr uint32_t kEnd64LocatorSig = 0x07064b50;
constexpr size_t kCentralFixed = 46;
constexpr size_t kLocalFixed = 30;
constexpr size_t kEndFixed = 22;
constexpr size_t kEnd64Fixed = 56;
constexpr size_t kEnd64LocatorSize = 20;
constexpr uint32_t kMax32 = 0xFFFFFFFFu;
constexpr size_t kChunk = 64 * 1024;
constexpr uint8_t kHostUnix = 3;  // "version made by", upper byte
constexpr uint8_t kHostMacOsX = 19;

inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

// A read window over the source: the central directory is walked entry by entry without loading
// it whole (a forged size must not decide how much memory we take).
class TWindow {
 public:
  explicit TWindow(const IByteSource& src) : FSrc(src) {}
  // Pointer to `n` bytes at `off`, valid until the next call; nullptr when the data ends first.
  const uint8_t* Get(uint64_t off, size_t n) {
    if (off >= FStart && n <= FBuf.size() && off - FStart <= FBuf.size() - n) return FBuf.data() + (off - FStart);
    FBuf.resize(std::max(n, kChunk));
    const size_t got = FSrc.ReadAt(off, FBuf);
    FBuf.resize(got);
    FStart = off;
    return got >= n ? FBuf.data() : nullptr;
  }

 private:
  const IByteSource& FSrc;
  uint64_t FStart = 0;
  std::vector<uint8_t> FBuf;
};

bool HasSig(const IByteSource& src, uint64_t off, uint32_t sig) {
  std::array<uint8_t, 4> b{};
  return src.ReadExact(off, b) && Le32(b.data()) == sig;
}

// Fields of the end records that locate the directory.
struct TDirLocation {
  uint64_t Count = 0;
  uint64_t Size = 0;
  uint64_t Offset = 0;
  uint64_t End = 0;  // where the directory should end: the ZIP64 end record, else the end record
};

}  // namespace

uint32_t ZipCrc32(uint32_t crc, const uint8_t* data, size_t size) {
  // zlib takes uInt lengths; feed it in pieces so sizes above 4 GiB stay correct.
  while (size > 0) {
    const uInt n = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
    crc = static_cast<uint32_t>(crc32(crc, data, n));
    data += n;
    size -= n;
  }
  return crc;
}

bool TZipArchive::Open() {
  FEntries.clear();
  FOpen = false;
  const uint64_t size = FSource.Size();
  if (size < kEndFixed) return false;
  const uint64_t tailLen = std::min<uint64_t>(size, kEndSearchSpan);
  const uint64_t tailStart = size - tailLen;
  const std::vector<uint8_t> tail = FSource.Read(tailStart, static_cast<size_t>(tailLen));
  if (tail.size() != tailLen) return false;

  // The last end record wins: a comment may itself contain the signature, but a record at a
  // later place can only be the real one or garbage we cannot tell from it.
  size_t at = tail.size() - kEndFixed + 1;
  bool found = false;
  while (at-- > 0) {
    if (Le32(tail.data() + at) == kEndSig) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  const uint8_t* end = tail.data() + at;
  const uint64_t endPos = tailStart + at;

  TDirLocation loc;
  loc.Count = Le16(end + 10);
  loc.Size = Le32(end + 12);
  loc.Offset = Le32(end + 16);
  loc.End = endPos;

  // ZIP64: the locator sits right before the end record and points at the ZIP64 end record.
  if (endPos >= kEnd64LocatorSize) {
    std::array<uint8_t, kEnd64LocatorSize> locator{};
    if (FSource.ReadExact(endPos - kEnd64LocatorSize, locator) && Le32(locator.data()) == kEnd64LocatorSig) {
      uint64_t recPos = Le64(locator.data() + 8);
      // With data in front of the archive the stated position is off; the record normally sits
      // right before the locator.
      if (!HasSig(FSource, recPos, kEnd64Sig) && endPos >= kEnd64LocatorSize + kEnd64Fixed)
        recPos = endPos - kEnd64LocatorSize - kEnd64Fixed;
      std::array<uint8_t, kEnd64Fixed> rec{};
      if (FSource.ReadExact(recPos, rec) && Le32(rec.data()) == kEnd64Sig) {
        loc.Count = Le64(rec.data() + 32);
        loc.Size = Le64(rec.data() + 40);
        loc.Offset = Le64(rec.data() + 48);
        loc.End = recPos;
      }
    }
  }

  if (loc.Size > loc.End) return false;
  FOpen = true;
  if (loc.Count == 0 && loc.Size == 0) return true;

  // Data in front of the archive (a self-extractor stub, a concatenated file) shifts every
  // stored offset by the same amount; the directory must end where the end record begins.
  uint64_t shift = 0;
  const uint64_t expected = loc.End - loc.Size;
  if (!HasSig(FSource, loc.Offset, kCentralSig) && expected > loc.Offset && HasSig(FSource, expected, kCentralSig))
    shift = expected - loc.Offset;
  if (!HasSig(FSource, loc.Offset + shift, kCentralSig)) {
    FOpen = false;
    return false;
  }
  ReadDirectory(loc.Offset + shift, loc.Size, loc.Count, shift);
  return true;
}

bool TZipArchive::ReadDirectory(uint64_t cdOffset, uint64_t cdSize, uint64_t expectedCount, uint64_t shift) {
  const uint64_t size = FSource.Size();
  // A forged count must not reserve memory; each entry takes at least 46 bytes.
  FEntries.reserve(static_cast<size_t>(std::min<uint64_t>(expectedCount, cdSize / kCentralFixed)));
  const uint64_t limit = std::min<uint64_t>(size, cdOffset + cdSize);
  TWindow window(FSource);
  uint64_t pos = cdOffset;
  std::vector<uint8_t> rawName;
  while (pos < limit && limit - pos >= kCentralFixed) {
    if ((FEntries.size() & 255) == 255 && FBudget.Exhausted()) return false;
    const uint8_t* h = window.Get(pos, kCentralFixed);
    if (h == nullptr || Le32(h) != kCentralSig) return false;
    const uint16_t nameLen = Le16(h + 28);
    const uint16_t extraLen = Le16(h + 30);
    const uint16_t commentLen = Le16(h + 32);
    const size_t whole = kCentralFixed + nameLen + extraLen;
    h = window.Get(pos, whole);
    if (h == nullptr) return false;

    TZipEntry e;
    e.Flags = Le16(h + 8);
    e.Method = Le16(h + 10);
    e.Crc32 = Le32(h + 16);
    e.CompressedSize = Le32(h + 20);
    e.UncompressedSize = Le32(h + 24);
    e.LocalHeaderOffset = Le32(h + 42);
    rawName.assign(h + kCentralFixed, h + kCentralFixed + nameLen);

    const uint8_t* extra = h + kCentralFixed + nameLen;
    std::u16string unicodeName;
    bool haveUnicodeName = false;
    for (size_t x = 0; x + 4 <= extraLen;) {
      const uint16_t id = Le16(extra + x);
      const uint16_t len = Le16(extra + x + 2);
      if (len > extraLen - x - 4) break;
      const uint8_t* d = extra + x + 4;
      if (id == 0x0001) {
        // ZIP64 sizes and offset, present only for the fields that hold the 0xFFFFFFFF mark.
        size_t p = 0;
        if (e.UncompressedSize == kMax32 && len - p >= 8) e.UncompressedSize = Le64(d + p), p += 8;
        if (e.CompressedSize == kMax32 && len - p >= 8) e.CompressedSize = Le64(d + p), p += 8;
        if (e.LocalHeaderOffset == kMax32 && len - p >= 8) e.LocalHeaderOffset = Le64(d + p), p += 8;
      } else if (id == 0x7075 && len >= 5 && d[0] == 1) {
        // Info-ZIP Unicode path: valid only while it belongs to this very header name.
        if (Le32(d + 1) == ZipCrc32(0, rawName.data(), rawName.size())) {
          unicodeName = Utf8ToUtf16(std::span<const uint8_t>(d + 5, len - 5));
          haveUnicodeName = true;
        }
      }
      x += 4 + len;
    }
    // Names without the UTF-8 flag are CP437 by the format; but archivers on Unix and macOS
    // (Info-ZIP zip among them) store the system's own bytes, which today are UTF-8. Read as CP437
    // such a name would never match what its owner types.
    const uint8_t host = h[5];
    if (e.Flags & 0x0800)
      e.Name = Utf8ToUtf16(rawName);
    else if (haveUnicodeName)
      e.Name = std::move(unicodeName);
    else if ((host == kHostUnix || host == kHostMacOsX) && IsValidUtf8(rawName))
      e.Name = Utf8ToUtf16(rawName);
    else
      e.Name = DecodeCp437(rawName);
    e.LocalHeaderOffset += shift;
    FEntries.push_back(std::move(e));
    pos += whole + commentLen;
  }
  return true;
}

int TZipArchive::IndexOf(std::u16string_view name) const {
  for (size_t i = 0; i < FEntries.size(); ++i)
    if (FEntries[i].Name == name) return static_cast<int>(i);
  return -1;
}

TZipUnpack TZipArchive::Unpack(size_t index, std::vector<uint8_t>& out) {
  out.clear();
  if (index >= FEntries.size()) return TZipUnpack::zuCorrupt;
  const TZipEntry& e = FEntries[index];
  if (e.Encrypted() || (e.Method != 0 && e.Method != 8)) return TZipUnpack::zuUnsupported;
  if (FBudget.Exhausted()) return TZipUnpack::zuStopped;

  const uint64_t size = FSource.Size();
  std::array<uint8_t, kLocalFixed> lh{};
  if (!FSource.ReadExact(e.LocalHeaderOffset, lh) || Le32(lh.data()) != kLocalSig) return TZipUnpack::zuCorrupt;
  const uint64_t dataStart = e.LocalHeaderOffset + kLocalFixed + Le16(lh.data() + 26) + Le16(lh.data() + 28);
  if (dataStart > size || e.CompressedSize > size - dataStart) return TZipUnpack::zuCorrupt;

  const uint64_t cap = FBudget.MaxUnpackedBytes;
  const uint64_t room = cap > FUnpackedTotal ? cap - FUnpackedTotal : 0;
  // The declared size is the member's own upper bound; refuse before inflating anything when it
  // already cannot fit.
  if (e.UncompressedSize > room) return TZipUnpack::zuOverLimit;

  auto fail = [&out](TZipUnpack why) {
    out.clear();
    out.shrink_to_fit();
    return why;
  };

  if (e.Method == 0) {
    if (e.CompressedSize != e.UncompressedSize) return TZipUnpack::zuCorrupt;
    out.resize(static_cast<size_t>(e.UncompressedSize));
    for (uint64_t done = 0; done < e.UncompressedSize;) {
      if (FBudget.Exhausted()) return fail(TZipUnpack::zuStopped);
      const size_t n = static_cast<size_t>(std::min<uint64_t>(e.UncompressedSize - done, 1u << 20));
      if (!FSource.ReadExact(dataStart + done, std::span<uint8_t>(out.data() + done, n)))
        return fail(TZipUnpack::zuCorrupt);
      done += n;
      FUnpackedTotal += n;
    }
  } else {
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return TZipUnpack::zuCorrupt;
    struct TEnd {
      z_stream* z;
      ~TEnd() { inflateEnd(z); }
    } ender{&zs};
    out.reserve(static_cast<size_t>(std::min<uint64_t>(e.UncompressedSize, 16u << 20)));
    std::vector<uint8_t> in(kChunk);
    std::vector<uint8_t> buf(kChunk);
    uint64_t consumed = 0;
    bool ended = false;
    while (!ended) {
      if (FBudget.Exhausted()) return fail(TZipUnpack::zuStopped);
      if (zs.avail_in == 0) {
        if (consumed >= e.CompressedSize) return fail(TZipUnpack::zuCorrupt);  // data ended early
        const size_t n = static_cast<size_t>(std::min<uint64_t>(e.CompressedSize - consumed, in.size()));
        if (!FSource.ReadExact(dataStart + consumed, std::span<uint8_t>(in.data(), n)))
          return fail(TZipUnpack::zuCorrupt);
        consumed += n;
        zs.next_in = in.data();
        zs.avail_in = static_cast<uInt>(n);
      }
      zs.next_out = buf.data();
      zs.avail_out = static_cast<uInt>(buf.size());
      const int rc = inflate(&zs, Z_NO_FLUSH);
      if (rc == Z_STREAM_END)
        ended = true;
      else if (rc != Z_OK && rc != Z_BUF_ERROR)
        return fail(TZipUnpack::zuCorrupt);
      const size_t produced = buf.size() - zs.avail_out;
      if (rc == Z_BUF_ERROR && produced == 0 && zs.avail_in != 0) return fail(TZipUnpack::zuCorrupt);
      // More than declared is a lie (or a bomb). The declared size fits the cap, so counting
      // only what is kept keeps the total within it; the refused chunk is never counted.
      if (out.size() + produced > e.UncompressedSize) return fail(TZipUnpack::zuOverLimit);
      FUnpackedTotal += produced;
      out.insert(out.end(), buf.data(), buf.data() + produced);
    }
  }
  if (out.size() != e.UncompressedSize || ZipCrc32(0, out.data(), out.size()) != e.Crc32)
    return fail(TZipUnpack::zuCorrupt);
  return TZipUnpack::zuOk;
}

namespace {

bool IsDeviceName(std::u16string_view part) {
  // Windows maps these names to devices in every folder, with or without an extension.
  std::u16string base;
  for (char16_t c : part) {
    if (c == u'.') break;
    base.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c);
  }
  while (!base.empty() && base.back() == u' ') base.pop_back();
  static const char16_t* const kNames[] = {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$", u"CLOCK$"};
  for (const char16_t* n : kNames)
    if (base == n) return true;
  if (base.size() == 4 && (base.starts_with(u"COM") || base.starts_with(u"LPT")) &&
      ((base[3] >= u'0' && base[3] <= u'9') || base[3] == 0xB9 || base[3] == 0xB2 || base[3] == 0xB3))
    return true;
  return false;
}

}  // namespace

bool SplitSafeMemberPath(std::u16string_view name, std::vector<std::u16string>& parts) {
  parts.clear();
  if (name.empty() || name[0] == u'/' || name[0] == u'\\') return false;
  std::u16string part;
  auto finish = [&]() -> bool {
    if (part.empty() || part == u".") {
      part.clear();
      return true;
    }
    // ".." climbs out; Windows also strips trailing dots and spaces, so ".. " or "..." would
    // turn into a climb (or a different name) after our checks.
    if (part == u".." || part.back() == u'.' || part.back() == u' ') return false;
    if (IsDeviceName(part)) return false;
    parts.push_back(std::move(part));
    part.clear();
    return true;
  };
  for (char16_t c : name) {
    if (c == u'/' || c == u'\\') {
      if (!finish()) return false;
      continue;
    }
    if (c < 0x20 || c == u':' || c == u'<' || c == u'>' || c == u'"' || c == u'|' || c == u'?' || c == u'*')
      return false;
    part.push_back(c);
  }
  if (!finish()) return false;
  return !parts.empty();
}

}  // namespace lw
