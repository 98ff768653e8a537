// Build-time maker of the built-in lemma data: turns "lemma,word form" lines into the compiled
// source of the two parallel arrays (word forms and their lemmas) that the lemmatizer unpacks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lw::lemmas {

// The pairs in input order: Input[i] is a word form, Output[i] its lemma.
struct TLemmaPairs {
  std::vector<std::u16string> Input;
  std::vector<std::u16string> Output;
};

// Applies the filtering rules to UTF-8 text of "lemma,word form" lines (any line ending): each line
// is trimmed and lower-cased; lines with an apostrophe, a double quote, "_", "!", "?", two spaces or
// a tab, or without a comma, are skipped; the lemma is the text before the first comma with spaces
// turned into "-", the word form the text after it; a repeated word form, an empty part, a form
// equal to its lemma and a dropped word on either side are skipped as well. Never fails.
TLemmaPairs ParseLemmaLines(std::string_view utf8);

// The C++ source that defines the pairs for src/engine/LemmatizeData.cpp: the count, the unpacked
// size and the zlib-compressed text of PackLemmaPairs. `sourceName` is named in the header comment.
// Throws std::runtime_error when zlib fails or PackLemmaPairs refuses a pair.
std::string WriteLemmaDataSource(const TLemmaPairs& pairs, std::string_view sourceName);

// The unpacked text, UTF-8, in the line format UnpackLemmaData (engine/LemmatizeData.h) reads:
// per pair the units shared with the previous word form, the rest of the form, a tab, the units to
// drop from the end of the form and the text to append ('running' -> 'run' after 'run' gives
// "3ning\t4\n"). Throws std::runtime_error when a form differs from its lemma in more than
// kMaxPackedCount final units.
std::string PackLemmaPairs(const TLemmaPairs& pairs);

// Reads `input`, writes the source to `output` (to `input` + ".output" when `output` is empty).
// Returns the number of pairs written; throws std::runtime_error with a message naming the file when
// the input cannot be read or the output cannot be written.
size_t CreateBuiltinData(const std::filesystem::path& input, std::filesystem::path output = {});

}  // namespace lw::lemmas
