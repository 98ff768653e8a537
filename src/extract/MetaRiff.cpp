// RIFF files: the INFO list of WAVE and AVI files, and the EXIF chunk of WebP images.
#include <cstring>

#include "extract/MetaCommon.h"

namespace lw::meta {

namespace {

struct TInfoMap {
  char Id[5];
  TMetaProp Prop;
};

const TInfoMap kInfo[] = {
    {"INAM", TMetaProp::Title},     {"IART", TMetaProp::Artist},   {"ICMT", TMetaProp::Comment},
    {"ICOP", TMetaProp::Copyright}, {"IGNR", TMetaProp::Genre},    {"IPRD", TMetaProp::AlbumTitle},
    {"ISBJ", TMetaProp::Subject},   {"IKEY", TMetaProp::Keywords}, {"ICRD", TMetaProp::Year},
};

void ReadInfo(const IByteSource& s, uint64_t pos, uint64_t end, TMetaCollector& c) {
  for (int n = 0; n < 4096 && pos + 8 <= end; ++n) {
    uint8_t h[8];
    if (!s.ReadExact(pos, h)) return;
    const uint64_t size = Le32(h + 4);
    const uint64_t body = pos + 8;
    if (size > end - body) return;
    for (const TInfoMap& m : kInfo) {
      if (std::memcmp(h, m.Id, 4) != 0 || size > kMaxBlock) continue;
      const std::u16string text = DecodeUtf8OrAnsi(s.Read(body, static_cast<size_t>(size)));
      if (m.Prop == TMetaProp::Year)
        c.AddYear(text);
      else if (m.Prop == TMetaProp::Keywords)
        c.AddSplit(m.Prop, text, u';');
      else
        c.AddText(m.Prop, text);
    }
    pos = body + size + (size & 1);
  }
}

// Walks the chunks between pos and end; descends into lists (not into the media data).
void ReadChunks(const IByteSource& s, uint64_t pos, uint64_t end, int depth, bool webp, TMetaCollector& c) {
  for (int n = 0; n < 4096 && pos + 8 <= end; ++n) {
    uint8_t h[12];
    if (!s.ReadExact(pos, std::span<uint8_t>(h, 8))) return;
    const uint64_t size = Le32(h + 4);
    const uint64_t body = pos + 8;
    // A chunk running past its parent is cut there (writers that died while recording leave
    // such files); the walk then ends.
    const uint64_t bodyEnd = size > end - body ? end : body + size;
    if (std::memcmp(h, "LIST", 4) == 0 && bodyEnd - body >= 4 && s.ReadExact(body, std::span<uint8_t>(h + 8, 4))) {
      if (std::memcmp(h + 8, "INFO", 4) == 0)
        ReadInfo(s, body + 4, bodyEnd, c);
      else if (depth < 3 && std::memcmp(h + 8, "movi", 4) != 0)
        ReadChunks(s, body + 4, bodyEnd, depth + 1, webp, c);
    } else if (webp && std::memcmp(h, "EXIF", 4) == 0 && bodyEnd - body <= kMaxBlock) {
      std::vector<uint8_t> exif = s.Read(body, static_cast<size_t>(bodyEnd - body));
      std::span<const uint8_t> t(exif);
      if (t.size() >= 6 && std::memcmp(t.data(), "Exif\0\0", 6) == 0) t = t.subspan(6);
      ReadTiff(t, c);
    }
    if (bodyEnd < body + size) return;
    pos = bodyEnd + (size & 1);
  }
}

}  // namespace

void ReadRiff(const IByteSource& s, TMetaCollector& c) {
  uint8_t h[12];
  if (!s.ReadExact(0, h) || std::memcmp(h, "RIFF", 4) != 0) return;
  const bool webp = std::memcmp(h + 8, "WEBP", 4) == 0;
  if (!webp && std::memcmp(h + 8, "WAVE", 4) != 0 && std::memcmp(h + 8, "AVI ", 4) != 0) return;
  // The RIFF size may be wrong in files that were cut or are still being written; the file's
  // own size bounds the walk instead.
  ReadChunks(s, 12, s.Size(), 0, webp, c);
}

}  // namespace lw::meta
