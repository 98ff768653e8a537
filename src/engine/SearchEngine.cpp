#include "engine/SearchEngine.h"

#include <algorithm>

#include "engine/FastStringCaseUtils.h"
#include "engine/Lemmatize.h"
#include "engine/ProximitySearch.h"
#include "engine/RegexTerm.h"
#include "engine/StringSearch.h"
#include "engine/TermAutomaton.h"
#include "engine/WildcardMask.h"
#include "platform/Utf.h"

namespace lw {

namespace {

// Blanks and control characters, as trimmed from terms and path parts.
bool IsBlank(char16_t c) { return c <= 0x20; }

std::u16string_view TrimBlanks(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerCaseMap[a[i]] != LowerCaseMap[b[i]]) return false;
  return true;
}

// Position of the last backslash or colon, or npos.
size_t LastPathDelimiter(std::u16string_view s) { return s.find_last_of(u"\\:"); }

// The name after the last backslash or colon, without its extension when it is longer than the
// extension (then trimmed).
std::u16string_view BaseName(std::u16string_view s) {
  const size_t d = LastPathDelimiter(s);
  std::u16string_view name = d == std::u16string_view::npos ? s : s.substr(d + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string_view::npos && dot > 0) name = TrimBlanks(name.substr(0, dot));
  return name;
}

// Everything up to and including the last backslash or colon; empty without one.
std::u16string_view FolderPart(std::u16string_view s) {
  const size_t d = LastPathDelimiter(s);
  return d == std::u16string_view::npos ? std::u16string_view() : s.substr(0, d + 1);
}

// The last segment of a path that ends in a backslash.
std::u16string_view LastSegment(std::u16string_view s) {
  auto strip = [](char16_t c) { return c == u'\\' || IsBlank(c); };
  size_t e = s.size();
  while (e > 0 && strip(s[e - 1])) --e;
  s = s.substr(0, e);
  const size_t d = s.rfind(u'\\');
  if (d != std::u16string_view::npos) s = s.substr(d + 1);
  size_t b = 0;
  while (b < s.size() && strip(s[b])) ++b;
  return s.substr(b);
}

// No text of this length or more can pass the similar-spelling test: normalising for it either
// leaves more than 255 characters or shortens the text by 9 or more, and either fails. The sound
// test already refuses texts of 256 characters. Checking the length first spares normalising a
// whole document once per term.
constexpr size_t kFuzzyTextLimit = 255 + 9;

// Whether `text` contains a different, shorter entry of `group` (all lower-cased).
std::vector<bool> ContainsOther(const std::vector<std::u16string>& group) {
  std::vector<bool> contains(group.size(), false);
  if (group.size() <= 256) {
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = 0; j < group.size() && !contains[i]; ++j)
        contains[i] = group[j].size() < group[i].size() && group[i].find(group[j]) != std::u16string::npos;
    return contains;
  }
  // Many terms: one automaton pass over each entry finds every entry inside it.
  const TTermAutomaton automaton(group);
  const uint8_t* keys = TTermAutomaton::KeyMap();
  for (size_t i = 0; i < group.size(); ++i) {
    const std::u16string& text = group[i];
    uint32_t state = TTermAutomaton::kStart;
    for (size_t k = 0; k < text.size() && !contains[i]; ++k) {
      state = automaton.Next(state, keys[text[k]]);
      if (state < automaton.FirstOutputState()) continue;
      contains[i] = automaton.ForEachOutput(state, [&](uint32_t id) {
        const std::u16string& other = group[id];
        return other.size() < text.size() && text.compare(k + 1 - other.size(), other.size(), other) == 0;
      });
    }
  }
  return contains;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ESearchEngineError::ESearchEngineError(std::u16string term, const std::string& engineMessage)
    : std::runtime_error("Invalid regular expression " + Utf16ToUtf8(term) + ": " + engineMessage),
      FTerm(std::move(term)),
      FEngineMessage(engineMessage) {}

bool IsRegExTerm(std::u16string_view term) { return term.size() > 2 && term.front() == u'/' && term.back() == u'/'; }

bool IsWildcardTerm(std::u16string_view term) {
  return !IsRegExTerm(term) && term.find_first_of(u"*?") != std::u16string_view::npos;
}

void PrepareTermList(std::vector<std::u16string>& list) {
  std::vector<std::u16string> kept, rest;
  for (std::u16string& entry : list) {
    if (!entry.empty() && (entry.find(u'\\') != std::u16string::npos || IsRegExTerm(entry) || IsWildcardTerm(entry)))
      kept.push_back(std::move(entry));
    else
      rest.push_back(std::move(entry));
  }
  if (rest.size() > 1) {
    std::vector<std::u16string> group;
    for (const std::u16string& entry : rest)
      if (!entry.empty()) group.push_back(LowerCaseText(entry));
    const std::vector<bool> contains = ContainsOther(group);
    rest.clear();
    for (size_t i = 0; i < group.size(); ++i)
      if (!contains[i]) rest.push_back(std::move(group[i]));
  }
  list = std::move(kept);
  for (std::u16string& entry : rest) list.push_back(std::move(entry));
}

// ---------------------------------------------------------------------------------------------
// TPattern

TPattern::TPattern(std::u16string_view pattern) : FPattern(LowerCaseText(pattern)), FLen(pattern.size()) {
  FIsRegEx = IsRegExTerm(pattern);
  if (FIsRegEx) {
    const std::u16string_view expression = TrimBlanks(pattern.substr(1, pattern.size() - 2));
    try {
      FRegEx = std::make_unique<TRegexTerm>(expression);
    } catch (const ERegexError& e) {
      throw ESearchEngineError(std::u16string(pattern), e.what());
    }
    return;
  }
  std::u16string text = FPattern;
  std::replace(text.begin(), text.end(), u';', u'|');
  std::vector<std::u16string> segments;
  size_t start = 0;
  while (start <= text.size()) {
    size_t bar = text.find(u'|', start);
    if (bar == std::u16string::npos) bar = text.size();
    const std::u16string_view segment = TrimBlanks(std::u16string_view(text).substr(start, bar - start));
    // Only exact repeats are dropped. A mask that contains another one as text is not implied by
    // it, since masks match the whole name: "*.docx" holds "*.doc" and still matches other names.
    if (!segment.empty() && std::find(segments.begin(), segments.end(), segment) == segments.end())
      segments.emplace_back(segment);
    start = bar + 1;
  }
  for (const std::u16string& segment : segments) FMasks.emplace_back(segment);
  FIsMaskSingle = FMasks.size() == 1;
  FIsMaskList = FMasks.size() > 1;
}

TPattern::~TPattern() = default;

bool TPattern::Matches(std::u16string_view str, std::u16string_view strNoPath) const {
  if (str.empty()) return false;
  if (FIsRegEx) return FRegEx->Search(str);
  const std::u16string_view subject = strNoPath.empty() ? str : strNoPath;
  for (const TWildcardMask& mask : FMasks)
    if (mask.Matches(subject)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// TSearchEngine: building

TSearchEngine::TSearchEngine(const TSearchRequest& request, bool logicModeOR)
    : TSearchEngine(request.SearchPatterns, request.IgnorePatterns, logicModeOR, request.ProximitySearch,
                    request.IgnoreSpecialChars, request.IgnoreAccents, request.Lemmatize, request.SearchSound,
                    request.SearchSimilar) {}

TSearchEngine::TSearchEngine(const std::vector<std::u16string>& posSearchTerms,
                             const std::vector<std::u16string>& negSearchTerms, bool logicModeOR, int proximitySearch,
                             bool ignoreSpecialChars, bool ignoreAccents, bool lemmatize, bool searchSound,
                             bool searchSimilar)
    : FLogicMode_OR(logicModeOR),
      FProximitySearchMode(std::max(0, proximitySearch)),
      FIgnoreSpecialChars(ignoreSpecialChars),
      FIgnoreAccents(ignoreAccents),
      FSoundSearch(searchSound),
      FSimilarSearch(searchSimilar) {
  InitCaseMaps();
  if (lemmatize) FLemmatizer = std::make_unique<TLemmatizer>();

  AddTerms(posSearchTerms, FPatterns_Pos, FTerms_Pos_Normal, FTerms_Pos_Lem);
  AddTerms(negSearchTerms, FPatterns_Neg, FTerms_Neg_Normal, FTerms_Neg_Lem);

  // In AND logic the lemma matcher must ask for every search term, or a term whose lemma is
  // empty (a dropped word such as 'the') would simply be missing from the requirement. Such a
  // term is looked for as it is, and cannot be found among the lemmas.
  std::vector<std::u16string> lemAnd;
  if (!logicModeOR && FLemmatizer) {
    for (const std::u16string& term : FTerms_Pos_Normal) {
      std::u16string lemma = FLemmatizer->Process(term);
      lemAnd.push_back(lemma.empty() ? term : std::move(lemma));
    }
  }

  PrepareTermList(FTerms_Pos_Normal);
  PrepareTermList(FTerms_Neg_Normal);
  PrepareTermList(FTerms_Pos_Lem);
  PrepareTermList(FTerms_Neg_Lem);
  PrepareTermList(lemAnd);
  FHasPositivePlain = !FTerms_Pos_Normal.empty();

  if (!FTerms_Pos_Normal.empty() || !FTerms_Neg_Normal.empty())
    FStringSearchEngine = std::make_unique<TStringSearchEngine>(FTerms_Pos_Normal, logicModeOR, FTerms_Neg_Normal);
  if (!FTerms_Pos_Lem.empty() || !FTerms_Neg_Lem.empty()) {
    const std::vector<std::u16string>& positives = logicModeOR ? FTerms_Pos_Lem : lemAnd;
    FStringSearchEngine_LEM = std::make_unique<TStringSearchEngine>(positives, logicModeOR, FTerms_Neg_Lem);
  }

  if (FProximitySearchMode > 0) {
    FProximitySearchEngine = std::make_unique<TProximitySearch>(FTerms_Pos_Normal, FProximitySearchMode, 0);
    if (!FTerms_Pos_Lem.empty())
      FProximitySearchEngine_LEM = std::make_unique<TProximitySearch>(FTerms_Pos_Lem, FProximitySearchMode, 0);
  }

  FHasPatterns = !FPatterns_Pos.empty() || !FPatterns_Neg.empty();

  for (const auto* list : {&FTerms_Pos_Normal, &FTerms_Neg_Normal, &FTerms_Pos_Lem, &FTerms_Neg_Lem})
    FAllSearchTerms.insert(FAllSearchTerms.end(), list->begin(), list->end());
  PrepareTermList(FAllSearchTerms);
  ComputeClassFlags();
}

TSearchEngine::~TSearchEngine() = default;

void TSearchEngine::AddTerms(const std::vector<std::u16string>& lines, std::vector<std::unique_ptr<TPattern>>& patterns,
                             std::vector<std::u16string>& normal, std::vector<std::u16string>& lem) {
  for (const std::u16string& line : lines) {
    // Blank lines are skipped; otherwise the line is the term, surrounding spaces included.
    if (TrimBlanks(line).empty()) continue;
    if (IsRegExTerm(line) || IsWildcardTerm(line)) {
      patterns.push_back(std::make_unique<TPattern>(line));
      continue;
    }
    std::u16string term = line;
    if (FIgnoreSpecialChars) term = StripSpecialChars(term);
    if (FIgnoreAccents) term = FoldAccents(term);
    if (FLemmatizer) {
      std::u16string lemma = FLemmatizer->Process(term);
      if (!lemma.empty() && !SameTextIgnoringCase(lemma, term)) lem.push_back(std::move(lemma));
    }
    normal.push_back(std::move(term));
  }
}

void TSearchEngine::ComputeClassFlags() {
  for (const std::u16string& term : FAllSearchTerms) {
    for (char16_t c : term) {
      if (IsLetter(c)) {
        const char16_t lower = LowerCaseMap[c];
        if (lower < u'a' || lower > u'z') FSearchTerms_OnlyAtoZ = false;
        (c < 256 ? FSearchTerms_HaveAnsiLetters : FSearchTerms_HaveUnicodeLetters) = true;
      } else if (IsNumber(c)) {
        FSearchTerms_HaveNumbers = true;
      } else if (IsPunctuation(c)) {
        FSearchTerms_HavePunctuation = true;
      } else if (IsSeparator(c)) {
        FSearchTerms_HaveSeparators = true;
      } else if (IsControl(c)) {
        FSearchTerms_HaveControls = true;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// TSearchEngine: judging

TMatchKind TSearchEngine::Query(std::u16string_view itemStr, TQueryDataType dataType) {
  try {
    return QueryImpl(itemStr, dataType, true);
  } catch (...) {
    // Out of memory on a huge text: no verdict for this text, the walk goes on.
    return Match_None;
  }
}

TMatchKind TSearchEngine::QueryImpl(std::u16string_view itemStr, TQueryDataType dataType, bool masksOnText) {
  TMatchKind r = CoreMatch(itemStr, masksOnText);
  if (r != Match_None) return r;
  switch (dataType) {
    case qdtFilename:
    case qdtRegEntryName:
    case qdtRegEntryValue: {
      const std::u16string_view base = BaseName(itemStr);
      if (!base.empty() && base != itemStr) {
        r = CoreMatch(base, masksOnText);
        if (r != Match_None) return r;
      }
      // The folder of a file is judged as a folder, except that wildcard masks, which describe
      // names, are not tried on it: '*.txt' must not take 'c:\a.txt\notes.doc'.
      const std::u16string_view folder = FolderPart(itemStr);
      if (!folder.empty() && folder != itemStr) return QueryImpl(folder, qdtFilePath, false);
      break;
    }
    case qdtFilePath: {
      if (!itemStr.empty() && itemStr.back() == u'\\') return CoreMatch(LastSegment(itemStr), masksOnText);
      const std::u16string_view base = BaseName(itemStr);
      if (!base.empty() && base != itemStr) return CoreMatch(base, masksOnText);
      break;
    }
    case qdtText:
      break;
  }
  return r;
}

bool TSearchEngine::JudgesTextInPieces() const {
  return !FHasPatterns && !FLemmatizer && FProximitySearchMode == 0 && !FSimilarSearch && !FSoundSearch &&
         !FIgnoreSpecialChars && !FIgnoreAccents;
}

size_t TSearchEngine::TextPieceOverlap() const {
  return FStringSearchEngine ? FStringSearchEngine->Machine().Overlap() : 0;
}

// With plain terms only, Query on a text comes down to the matcher's verdict, except that a
// text shorter than three units never matches (PatternAndTermPass); the matcher takes pieces.
void TSearchEngine::BeginText() {
  if (FStringSearchEngine) FStringSearchEngine->Machine().BeginText();
}

bool TSearchEngine::FeedText(std::u16string_view piece) {
  return !FStringSearchEngine || FStringSearchEngine->Machine().FeedText(piece);
}

TMatchKind TSearchEngine::EndText(uint64_t totalUnits) const {
  if (totalUnits < 3 || !FStringSearchEngine) return Match_None;
  return FStringSearchEngine->Machine().EndText();
}

std::u16string TSearchEngine::Lemmatize(std::u16string_view text) const {
  std::u16string lemma = FLemmatizer->Process(text);
  if (SameTextIgnoringCase(lemma, text)) lemma.clear();
  return lemma;
}

TMatchKind TSearchEngine::CoreMatch(std::u16string_view text, bool masksOnText) {
  if (text.empty()) return Match_None;
  std::u16string stripped, folded;
  if (FIgnoreSpecialChars) {
    stripped = StripSpecialChars(text);
    if (stripped.empty()) return Match_None;
    text = stripped;
  }
  if (FIgnoreAccents) {
    folded = FoldAccents(text);
    if (folded.empty()) return Match_None;
    text = folded;
  }
  const std::u16string lemmaText = FLemmatizer ? Lemmatize(text) : std::u16string();

  TMatchKind r = PatternAndTermPass(text, lemmaText, masksOnText);
  if (r == Match_None && FProximitySearchMode > 0) r = ProximityPass(text, lemmaText);
  if (r == Match_None && FSimilarSearch)
    r = WordTestPass(text, lemmaText, [](std::u16string_view term, std::u16string_view x) {
      return x.size() < kFuzzyTextLimit && IsOneEditApart(term, x);
    });
  if (r == Match_None && FSoundSearch)
    r = WordTestPass(text, lemmaText, [](std::u16string_view term, std::u16string_view x) {
      return x.size() < kFuzzyTextLimit && IsSimilarSound(term, x);
    });
  return r;
}

TMatchKind TSearchEngine::PatternAndTermPass(std::u16string_view text, std::u16string_view lemmaText,
                                             bool masksOnText) {
  if (text.size() < 3) return Match_None;

  // Masks see the name alone when the text is a drive or network path.
  std::u16string_view nameNoPath;
  if (FHasPatterns && (text[0] == u'\\' || text[1] == u':')) nameNoPath = text.substr(LastPathDelimiter(text) + 1);

  for (const auto& pattern : FPatterns_Neg)
    if (pattern->Matches(text, nameNoPath)) return Match_Ignore;

  TMatchKind r = Match_None;
  if (FStringSearchEngine) {
    r = FStringSearchEngine->HasMatch(text);
    if (r == Match_Ignore) return r;
  }
  if (FStringSearchEngine_LEM && r == Match_None) {
    r = FStringSearchEngine_LEM->HasMatch(lemmaText);
    if (r == Match_Ignore) return r;
  }

  auto positiveMatches = [&](const TPattern& pattern) {
    if (!masksOnText && !pattern.IsRegEx()) return false;
    return pattern.Matches(text, nameNoPath);
  };

  if (FLogicMode_OR) {
    if (r != Match_None) return r;
    for (const auto& pattern : FPatterns_Pos)
      if (positiveMatches(*pattern)) return Match_Search;
    return Match_None;
  }

  // AND: the plain search terms (when there are any) and every search pattern must match. Plain
  // ignore terms alone do not count as a requirement.
  if (FHasPositivePlain && r != Match_Search) return r;
  if (FPatterns_Pos.empty()) return r;
  for (const auto& pattern : FPatterns_Pos)
    if (!positiveMatches(*pattern)) return Match_None;
  return Match_Search;
}

TMatchKind TSearchEngine::ProximityPass(std::u16string_view text, std::u16string_view lemmaText) {
  if (FProximitySearchEngine->HasMatch(text)) return Match_Search;
  if (FProximitySearchEngine_LEM && FProximitySearchEngine_LEM->HasMatch(lemmaText)) return Match_Search;
  return Match_None;
}

template <typename Test>
TMatchKind TSearchEngine::WordTestPass(std::u16string_view text, std::u16string_view lemmaText, Test test) const {
  const bool useLemma = !lemmaText.empty() && lemmaText != text;
  auto any = [&](const std::vector<std::u16string>& terms, std::u16string_view x) {
    for (const std::u16string& term : terms)
      if (test(term, x)) return true;
    return false;
  };
  if (!any(FTerms_Pos_Normal, text) && !(useLemma && any(FTerms_Pos_Lem, lemmaText))) return Match_None;
  // Ignore terms are asked only once a search term has matched.
  if (any(FTerms_Neg_Normal, text)) return Match_Ignore;
  if (useLemma && any(FTerms_Neg_Lem, lemmaText)) return Match_Ignore;
  return Match_Search;
}

}  // namespace lw
