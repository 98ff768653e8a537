// Compound files (doc): the summary information and document summary information property
// sets, read through the compound-file reader (only the few sectors of those two streams).
#include <algorithm>
#include <cstring>

#include "extract/MetaCommon.h"
#include "extract/cfb.h"
#include "platform/CodePages.h"
#include "platform/Utf.h"

namespace lw::meta {

namespace {

constexpr uint64_t kMaxPropertySet = 1u << 20;

// The two property sets and the properties of each that have a display name. Authors,
// keywords and categories are lists in the property system.
struct TPidMap {
  uint32_t Pid;
  TMetaProp Prop;
};
const TPidMap kSummary[] = {{2, TMetaProp::Title},    {3, TMetaProp::Subject}, {4, TMetaProp::Author},
                            {5, TMetaProp::Keywords}, {6, TMetaProp::Comment}, {18, TMetaProp::ApplicationName}};
const TPidMap kDocSummary[] = {
    {2, TMetaProp::Category}, {15, TMetaProp::Company}, {26, TMetaProp::ContentType}, {28, TMetaProp::Language}};

constexpr uint16_t kCodePageUtf16 = 1200, kCodePageUtf8 = 65001;

std::u16string DecodeLpstr(std::span<const uint8_t> b, uint16_t codePage) {
  if (codePage == kCodePageUtf16) return DecodeUtf16Le(b);
  const size_t len = static_cast<size_t>(std::find(b.begin(), b.end(), 0) - b.begin());
  if (codePage == kCodePageUtf8) return Utf8ToUtf16(b.first(len));
  // Other code pages of Western documents are Windows-1252 or close to it.
  return DecodeCp1252(b.first(len));
}

void ReadSection(std::span<const uint8_t> set, std::span<const TPidMap> map, TMetaCollector& c) {
  // Header: byte order, version, system, class id, section count; then FMTID + offset.
  if (set.size() < 48 || Le16(set.data()) != 0xFFFE || Le32(set.data() + 24) < 1) return;
  const uint32_t sectionAt = Le32(set.data() + 44);
  if (sectionAt > set.size() || set.size() - sectionAt < 8) return;
  const std::span<const uint8_t> sec = set.subspan(sectionAt);
  const uint32_t count = Le32(sec.data() + 4);
  if (count > (sec.size() - 8) / 8) return;
  auto valueAt = [&](uint32_t pid, uint32_t& off) {
    for (uint32_t i = 0; i < count; ++i)
      if (Le32(sec.data() + 8 + 8 * i) == pid) {
        off = Le32(sec.data() + 12 + 8 * i);
        return off <= sec.size() && sec.size() - off >= 4;
      }
    return false;
  };
  uint16_t codePage = 1252;
  uint32_t off;
  if (valueAt(1, off) && sec.size() - off >= 6 && Le16(sec.data() + off) == 2) codePage = Le16(sec.data() + off + 4);
  // In the order of the property set's own numbering, so that the result does not depend on the
  // writer's ordering.
  for (const TPidMap& m : map) {
    if (!valueAt(m.Pid, off)) continue;
    const uint16_t type = Le16(sec.data() + off);
    const std::span<const uint8_t> v = sec.subspan(off + 4);
    if (v.size() < 4) continue;
    const uint32_t len = Le32(v.data());
    std::u16string text;
    if (type == TMetaValue::vtLpstr && len <= v.size() - 4) {
      text = DecodeLpstr(v.subspan(4, len), codePage);
    } else if (type == TMetaValue::vtLpwstr && len <= (v.size() - 4) / 2) {
      text = DecodeUtf16Le(v.subspan(4, 2 * size_t(len)));
    } else {
      continue;
    }
    if (m.Prop == TMetaProp::Keywords || m.Prop == TMetaProp::Category)
      c.AddSplit(m.Prop, text, u';');
    else
      c.AddText(m.Prop, text);
  }
}

}  // namespace

void ReadOlePropertySets(const IByteSource& s, TMetaCollector& c) {
  TCFB cfb(s);
  if (!cfb.parse()) return;
  // The stream names begin with character 5, which the name lookup trims away.
  const int64_t summary = cfb.getStreamIdByName("SummaryInformation");
  if (summary >= 0) ReadSection(cfb.getStreamById(summary, false, kMaxPropertySet), kSummary, c);
  const int64_t docSummary = cfb.getStreamIdByName("DocumentSummaryInformation");
  if (docSummary >= 0) ReadSection(cfb.getStreamById(docSummary, false, kMaxPropertySet), kDocSummary, c);
}

}  // namespace lw::meta
