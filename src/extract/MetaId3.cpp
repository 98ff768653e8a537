// ID3 tags of MP3 files: version 2.2 to 2.4 at the start, version 1 in the last 128 bytes.
#include <algorithm>
#include <cstring>

#include "extract/MetaCommon.h"
#include "platform/CodePages.h"
#include "platform/Utf.h"

namespace lw::meta {

namespace {

constexpr uint64_t kMaxFrame = 1u << 20;  // text frames are small; bigger ones are pictures

uint32_t SyncSafe(const uint8_t* p) {
  return (uint32_t(p[0] & 0x7F) << 21) | (uint32_t(p[1] & 0x7F) << 14) | (uint32_t(p[2] & 0x7F) << 7) | (p[3] & 0x7F);
}

// Removes the unsynchronisation scheme: every FF 00 pair stands for FF.
std::vector<uint8_t> Resync(std::span<const uint8_t> b) {
  std::vector<uint8_t> out;
  out.reserve(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    out.push_back(b[i]);
    if (b[i] == 0xFF && i + 1 < b.size() && b[i + 1] == 0) ++i;
  }
  return out;
}

// Text in one of the four ID3 encodings, split at the NULs that separate several values.
std::vector<std::u16string> DecodeStrings(uint8_t encoding, std::span<const uint8_t> b) {
  std::vector<std::u16string> out;
  if (encoding == 1 || encoding == 2) {
    bool be = encoding == 2;
    size_t i = 0;
    while (i + 1 < b.size()) {
      // Version 2.4 repeats the byte-order mark in front of every value.
      if (encoding == 1 && b[i] == 0xFF && b[i + 1] == 0xFE) {
        be = false;
        i += 2;
      } else if (encoding == 1 && b[i] == 0xFE && b[i + 1] == 0xFF) {
        be = true;
        i += 2;
      }
      std::u16string s;
      for (; i + 1 < b.size(); i += 2) {
        const char16_t c =
            be ? static_cast<char16_t>((b[i] << 8) | b[i + 1]) : static_cast<char16_t>(b[i] | (b[i + 1] << 8));
        if (c == 0) {
          i += 2;
          break;
        }
        s.push_back(c);
      }
      out.push_back(std::move(s));
    }
    return out;
  }
  size_t start = 0;
  while (start < b.size()) {
    const size_t end = static_cast<size_t>(std::find(b.begin() + start, b.end(), 0) - b.begin());
    const auto part = b.subspan(start, end - start);
    out.push_back(encoding == 3 ? Utf8ToUtf16(part) : DecodeCp1252(part));
    start = end + 1;
  }
  return out;
}

// Skips one NUL-terminated string in the given encoding; returns the offset after it.
size_t SkipString(uint8_t encoding, std::span<const uint8_t> b, size_t i) {
  if (encoding == 1 || encoding == 2) {
    for (; i + 1 < b.size(); i += 2)
      if (b[i] == 0 && b[i + 1] == 0) return i + 2;
    return b.size();
  }
  for (; i < b.size(); ++i)
    if (b[i] == 0) return i + 1;
  return b.size();
}

// "(17)", "17", "(17)Rock", "Rock" and the special "(RX)" / "(CR)".
std::u16string GenreText(std::u16string_view g) {
  g = TrimText(g);
  if (g.size() >= 3 && g[0] == u'(') {
    const size_t close = g.find(u')');
    if (close != std::u16string_view::npos) {
      const std::u16string_view inner = g.substr(1, close - 1);
      const std::u16string_view rest = TrimText(g.substr(close + 1));
      if (!rest.empty()) return std::u16string(rest);
      if (inner == u"RX") return u"Remix";
      if (inner == u"CR") return u"Cover";
      g = inner;
    }
  }
  if (!g.empty() && g.size() <= 3 &&
      std::all_of(g.begin(), g.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
    unsigned n = 0;
    for (char16_t c : g) n = n * 10 + static_cast<unsigned>(c - u'0');
    const std::u16string name = GenreName(n);
    if (!name.empty()) return name;
  }
  return std::u16string(g);
}

struct TFrameMap {
  const char* Id3;  // version 2.3 / 2.4 id
  const char* Id2;  // version 2.2 id
  TMetaProp Prop;
};

const TFrameMap kTextFrames[] = {
    {"TIT2", "TT2", TMetaProp::Title},       {"TPE1", "TP1", TMetaProp::Artist},
    {"TPE2", "TP2", TMetaProp::AlbumArtist}, {"TALB", "TAL", TMetaProp::AlbumTitle},
    {"TCON", "TCO", TMetaProp::Genre},       {"TCOM", "TCM", TMetaProp::Composer},
    {"TYER", "TYE", TMetaProp::Year},        {"TDRC", nullptr, TMetaProp::Year},
    {"TPUB", "TPB", TMetaProp::Publisher},   {"TCOP", "TCR", TMetaProp::Copyright},
    {"TIT3", "TT3", TMetaProp::Subtitle},
};

// The comment with an empty description wins over descriptive ones (players store their own
// data in comments named "iTunNORM" and the like).
struct TComments {
  std::u16string Plain, Described;
};

void HandleFrame(std::string_view id, bool v22, std::span<const uint8_t> body, TMetaCollector& c, TComments& comments) {
  if (body.empty()) return;
  const uint8_t enc = body[0];
  if (enc > 3) return;
  const std::string_view commentId = v22 ? "COM" : "COMM";
  const std::string_view lyricsId = v22 ? "ULT" : "USLT";
  if (id == commentId || id == lyricsId) {
    if (body.size() < 4) return;
    const size_t textAt = SkipString(enc, body, 4);  // encoding, language, description
    const std::vector<std::u16string> desc = DecodeStrings(enc, body.subspan(4, textAt - 4));
    const std::vector<std::u16string> text = DecodeStrings(enc, body.subspan(textAt));
    if (text.empty()) return;
    if (id == lyricsId) {
      c.AddText(TMetaProp::Lyrics, text[0]);
    } else if (desc.empty() || TrimText(desc[0]).empty()) {
      if (comments.Plain.empty()) comments.Plain = text[0];
    } else if (comments.Described.empty() && desc[0].rfind(u"iTun", 0) != 0) {
      comments.Described = text[0];
    }
    return;
  }
  for (const TFrameMap& m : kTextFrames) {
    const char* want = v22 ? m.Id2 : m.Id3;
    if (want == nullptr || id != want) continue;
    for (const std::u16string& v : DecodeStrings(enc, body.subspan(1))) {
      if (m.Prop == TMetaProp::Year)
        c.AddYear(v);
      else if (m.Prop == TMetaProp::Genre)
        c.AddText(m.Prop, GenreText(v));
      else
        c.AddText(m.Prop, v);
    }
    return;
  }
}

bool ValidId(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!((p[i] >= 'A' && p[i] <= 'Z') || (p[i] >= '0' && p[i] <= '9'))) return false;
  return true;
}

// Walks the frames of a tag body (after the header and any extended header).
void ReadFrames(const IByteSource& s, uint64_t begin, uint64_t end, const std::vector<uint8_t>* whole, int version,
                bool tagUnsync, TMetaCollector& c) {
  const bool v22 = version == 2;
  const size_t headerSize = v22 ? 6 : 10;
  TComments comments;
  // `whole` holds the resynchronised tag when the whole tag was unsynchronised; otherwise frames
  // are read one by one from the source.
  auto read = [&](uint64_t off, size_t n, std::vector<uint8_t>& out) {
    if (whole != nullptr) {
      if (off > whole->size() || n > whole->size() - off) return false;
      out.assign(whole->begin() + static_cast<ptrdiff_t>(off), whole->begin() + static_cast<ptrdiff_t>(off + n));
      return true;
    }
    out.resize(n);
    return s.ReadExact(off, out);
  };
  std::vector<uint8_t> hdr, body;
  for (uint64_t pos = begin; pos + headerSize <= end;) {
    if (!read(pos, headerSize, hdr) || hdr[0] == 0) break;  // padding
    if (!ValidId(hdr.data(), v22 ? 3 : 4)) break;
    const std::string id(reinterpret_cast<const char*>(hdr.data()), v22 ? 3 : 4);
    uint64_t size;
    uint16_t flags = 0;
    if (v22) {
      size = (uint32_t(hdr[3]) << 16) | (uint32_t(hdr[4]) << 8) | hdr[5];
    } else {
      // Version 2.4 sizes are sync-safe; some writers stored plain sizes anyway, which shows as a
      // byte with its high bit set.
      const bool plain = version == 3 || (hdr[4] | hdr[5] | hdr[6] | hdr[7]) & 0x80;
      size = plain ? Be32(&hdr[4]) : SyncSafe(&hdr[4]);
      flags = Be16(&hdr[8]);
    }
    const uint64_t bodyAt = pos + headerSize;
    if (size > end - bodyAt) break;
    pos = bodyAt + size;
    if (size == 0 || size > kMaxFrame) continue;
    // Only text, comment and lyrics frames matter.
    if (id[0] != 'T' && id.rfind(v22 ? "COM" : "COMM", 0) != 0 && id.rfind(v22 ? "ULT" : "USLT", 0) != 0) continue;
    bool unsync = tagUnsync && version == 4;
    size_t skip = 0;
    if (version == 3) {
      if (flags & 0x00C0) continue;  // compressed or encrypted
      if (flags & 0x0020) skip = 1;  // group id
    } else if (version == 4) {
      if (flags & 0x000C) continue;   // compressed or encrypted
      if (flags & 0x0040) skip += 1;  // group id
      if (flags & 0x0001) skip += 4;  // data length indicator
      if (flags & 0x0002) unsync = true;
    }
    if (!read(bodyAt, static_cast<size_t>(size), body) || skip >= body.size()) continue;
    std::span<const uint8_t> b(body);
    b = b.subspan(skip);
    if (unsync && whole == nullptr) {
      const std::vector<uint8_t> clean = Resync(b);
      HandleFrame(id, v22, clean, c, comments);
    } else {
      HandleFrame(id, v22, b, c, comments);
    }
  }
  c.AddText(TMetaProp::Comment, comments.Plain.empty() ? comments.Described : comments.Plain);
}

}  // namespace

uint64_t Id3v2Size(const IByteSource& s) {
  uint8_t h[10];
  if (!s.ReadExact(0, h) || std::memcmp(h, "ID3", 3) != 0) return 0;
  if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return 0;
  return 10 + static_cast<uint64_t>(SyncSafe(h + 6)) + ((h[3] == 4 && (h[5] & 0x10)) ? 10 : 0);
}

void ReadId3v2(const IByteSource& s, TMetaCollector& c) {
  uint8_t h[10];
  if (!s.ReadExact(0, h) || std::memcmp(h, "ID3", 3) != 0) return;
  const int version = h[3];
  if (version < 2 || version > 4) return;
  if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return;
  const uint8_t flags = h[5];
  const uint64_t tagSize = SyncSafe(h + 6);
  const uint64_t end = std::min<uint64_t>(10 + tagSize, s.Size());
  if (version == 2 && (flags & 0x40)) return;  // compressed tag: no reader defined it
  const bool tagUnsync = (flags & 0x80) != 0;

  // Versions 2.2 and 2.3 unsynchronise the whole tag: frame boundaries only exist after undoing
  // it, so such a tag is read whole (it is never large).
  std::vector<uint8_t> whole;
  const bool readWhole = tagUnsync && version < 4;
  uint64_t begin = 10;
  if (readWhole) {
    if (end - 10 > kMaxBlock) return;
    whole = Resync(s.Read(10, static_cast<size_t>(end - 10)));
    begin = 0;
  }
  const uint64_t bodyEnd = readWhole ? whole.size() : end;
  if (version >= 3 && (flags & 0x40)) {  // extended header
    uint8_t e[4];
    if (readWhole) {
      if (whole.size() < 4) return;
      std::memcpy(e, whole.data(), 4);
    } else if (!s.ReadExact(10, e)) {
      return;
    }
    // Version 2.3 counts the size without its own four bytes, 2.4 with them (sync-safe).
    const uint64_t ext = version == 3 ? 4 + static_cast<uint64_t>(Be32(e)) : SyncSafe(e);
    if (ext > bodyEnd - begin) return;
    begin += ext;
  }
  ReadFrames(s, begin, bodyEnd, readWhole ? &whole : nullptr, version, tagUnsync, c);
}

void ReadId3v1(const IByteSource& s, TMetaCollector& c) {
  const uint64_t size = s.Size();
  if (size < 128) return;
  uint8_t t[128];
  if (!s.ReadExact(size - 128, t) || std::memcmp(t, "TAG", 3) != 0) return;
  auto field = [&](size_t at, size_t n) {
    const std::span<const uint8_t> b(t + at, n);
    const size_t len = static_cast<size_t>(std::find(b.begin(), b.end(), 0) - b.begin());
    return DecodeCp1252(b.first(len));
  };
  c.AddText(TMetaProp::Title, field(3, 30));
  c.AddText(TMetaProp::Artist, field(33, 30));
  c.AddText(TMetaProp::AlbumTitle, field(63, 30));
  c.AddYear(field(93, 4));
  // Version 1.1 keeps a track number in the last two bytes of the comment.
  c.AddText(TMetaProp::Comment, field(97, (t[125] == 0 && t[126] != 0) ? 28 : 30));
  if (t[127] != 255) c.AddText(TMetaProp::Genre, GenreName(t[127]));
}

}  // namespace lw::meta
