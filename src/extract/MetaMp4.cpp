// MP4 / QuickTime: the iTunes-style item list moov/udta/meta/ilst (also moov/meta/ilst).
// Box headers are read one by one, so the media data is never touched.
#include <cstring>

#include "extract/MetaCommon.h"
#include "platform/Utf.h"

namespace lw::meta {

namespace {

struct TBox {
  char Type[4];
  uint64_t Body = 0;  // offset of the content
  uint64_t End = 0;   // offset after the box
};

// The box at `pos` within [pos, end); false when there is none or it does not fit.
bool ReadBox(const IByteSource& s, uint64_t pos, uint64_t end, TBox& box) {
  uint8_t h[16];
  if (end < pos || end - pos < 8 || !s.ReadExact(pos, std::span<uint8_t>(h, 8))) return false;
  uint64_t size = Be32(h);
  std::memcpy(box.Type, h + 4, 4);
  box.Body = pos + 8;
  if (size == 1) {  // 64-bit size follows
    if (end - pos < 16 || !s.ReadExact(pos + 8, std::span<uint8_t>(h + 8, 8))) return false;
    size = (uint64_t(Be32(h + 8)) << 32) | Be32(h + 12);
    box.Body = pos + 16;
  } else if (size == 0) {  // to the end of the enclosing box
    size = end - pos;
  }
  if (size < box.Body - pos || size > end - pos) return false;
  box.End = pos + size;
  return true;
}

bool FindChild(const IByteSource& s, uint64_t pos, uint64_t end, const char* type, TBox& out) {
  TBox b;
  for (int n = 0; n < 100000 && ReadBox(s, pos, end, b); ++n) {
    if (std::memcmp(b.Type, type, 4) == 0) {
      out = b;
      return true;
    }
    pos = b.End;
  }
  return false;
}

struct TItemMap {
  char Type[5];
  TMetaProp Prop;
};

const TItemMap kItems[] = {
    {"\xA9nam", TMetaProp::Title},
    {"\xA9"
     "ART",
     TMetaProp::Artist},
    {"aART", TMetaProp::AlbumArtist},
    {"\xA9"
     "alb",
     TMetaProp::AlbumTitle},
    {"\xA9gen", TMetaProp::Genre},
    {"\xA9wrt", TMetaProp::Composer},
    {"\xA9"
     "day",
     TMetaProp::Year},
    {"\xA9"
     "cmt",
     TMetaProp::Comment},
    {"cprt", TMetaProp::Copyright},
    {"\xA9lyr", TMetaProp::Lyrics},
    {"gnre", TMetaProp::Genre},
};

void ReadItem(const IByteSource& s, const TBox& item, TMetaProp prop, TMetaCollector& c) {
  TBox data;
  if (!FindChild(s, item.Body, item.End, "data", data)) return;
  const uint64_t len = data.End - data.Body;
  if (len < 8 || len > kMaxBlock) return;
  const std::vector<uint8_t> b = s.Read(data.Body, static_cast<size_t>(len));
  if (b.size() != len) return;
  const uint32_t kind = Be32(b.data()) & 0xFFFFFF;  // well-known type; the byte before is a version
  const std::span<const uint8_t> payload = std::span<const uint8_t>(b).subspan(8);
  if (std::memcmp(item.Type, "gnre", 4) == 0) {
    // Binary genre: the ID3v1 number plus one.
    if (payload.size() >= 2 && Be16(payload.data()) >= 1) c.AddText(prop, GenreName(Be16(payload.data()) - 1u));
    return;
  }
  std::u16string text;
  if (kind == 1)
    text = Utf8ToUtf16(payload);
  else if (kind == 2)
    text = DecodeUtf16Be(payload);
  else
    return;
  if (prop == TMetaProp::Year)
    c.AddYear(text);
  else
    c.AddText(prop, text);
}

void ReadIlst(const IByteSource& s, const TBox& ilst, TMetaCollector& c) {
  TBox item;
  uint64_t pos = ilst.Body;
  for (int n = 0; n < 4096 && ReadBox(s, pos, ilst.End, item); ++n) {
    for (const TItemMap& m : kItems)
      if (std::memcmp(item.Type, m.Type, 4) == 0) ReadItem(s, item, m.Prop, c);
    pos = item.End;
  }
}

// `meta` is a full box (version and flags first) in MP4 files, a plain one in QuickTime files.
void ReadMeta(const IByteSource& s, const TBox& meta, TMetaCollector& c) {
  uint8_t peek[8];
  uint64_t first = meta.Body;
  if (s.ReadExact(meta.Body, peek) && std::memcmp(peek + 4, "hdlr", 4) != 0 && std::memcmp(peek + 4, "ilst", 4) != 0)
    first += 4;
  TBox ilst;
  if (FindChild(s, first, meta.End, "ilst", ilst)) ReadIlst(s, ilst, c);
}

}  // namespace

void ReadMp4(const IByteSource& s, TMetaCollector& c) {
  TBox moov, udta, meta;
  if (!FindChild(s, 0, s.Size(), "moov", moov)) return;
  if (FindChild(s, moov.Body, moov.End, "udta", udta) && FindChild(s, udta.Body, udta.End, "meta", meta))
    ReadMeta(s, meta, c);
  if (FindChild(s, moov.Body, moov.End, "meta", meta)) ReadMeta(s, meta, c);
}

}  // namespace lw::meta
