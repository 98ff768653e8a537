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

namespace {
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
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
  // are taken only once that text is complete, since appending may move it.
  std::u16string& t = out.Text;
  t.reserve(3 * text.size());  // enough for the built-in data; other text just grows the buffer
  const char* p = text.data();
  const char* const stop = p + text.size();
  // Reads one count character ("0" + n, n <= kMaxPackedCount); false when there is none.
  const auto readCount = [&](size_t& n) {
    if (p == stop || *p < '0' || static_cast<size_t>(*p - '0') > kMaxPackedCount) return false;
    n = static_cast<size_t>(*p++ - '0');
    return true;
  };
  // Copies bytes up to `delimiter` (ASCII as is, anything else decoded as UTF-8) and steps over
  // it; false when the text ends first or a line feed comes before a tab.
  const auto copyUntil = [&](char delimiter) {
    while (p < stop && *p != delimiter) {
      if (*p == '\n') return false;
      if (static_cast<unsigned char>(*p) < 0x80) {
        t.push_back(static_cast<char16_t>(*p++));
        continue;
      }
      const char* run = p;
      while (p < stop && static_cast<unsigned char>(*p) >= 0x80) ++p;
      t.append(Utf8ToUtf16(std::string_view(run, static_cast<size_t>(p - run))));
    }
    if (p == stop) return false;
    ++p;
    return true;
  };
  std::vector<size_t> bounds;  // form start, form end (= lemma start), lemma end, per pair
  bounds.reserve(3 * std::min(count, unpackedSize / 4));
  size_t prevStart = 0, prevLength = 0;
  bool ok = true;
  while (ok && p < stop) {
    size_t shared = 0, drop = 0;
    const size_t formStart = t.size();
    // A count may not cut a character of two units apart: the half left over would be no text.
    ok = readCount(shared) && shared <= prevLength && (shared == 0 || !IsHighSurrogate(t[prevStart + shared - 1]));
    if (ok) {
      t.append(t, prevStart, shared);
      ok = copyUntil('\t') && readCount(drop) && drop <= t.size() - formStart &&
           (drop == 0 || t.size() - drop == formStart || !IsHighSurrogate(t[t.size() - drop - 1]));
    }
    if (ok) {
      const size_t formEnd = t.size();
      t.append(t, formStart, formEnd - formStart - drop);
      ok = copyUntil('\n');
      bounds.insert(bounds.end(), {formStart, formEnd, t.size()});
      prevStart = formStart;
      prevLength = formEnd - formStart;
    }
  }
  if (!ok || bounds.size() != 3 * count) {
    t.clear();
    return false;
  }
  const std::u16string_view stored(t);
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
