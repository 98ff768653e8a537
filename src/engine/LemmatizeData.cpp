#include "engine/LemmatizeData.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "platform/Utf.h"

namespace lw {

namespace {
// kLemDataCount, kLemDataUnpackedSize and kLemDataPacked, made by tools/lemmas from
// data/lemmas/lemma-pairs.txt (see data/lemmas/README.md for the sizes measured).
#include "LemmaData.inc"
}  // namespace

bool UnpackLemmaData(const unsigned char* packed, size_t packedSize, size_t unpackedSize, size_t count,
                     TLemmaData& out) {
  out.Text.clear();
  out.Input.clear();
  out.Output.clear();
  if (packed == nullptr || packedSize > std::numeric_limits<uInt>::max() ||
      unpackedSize >= std::numeric_limits<size_t>::max() / 2 || count > unpackedSize) {
    return false;
  }
  // Inflated in steps, the buffer growing with what the stream really yields: a stated size is
  // never allocated up front, and a stream longer than stated is noticed at the byte beyond it.
  std::string text(std::min<size_t>(unpackedSize + 1, 1 << 16), '\0');
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(packed);
  zs.avail_in = static_cast<uInt>(packedSize);
  size_t produced = 0;
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (produced == text.size()) {
      if (text.size() > unpackedSize) break;  // longer than stated
      text.resize(std::min(text.size() * 2, unpackedSize + 1));
    }
    zs.next_out = reinterpret_cast<Bytef*>(text.data() + produced);
    zs.avail_out = static_cast<uInt>(text.size() - produced);
    rc = inflate(&zs, Z_NO_FLUSH);
    produced = text.size() - zs.avail_out;
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END || produced != unpackedSize) return false;
  text.resize(produced);

  // One pass over the bytes writes each pair's form and then its lemma into out.Text; the views
  // are taken once that text is complete. A line yields at most twice its bytes in units (the
  // form, then part of it again and the appended text), so the buffer never grows on the way.
  out.Text.resize(2 * text.size());
  char16_t* const base = out.Text.data();
  char16_t* w = base;
  const char* p = text.data();
  const char* const stop = p + text.size();
  // Copies bytes up to `delimiter` (ASCII as is, anything else decoded as UTF-8); false when the
  // text ends first.
  const auto copyUntil = [&](char delimiter) {
    while (p < stop && *p != delimiter) {
      if (static_cast<unsigned char>(*p) < 0x80) {
        *w++ = static_cast<char16_t>(*p++);
        continue;
      }
      const char* run = p;
      while (p < stop && static_cast<unsigned char>(*p) >= 0x80) ++p;
      const std::u16string decoded = Utf8ToUtf16(std::string_view(run, static_cast<size_t>(p - run)));
      w = std::copy(decoded.begin(), decoded.end(), w);
    }
    return p < stop;
  };
  std::vector<size_t> bounds;  // form start, form end (= lemma start), lemma end, per pair
  bounds.reserve(3 * std::min(count, unpackedSize / 4));
  bool ok = true;
  while (ok && p < stop) {
    const size_t formStart = static_cast<size_t>(w - base);
    if (!copyUntil('\t') || std::find(base + formStart, w, u'\n') != w || stop - p < 3) {
      ok = false;  // every line holds a tab and the drop count before its line feed
      break;
    }
    const size_t formEnd = static_cast<size_t>(w - base);
    const size_t drop = static_cast<unsigned char>(p[1]) - static_cast<unsigned char>('0');
    p += 2;
    if (p[-1] < '0' || drop > kMaxLemmaDrop || drop > formEnd - formStart) {
      ok = false;
      break;
    }
    w = std::copy(base + formStart, base + formEnd - drop, w);
    if (!copyUntil('\n')) {
      ok = false;
      break;
    }
    ++p;
    bounds.insert(bounds.end(), {formStart, formEnd, static_cast<size_t>(w - base)});
  }
  if (!ok || bounds.size() != 3 * count) {
    out.Text.clear();
    return false;
  }
  out.Text.resize(static_cast<size_t>(w - base));
  const std::u16string_view stored(out.Text);
  out.Input.reserve(count);
  out.Output.reserve(count);
  for (size_t i = 0; i < bounds.size(); i += 3) {
    out.Input.push_back(stored.substr(bounds[i], bounds[i + 1] - bounds[i]));
    out.Output.push_back(stored.substr(bounds[i + 1], bounds[i + 2] - bounds[i + 1]));
  }
  return true;
}

bool UnpackBuiltinLemmaData(TLemmaData& out) {
  return UnpackLemmaData(kLemDataPacked, sizeof kLemDataPacked, kLemDataUnpackedSize, kLemDataCount, out);
}

const TLemmaData& BuiltinLemmaData() {
  // Never freed: walker threads may still lemmatize while the process shuts down.
  static const TLemmaData* const data = [] {
    auto* unpacked = new TLemmaData;
    UnpackBuiltinLemmaData(*unpacked);
    return unpacked;
  }();
  return *data;
}

}  // namespace lw
