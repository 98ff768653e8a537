// The readable translation sources (data/translations/<Section>.txt, one per language) and their
// packing into the translation text of the built-in data. Used by the build-time packer and by
// the tests that check the sources and the committed generated file against each other.
//
// Source format: UTF-8 (a leading byte-order mark is allowed), any line ending. Empty lines and
// lines starting with "#" are ignored; every other line is "key=text", the key being the part of
// a text key after "Lookwise." and the text everything after the first "=", up to the end of the
// line, not trimmed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw::tools {

struct TSourceEntry {
  std::string Key;   // as written
  std::string Text;  // UTF-8, as written
  int Line = 0;      // 1-based
};

struct TSourceFile {
  std::vector<TSourceEntry> Entries;  // in file order
  std::vector<std::string> Errors;    // one message per bad line: no "=", empty key, repeated key, bad UTF-8
};

// Never fails; problems go to Errors and the line is left out.
TSourceFile ParseTranslationSource(std::span<const uint8_t> bytes);

// Differences of a translation from English, one message each: a key English has and the
// translation lacks, a key the translation has and English lacks (keys compared after
// NormalizeKeyTail), an empty text, a different multiset of "{n}" placeholders, a different
// number of "<br>" marks (any case), or different white space at either end of the text.
std::vector<std::string> CompareWithEnglish(const TSourceFile& english, const TSourceFile& language,
                                            std::string_view languageName);

// The sources of all languages, packed.
struct TPackedTranslations {
  std::string Text;                           // the translation text (UTF-8, CR LF lines)
  std::vector<std::string> Errors;            // nothing is usable when this is not empty
  std::vector<std::string> EnglishFallbacks;  // sections filled with the English texts
  size_t KeyCount = 0;                        // entries per section
};

// Reads <dataDir>/<Section>.txt for every language of TranslationLanguages() and builds the
// text: the sections in table order, each a header line and its entries in the file's own order
// (short key "=" text), an empty line between sections, every line ended by CR LF. A language
// without its file is an error, unless `allowEnglishFallback`: then its section carries the
// English texts and is listed in EnglishFallbacks. Format errors, differences from English and
// two tails with the same short key are errors too. Needs the case maps (InitCaseMaps).
TPackedTranslations PackTranslationSources(const std::filesystem::path& dataDir, bool allowEnglishFallback);

// The generated C++ source of app/settings/BuiltinTranslationDataUnit.cpp for a packed text: zlib
// (best compression), Base64, as a string literal in lines of 100 characters. Throws
// std::runtime_error when zlib fails.
std::string WriteBuiltinDataSource(const TPackedTranslations& packed);

// Reads a whole file; throws std::runtime_error naming it when it cannot be read.
std::vector<uint8_t> ReadSourceFile(const std::filesystem::path& path);

}  // namespace lw::tools
