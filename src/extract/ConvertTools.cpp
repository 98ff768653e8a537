#include "extract/ConvertTools.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace lw {

int64_t ClampRound(double value, int64_t lo, int64_t hi) {
  if (std::isnan(value)) return lo;
  const double r = std::round(value);
  if (r <= static_cast<double>(lo)) return lo;
  if (r >= static_cast<double>(hi)) return hi;
  return static_cast<int64_t>(r);
}

void AppendUtf16BE(std::u16string& out, std::string_view bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out.push_back(static_cast<char16_t>((static_cast<uint8_t>(bytes[i]) << 8) | static_cast<uint8_t>(bytes[i + 1])));
  }
}

namespace {

// One pass of zlib over the input. `windowBits` 15 expects the zlib header, -15 raw deflate.
// `failedAtStart` tells the caller whether a retry in the other format can still help.
TInflateResult InflatePass(std::span<const uint8_t> input, uint64_t maxOut, const TReadBudget* budget,
                           int windowBits, bool& failedAtStart) {
  TInflateResult result;
  failedAtStart = false;
  z_stream zs{};
  if (inflateInit2(&zs, windowBits) != Z_OK) {
    result.Status = TInflateStatus::isDamaged;
    failedAtStart = true;
    return result;
  }
  // zlib counts in 32-bit units; feed larger inputs in slices.
  size_t inPos = 0;
  constexpr size_t kChunk = 64 * 1024;
  constexpr size_t kMaxFeed = 1u << 30;
  std::vector<uint8_t>& out = result.Bytes;
  result.Status = TInflateStatus::isTruncated;
  for (;;) {
    if (zs.avail_in == 0 && inPos < input.size()) {
      const size_t feed = std::min(input.size() - inPos, kMaxFeed);
      zs.next_in = const_cast<Bytef*>(input.data() + inPos);
      zs.avail_in = static_cast<uInt>(feed);
      inPos += feed;
    }
    if (out.size() >= maxOut || (budget != nullptr && budget->Exhausted())) {
      result.Status = TInflateStatus::isCapped;
      break;
    }
    const size_t room = static_cast<size_t>(std::min<uint64_t>(kChunk, maxOut - out.size()));
    const size_t before = out.size();
    out.resize(before + room);
    zs.next_out = out.data() + before;
    zs.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&zs, Z_NO_FLUSH);
    out.resize(before + (room - zs.avail_out));
    if (rc == Z_STREAM_END) {
      result.Status = TInflateStatus::isComplete;
      break;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR) {
      // No progress this round. More input to feed, or a full output buffer, let the loop go on;
      // otherwise the input ended inside the stream.
      if ((zs.avail_in == 0 && inPos < input.size()) || zs.avail_out == 0) continue;
      break;
    }
    // Z_DATA_ERROR, Z_NEED_DICT, Z_MEM_ERROR: keep what came out before the damage.
    result.Status = TInflateStatus::isDamaged;
    failedAtStart = zs.total_out == 0 && zs.total_in <= 2;
    break;
  }
  inflateEnd(&zs);
  return result;
}

}  // namespace

TInflateResult InflateZlib(std::span<const uint8_t> input, uint64_t maxOut, const TReadBudget* budget) {
  bool failedAtStart = false;
  TInflateResult result = InflatePass(input, maxOut, budget, 15, failedAtStart);
  if (result.Status == TInflateStatus::isDamaged && failedAtStart) {
    // Some writers leave out the zlib header and emit bare deflate data.
    bool ignored = false;
    TInflateResult raw = InflatePass(input, maxOut, budget, -15, ignored);
    if (!raw.Bytes.empty()) return raw;
  }
  return result;
}

}  // namespace lw
