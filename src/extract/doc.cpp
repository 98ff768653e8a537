#include "extract/doc.h"

#include <algorithm>
#include <new>

#include "platform/CodePages.h"

namespace lw {

namespace {

// Word's own structures are little-endian; bytes missing at the end of a stream read as 0.
uint32_t ReadU32(std::span<const uint8_t> b, uint64_t off) {
  uint32_t v = 0;
  for (uint64_t i = 0; i < 4; ++i)
    if (off + i < b.size()) v |= static_cast<uint32_t>(b[static_cast<size_t>(off + i)]) << (8 * i);
  return v;
}

uint16_t ReadU16(std::span<const uint8_t> b, uint64_t off) {
  uint16_t v = 0;
  for (uint64_t i = 0; i < 2; ++i)
    if (off + i < b.size()) v = static_cast<uint16_t>(v | (b[static_cast<size_t>(off + i)] << (8 * i)));
  return v;
}

// Checks the budget only every so many steps: the clock is cheap but not free.
class TBudgetCheck {
 public:
  explicit TBudgetCheck(const TReadBudget& budget) : FBudget(budget) {}
  // True when the read must stop now.
  bool Stop() {
    if (FStopped) return true;
    if (++FSteps % 256 != 0) return false;
    FStopped = FBudget.Exhausted();
    return FStopped;
  }
  bool Aborted() const { return FBudget.Aborted(); }

 private:
  const TReadBudget& FBudget;
  uint64_t FSteps = 0;
  bool FStopped = false;
};

constexpr uint16_t kFlagWhichTable = 0x0200;  // fWhichTblStm: the table stream is "1Table"
constexpr uint32_t kFcCompressed = 0x40000000;
constexpr uint32_t kFcMask = 0x3FFFFFFF;

}  // namespace

std::u16string TDocParser::decodeDOC(const TReadBudget& budget) {
  if (!parse()) return {};
  const int64_t wordId = getStreamIdByName("WordDocument");
  if (wordId < 0) return {};
  const std::vector<uint8_t> word = getStreamById(wordId);

  // File information block.
  const uint16_t flags = ReadU16(word, 10);
  const uint64_t ccpText = ReadU32(word, 76);
  uint64_t others = 0;
  for (uint64_t off = 80; off <= 104; off += 4) others += ReadU32(word, off);
  // The last position of the piece table: the main text, and when there is any other story
  // (footnotes, headers, comments, end notes, text boxes) all of them plus one end mark.
  const uint64_t lastCP = ccpText + (others != 0 ? others + 1 : 0);
  const uint32_t fcClx = ReadU32(word, 418);
  const uint32_t lcbClx = ReadU32(word, 422);

  const int64_t tableId = getStreamIdByName((flags & kFlagWhichTable) ? "1Table" : "0Table");
  if (tableId < 0) return {};
  const std::vector<uint8_t> table = getStreamById(tableId, false, static_cast<uint64_t>(fcClx) + lcbClx);
  if (fcClx >= table.size()) return {};
  const std::span<const uint8_t> clx =
      std::span<const uint8_t>(table).subspan(fcClx, std::min<size_t>(lcbClx, table.size() - fcClx));

  // The piece table follows a 2 and its own 32-bit length; the property runs before it may hold
  // 2s too, so a candidate counts only when its length reaches exactly to the end of the CLX.
  // This scan and the one over the positions are plain passes over bytes in memory: they run
  // to the end whatever the clock says, since stopping half-way through the positions would
  // make the descriptors after them unreadable.
  std::span<const uint8_t> plc;
  bool found = false;
  for (size_t i = 0; i < clx.size() && !found; ++i) {
    if (clx[i] != 2) continue;
    plc = i + 5 <= clx.size() ? clx.subspan(i + 5) : std::span<const uint8_t>();
    found = i + 5 <= clx.size() && ReadU32(clx, i + 1) == clx.size() - (i + 5);
  }

  // Character positions up to the last one, then one 8-byte descriptor per piece.
  std::vector<uint32_t> cps;
  for (size_t off = 0; off + 4 <= plc.size(); off += 4) {
    cps.push_back(ReadU32(plc, off));
    if (cps.back() == lastCP) break;
  }
  const size_t descriptors = cps.size() * 4;

  // The text never grows past the unpack cap, however many pieces point at the same bytes.
  TBudgetCheck check(budget);
  const uint64_t maxUnits = budget.MaxUnpackedBytes / sizeof(char16_t);
  std::u16string text;
  uint64_t expected = 0;
  for (size_t k = 0; k + 1 < cps.size() && expected < maxUnits; ++k)
    if (cps[k + 1] > cps[k]) expected += std::min<uint64_t>(cps[k + 1] - cps[k], word.size());
  // Pieces of a sound document do not overlap, so its text is never longer than the stream.
  text.reserve(static_cast<size_t>(std::min({expected, maxUnits, static_cast<uint64_t>(word.size())})));
  for (size_t k = 0; k + 1 < cps.size(); ++k) {
    if (check.Stop()) break;
    const size_t d = descriptors + 8 * k;
    if (d + 8 > plc.size()) break;
    if (cps[k + 1] <= cps[k]) continue;  // an empty or reversed piece holds no text
    const uint64_t room = maxUnits - text.size();
    const uint64_t n = std::min<uint64_t>(cps[k + 1] - cps[k], room);
    const uint32_t fc = ReadU32(plc, d + 2);
    if (fc & kFcCompressed) {
      const uint64_t start = (fc & kFcMask) / 2;
      if (start >= word.size()) continue;
      const size_t len = static_cast<size_t>(std::min<uint64_t>(n, word.size() - start));
      text += DecodeCp1252(std::span<const uint8_t>(word).subspan(static_cast<size_t>(start), len));
    } else {
      const uint64_t start = fc & kFcMask;
      if (start >= word.size()) continue;
      const size_t units = static_cast<size_t>(std::min<uint64_t>(n, (word.size() - start) / 2));
      const uint8_t* p = word.data() + start;
      for (size_t u = 0; u < units; ++u) {
        if ((u & 4095) == 4095 && check.Stop()) break;
        const char16_t c = static_cast<char16_t>(p[2 * u] | (p[2 * u + 1] << 8));
        if (c >= 32) {
          text.push_back(c);
        } else if (c == 13 || c == 7 || c == 19) {
          // Paragraph end, cell or row end, field begin: each separates words.
          text.push_back(u'\r');
        }
        // Tabs, line and page breaks, field separators and ends, object anchors are dropped.
      }
    }
    if (text.size() >= maxUnits) break;
  }
  if (check.Aborted()) return {};
  return text;
}

std::u16string GetDocTextFromBytes(std::span<const uint8_t> data, const TReadBudget& budget) {
  try {
    TMemoryByteSource source(data);
    TDocParser parser(source);
    return parser.decodeDOC(budget);
  } catch (const std::bad_alloc&) {
    return {};
  } catch (...) {
    return {};
  }
}

}  // namespace lw
