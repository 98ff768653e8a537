#include "engine/RegexTerm.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include <boost/regex.hpp>

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

// Character traits for UTF-16 expressions. Case folding goes through the program's case maps
// and the classes through its own character classes, so an expression means the same in both
// builds and agrees with the plain-term matcher; nothing here depends on a C locale.
struct TRegexTraits {
  using char_type = char16_t;
  using size_type = std::size_t;
  using string_type = std::u16string;
  struct locale_type {};
  using char_class_type = std::uint32_t;
  struct boost_extensions_tag {};

  enum : char_class_type {
    ccSpace = 1 << 0,
    ccPrint = 1 << 1,
    ccCntrl = 1 << 2,
    ccUpper = 1 << 3,
    ccLower = 1 << 4,
    ccAlpha = 1 << 5,
    ccDigit = 1 << 6,
    ccPunct = 1 << 7,
    ccXDigit = 1 << 8,
    ccBlank = 1 << 9,
    ccWord = 1 << 10,
    ccUnicode = 1 << 11,
    ccHorizontal = 1 << 12,
    ccVertical = 1 << 13,
    ccAlnum = ccAlpha | ccDigit,
    ccGraph = ccAlnum | ccPunct,
  };

  TRegexTraits() = default;
  TRegexTraits(const TRegexTraits&) = delete;
  TRegexTraits& operator=(const TRegexTraits&) = delete;

  static size_type length(const char_type* p) { return std::char_traits<char16_t>::length(p); }

  boost::regex_constants::syntax_type syntax_type(char16_t c) const {
    return c < 0x80 ? boost::BOOST_REGEX_DETAIL_NS::get_default_syntax_type(static_cast<char>(c))
                    : boost::regex_constants::syntax_char;
  }
  boost::regex_constants::escape_syntax_type escape_syntax_type(char16_t c) const {
    return c < 0x80 ? boost::BOOST_REGEX_DETAIL_NS::get_default_escape_syntax_type(static_cast<char>(c))
                    : boost::regex_constants::escape_type_identity;
  }
  char16_t translate(char16_t c) const { return c; }
  char16_t translate_nocase(char16_t c) const { return LowerCaseMap[c]; }
  char16_t translate(char16_t c, bool icase) const { return icase ? LowerCaseMap[c] : c; }
  char16_t tolower(char16_t c) const { return LowerCaseMap[c]; }
  char16_t toupper(char16_t c) const { return UpperCaseMap[c]; }

  // Ranges compare code units; there is no collation.
  string_type transform(const char16_t* p1, const char16_t* p2) const { return string_type(p1, p2); }
  string_type transform_primary(const char16_t* p1, const char16_t* p2) const {
    string_type s(p1, p2);
    for (char16_t& c : s) c = LowerCaseMap[c];
    return s;
  }

  char_class_type lookup_classname(const char16_t* p1, const char16_t* p2) const {
    static const char_class_type masks[] = {
        0,          ccAlnum,          ccAlpha,          ccBlank,  ccCntrl, ccDigit, ccDigit, ccGraph,   ccHorizontal,
        ccLower,    ccLower,          ccPrint,          ccPunct,  ccSpace, ccSpace, ccUpper, ccUnicode, ccUpper,
        ccVertical, ccAlnum | ccWord, ccAlnum | ccWord, ccXDigit,
    };
    int idx = boost::BOOST_REGEX_DETAIL_NS::get_default_class_id(p1, p2);
    if (idx < 0) {
      string_type s(p1, p2);
      for (char16_t& c : s) c = LowerCaseMap[c];
      idx = boost::BOOST_REGEX_DETAIL_NS::get_default_class_id(s.data(), s.data() + s.size());
    }
    return (idx >= -1 && idx + 1 < static_cast<int>(std::size(masks))) ? masks[idx + 1] : 0;
  }

  string_type lookup_collatename(const char16_t* p1, const char16_t* p2) const {
    std::string narrow;
    for (const char16_t* p = p1; p != p2; ++p) {
      if (*p >= 0x80) return p2 - p1 == 1 ? string_type(1, *p1) : string_type();
      narrow.push_back(static_cast<char>(*p));
    }
    const std::string name = boost::BOOST_REGEX_DETAIL_NS::lookup_default_collate_name(narrow);
    if (name.empty()) return p2 - p1 == 1 ? string_type(1, *p1) : string_type();
    return string_type(name.begin(), name.end());
  }

