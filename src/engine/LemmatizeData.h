// Built-in English lemma data: word forms and their lemmas, plus the words dropped from
// lemmatized text. Everything is compiled into the program; nothing is loaded at run time.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// Words that map to the empty text and so disappear from lemmatized text.
inline constexpr std::array<std::u16string_view, 8> LemDataDroppedArr = {u"a",   u"an", u"in", u"on",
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

// Unpacks the built-in source into `out` anew, as BuiltinLemmaData does once per process (for
// measurements). False, with `out` empty, were the built-in source damaged.
bool UnpackBuiltinLemmaData(TLemmaData& out);

// The largest count a packed line can hold.
inline constexpr size_t kMaxPackedCount = 64;

// Unpacks pair text as the data source holds it: zlib-compressed UTF-8, a line per pair made of
// one character "0" + s (s units shared with the start of the previous line's word form), the rest
// of the word form, a tab, one character "0" + d (d units to drop from the end of the word form)
// and the text to append then to make the lemma, ending in a line feed ('runs' after 'running'
// with the lemma 'run' is "3s\t1\n"); s and d are at most kMaxPackedCount. Fills `out` and
// returns true when the bytes inflate to exactly `unpackedSize` bytes holding `count` such lines;
// otherwise returns false with `out` empty. What it allocates follows what the stream yields.
bool UnpackLemmaData(const unsigned char* packed, size_t packedSize, size_t unpackedSize, size_t count,
                     TLemmaData& out);

// The same without the arrays: fills `text` and hands each pair to `pair` as soon as its line is
// read, as views into `text` that stay valid as long as `text` is not changed. On damaged input
// `pair` may have been called for the lines before the damage; the result is then false and
// `text` empty, and whatever the caller built from those pairs must be dropped.
bool UnpackLemmaPairs(const unsigned char* packed, size_t packedSize, size_t unpackedSize, size_t count,
                      std::u16string& text, const std::function<void(std::u16string_view, std::u16string_view)>& pair);

// The number of built-in pairs.
size_t BuiltinLemmaCount();

// UnpackLemmaPairs over the built-in source: how the lemmatizer builds its table without keeping
// the arrays of BuiltinLemmaData.
bool UnpackBuiltinLemmaPairs(std::u16string& text,
                             const std::function<void(std::u16string_view, std::u16string_view)>& pair);

}  // namespace lw
