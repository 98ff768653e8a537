// One regular-expression search term: Perl syntax, compiled ignoring case (through LowerCaseMap),
// with "." matching line breaks and with white space and "#" comments in the pattern ignored.
// The work of one search is bounded, so a pattern that backtracks without end gives up instead
// of holding a walker.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lw {

// A pattern that does not compile; what() is the regular-expression engine's message.
class ERegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A run of characters that every match of `expression` (compiled as TRegexTerm compiles it)
// contains, compared as the expression compares them (ignoring case): the longest such run that
// can be read off the expression's top level, where literal characters follow each other without
// a quantifier that lets them be absent. Empty when there is none or the expression holds
// anything this reading does not follow for certain: an alternation at the top, any "(?"
// construct (look-arounds, inline options, comments), escapes with arguments, back-references.
std::u16string RequiredLiteral(std::u16string_view expression);

class TRegexTerm {
 public:
  // Compiles `expression` at once; throws ERegexError when it does not compile.
  explicit TRegexTerm(std::u16string_view expression);
  ~TRegexTerm();
  TRegexTerm(const TRegexTerm&) = delete;
  TRegexTerm& operator=(const TRegexTerm&) = delete;

  // Whether the expression matches anywhere in `text` (not anchored). False for an empty text,
  // and when the engine fails or gives up under its work bound. A text without the required
  // literal is refused before the engine runs (it could not match). Never throws; may be called
  // from several threads at once.
  bool Search(std::u16string_view text) const;
  // The same with the engine run over every text (for tests that compare the two).
  bool SearchWithoutLiteral(std::u16string_view text) const;
  // The required literal the search looks for first (empty: none).
  const std::u16string& Literal() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace lw
