// FLAC: the Vorbis comment block among the metadata blocks after the "fLaC" marker.
#include <cstring>

#include "extract/MetaCommon.h"
#include "platform/Utf.h"

namespace lw::meta {

namespace {

void ReadVorbisComments(std::span<const uint8_t> b, TMetaCollector& c) {
  if (b.size() < 8) return;
  const uint32_t vendor = Le32(b.data());
  if (vendor > b.size() - 8) return;
  size_t pos = 4 + static_cast<size_t>(vendor);
  const uint32_t count = Le32(b.data() + pos);
  pos += 4;
  for (uint32_t i = 0; i < count && pos + 4 <= b.size(); ++i) {
    const uint32_t len = Le32(b.data() + pos);
    pos += 4;
    if (len > b.size() - pos) return;
    const std::u16string entry = Utf8ToUtf16(b.subspan(pos, len));
    pos += len;
    const size_t eq = entry.find(u'=');
    if (eq == std::u16string::npos) continue;
    AddNamedTag(c, std::u16string_view(entry).substr(0, eq), std::u16string_view(entry).substr(eq + 1));
  }
}

}  // namespace

void ReadFlac(const IByteSource& s, TMetaCollector& c) {
  uint64_t pos = Id3v2Size(s);
  uint8_t sig[4];
  if (!s.ReadExact(pos, sig) || std::memcmp(sig, "fLaC", 4) != 0) return;
  pos += 4;
  // Metadata blocks: a last-block flag and type byte, then a 24-bit length.
  for (int blocks = 0; blocks < 1024; ++blocks) {
    uint8_t h[4];
    if (!s.ReadExact(pos, h)) return;
    const bool last = (h[0] & 0x80) != 0;
    const uint8_t type = h[0] & 0x7F;
    const uint32_t len = (uint32_t(h[1]) << 16) | (uint32_t(h[2]) << 8) | h[3];
    pos += 4;
    if (type == 4) {
      const std::vector<uint8_t> block = s.Read(pos, len);
      if (block.size() == len) ReadVorbisComments(block, c);
      return;
    }
    if (type == 127) return;  // invalid block type: the stream is damaged
    pos += len;
    if (last) return;
  }
}

}  // namespace lw::meta