  static bool IsVertical(char16_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

  bool isctype(char16_t c, char_class_type m) const {
    const bool letter = IsLetter(c);
    const bool digit = (c >= u'0' && c <= u'9') || (c >= 0x80 && (CharClassMap[c] & ccDecimal));
    const bool white = IsWhiteSpace(c);
    if ((m & ccAlpha) && letter) return true;
    if ((m & ccDigit) && digit) return true;
    if ((m & ccWord) && c == u'_') return true;
    if ((m & ccSpace) && white) return true;
    if ((m & ccUpper) && letter && LowerCaseMap[c] != c) return true;
    if ((m & ccLower) && letter && UpperCaseMap[c] != c) return true;
    if ((m & ccCntrl) && IsControl(c)) return true;
    if (m & ccPunct) {
      // ASCII follows POSIX (symbols count); beyond it, the punctuation categories.
      if (c < 0x80 ? (c > 0x20 && c < 0x7F && !letter && !digit) : IsPunctuation(c)) return true;
    }
    if ((m & ccPrint) && !IsControl(c) && !(c >= 0xD800 && c <= 0xDFFF)) return true;
    if ((m & ccXDigit) && c < 0x80 && ((c >= u'0' && c <= u'9') || ((c | 0x20) >= u'a' && (c | 0x20) <= u'f')))
      return true;
    if ((m & ccBlank) && white && !IsVertical(c)) return true;
    if ((m & ccHorizontal) && white && !IsVertical(c)) return true;
    if ((m & ccVertical) && IsVertical(c)) return true;
    if ((m & ccUnicode) && c > 0xFF) return true;
    return false;
  }

  std::intmax_t toi(const char16_t*& p1, const char16_t* p2, int radix) const {
    return boost::BOOST_REGEX_DETAIL_NS::global_toi(p1, p2, radix, *this);
  }
  int value(char16_t c, int radix) const {
    int v = -1;
    if (c >= u'0' && c <= u'9')
      v = c - u'0';
    else if (c >= u'a' && c <= u'z')
      v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'Z')
      v = c - u'A' + 10;
    return v < radix ? v : -1;
  }
  locale_type imbue(locale_type l) { return l; }
  locale_type getloc() const { return {}; }
  std::string error_string(boost::regex_constants::error_type e) const {
    return boost::BOOST_REGEX_DETAIL_NS::get_default_error_string(e);
  }
};

// How many matcher states one search may visit before it gives up: a fixed allowance plus a
// few per text character. Ordinary expressions visit well under that many (the matcher skips
// impossible start positions without counting, and even a leading "\w+" that backtracks over
// every word of English text stays below it); one that backtracks without end runs into the bound
// within seconds on the largest documents read (30 MB).
std::ptrdiff_t RegexStateBudget(std::ptrdiff_t textLength) {
  constexpr std::ptrdiff_t kBase = 4'000'000;
  constexpr std::ptrdiff_t kPerChar = 8;
  return kBase + kPerChar * textLength;
}

using TRegex = boost::basic_regex<char16_t, TRegexTraits>;
using TRegexMatcher =
    boost::BOOST_REGEX_DETAIL_NS::perl_matcher<const char16_t*, std::allocator<boost::sub_match<const char16_t*>>,
                                               TRegexTraits>;

}  // namespace

}  // namespace lw

// The matcher's own allowance grows with the square of the text length and of the expression
// size (billions of states on a large document). Our traits type is private to this file, so
// replacing the estimate for it changes no other use of the library.
namespace boost::BOOST_REGEX_DETAIL_NS {
template <>
void lw::TRegexMatcher::estimate_max_state_count(std::random_access_iterator_tag*) {
  max_state_count = lw::RegexStateBudget(last - base);
}
}  // namespace boost::BOOST_REGEX_DETAIL_NS

namespace lw {

struct TRegexTerm::TImpl {
  TRegex expression;
};

TRegexTerm::TRegexTerm(std::u16string_view expression) {
  InitCaseMaps();
  constexpr auto kFlags = boost::regex_constants::perl | boost::regex_constants::icase | boost::regex_constants::mod_s |
                          boost::regex_constants::mod_x;
  try {
    FImpl = std::make_unique<TImpl>(TImpl{TRegex(expression.data(), expression.data() + expression.size(), kFlags)});
  } catch (const boost::regex_error& e) {
    throw ERegexError(e.what());
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    throw ERegexError(e.what());
  }
}

TRegexTerm::~TRegexTerm() = default;

bool TRegexTerm::Search(std::u16string_view text) const {
  if (text.empty()) return false;
  try {
    return boost::regex_search(text.data(), text.data() + text.size(), FImpl->expression,
                               boost::match_any | boost::match_nosubs);
  } catch (...) {
    // Too complex, out of matcher memory, or any other failure: no match.
    return false;
  }
}

}  // namespace lw
