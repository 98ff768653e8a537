#include "engine/RegexTerm.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include <boost/regex.hpp>

#include "engine/FastStringCaseUtils.h"
#include "engine/StringSearch.h"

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

// ---- The required literal ----------------------------------------------------------------------

namespace {

// Line ends that close a "#" comment of the extended syntax (as the regular-expression engine
// has them).
bool EndsComment(char16_t c) {
  return c == u'\n' || c == u'\r' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Escapes of a letter that stand for one character class or assertion and take no argument.
bool IsSimpleEscape(char16_t c) {
  return c < 0x80 && std::u16string_view(u"wWdDsShHbBAzZGntrfeavV").find(c) != std::u16string_view::npos;
}

// Escaped characters that stand for themselves (ASCII letters and digits, and "<", ">", "'" and
// "`", which are assertions, excluded; everything beyond ASCII included).
bool IsLiteralEscape(char16_t c) {
  if (c >= 0x80) return true;
  return std::u16string_view(u"\\.*+?()[]{}|^$/-# ,:;!\"%&=@~_").find(c) != std::u16string_view::npos;
}

class TLiteralReader {
 public:
  explicit TLiteralReader(std::u16string_view e) : FE(e) {}

  std::u16string Read() {
    while (true) {
      SkipBlanks();
      if (FI >= FE.size()) break;
      const char16_t c = FE[FI];
      switch (c) {
        case u'|':  // an alternation at the top: no literal belongs to every branch
        case u')':
        case u'*':
        case u'+':
        case u'?':
        case u'{':
        case u']':
        case u'}':
          return {};
        case u'(':
          if (FI + 1 < FE.size() && FE[FI + 1] == u'?') return {};
          if (!SkipGroup()) return {};
          if (!AfterNonLiteral()) return {};
          break;
        case u'[':
          if (!SkipClass()) return {};
          if (!AfterNonLiteral()) return {};
          break;
        case u'.':
        case u'^':
        case u'$':
          ++FI;
          if (!AfterNonLiteral()) return {};
          break;
        case u'\\': {
          if (FI + 1 >= FE.size()) return {};
          const char16_t e = FE[FI + 1];
          FI += 2;
          if (IsLiteralEscape(e)) {
            if (!AfterLiteral(e)) return {};
          } else if (IsSimpleEscape(e)) {
            if (!AfterNonLiteral()) return {};
          } else {
            return {};
          }
          break;
        }
        default:
          ++FI;
          if (!AfterLiteral(c)) return {};
          break;
      }
    }
    EndRun();
    return FBest;
  }

 private:
  enum class TQuantifier { qNone, qOptional, qRepeat, qBad };

  // White space and "#" comments, which the extended syntax ignores (also between an atom and
  // its quantifier).
  void SkipBlanks() {
    while (FI < FE.size()) {
      if (IsWhiteSpace(FE[FI])) {
        ++FI;
      } else if (FE[FI] == u'#') {
        while (FI < FE.size() && !EndsComment(FE[FI++])) {
        }
      } else {
        break;
      }
    }
  }

  // A quantifier after an atom, with its lazy and possessive marks.
  TQuantifier Quantifier() {
    SkipBlanks();
    if (FI >= FE.size()) return TQuantifier::qNone;
    TQuantifier q;
    const char16_t c = FE[FI];
    if (c == u'?' || c == u'*') {
      q = TQuantifier::qOptional;
      ++FI;
    } else if (c == u'+') {
      q = TQuantifier::qRepeat;
      ++FI;
    } else if (c == u'{') {
      // {n}, {n,} or {n,m}; anything else is not followed here.
      size_t k = FI + 1;
      uint64_t low = 0;
      const size_t digits = k;
      while (k < FE.size() && FE[k] >= u'0' && FE[k] <= u'9' && low < 1000000) low = low * 10 + (FE[k++] - u'0');
      if (k == digits || k >= FE.size()) return TQuantifier::qBad;
      if (FE[k] == u',') {
        ++k;
        while (k < FE.size() && FE[k] >= u'0' && FE[k] <= u'9') ++k;
      }
      if (k >= FE.size() || FE[k] != u'}') return TQuantifier::qBad;
      FI = k + 1;
      q = low == 0 ? TQuantifier::qOptional : TQuantifier::qRepeat;
    } else {
      return TQuantifier::qNone;
    }
    while (FI < FE.size() && IsWhiteSpace(FE[FI])) ++FI;
    if (FI < FE.size() && FE[FI] == u'?') ++FI;
    if (FI < FE.size() && FE[FI] == u'+') ++FI;
    return q;
  }

  bool AfterLiteral(char16_t c) {
    switch (Quantifier()) {
      case TQuantifier::qNone:
        FRun.push_back(c);
        return true;
      case TQuantifier::qOptional:  // the character may be absent: the run ends before it
        EndRun();
        return true;
      case TQuantifier::qRepeat:  // present, but what follows need not be next to it
        FRun.push_back(c);
        EndRun();
        return true;
      case TQuantifier::qBad:
        break;
    }
    return false;
  }

  bool AfterNonLiteral() {
    EndRun();
    return Quantifier() != TQuantifier::qBad;
  }

  void EndRun() {
    if (FRun.size() > FBest.size()) FBest = FRun;
    FRun.clear();
  }

  // From "[" past its "]"; false when it does not end.
  bool SkipClass() {
    ++FI;
    if (FI < FE.size() && FE[FI] == u'^') ++FI;
    if (FI < FE.size() && FE[FI] == u']') ++FI;
    while (FI < FE.size()) {
      const char16_t c = FE[FI];
      if (c == u'\\') {
        FI += 2;
      } else if (c == u'[' && FI + 1 < FE.size() && (FE[FI + 1] == u':' || FE[FI + 1] == u'=' || FE[FI + 1] == u'.')) {
        const char16_t kind = FE[FI + 1];
        size_t k = FI + 2;
        while (k + 1 < FE.size() && !(FE[k] == kind && FE[k + 1] == u']')) ++k;
        if (k + 1 >= FE.size()) return false;
        FI = k + 2;
      } else if (c == u']') {
        ++FI;
        return true;
      } else {
        ++FI;
      }
    }
    return false;
  }

  // From "(" past its ")"; false when it does not end or holds a "(?" construct anywhere.
  bool SkipGroup() {
    int depth = 0;
    while (FI < FE.size()) {
      const char16_t c = FE[FI];
      if (c == u'\\') {
        FI += 2;
      } else if (c == u'[') {
        if (!SkipClass()) return false;
      } else if (c == u'#') {
        while (FI < FE.size() && !EndsComment(FE[FI++])) {
        }
      } else if (c == u'(') {
        if (FI + 1 < FE.size() && FE[FI + 1] == u'?') return false;
        ++depth;
        ++FI;
      } else if (c == u')') {
        ++FI;
        if (--depth == 0) return true;
      } else {
        ++FI;
      }
    }
    return false;
  }

  std::u16string_view FE;
  size_t FI = 0;
  std::u16string FRun, FBest;
};

}  // namespace

std::u16string RequiredLiteral(std::u16string_view expression) {
  InitCaseMaps();
  return TLiteralReader(expression).Read();
}

// ---- The term ------------------------------------------------------------------------------------

struct TRegexTerm::TImpl {
  TRegex expression;
  std::u16string literal;
  // Finds the literal at the plain terms' speed; present only when there is a literal.
  std::unique_ptr<TQuickPosSearch> literalSearch;
};

TRegexTerm::TRegexTerm(std::u16string_view expression) {
  InitCaseMaps();
  constexpr auto kFlags = boost::regex_constants::perl | boost::regex_constants::icase | boost::regex_constants::mod_s |
                          boost::regex_constants::mod_x;
  try {
    FImpl = std::make_unique<TImpl>(TImpl{TRegex(expression.data(), expression.data() + expression.size(), kFlags),
                                          RequiredLiteral(expression), nullptr});
  } catch (const boost::regex_error& e) {
    throw ERegexError(e.what());
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    throw ERegexError(e.what());
  }
  if (!FImpl->literal.empty()) {
    const std::u16string terms[] = {FImpl->literal};
    FImpl->literalSearch = std::make_unique<TQuickPosSearch>(terms, std::span<const std::u16string>(), true);
  }
}

TRegexTerm::~TRegexTerm() = default;

const std::u16string& TRegexTerm::Literal() const { return FImpl->literal; }

bool TRegexTerm::Search(std::u16string_view text) const {
  // Most texts lack the literal: grep and ripgrep skip the expression for those the same way.
  if (FImpl->literalSearch && FImpl->literalSearch->Judge(text) != Match_Search) return false;
  return SearchWithoutLiteral(text);
}

bool TRegexTerm::SearchWithoutLiteral(std::u16string_view text) const {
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
