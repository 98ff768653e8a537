/*
 * Keeps a tooltip text compactly and gives it back: Set cuts out the first occurrence of the full
 * path, records its character position, and packs the other characters one byte each when all are
 * below U+0100, else as two little-endian bytes; Get unpacks them and inserts the path again, so
 * it must be passed the same path Set was given.
 */
#include "resultlist/RowHint.h"

#include <algorithm>

namespace lw {

void TRowHint::Set(std::u16string_view hint, std::u16string_view fullPath) {
  FPathAt = kNoPath;
  std::u16string rest;
  const size_t at = fullPath.empty() ? std::u16string_view::npos : hint.find(fullPath);
  if (at != std::u16string_view::npos) {
    FPathAt = static_cast<uint32_t>(at);
    rest.assign(hint.substr(0, at));
    rest.append(hint.substr(at + fullPath.size()));
  } else {
    rest.assign(hint);
  }
  // Only the text outside the path decides the width, so a path with wide characters costs no
  // extra bytes.
  FWide = std::any_of(rest.begin(), rest.end(), [](char16_t c) { return c > 0xFF; });
  FBytes.clear();
  FBytes.reserve(rest.size() * (FWide ? 2 : 1));
  for (char16_t c : rest) {
    FBytes += static_cast<char>(c & 0xFF);
    if (FWide) FBytes += static_cast<char>(c >> 8);
  }
  FBytes.shrink_to_fit();
}

std::u16string TRowHint::Get(std::u16string_view fullPath) const {
  std::u16string text;
  const size_t step = FWide ? 2 : 1;
  text.reserve(FBytes.size() / step + fullPath.size());
  for (size_t i = 0; i + step <= FBytes.size(); i += step) {
    char16_t c = static_cast<unsigned char>(FBytes[i]);
    if (FWide) c |= static_cast<char16_t>(static_cast<unsigned char>(FBytes[i + 1]) << 8);
    text += c;
  }
  if (FPathAt != kNoPath) text.insert(std::min<size_t>(FPathAt, text.size()), fullPath);
  return text;
}

}  // namespace lw
