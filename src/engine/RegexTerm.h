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

class TRegexTerm {
 public:
  // Compiles `expression` at once; throws ERegexError when it does not compile.
  explicit TRegexTerm(std::u16string_view expression);
  ~TRegexTerm();
  TRegexTerm(const TRegexTerm&) = delete;
  TRegexTerm& operator=(const TRegexTerm&) = delete;

  // Whether the expression matches anywhere in `text` (not anchored). False for an empty text,
  // and when the engine fails or gives up under its work bound. Never throws; may be called
  // from several threads at once.
  bool Search(std::u16string_view text) const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace lw
