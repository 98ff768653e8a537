// EXIF: the first image directory (IFD0) of the TIFF structure that JPEG files carry in their
// APP1 segment and WebP files in their EXIF chunk.
#include <cstring>

#include "extract/MetaCommon.h"

namespace lw::meta {

namespace {

struct TTiff {
  std::span<const uint8_t> B;
  bool Le = true;
  bool Has(uint64_t off, uint64_t n) const { return off <= B.size() && n <= B.size() - off; }
  uint16_t U16(size_t off) const { return Le ? Le16(B.data() + off) : Be16(B.data() + off); }
  uint32_t U32(size_t off) const { return Le ? Le32(B.data() + off) : Be32(B.data() + off); }
};

size_t TypeSize(uint16_t type) {
  switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
      return 1;  // byte, ASCII, signed byte, undefined
    case 3:
    case 8:
      return 2;  // short
    case 4:
    case 9:
    case 11:
      return 4;  // long, float
    case 5:
    case 10:
    case 12:
      return 8;  // rational, double
    default:
      return 0;
  }
}

}  // namespace

void ReadTiff(std::span<const uint8_t> b, TMetaCollector& c) {
  TTiff t{b};
  if (b.size() < 8) return;
  if (std::memcmp(b.data(), "II*\0", 4) == 0)
    t.Le = true;
  else if (std::memcmp(b.data(), "MM\0*", 4) == 0)
    t.Le = false;
  else
    return;
  const uint32_t ifd = t.U32(4);
  if (!t.Has(ifd, 2)) return;
  const size_t count = t.U16(ifd);
  if (!t.Has(ifd + 2, uint64_t(count) * 12)) return;

  std::u16string description, xpTitle, xpComment, xpSubject, xpAuthor, xpKeywords, make, model, artist, copyright;
  int orientation = -1;
  for (size_t i = 0; i < count; ++i) {
    const size_t e = ifd + 2 + 12 * i;
    const uint16_t tag = t.U16(e), type = t.U16(e + 2);
    const uint32_t n = t.U32(e + 4);
    const size_t unit = TypeSize(type);
    if (unit == 0) continue;
    const uint64_t bytes = uint64_t(n) * unit;
    // Values of up to four bytes sit in the entry itself, longer ones at an offset.
    const uint64_t at = bytes <= 4 ? e + 8 : t.U32(e + 8);
    if (!t.Has(at, bytes)) continue;
    const std::span<const uint8_t> v = b.subspan(static_cast<size_t>(at), static_cast<size_t>(bytes));
    switch (tag) {
      case 0x010E:
        description = DecodeUtf8OrAnsi(v);
        break;
      case 0x010F:
        make = DecodeUtf8OrAnsi(v);
        break;
      case 0x0110:
        model = DecodeUtf8OrAnsi(v);
        break;
      case 0x0112:
        if (type == 3 && n >= 1) orientation = t.U16(static_cast<size_t>(at));
        break;
      case 0x013B:
        artist = DecodeUtf8OrAnsi(v);
        break;
      case 0x8298:
        copyright = DecodeUtf8OrAnsi(v);
        break;  // photographer, then editor after a NUL
      // The Windows "XP" tags: UTF-16LE text stored as bytes.
      case 0x9C9B:
        xpTitle = DecodeUtf16Le(v);
        break;
      case 0x9C9C:
        xpComment = DecodeUtf16Le(v);
        break;
      case 0x9C9D:
        xpAuthor = DecodeUtf16Le(v);
        break;
      case 0x9C9E:
        xpKeywords = DecodeUtf16Le(v);
        break;
      case 0x9C9F:
        xpSubject = DecodeUtf16Le(v);
        break;
      default:
        break;
    }
  }
  // The shell's own tags win over the classic ones they mirror.
  c.AddText(TMetaProp::Title, TrimText(xpTitle).empty() ? description : xpTitle);
  c.AddText(TMetaProp::Subject, xpSubject);
  c.AddSplit(TMetaProp::Author, TrimText(xpAuthor).empty() ? artist : xpAuthor, u';');
  c.AddSplit(TMetaProp::Keywords, xpKeywords, u';');
  c.AddText(TMetaProp::Comment, xpComment);
  c.AddText(TMetaProp::Copyright, copyright);
  c.AddText(TMetaProp::CameraManufacturer, make);
  c.AddText(TMetaProp::CameraModel, model);
  if (orientation >= 0) c.AddNumber(TMetaProp::PhotoOrientation, static_cast<uint32_t>(orientation));
}

void ReadJpeg(const IByteSource& s, TMetaCollector& c) {
  uint8_t h[4];
  if (!s.ReadExact(0, std::span<uint8_t>(h, 2)) || h[0] != 0xFF || h[1] != 0xD8) return;
  uint64_t pos = 2;
  for (int n = 0; n < 1000; ++n) {
    if (!s.ReadExact(pos, h)) return;
    if (h[0] != 0xFF) return;
    const uint8_t marker = h[1];
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return;  // end of image, start of scan: no more metadata
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    const uint16_t len = Be16(h + 2);
    if (len < 2) return;
    if (marker == 0xE1 && len > 8) {
      const std::vector<uint8_t> seg = s.Read(pos + 4, len - 2u);
      if (seg.size() == len - 2u && std::memcmp(seg.data(), "Exif\0\0", 6) == 0) {
        ReadTiff(std::span<const uint8_t>(seg).subspan(6), c);
        return;
      }
    }
    pos += 2u + len;
  }
}

}  // namespace lw::meta
