// Case maps, character classes and the natural-matching normalisations (ignore special
// characters, ignore accents, similar spelling, similar sound). Every case-insensitive
// comparison in the program reads LowerCaseMap; nothing per character calls the platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// Filled from the platform's simple case mapping before main() runs (and by InitCaseMaps, which
// may be called any number of times from any thread); read-only afterwards.
extern char16_t LowerCaseMap[65536];
extern char16_t UpperCaseMap[65536];
// The low bytes of the first 256 entries of the two maps.
extern uint8_t LowerCaseByteMap[256];
extern uint8_t UpperCaseByteMap[256];

// Makes sure the maps and classes are filled; idempotent and thread-safe.
void InitCaseMaps();

// Class bits per code unit (see the Is* functions for the exact classes).
extern uint8_t CharClassMap[65536];
enum CharClassBits : uint8_t {
  ccLetter = 0x01,
  ccDecimal = 0x02,      // Nd
  ccOtherNumber = 0x04,  // Nl, No
  ccPunctuation = 0x08,  // P*, and U+00AD
  ccSpaceSep = 0x10,     // Zs, Zl, Zp
  ccControl = 0x20,      // Cc
};

inline char16_t ToLower(char16_t c) { return LowerCaseMap[c]; }
inline char16_t ToUpper(char16_t c) { return UpperCaseMap[c]; }

// Categories Lu, Ll, Lt, Lm, Lo.
inline bool IsLetter(char16_t c) { return (CharClassMap[c] & ccLetter) != 0; }
// Letters and category Nd.
inline bool IsLetterOrDigit(char16_t c) { return (CharClassMap[c] & (ccLetter | ccDecimal)) != 0; }
// "0".."9"; above 127 categories Nd, Nl, No.
inline bool IsNumber(char16_t c) {
  return c < 128 ? (c >= u'0' && c <= u'9') : (CharClassMap[c] & (ccDecimal | ccOtherNumber)) != 0;
}
// Categories Pc, Pd, Ps, Pe, Pi, Pf, Po, and the soft hyphen U+00AD.
inline bool IsPunctuation(char16_t c) { return c == 0x00AD || (CharClassMap[c] & ccPunctuation) != 0; }
// The space and U+00A0; above 255 categories Zs, Zl, Zp.
inline bool IsSeparator(char16_t c) {
  return c == 0x20 || c == 0xA0 || (c > 255 && (CharClassMap[c] & ccSpaceSep) != 0);
}
// Category Cc.
inline bool IsControl(char16_t c) { return (CharClassMap[c] & ccControl) != 0; }
// U+0009..U+000D, the space, U+0085, U+00A0; above 255 categories Zs, Zl, Zp.
inline bool IsWhiteSpace(char16_t c) {
  if (c <= 0xFF) return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0;
  return (CharClassMap[c] & ccSpaceSep) != 0;
}

// Maps the first `count` units through the case map (all of them when count <= 0 or count >=
// the length) and copies the rest.
std::u16string LowerCaseText(std::u16string_view text, int count = 0);
std::u16string UpperCaseText(std::u16string_view text, int count = 0);
// Drops leading and trailing units that are white space or whose lower-case form is at most
// U+0020, then maps the rest.
std::u16string LowerTrim(std::u16string_view text);
std::u16string UpperTrim(std::u16string_view text);
// True when every unit equals its lower-case form (also for the empty text).
bool IsAllLowerCase(std::u16string_view text);

// Drops leading and trailing units at or below U+0020 (controls and the space; nothing else, no
// case mapping). TrimView returns a view into `text`, valid as long as the text it looks at.
std::u16string_view TrimView(std::u16string_view text);
std::u16string TrimText(std::u16string_view text);

// Comparisons unit by unit through LowerCaseMap.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);
bool EndsWithNoCase(std::u16string_view text, std::u16string_view suffix);
// Position of the first occurrence of `needle` at or after `from`; npos when there is none or
// when the needle is empty.
size_t FindNoCase(std::u16string_view text, std::u16string_view needle, size_t from = 0);
// FindNoCase found something (so false for an empty needle).
bool ContainsNoCase(std::u16string_view text, std::u16string_view needle);

// Replaces every occurrence of `what` (case-sensitive) in one left-to-right pass: inserted text
// is never searched again, so a replacement holding `what` cannot make it loop. An empty `what`
// changes nothing.
void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with);

// Letters and digits above U+0020 are kept; every run of anything else becomes one space.
// Not trimmed: '--foo--bar!!' gives ' foo bar '.
std::u16string StripSpecialChars(std::u16string_view text);

// Accents folded through the platform's best-fit ASCII conversion, character by character:
// what it maps to a real ASCII character becomes that character ('café' gives 'cafe', 'Ärger'
// 'Arger'), what it removes (combining marks) is dropped, and every character it cannot map keeps
// its own form ('日本' stays '日本', never '??'). Returns the input when that gives an empty
// text. Thread-safe; the first call builds a 64K-entry table.
std::u16string FoldAccents(std::u16string_view text);

// Letters and digits (code >= "0", not white space), lower-cased; empty when the length changed
// too much for the two to be compared.
std::u16string NormalizeForFuzzy(std::u16string_view text);
// Whether texts of lengths a and b are close enough in length to be similar at all.
bool LengthsComparable(int64_t a, int64_t b);
// Levenshtein distance through LowerCaseMap, cut short: `limit` when either text is empty,
// limit + 1 whenever the distance exceeds the limit (so the result is never above limit + 1).
int EditDistanceBounded(std::u16string_view s, std::u16string_view t, int limit);
// Soundex code of `text` with `length` characters (padded with "0").
std::u16string Soundex(std::u16string_view text, int length = 4);
// The normalised term and text are at most one insertion, deletion or substitution apart.
bool IsOneEditApart(std::u16string_view term, std::u16string_view text);
// The normalised term and text sound alike (same Soundex, edit distance below half the length).
bool IsSimilarSound(std::u16string_view term, std::u16string_view text);

}  // namespace lw
