// The query engine: judges one text (a path, a name, a registry value, a file's content)
// against the search and ignore terms of a request. Each walker thread builds its own engine and
// is its only caller; an engine never changes after construction.
//
// A term (one line of the search or ignore list) is
//   - a regular-expression term when it is longer than 2 characters and both its first and last
//     character are "/": the expression is the text between them (see RegexTerm.h);
//   - otherwise a wildcard term when it holds "*" or "?" (masks separated by ";" or "|", see
//     WildcardMask.h);
//   - otherwise a plain term, matched as a case-insensitive substring (StringSearch.h).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SearchTypes.h"
#include "engine/WildcardMask.h"

namespace lw {

class TProximitySearch;
class TRegexTerm;
class TStringSearchEngine;
class TLemmatizer;

// A search term that cannot be used: a regular expression that does not compile. what() reads
// "Invalid regular expression <term>: <engine message>" (UTF-8).
class ESearchEngineError : public std::runtime_error {
 public:
  ESearchEngineError(std::u16string term, const std::string& engineMessage);
  // The term as the user wrote it (with its slashes).
  const std::u16string& Term() const { return FTerm; }
  // The regular-expression engine's own message.
  const std::string& EngineMessage() const { return FEngineMessage; }

 private:
  std::u16string FTerm;
  std::string FEngineMessage;
};

// Term forms.
bool IsRegExTerm(std::u16string_view term);
bool IsWildcardTerm(std::u16string_view term);  // and not a regular-expression term

// Prepares a term list in place: entries holding a backslash and regular-expression and
// wildcard terms come first, unchanged and in order; when more than one other entry is left,
// those are lower-cased, empty ones dropped, and every entry that contains a different one is
// removed ('cat' and 'catalog' leave 'cat'; two equal entries both stay). A single other entry
// stays as it is.
void PrepareTermList(std::vector<std::u16string>& list);

// One wildcard or regular-expression term.
class TPattern {
 public:
  // Throws ESearchEngineError when a regular-expression term does not compile.
  explicit TPattern(std::u16string_view pattern);
  ~TPattern();
  TPattern(const TPattern&) = delete;
  TPattern& operator=(const TPattern&) = delete;

  // Wildcard masks are tried on strNoPath when it is not empty, otherwise on str; a regular
  // expression searches all of str. An empty str never matches; a failing mask or expression
  // counts as no match. Never throws.
  bool Matches(std::u16string_view str, std::u16string_view strNoPath) const;

  const std::u16string& Pattern() const { return FPattern; }  // the term, lower-cased
  bool IsRegEx() const { return FIsRegEx; }
  bool IsMaskSingle() const { return FIsMaskSingle; }
  bool IsMaskList() const { return FIsMaskList; }
  size_t MaskCount() const { return FMasks.size(); }

 private:
  std::u16string FPattern;
  size_t FLen = 0;
  bool FIsRegEx = false;
  bool FIsMaskSingle = false;
  bool FIsMaskList = false;
  std::vector<TWildcardMask> FMasks;  // one (single mask) or more (mask list)
  std::unique_ptr<TRegexTerm> FRegEx;
};

class TSearchEngine {
 public:
  // posSearchTerms and negSearchTerms are the request's search and ignore lines (only read);
  // proximitySearch is the word window (0 = off). Builds every list and matcher at once.
  // Throws ESearchEngineError for a regular-expression term that does not compile.
  TSearchEngine(const std::vector<std::u16string>& posSearchTerms, const std::vector<std::u16string>& negSearchTerms,
                bool logicModeOR, int proximitySearch, bool ignoreSpecialChars, bool ignoreAccents, bool lemmatize,
                bool searchSound, bool searchSimilar);
  // The same from a request, with the process-wide logic mode passed by the caller.
  TSearchEngine(const TSearchRequest& request, bool logicModeOR);
  ~TSearchEngine();
  TSearchEngine(const TSearchEngine&) = delete;
  TSearchEngine& operator=(const TSearchEngine&) = delete;

  // The verdict on one text of the given kind. A file path (qdtFilename, and likewise registry
  // value names and data) is judged whole, then by its name without extension, then by its
  // folder as a folder path, where wildcard masks are not tried (they describe names); a folder
  // path whole, then by its last segment; qdtText only whole. Never throws (Match_None when
  // memory runs out); not for concurrent use.
  TMatchKind Query(std::u16string_view itemStr, TQueryDataType dataType);

