// Built-in English lemma data: word forms and their lemmas, plus the words dropped from
// lemmatized text. Everything is compiled into the program; nothing is loaded at run time.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// Words that map to the empty text and so disappear from lemmatized text.
inline constexpr std::array<std::u16string_view, 8> LemDataDroppedArr = {u"a",  u"an", u"in",  u"on",
                                                                         u"the", u"of", u"at", u"for"};

// The first pairs of the data: number words to digits ('first' to '1st', 'one' to '1' ... 'nine').
inline constexpr size_t LemDataNumberCount = 12;

// The built-in pairs: Input[i] (LemDataInputArr) is a lower-case word form, Output[i]
// (LemDataOutputArr) its lemma. The views point into Text.
struct TLemmaData {
  TLemmaData() = default;
  // The views point into Text, so copies would point into the original.
  TLemmaData(const TLemmaData&) = delete;
  TLemmaData& operator=(const TLemmaData&) = delete;

  std::u16string Text;
  std::vector<std::u16string_view> Input;
  std::vector<std::u16string_view> Output;
};

// The pairs, unpacked from the compressed built-in source on the first call (thread-safe) and kept
// until the process ends; the reference stays valid that long. Were the built-in source damaged,
// both arrays would be empty (the data tests rule that out for every build).
const TLemmaData& BuiltinLemmaData();

// Unpacks a compressed pair text as the data source holds it (every word form followed by "\n",
// then every lemma followed by "\n", UTF-8, zlib) into `out`. False, with `out` empty, when the
// bytes do not inflate to exactly `unpackedSize` bytes holding 2 * `count` lines; at most
// `unpackedSize` bytes are ever allocated.
bool UnpackLemmaData(const unsigned char* packed, size_t packedSize, size_t unpackedSize, size_t count,
                     TLemmaData& out);

}  // namespace lw
