// The translation text and its keys: the language table, the short key of a text key, reading
// one section of a translation text, unpacking the built-in data and filling in a looked-up text.
// Pure functions without process-wide state; Translations.h holds the state and the lookup.
//
// Translation text (the built-in data and the tool suite's custom file share it): UTF-8 lines
// separated by CR LF; a section is a header line "[" + name + "]" followed by entry lines
// "shortkey=text" (key before the first "=", text after it, neither trimmed), ended by an empty
// line, by the next line beginning with "[" or by the end. The first entry of a key counts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lw::app {

// One interface language: list entry "EnglishName - NativeName", data section Section.
struct TLanguageInfo {
  std::u16string_view EnglishName;
  std::u16string_view NativeName;
  std::u16string_view Section;
};

// The 29 languages in list order, which is also the order of the sections in the built-in data.
std::span<const TLanguageInfo> TranslationLanguages();

// "Chinese Simplified - 简体中文".
std::u16string LanguageListEntry(const TLanguageInfo& language);

// Index into TranslationLanguages() of the language whose English name, spaces replaced by "_",
// equals `section` without regard to case; -1 when none does.
int FindLanguageBySection(std::u16string_view section);

// The section of the tool suite's custom translation file.
inline constexpr std::u16string_view kCustomTranslationSection = u"Custom_Strings_Lookwise";

// The 56 characters short keys are made of ("9" is never picked, see ComputeShortKey).
inline constexpr std::u16string_view kShortKeyAlphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuwv0123456789";

// The lookup form of a text key: the part after the first "." (the whole key when it has none),
// without units of code 32 and below at both ends, through LowerCaseMap.
std::u16string NormalizeKeyTail(std::u16string_view key);

// The 32-bit hash of a normalised tail over its bytes in Windows-1252 (see the .cpp).
uint32_t ShortKeyHash(std::u16string_view tail);

// The 12-character short key of a normalised tail (no cache; Translations.h caches).
std::u16string ComputeShortKey(std::u16string_view tail);

// Short key -> text of one language.
using TTranslationMap = std::unordered_map<std::u16string, std::u16string>;

// Lines are counted and read as a string list reads them: breaks are CR LF, LF or a lone CR,
// and a break at the very end does not start another line.
size_t CountTextLines(std::string_view text);

// Adds the entries of the first section whose header line, trimmed, equals "[" + section + "]"
// without regard to case to `map` (keys already in the map keep their text). Lines without "="
// are skipped. Returns false when no such header exists (the map is untouched). Never throws
// beyond std::bad_alloc; any byte sequence is accepted (invalid UTF-8 becomes U+FFFD).
bool ReadTranslationSection(std::string_view text, std::u16string_view section, TTranslationMap& map);

// Base64 text -> zlib stream -> the translation text (UTF-8 bytes). nullopt when the Base64 or
// the stream is damaged, or the text would exceed maxBytes (nothing that large is allocated).
inline constexpr size_t kMaxTranslationTextBytes = 64u << 20;
std::optional<std::string> InflateTranslationData(std::string_view base64, size_t maxBytes = kMaxTranslationTextBytes);

// Steps 3 to 5 of a lookup on an already chosen text: each "{i}" replaced by params[i-1], in
// order of i (so a parameter holding "{2}" is expanded by the second pass); every "<br>" in any
// case replaced by CR LF; a text without any upper-case letter gets its first unit upper-cased.
std::u16string FormatTranslation(std::u16string text, std::span<const std::u16string_view> params);

}  // namespace lw::app