  // Which character classes the prepared terms (search, ignore and their lemmas) contain; read
  // by the raw-text pre-test of documents.
  bool SearchTerms_OnlyAtoZ() const { return FSearchTerms_OnlyAtoZ; }
  bool SearchTerms_HaveAnsiLetters() const { return FSearchTerms_HaveAnsiLetters; }
  bool SearchTerms_HaveUnicodeLetters() const { return FSearchTerms_HaveUnicodeLetters; }
  bool SearchTerms_HaveNumbers() const { return FSearchTerms_HaveNumbers; }
  bool SearchTerms_HaveWhiteSpaceSingle() const { return FSearchTerms_HaveWhiteSpaceSingle; }
  bool SearchTerms_HaveWhiteSpaceMulti() const { return FSearchTerms_HaveWhiteSpaceMulti; }
  bool SearchTerms_HavePunctuation() const { return FSearchTerms_HavePunctuation; }
  bool SearchTerms_HaveSeparators() const { return FSearchTerms_HaveSeparators; }
  bool SearchTerms_HaveControls() const { return FSearchTerms_HaveControls; }

  // The prepared lists, for callers that show or test them.
  const std::vector<std::u16string>& TermsPosNormal() const { return FTerms_Pos_Normal; }
  const std::vector<std::u16string>& TermsNegNormal() const { return FTerms_Neg_Normal; }
  const std::vector<std::u16string>& TermsPosLem() const { return FTerms_Pos_Lem; }
  const std::vector<std::u16string>& TermsNegLem() const { return FTerms_Neg_Lem; }
  const std::vector<std::u16string>& AllSearchTerms() const { return FAllSearchTerms; }
  bool HasPatterns() const { return FHasPatterns; }
  bool Lemmatizing() const { return FLemmatizer != nullptr; }
  // The natural options the engine applies to every text.
  bool IgnoresSpecialChars() const { return FIgnoreSpecialChars; }
  bool IgnoresAccents() const { return FIgnoreAccents; }
  bool SearchesSimilar() const { return FSimilarSearch; }
  bool SearchesSound() const { return FSoundSearch; }
  int ProximityWindow() const { return FProximitySearchMode; }  // 0: off

 private:
  void AddTerms(const std::vector<std::u16string>& lines, std::vector<std::unique_ptr<TPattern>>& patterns,
                std::vector<std::u16string>& normal, std::vector<std::u16string>& lem);
  void ComputeClassFlags();
  std::u16string Lemmatize(std::u16string_view text) const;
  TMatchKind QueryImpl(std::u16string_view itemStr, TQueryDataType dataType, bool masksOnText);
  TMatchKind CoreMatch(std::u16string_view text, bool masksOnText);
  TMatchKind PatternAndTermPass(std::u16string_view text, std::u16string_view lemmaText, bool masksOnText);
  TMatchKind ProximityPass(std::u16string_view text, std::u16string_view lemmaText);
  template <typename Test>
  TMatchKind WordTestPass(std::u16string_view text, std::u16string_view lemmaText, Test test) const;

  std::unique_ptr<TStringSearchEngine> FStringSearchEngine;
  std::unique_ptr<TStringSearchEngine> FStringSearchEngine_LEM;
  std::vector<std::unique_ptr<TPattern>> FPatterns_Neg;
  std::vector<std::unique_ptr<TPattern>> FPatterns_Pos;
  std::vector<std::u16string> FTerms_Pos_Normal, FTerms_Neg_Normal;
  std::vector<std::u16string> FTerms_Pos_Lem, FTerms_Neg_Lem;
  std::unique_ptr<TLemmatizer> FLemmatizer;
  bool FLogicMode_OR = true;
  int FProximitySearchMode = 0;
  std::unique_ptr<TProximitySearch> FProximitySearchEngine;
  std::unique_ptr<TProximitySearch> FProximitySearchEngine_LEM;
  bool FIgnoreSpecialChars = false;
  bool FIgnoreAccents = false;
  bool FSoundSearch = false;
  bool FSimilarSearch = false;
  bool FHasPatterns = false;
  bool FHasPositivePlain = false;  // a plain search term or a lemma of one
  std::vector<std::u16string> FAllSearchTerms;
  bool FSearchTerms_OnlyAtoZ = true;
  bool FSearchTerms_HaveAnsiLetters = false;
  bool FSearchTerms_HaveUnicodeLetters = false;
  bool FSearchTerms_HaveNumbers = false;
  bool FSearchTerms_HaveWhiteSpaceSingle = false;
  bool FSearchTerms_HaveWhiteSpaceMulti = false;
  bool FSearchTerms_HavePunctuation = false;
  bool FSearchTerms_HaveSeparators = false;
  bool FSearchTerms_HaveControls = false;
};

}  // namespace lw
