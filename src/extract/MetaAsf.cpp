// ASF (wmv, wma): the content description and extended content description objects of the
// header object, which holds no media and is read whole.
#include <cstring>

#include "extract/MetaCommon.h"

namespace lw::meta {

namespace {

// The first 16 bytes of each child of the header object are compared with these two tables to
// choose how its body is read. Children that match neither are stepped over by their size.
const uint8_t kContentDescription[16] = {0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                         0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const uint8_t kExtendedDescription[16] = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                          0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};

// The body starts with five 16-bit little-endian byte lengths, and the strings follow back to back
// from offset 10. A length that runs past the end stops the walk, and the strings before it are
// kept.
void ReadContentDescription(std::span<const uint8_t> b, TMetaCollector& c) {
  if (b.size() < 10) return;
  const TMetaProp props[4] = {TMetaProp::Title, TMetaProp::Artist, TMetaProp::Copyright, TMetaProp::Comment};
  size_t pos = 10;
  for (int i = 0; i < 5; ++i) {
    const size_t len = Le16(b.data() + 2 * i);
    if (len > b.size() - pos) return;
    if (i < 4) c.AddText(props[i], DecodeUtf16Le(b.subspan(pos, len)));  // the fifth is the rating
    pos += len;
  }
}

struct TAttrMap {
  const char16_t* Name;
  TMetaProp Prop;
};

// Names are compared exactly and case-sensitively against the decoded attribute name.
const TAttrMap kAttrs[] = {
    {u"WM/AlbumTitle", TMetaProp::AlbumTitle},
    {u"WM/AlbumArtist", TMetaProp::AlbumArtist},
    {u"WM/Genre", TMetaProp::Genre},
    {u"WM/Year", TMetaProp::Year},
    {u"WM/Composer", TMetaProp::Composer},
    {u"WM/Publisher", TMetaProp::Publisher},
    {u"WM/Lyrics", TMetaProp::Lyrics},
    {u"WM/SubTitle", TMetaProp::Subtitle},
    {u"Author", TMetaProp::Artist},
    {u"Title", TMetaProp::Title},
    {u"Copyright", TMetaProp::Copyright},
    {u"Description", TMetaProp::Comment},
};

// The body is a 16-bit count followed by attributes. Each attribute is a name length, a UTF-16LE
// name, a 16-bit type, a 16-bit value length and then the value. A truncated attribute ends the
// walk. Only type 0 text and a four-byte type 3 number produce text; any other type leaves the
// text empty, and both AddText and AddYear drop empty text.
void ReadExtendedDescription(std::span<const uint8_t> b, TMetaCollector& c) {
  if (b.size() < 2) return;
  const size_t count = Le16(b.data());
  size_t pos = 2;
  for (size_t i = 0; i < count; ++i) {
    if (b.size() - pos < 2) return;
    const size_t nameLen = Le16(b.data() + pos);
    pos += 2;
    if (b.size() - pos < nameLen + 4) return;
    const std::u16string name = DecodeUtf16Le(b.subspan(pos, nameLen));
    pos += nameLen;
    const uint16_t type = Le16(b.data() + pos);
    const size_t valueLen = Le16(b.data() + pos + 2);
    pos += 4;
    if (b.size() - pos < valueLen) return;
    const std::span<const uint8_t> value = b.subspan(pos, valueLen);
    pos += valueLen;
    for (const TAttrMap& m : kAttrs) {
      if (name != m.Name) continue;
      std::u16string text;
      if (type == 0) {
        text = DecodeUtf16Le(value);
      } else if (type == 3 && valueLen == 4) {  // a number, as years sometimes are
        // Bytes E5 07 00 00 give 2021, which becomes "2021". The digits are ASCII, so copying them
        // one by one widens them correctly.
        const std::string digits = std::to_string(Le32(value.data()));
        text.assign(digits.begin(), digits.end());
      }
      if (m.Prop == TMetaProp::Year)
        c.AddYear(text);
      else
        c.AddText(m.Prop, text);
    }
  }
}

}  // namespace

// The fixed 30-byte header holds the total header size as 8 little-endian bytes at offset 16 and
// the child count as 32 bits at offset 24. Children start at offset 30. Capping the size at
// kMaxBlock lets the whole header be read in one piece.
void ReadAsf(const IByteSource& s, TMetaCollector& c) {
  uint8_t h[30];
  if (!s.ReadExact(0, h)) return;
  uint64_t size = 0;
  // Bytes 2C 01 00 00 00 00 00 00 at offsets 16 to 23 give a size of 0x12C, which is 300.
  for (int i = 7; i >= 0; --i) size = (size << 8) | h[16 + i];
  if (size < 30 || size > kMaxBlock) return;
  const std::vector<uint8_t> header = s.Read(0, static_cast<size_t>(size));
  const std::span<const uint8_t> b(header);
  const uint32_t objects = Le32(h + 24);
  size_t pos = 30;
  for (uint32_t i = 0; i < objects && b.size() - pos >= 24; ++i) {
    uint64_t osize = 0;
    for (int k = 7; k >= 0; --k) osize = (osize << 8) | b[pos + 16 + k];
    // The object size includes its own 24-byte prefix, the GUID plus the size field. An object
    // that overruns the bytes actually read stops the walk.
    if (osize < 24 || osize > b.size() - pos) return;
    const std::span<const uint8_t> body = b.subspan(pos + 24, static_cast<size_t>(osize - 24));
    if (std::memcmp(b.data() + pos, kContentDescription, 16) == 0) ReadContentDescription(body, c);
    if (std::memcmp(b.data() + pos, kExtendedDescription, 16) == 0) ReadExtendedDescription(body, c);
    pos += static_cast<size_t>(osize);
  }
}

}  // namespace lw::meta
