#include "resultlist/ListSortKey.h"

#include <bit>
#include <cmath>

#include "platform/NaturalCompare.h"

namespace lw {

namespace {

// Units of a natural key. A run of digits is kDigitRun, its length without leading zeros in two
// units, then its digits (0..9): it sorts before every character (ranks start at kRankBase), two
// runs compare by length first, then digit by digit, which is comparing by value. A character
// with a rank is kRankBase + rank; one without sorts after all ranked ones, in code order:
// kUnranked, then the character itself.
constexpr char16_t kDigitRun = 1;
constexpr char16_t kRankBase = 2;
constexpr char16_t kUnranked = 0xFFFF;

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The ranks the natural comparison uses, or -1 for a character outside the table.
int RankOf(char16_t c) {
  using namespace platform::natural_order;
  for (size_t i = 0; i < kRankRangeCount; ++i) {
    const TRankRange& r = kRankRanges[i];
    if (c >= r.First && c <= r.Last) return r.Ranks[c - r.First];
  }
  return -1;
}

void AppendUnits(TListSortKey& key, uint64_t v) {
  for (int shift = 48; shift >= 0; shift -= 16) key.push_back(static_cast<char16_t>(v >> shift));
}

}  // namespace

void AppendNaturalSortKey(TListSortKey& key, std::u16string_view text) {
  key.reserve(key.size() + text.size() + 4);
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (IsAsciiDigit(c)) {
      size_t start = i;
      while (start < text.size() && text[start] == u'0') ++start;
      size_t end = start;
      while (end < text.size() && IsAsciiDigit(text[end])) ++end;
      // The zeros of a run of zeros alone were all leading: it reads as an empty number, 0.
      const uint32_t length = static_cast<uint32_t>(end - start);
      key.push_back(kDigitRun);
      key.push_back(static_cast<char16_t>(length >> 16));
      key.push_back(static_cast<char16_t>(length));
      for (size_t k = start; k < end; ++k) key.push_back(static_cast<char16_t>(text[k] - u'0'));
      i = end;
      continue;
    }
    const int rank = RankOf(c);
    if (rank >= 0) {
      key.push_back(static_cast<char16_t>(kRankBase + rank));
    } else {
      key.push_back(kUnranked);
      key.push_back(c);
    }
    ++i;
  }
}

void AppendSortKeyNumber(TListSortKey& key, uint64_t value, bool largerFirst) {
  AppendUnits(key, largerFirst ? ~value : value);
}

// The bits of a double as an unsigned number in the same order: negative values reversed below
// the positive ones.
void AppendSortKeyNumber(TListSortKey& key, double value, bool largerFirst) {
  uint64_t bits;
  if (std::isnan(value)) {
    bits = ~uint64_t{0};
  } else {
    if (value == 0) value = 0;  // -0.0 equals 0.0
    bits = std::bit_cast<uint64_t>(value);
    bits = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
  }
  AppendSortKeyNumber(key, bits, largerFirst);
}

}  // namespace lw
