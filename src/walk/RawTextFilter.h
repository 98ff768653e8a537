// The filter of the raw-text pre-test: a file's bytes taken as text, cut down to the characters
// the search terms can use, so that words among binary noise are found without the document's
// reader. The filtered text is matched with the walker's own engine.
//
// Every run of dropped characters leaves one boundary character (a space, or, when a term holds
// a space, a letter or digit that no term holds). No term can therefore match across a place
// where something was dropped, and every character that could take part in a term's match, in
// any case form, is kept: a hit of the filtered text is always a hit of the text itself.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class TSearchEngine;

class TRawTextFilter {
 public:
  // Reads the engine's prepared terms and options; the engine is not kept. Main thread or the
  // walker's own; the filter is immutable afterwards.
  explicit TRawTextFilter(const TSearchEngine& engine);

  // Whether a hit of the filtered text stands for a hit of the whole text. Not with wildcard or
  // regular-expression terms (they see the text as a whole, its beginning, end and gaps
  // included), nor with lemmas, similar spelling or similar sound (they compare whole words or
  // texts, whose shape the filter changes), nor with a proximity window (it lets a text of one
  // or two characters match without asking the ignore terms, and the filter shortens texts).
  // The pre-test then has no answer of its own.
  bool Usable() const { return FUsable; }

  // The character that stands for a run of dropped characters.
  char16_t Boundary() const { return FBoundary; }

  // Whether the filter keeps the character.
  bool Keeps(char16_t c) const;

  // The filtered text. `outOfTime` (may be empty) is asked every 4,096 characters; once it says
  // true, the text built so far is returned and `complete` (when given) is set to false.
  std::u16string Filter(std::u16string_view text, const std::function<bool()>& outOfTime = {},
                        bool* complete = nullptr) const;
  // The same in place: the filtered text is the first units of `text` (never longer than the
  // text itself); returns its length. No second copy of a large text.
  size_t FilterInPlace(std::span<char16_t> text, const std::function<bool()>& outOfTime = {},
                       bool* complete = nullptr) const;

  // The pre-test's verdict on a text: Usable, and `engine` (the one the filter was built from)
  // finds a hit in the filtered text. A text cut short by `outOfTime` counts only while there
  // are no ignore terms, which the part left out might hold.
  bool Hit(TSearchEngine& engine, std::u16string_view text, const std::function<bool()>& outOfTime = {}) const;
  // The same on a text the caller no longer needs: it is filtered in place (see FilterInPlace).
  bool HitInPlace(TSearchEngine& engine, std::span<char16_t> text, const std::function<bool()>& outOfTime = {}) const;

 private:
  bool ClassKeeps(char16_t c) const;
  bool KeepsSlow(char16_t c) const;
  bool IsTermKey(char16_t lower) const { return (FTermKeys[lower >> 6] >> (lower & 63)) & 1; }

  bool FUsable = false;
  char16_t FBoundary = u' ';
  bool FOnlyAtoZ = true, FAnsiLetters = false, FUnicodeLetters = false, FNumbers = false, FPunctuation = false,
       FControls = false, FSeparators = false;
  bool FChars = false, FAccents = false;
  bool FHasIgnoreTerms = false;
  // One bit per code unit: the lower-case forms of every character of every prepared term.
  std::vector<uint64_t> FTermKeys;
  // Keeps() of the first 256 units, where nearly all raw bytes land: one look-up instead of the
  // class tests.
  bool FKeepsLatin1[256] = {};
};

}  // namespace lw
