// Matroska and WebM: the segment title and the file-level simple tags. Top-level elements are
// skipped by their sizes; clusters (the media) are never read, and the seek head leads to tags
// stored behind them.
#include <cstring>

#include "extract/MetaCommon.h"
#include "platform/Utf.h"

namespace lw::meta {

namespace {

constexpr uint32_t kEbml = 0x1A45DFA3, kSegment = 0x18538067, kSeekHead = 0x114D9B74, kSeek = 0x4DBB, kSeekId = 0x53AB,
                   kSeekPos = 0x53AC, kInfo = 0x1549A966, kTitle = 0x7BA9, kTags = 0x1254C367, kTag = 0x7373,
                   kTargets = 0x63C0, kSimpleTag = 0x67C8, kTagName = 0x45A3, kTagString = 0x4487,
                   kCluster = 0x1F43B675;
constexpr uint64_t kUnknown = ~0ull;

struct TElement {
  uint32_t Id = 0;
  uint64_t Body = 0, Size = 0;  // Size kUnknown: runs to the end of the parent
};

// A variable-length integer: the count of leading zero bits of the first byte gives the length.
bool ReadVint(std::span<const uint8_t> b, size_t& pos, uint64_t& v, bool keepMarker, int maxLen) {
  if (pos >= b.size() || b[pos] == 0) return false;
  int len = 1;
  while (!(b[pos] & (0x80 >> (len - 1)))) ++len;
  if (len > maxLen || pos + len > b.size()) return false;
  v = keepMarker ? b[pos] : (b[pos] & (0xFF >> len));
  bool allOnes = v == (0xFFu >> len);
  for (int i = 1; i < len; ++i) {
    v = (v << 8) | b[pos + i];
    allOnes = allOnes && b[pos + i] == 0xFF;
  }
  if (!keepMarker && allOnes) v = kUnknown;
  pos += len;
  return true;
}

bool ElementAt(std::span<const uint8_t> b, size_t& pos, TElement& e) {
  uint64_t id, size;
  if (!ReadVint(b, pos, id, true, 4) || !ReadVint(b, pos, size, false, 8)) return false;
  e.Id = static_cast<uint32_t>(id);
  e.Body = pos;
  e.Size = size;
  return true;
}

// Element header straight from the source (for the top level).
bool ElementAt(const IByteSource& s, uint64_t off, TElement& e) {
  uint8_t h[12];
  const size_t got = s.ReadAt(off, h);
  size_t pos = 0;
  if (!ElementAt(std::span<const uint8_t>(h, got), pos, e)) return false;
  e.Body += off;
  return true;
}

// Calls fn(element, bodySpan) for each child inside b.
template <typename Fn>
void Children(std::span<const uint8_t> b, Fn fn) {
  size_t pos = 0;
  TElement e;
  for (int n = 0; n < 100000 && ElementAt(b, pos, e); ++n) {
    const uint64_t size = e.Size == kUnknown ? b.size() - e.Body : e.Size;
    if (size > b.size() - e.Body) return;
    fn(e, b.subspan(static_cast<size_t>(e.Body), static_cast<size_t>(size)));
    pos = static_cast<size_t>(e.Body + size);
  }
}

uint64_t UInt(std::span<const uint8_t> b) {
  uint64_t v = 0;
  for (size_t i = 0; i < b.size() && i < 8; ++i) v = (v << 8) | b[i];
  return v;
}

void ReadInfo(std::span<const uint8_t> b, TMetaCollector& c) {
  Children(b, [&](const TElement& e, std::span<const uint8_t> body) {
    if (e.Id == kTitle) c.AddText(TMetaProp::Title, DecodeUtf8OrAnsi(body));
  });
}

void ReadTags(std::span<const uint8_t> b, TMetaCollector& c) {
  Children(b, [&](const TElement& tag, std::span<const uint8_t> tagBody) {
    if (tag.Id != kTag) return;
    // Tags aimed at one track, edition, chapter or attachment do not describe the file.
    bool global = true;
    Children(tagBody, [&](const TElement& e, std::span<const uint8_t> body) {
      if (e.Id != kTargets) return;
      Children(body, [&](const TElement& t, std::span<const uint8_t> v) {
        if ((t.Id == 0x63C5 || t.Id == 0x63C9 || t.Id == 0x63C4 || t.Id == 0x63C6) && UInt(v) != 0) global = false;
      });
    });
    if (!global) return;
    Children(tagBody, [&](const TElement& e, std::span<const uint8_t> body) {
      if (e.Id != kSimpleTag) return;
      std::u16string name, value;
      Children(body, [&](const TElement& t, std::span<const uint8_t> v) {
        if (t.Id == kTagName) name = Utf8ToUtf16(v);
        if (t.Id == kTagString) value = DecodeUtf8OrAnsi(v);
      });
      AddNamedTag(c, name, value);
    });
  });
}

// Loads one top-level element's body, when it is of a sensible size.
bool LoadBody(const IByteSource& s, const TElement& e, uint64_t segEnd, std::vector<uint8_t>& out) {
  if (e.Size == kUnknown || e.Size > kMaxBlock || e.Body > segEnd || e.Size > segEnd - e.Body) return false;
  out = s.Read(e.Body, static_cast<size_t>(e.Size));
  return out.size() == e.Size;
}

}  // namespace

void ReadMatroska(const IByteSource& s, TMetaCollector& c) {
  TElement e;
  if (!ElementAt(s, 0, e) || e.Id != kEbml || e.Size == kUnknown) return;
  uint64_t pos = e.Body + e.Size;
  TElement seg;
  if (!ElementAt(s, pos, seg) || seg.Id != kSegment) return;
  const uint64_t segStart = seg.Body;
  const uint64_t segEnd = seg.Size == kUnknown || seg.Size > s.Size() - seg.Body ? s.Size() : seg.Body + seg.Size;

  bool infoDone = false, tagsDone = false;
  std::vector<uint64_t> seekInfo, seekTags;
  std::vector<uint8_t> body;
  auto handle = [&](const TElement& el) {
    if (el.Id == kInfo && !infoDone && LoadBody(s, el, segEnd, body)) {
      ReadInfo(body, c);
      infoDone = true;
    } else if (el.Id == kTags && !tagsDone && LoadBody(s, el, segEnd, body)) {
      ReadTags(body, c);
      tagsDone = true;
    } else if (el.Id == kSeekHead && LoadBody(s, el, segEnd, body)) {
      Children(body, [&](const TElement& seek, std::span<const uint8_t> sb) {
        if (seek.Id != kSeek) return;
        uint64_t id = 0, at = kUnknown;
        Children(sb, [&](const TElement& f, std::span<const uint8_t> v) {
          if (f.Id == kSeekId) id = UInt(v);
          if (f.Id == kSeekPos) at = UInt(v);
        });
        if (at == kUnknown || seekInfo.size() + seekTags.size() > 64) return;
        if (id == kInfo) seekInfo.push_back(at);
        if (id == kTags) seekTags.push_back(at);
      });
    }
  };

  // The elements in front of the media data.
  pos = segStart;
  for (int n = 0; n < 100000 && pos < segEnd && ElementAt(s, pos, e); ++n) {
    if (e.Id == kCluster || e.Size == kUnknown) break;
    handle(e);
    if (e.Size > segEnd - e.Body) break;
    pos = e.Body + e.Size;
  }
  // Whatever the seek head knows of that was not met before the first cluster.
  for (uint64_t at : infoDone ? std::vector<uint64_t>{} : seekInfo)
    if (at < segEnd - segStart && ElementAt(s, segStart + at, e) && e.Id == kInfo) handle(e);
  for (uint64_t at : tagsDone ? std::vector<uint64_t>{} : seekTags)
    if (at < segEnd - segStart && ElementAt(s, segStart + at, e) && e.Id == kTags) handle(e);
}

}  // namespace lw::meta
