#include "engine/LemmatizeData.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "platform/Utf.h"

namespace lw {

namespace {
// kLemDataCount, kLemDataUnpackedSize and kLemDataPacked, made by tools/lemmas from
// data/lemmas/lemma-pairs.txt. Compressed, the pairs take about a quarter of the space the
// arrays of texts would (see data/lemmas/README.md).
#include "LemmaData.inc"
}  // namespace

bool UnpackLemmaData(const unsigned char* packed, size_t packedSize, size_t unpackedSize, size_t count,
                     TLemmaData& out) {
  out.Text.clear();
  out.Input.clear();
  out.Output.clear();
  if (packed == nullptr || packedSize > std::numeric_limits<uLong>::max() ||
      unpackedSize >= std::numeric_limits<uLong>::max() || count > unpackedSize) {
    return false;
  }
  // One byte more than stated: inflating into exactly the stated size would not notice a longer
  // stream.
  std::string text(unpackedSize + 1, '\0');
  uLongf textSize = static_cast<uLongf>(text.size());
  if (uncompress(reinterpret_cast<Bytef*>(text.data()), &textSize, packed, static_cast<uLong>(packedSize)) != Z_OK ||
      textSize != unpackedSize) {
    return false;
  }
  text.resize(textSize);

  // The views are taken only once the text sits in `out`: a short text lives inside the string
  // object itself and would move with it.
  out.Text = Utf8ToUtf16(text);
  const std::u16string_view all(out.Text);
  // Each pair takes at least four bytes ("x\ny\n"), which bounds the reservation by the text.
  out.Input.reserve(std::min(count, unpackedSize / 4));
  out.Output.reserve(std::min(count, unpackedSize / 4));
  size_t pos = 0;
  while (pos < all.size()) {
    const size_t end = all.find(u'\n', pos);
    if (end == std::u16string_view::npos) break;  // every line ends with a line feed
    auto& lines = out.Input.size() < count ? out.Input : out.Output;
    lines.push_back(all.substr(pos, end - pos));
    pos = end + 1;
  }
  if (pos != all.size() || out.Input.size() != count || out.Output.size() != count) {
    out.Text.clear();
    out.Input.clear();
    out.Output.clear();
    return false;
  }
  return true;
}

const TLemmaData& BuiltinLemmaData() {
  // Never freed: walker threads may still lemmatize while the process shuts down.
  static const TLemmaData* const data = [] {
    auto* unpacked = new TLemmaData;
    UnpackLemmaData(kLemDataPacked, sizeof kLemDataPacked, kLemDataUnpackedSize, kLemDataCount, *unpacked);
    return unpacked;
  }();
  return *data;
}

}  // namespace lw
