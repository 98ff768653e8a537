#include "platform/NaturalCompare.h"

namespace lw::platform {

namespace {

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Characters outside the table come after every ranked one, in code order.
uint32_t RankOf(char16_t c) {
  using namespace natural_order;
  for (size_t i = 0; i < kRankRangeCount; ++i) {
    const TRankRange& r = kRankRanges[i];
    if (c >= r.First && c <= r.Last) return r.Ranks[c - r.First];
  }
  return static_cast<uint32_t>(kMaxRank) + 1 + c;
}

// Compares the digit runs that start at a[i] and b[j] by value and moves both indexes past them.
// The system reads each run into a 32-bit number; comparing the runs as written (leading zeros
// dropped, then length, then digit by digit) gives the same answer for every value it can hold
// and the right one beyond.
int CompareDigitRuns(std::u16string_view a, size_t& i, std::u16string_view b, size_t& j) {
  size_t ea = i, eb = j;
  while (ea < a.size() && IsAsciiDigit(a[ea])) ++ea;
  while (eb < b.size() && IsAsciiDigit(b[eb])) ++eb;
  size_t sa = i, sb = j;
  while (sa < ea && a[sa] == u'0') ++sa;
  while (sb < eb && b[sb] == u'0') ++sb;
  int result = 0;
  if (ea - sa != eb - sb) {
    result = ea - sa < eb - sb ? -1 : 1;
  } else {
    for (; sa < ea; ++sa, ++sb)
      if (a[sa] != b[sb]) {
        result = a[sa] < b[sb] ? -1 : 1;
        break;
      }
  }
  i = ea;
  j = eb;
  return result;
}

}  // namespace

int PortableNaturalCompare(std::u16string_view a, std::u16string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size()) {
    if (j >= b.size()) return 1;
    const bool da = IsAsciiDigit(a[i]), db = IsAsciiDigit(b[j]);
    if (da) {
      if (!db) return -1;  // a number before any other character
      if (const int r = CompareDigitRuns(a, i, b, j); r != 0) return r;
      continue;
    }
    if (db) return 1;
    const uint32_t ra = RankOf(a[i]), rb = RankOf(b[j]);
    if (ra != rb) return ra < rb ? -1 : 1;
    ++i;
    ++j;
  }
  return j < b.size() ? -1 : 0;
}

}  // namespace lw::platform
