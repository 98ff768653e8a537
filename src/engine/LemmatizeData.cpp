#include "engine/LemmatizeData.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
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

bool UnpackLemmaPairs(const unsigned char* packed, size_t packedSize, size_t unpackedSize, size_t count,
                      std::u16string& text16,
                      const std::function<void(std::u16string_view, std::u16string_view)>& pair) {
  text16.clear();
  if (packed == nullptr || packedSize > std::numeric_limits<uInt>::max() ||
      unpackedSize >= std::numeric_limits<size_t>::max() / 2 || count > unpackedSize) {
    return false;
  }
  // Inflated in steps, the buffer growing with what the stream really yields: a stated size far
  // beyond what the stream could hold is never allocated up front (the built-in data inflates to
  // less than four times its size, and goes in one step), and a stream longer than stated is
  // noticed at the byte beyond it.
  std::string text(std::min<size_t>(unpackedSize + 1, 16 * packedSize + 4096), '\0');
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

  // The text gets all the room it needs before anything is written, so each pair's views can be
  // taken as soon as the pair is complete. A line yields a form of at most its shared count plus
  // the bytes before the tab, and a lemma of at most the form less the drop count plus the bytes
  // after it (UTF-8 never gives more units than bytes); for ASCII that is exact.
  const char* p = text.data();
  const char* const stop = p + text.size();
  size_t room = 0;
  for (const char* line = p; line < stop;) {
    const char* end = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(stop - line)));
    if (end == nullptr) end = stop;
    const char* tab = static_cast<const char*>(std::memchr(line, '\t', static_cast<size_t>(end - line)));
    const auto countAt = [](const char* c) {
      return *c >= '0' && *c - '0' <= static_cast<int>(kMaxPackedCount) ? *c - '0' : 0;
    };
    if (tab == nullptr || tab == line || end - tab < 2) {
      // Damaged: the pass below stops in this line, after the shared units and the bytes at most.
      room += static_cast<size_t>(countAt(line)) + static_cast<size_t>(end - line);
    } else {
      const size_t form = static_cast<size_t>(countAt(line)) + static_cast<size_t>(tab - line - 1);
      const size_t drop = std::min<size_t>(static_cast<size_t>(countAt(tab + 1)), form);
      room += form + (form - drop) + static_cast<size_t>(end - tab - 2);
    }
    if (end == stop) break;
    line = end + 1;
  }
  // The text is sized once and written through a pointer, which is checked against the end all the
  // same; the text is cut to what was written at the end.
  std::u16string& t = text16;
  t.resize(room);
  char16_t* const base = t.data();
  const char16_t* const limit = base + room;
  char16_t* w = base;
  const auto fits = [&](size_t n) { return n <= static_cast<size_t>(limit - w); };
  // Reads one count character ("0" + n, n <= kMaxPackedCount); false when there is none.
  const auto readCount = [&](size_t& n) {
    if (p == stop || *p < '0' || static_cast<size_t>(*p - '0') > kMaxPackedCount) return false;
    n = static_cast<size_t>(*p++ - '0');
    return true;
  };
  // Copies the bytes up to `delimiter` (ASCII unit by unit, anything else decoded as UTF-8) and
  // steps over it; false when the text ends first, or a line feed comes before the tab.
  const auto copyUntil = [&](char delimiter) {
    while (p < stop && *p != delimiter) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (c == '\n') return false;
      if (c < 0x80) {
        if (!fits(1)) return false;
        *w++ = c;
        ++p;
        continue;
      }
      const char* run = p;
      while (p < stop && static_cast<unsigned char>(*p) >= 0x80) ++p;
      const std::u16string decoded = Utf8ToUtf16(std::string_view(run, static_cast<size_t>(p - run)));
      if (!fits(decoded.size())) return false;
      w = std::copy(decoded.begin(), decoded.end(), w);
    }
    if (p == stop) return false;
    ++p;
    return true;
  };
  const char16_t* previous = base;
  size_t previousLength = 0;
  size_t pairs = 0;
  bool ok = true;
  while (ok && p < stop) {
    size_t shared = 0, drop = 0;
    char16_t* const form = w;
    // A count may not cut a character of two units apart: the half left over would be no text.
    ok = readCount(shared) && shared <= previousLength && (shared == 0 || !IsHighSurrogate(previous[shared - 1])) &&
         fits(shared);
    if (ok) {
      w = std::copy(previous, previous + shared, w);
      ok = copyUntil('\t') && readCount(drop) && drop <= static_cast<size_t>(w - form) &&
           (drop == 0 || w - drop == form || !IsHighSurrogate(*(w - drop - 1)));
    }
    if (ok) {
      char16_t* const lemma = w;
      ok = fits(static_cast<size_t>(lemma - drop - form));
      if (ok) w = std::copy(form, lemma - drop, w);
      ok = ok && copyUntil('\n') && ++pairs <= count;
      if (ok)
        pair(std::u16string_view(form, static_cast<size_t>(lemma - form)),
             std::u16string_view(lemma, static_cast<size_t>(w - lemma)));
      previous = form;
      previousLength = static_cast<size_t>(lemma - form);
    }
  }
  t.resize(static_cast<size_t>(w - base));  // shrinking keeps the buffer where it is
  if (!ok || pairs != count) {
    t.clear();
    return false;
  }
  return true;
}

bool UnpackLemmaData(const unsigned char* packed, size_t packedSize, size_t unpackedSize, size_t count,
                     TLemmaData& out) {
  out.Input.clear();
  out.Output.clear();
  const size_t expected = std::min(count, unpackedSize / 4);  // a pair takes four bytes at least
  out.Input.reserve(expected);
  out.Output.reserve(expected);
  const bool ok = UnpackLemmaPairs(packed, packedSize, unpackedSize, count, out.Text,
                                   [&](std::u16string_view form, std::u16string_view lemma) {
                                     out.Input.push_back(form);
                                     out.Output.push_back(lemma);
                                   });
  if (!ok) {
    out.Input.clear();
    out.Output.clear();
  }
  return ok;
}

bool UnpackBuiltinLemmaData(TLemmaData& out) {
  return UnpackLemmaData(kLemDataPacked, sizeof kLemDataPacked, kLemDataUnpackedSize, kLemDataCount, out);
}

size_t BuiltinLemmaCount() { return kLemDataCount; }

bool UnpackBuiltinLemmaPairs(std::u16string& text,
                             const std::function<void(std::u16string_view, std::u16string_view)>& pair) {
  return UnpackLemmaPairs(kLemDataPacked, sizeof kLemDataPacked, kLemDataUnpackedSize, kLemDataCount, text, pair);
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
