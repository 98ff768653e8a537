// Native build: the Unicode services from ICU. The case maps and categories follow the Unicode
// character database, which is what the Windows tables are derived from as well.
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/CodePages.h"
#include "platform/Unicode.h"

namespace lw::platform {

void FillCaseMaps(char16_t* lower, char16_t* upper) {
  for (uint32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      lower[c] = upper[c] = static_cast<char16_t>(c);
      continue;
    }
    const UChar32 lo = u_tolower(static_cast<UChar32>(c));
    const UChar32 up = u_toupper(static_cast<UChar32>(c));
    // A mapping that leaves the BMP cannot be held in one code unit: keep the unit itself.
    lower[c] = lo < 0x10000 ? static_cast<char16_t>(lo) : static_cast<char16_t>(c);
    upper[c] = up < 0x10000 ? static_cast<char16_t>(up) : static_cast<char16_t>(c);
  }
}

void FillCharCategories(uint8_t* categories) {
  for (uint32_t c = 0; c < 0x10000; ++c) {
    uint8_t bits = 0;
    switch (u_charType(static_cast<UChar32>(c))) {
      case U_UPPERCASE_LETTER:
      case U_LOWERCASE_LETTER:
      case U_TITLECASE_LETTER:
      case U_MODIFIER_LETTER:
      case U_OTHER_LETTER: bits = kCatLetter; break;
      case U_DECIMAL_DIGIT_NUMBER: bits = kCatDecimal; break;
      case U_LETTER_NUMBER:
      case U_OTHER_NUMBER: bits = kCatOtherNumber; break;
      case U_CONNECTOR_PUNCTUATION:
      case U_DASH_PUNCTUATION:
      case U_START_PUNCTUATION:
      case U_END_PUNCTUATION:
      case U_INITIAL_PUNCTUATION:
      case U_FINAL_PUNCTUATION:
      case U_OTHER_PUNCTUATION: bits = kCatPunctuation; break;
      case U_SPACE_SEPARATOR:
      case U_LINE_SEPARATOR:
      case U_PARAGRAPH_SEPARATOR: bits = kCatSpaceSep; break;
      case U_CONTROL_CHAR: bits = kCatControl; break;
      default: break;
    }
    categories[c] = bits;
  }
}

bool BestFitAscii(std::u16string_view text, std::u16string& out) {
  out.clear();
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status) || nfd == nullptr) return false;
  const icu::UnicodeString src(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
  const icu::UnicodeString decomposed = nfd->normalize(src, status);
  if (U_FAILURE(status)) return false;
  out.reserve(text.size());
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 cp = decomposed.char32At(i);
    i += U16_LENGTH(cp);
    if (cp < 0x80) {
      out.push_back(static_cast<char16_t>(cp));
    } else if (u_charType(cp) != U_NON_SPACING_MARK) {
      // Combining marks vanish with the decomposition; everything else non-ASCII has no
      // equivalent in the 7-bit set.
      out.push_back(u'?');
    }
  }
  return true;
}

std::u16string DecodeAnsi(std::span<const uint8_t> bytes) { return DecodeCp1252(bytes); }

size_t DecodeAnsiInto(std::span<const uint8_t> bytes, char16_t* out) {
  DecodeSingleByteInto(bytes, Cp1252ByteTable(), out);
  return bytes.size();
}

const char16_t* AnsiByteTable() { return Cp1252ByteTable(); }

}  // namespace lw::platform
