/*
 * Tests the term-list helpers and TSearchEngine, whose Query gives a text, file name or folder
 * path one of three verdicts: Match_Search, Match_Ignore or Match_None. Engine builds an engine
 * from narrow search and ignore lists plus a TOptions. CheckQueries compares each verdict by name,
 * so a failure prints readable kinds. The cases cover reduction of contained terms, the split of a
 * path into base name and folder, ignore vetoes, AND and OR logic, wildcard and regular-expression
 * terms, and the natural-language options. They also cover character-class flags and building an
 * engine from a TSearchRequest.
 */
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchKindName.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::N;
using test::Name;
using test::U;
using test::Us;

// The defaults mirror what a plain engine gets: OR logic, no proximity and every natural-language
// option off. Tests override single fields with designated initializers, which must follow
// declaration order.
struct TOptions {
  bool orMode = true;
  int proximity = 0;
  bool chars = false, accents = false, lemmatize = false, sound = false, similar = false;
};

// Converts both lists with Us and passes the options in the constructor's positional order, so a
// new constructor parameter has to be threaded through here in the same position.
TSearchEngine Engine(std::initializer_list<const char*> pos, std::initializer_list<const char*> neg = {},
                     TOptions o = {}) {
  return TSearchEngine(Us(pos), Us(neg), o.orMode, o.proximity, o.chars, o.accents, o.lemmatize, o.sound, o.similar);
}

TEST(PrepareTermList, ReducesPlainTermsAndKeepsTheRest) {
  struct Case {
    std::vector<std::u16string> in, out;
  };
  // From the rows: with two or more entries, plain terms are lower-cased and a term that contains
  // another plain term is dropped ('catalog' holds 'cat', ' cat' holds 'cat', 'abc' holds 'ab').
  // Exact duplicates both survive and empty entries vanish unless alone. Backslash,
  // regular-expression and wildcard entries keep their case and come first in their given order,
  // followed by the surviving plain terms.
  const Case cases[] = {
      {Us({"cat", "catalog"}), Us({"cat"})},
      {Us({"Catalog", "CAT"}), Us({"cat"})},
      {Us({"Cat"}), Us({"Cat"})},  // a single entry stays as it is
      {Us({"cat", "cat"}), Us({"cat", "cat"})},
      {Us({"", "X"}), Us({"x"})},
      {Us({""}), Us({""})},
      {Us({"X", "a\\B", "catalog", "/re/", "CAT", "*.Txt"}), Us({"a\\B", "/re/", "*.Txt", "x", "cat"})},
      {Us({"a\\b", "a\\bc"}), Us({"a\\b", "a\\bc"})},  // backslash entries are never reduced
      {Us({" cat", "cat"}), Us({"cat"})},
      {Us({"ab", "bc", "abc"}), Us({"ab", "bc"})},
      {{}, {}},
  };
  for (const Case& c : cases) {
    // A copy, because PrepareTermList rewrites the vector in place.
    std::vector<std::u16string> list = c.in;
    PrepareTermList(list);
    EXPECT_EQ(list, c.out);
  }
}

TEST(PrepareTermList, ManyTermsReduceLikeFew) {
  // Above a few hundred entries the containment test runs through an automaton.
  std::vector<std::u16string> list;
  // Each i gives 'Word', a letter and i / 26 copies of 'z'; for example i = 27 gives 'Wordbz' and
  // i = 0 gives 'Worda'.
  for (int i = 0; i < 600; ++i)
    list.push_back(u"Word" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(i / 26, u'z'));
  list.push_back(u"wordq");  // contained in every longer 'wordq...' entry
  PrepareTermList(list);
  // After reduction no longer term may still begin with 'wordq', since each such term contains it.
  for (const auto& t : list) EXPECT_TRUE(t == u"wordq" || t.rfind(u"wordq", 0) != 0) << N(t);
  // 'worda' (i = 0) has no shorter relative and survives once, while 'wordaz' (i = 26) contains it
  // and is removed.
  EXPECT_EQ(std::count(list.begin(), list.end(), u"worda"), 1);
  EXPECT_EQ(std::count(list.begin(), list.end(), u"wordaz"), 0);
}

// A regular-expression term needs a slash at both ends with at least one character between, so '/'
// and '//' stay plain. A slash-delimited or bracketed term is not a wildcard term.
TEST(TermForms, RegularExpressionWildcardOrPlain) {
  EXPECT_TRUE(IsRegExTerm(u"/a/"));
  EXPECT_TRUE(IsRegExTerm(u"/ /"));
  EXPECT_FALSE(IsRegExTerm(u"/"));
  EXPECT_FALSE(IsRegExTerm(u"//"));
  EXPECT_FALSE(IsRegExTerm(u"/a"));
  EXPECT_TRUE(IsWildcardTerm(u"*.txt"));
  EXPECT_TRUE(IsWildcardTerm(u"a?c"));
  EXPECT_FALSE(IsWildcardTerm(u"/a*/"));
  EXPECT_FALSE(IsWildcardTerm(u"[abc]"));
}

// One Query input: the narrow text, the kind that says how to read it, and the verdict expected.
struct TQueryCase {
  const char* item;
  TQueryDataType kind;
  TMatchKind expected;
};

// The row's text and numeric kind are streamed with the failure so the failing case can be found
// in the list.
void CheckQueries(TSearchEngine& engine, std::initializer_list<TQueryCase> cases) {
  for (const TQueryCase& c : cases)
    EXPECT_STREQ(Name(engine.Query(U(c.item), c.kind)), Name(c.expected)) << c.item << " kind " << int(c.kind);
}

// For qdtFilename either the base name or the folder may hold the term, and an empty name gives
// Match_None.
TEST(SearchEngineQuery, PathsFallBackToNameAndFolder) {
  auto report = Engine({"report"});
  CheckQueries(report, {
                           {"c:\\docs\\report.txt", qdtFilename, Match_Search},
                           {"c:\\docs\\other.txt", qdtFilename, Match_None},
                           {"", qdtFilename, Match_None},
                       });
  auto docs = Engine({"docs"});
  CheckQueries(docs, {
                         {"c:\\docs\\sub\\file.bin", qdtFilename, Match_Search},
                         {"c:\\docs\\", qdtFilePath, Match_Search},
                     });
  // A value name's folder part or a registry key path.
  auto key = Engine({"software"});
  // A registry key path ending in a backslash is searched like a folder path.
  CheckQueries(key, {{"hkey_local_machine\\software\\", qdtFilePath, Match_Search}});
}

TEST(SearchEngineQuery, IgnoreTermsVeto) {
  // The ignore term wins wherever it appears: in the folder of a file name, in a folder path or in
  // plain text.
  auto engine = Engine({"report"}, {"temp"});
  CheckQueries(engine, {
                           {"c:\\temp\\report.txt", qdtFilename, Match_Ignore},
                           {"c:\\data\\report.txt", qdtFilename, Match_Search},
                           {"c:\\temp\\", qdtFilePath, Match_Ignore},
                           {"the temp report", qdtText, Match_Ignore},
                       });
}

TEST(SearchEngineQuery, ReducedTermsInAndLogic) {
  // 'catalog' reduces to 'cat' during construction, so AND logic has only one term left to
  // require.
  auto engine = Engine({"cat", "catalog"}, {}, {.orMode = false});
  EXPECT_EQ(engine.TermsPosNormal(), Us({"cat"}));
  CheckQueries(engine, {{"a cat here", qdtText, Match_Search}});
  auto two = Engine({"cat", "dog"}, {}, {.orMode = false});
  // In AND logic the folder and base name together must hold every term, and 'cats' in a folder
  // counts because 'cat' occurs inside it.
  CheckQueries(two, {
                        {"cat and dog", qdtText, Match_Search},
                        {"cat alone", qdtText, Match_None},
                        // the folder has one term, the name the other: no single text has both
                        {"c:\\cat\\dog.txt", qdtFilename, Match_Search},
                        {"c:\\cats\\x\\dog.txt", qdtFilename, Match_Search},
                        {"c:\\x\\dog.txt", qdtFilename, Match_None},
                    });
}

TEST(SearchEngineQuery, LeadingSpaceIsPartOfTheTerm) {
  // The space is kept in the stored term, so the text needs a space right before 'cat'.
  auto engine = Engine({" cat"});
  CheckQueries(engine, {
                           {"bobcat", qdtText, Match_None},
                           {"the cat", qdtText, Match_Search},
                       });
}

TEST(SearchEngineQuery, ShortTextsMatchOnlyByProximity) {
  auto plain = Engine({"ab"});
  // With default options the two-character text 'ab' gives no hit even though it equals the term;
  // 'abc' does.
  CheckQueries(plain, {{"ab", qdtText, Match_None}, {"abc", qdtText, Match_Search}});
  // AND logic with proximity 2 lets the same short text match.
  auto near = Engine({"ab"}, {}, {.orMode = false, .proximity = 2});
  CheckQueries(near, {{"ab", qdtText, Match_Search}});
}

TEST(SearchEngineQuery, WildcardTerms) {
  // One entry separated by ';' gives two masks. Each mask is tested case-insensitively against the
  // base name, so a '.txt' folder above 'notes.doc' does not qualify it, and plain text is taken
  // as a whole name.
  auto masks = Engine({"*.txt;*.log"});
  CheckQueries(masks, {
                          {"c:\\a\\notes.TXT", qdtFilename, Match_Search},
                          {"c:\\a\\run.log", qdtFilename, Match_Search},
                          {"c:\\a.txt\\notes.doc", qdtFilename, Match_None},
                          {"notes.txt", qdtText, Match_Search},
                          {"c:\\a.txt\\", qdtFilePath, Match_Search},  // a folder itself is a name
                      });
  // A mask that contains another as text is not implied by it.
  auto docs = Engine({"*.doc;*.docx"});
  CheckQueries(docs, {
                         {"c:\\a\\x.docx", qdtFilename, Match_Search},
                         {"c:\\a\\x.doc", qdtFilename, Match_Search},
                     });
  auto both = Engine({"*.txt", "n*"}, {}, {.orMode = false});
  // In AND logic both masks must hold, so 'data.txt' fails 'n*'; the OR engine below accepts it
  // through '*.txt'.
  CheckQueries(both, {
                         {"c:\\a\\notes.txt", qdtFilename, Match_Search},
                         {"c:\\a\\data.txt", qdtFilename, Match_None},
                     });
  auto either = Engine({"*.txt", "n*"});
  CheckQueries(either, {{"c:\\a\\data.txt", qdtFilename, Match_Search}});
  auto ignored = Engine({"report"}, {"*.tmp"});
  // An ignore mask vetoes a file that the plain search term alone would accept.
  CheckQueries(ignored, {
                            {"c:\\a\\report.tmp", qdtFilename, Match_Ignore},
                            {"c:\\a\\report.doc", qdtFilename, Match_Search},
                        });
}

TEST(SearchEngineQuery, AndMasksWithOnlyPlainIgnoreTerms) {
  // Plain ignore terms alone set no requirement: the masks decide.
  auto engine = Engine({"*.txt", "n*"}, {"temp"}, {.orMode = false});
  // The folder 'temp' still vetoes through the plain ignore term, even though that term sets no
  // requirement.
  CheckQueries(engine, {
                           {"c:\\a\\notes.txt", qdtFilename, Match_Search},
                           {"c:\\temp\\notes.txt", qdtFilename, Match_Ignore},
                           {"c:\\a\\data.txt", qdtFilename, Match_None},
                       });
  // With a plain search term it must occur as well.
  auto withTerm = Engine({"*.txt", "note"}, {"temp"}, {.orMode = false});
  CheckQueries(withTerm, {
                             {"c:\\a\\notes.txt", qdtFilename, Match_Search},
                             {"c:\\a\\data.txt", qdtFilename, Match_None},
                         });
}

TEST(SearchEngineQuery, RegularExpressionTerms) {
  auto colour = Engine({"/colou?r/"});
  // The optional 'u' lets 'COLOR' match, and in a file name a folder containing 'colours' is
  // enough.
  CheckQueries(colour, {
                           {"COLOR", qdtText, Match_Search},
                           {"the colour red", qdtText, Match_Search},
                           {"colr", qdtText, Match_None},
                           {"c:\\a\\colours\\x.bin", qdtFilename, Match_Search},
                       });
  // Extended (spaces and comments ignored), dot matches line breaks, case through the case maps.
  auto extended = Engine({"/ a . b   # any one character between/"});
  // Spaces and the comment inside the slashes are dropped, so the expression is 'a.b'; the newline
  // counts as the one character, while 'a  b' has two.
  CheckQueries(extended, {{"xa\nbx", qdtText, Match_Search}, {"a  b", qdtText, Match_None}});
  auto umlaut = Engine({"/ärger|ÿ$/"});
  // Upper-case 'ÄRGER' and a final 'Ÿ' match lower-case expressions, so case folding covers
  // letters beyond ASCII.
  CheckQueries(umlaut, {{"viel ÄRGER", qdtText, Match_Search}, {"endŸ", qdtText, Match_Search}});
  auto classes = Engine({"/^\\w+\\s\\d{2}$/"});
  // '\w+' covers 'ö' and 'ß' in 'Größe'; 'size 1' fails for having only one digit.
  CheckQueries(classes, {{"Größe 12", qdtText, Match_Search}, {"size 1", qdtText, Match_None}});
  // '/' and '//' are plain terms.
  auto slash = Engine({"/"});
  CheckQueries(slash, {{"a/b", qdtText, Match_Search}, {"abc", qdtText, Match_None}});
  auto slashes = Engine({"//"});
  // As a plain term '//' needs two adjacent slashes, so 'a/b/c' misses.
  CheckQueries(slashes, {{"http://x", qdtText, Match_Search}, {"a/b/c", qdtText, Match_None}});
}

TEST(SearchEngineQuery, BadRegularExpressionFailsConstruction) {
  // Each expression is malformed; if construction returns, ADD_FAILURE reports the term that
  // compiled.
  for (const char* bad : {"/(abc/", "/[z-a]/", "/a{2,1}/", "/*x/"}) {
    try {
      Engine({"fine", bad});
      ADD_FAILURE() << bad << " compiled";
    } catch (const ESearchEngineError& e) {
      // The error names the bad term itself rather than its neighbour 'fine', carries a non-empty
      // engine message and repeats the term in what().
      EXPECT_EQ(N(e.Term()), bad);
      EXPECT_FALSE(e.EngineMessage().empty());
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
  // A bad expression among the ignore terms also fails construction.
  EXPECT_THROW(Engine({"fine"}, {"/(/"}), ESearchEngineError);
}

TEST(SearchEngineQuery, RunawayExpressionCountsAsNoMatch) {
  // Nested repeats over a long run without the final 'b' or 'd' backtrack without end; the
  // matcher gives up under its work bound and the term simply does not match. (A class at the
  // end, not a letter: a letter would be a required literal, and the text would be refused
  // before the expression ran at all.)
  auto engine = Engine({"/(a+)+[bd]/", "plain"});
  // 200,000 'a' followed by 'c', so neither 'b' nor 'd' can end the run.
  const std::u16string text = std::u16string(200'000, u'a') + u"c";
  EXPECT_EQ(engine.Query(text, qdtText), Match_None);
  // A failed expression does not spoil the verdict: the plain term still matches in OR logic.
  EXPECT_EQ(engine.Query(text + u" plain", qdtText), Match_Search);
  // A short input still matches the expression, so the term is not disabled after the runaway
  // text.
  EXPECT_EQ(engine.Query(u"aaab", qdtText), Match_Search);
}

TEST(SearchEngineQuery, BackslashTermsKeepTheirCaseAndMatchWithout) {
  auto engine = Engine({"Windows\\System32", "other"});
  EXPECT_EQ(engine.TermsPosNormal()[0], u"Windows\\System32");
  // The stored form keeps its capitals, yet the upper-case folder path still matches.
  CheckQueries(engine, {{"c:\\WINDOWS\\system32\\drivers\\", qdtFilePath, Match_Search}});
}

TEST(SearchEngineQuery, NaturalOptions) {
  // 'repart' is one letter away and matches, while the swapped 'rpeort' does not.
  auto similar = Engine({"report"}, {}, {.similar = true});
  CheckQueries(similar, {
                            {"c:\\x\\repport.txt", qdtFilename, Match_Search},  // through its base name
                            {"c:\\x\\repport.txt", qdtText, Match_None},        // the whole path is too far
                            {"repart", qdtText, Match_Search},
                            {"rpeort", qdtText, Match_None},
                        });
  auto similarIgnored = Engine({"report"}, {"rapart"}, {.similar = true});
  // 'repart' is close to both 'report' and the ignore term 'rapart', and the ignore verdict wins;
  // 'reports' is not vetoed.
  CheckQueries(similarIgnored, {{"repart", qdtText, Match_Ignore}, {"reports", qdtText, Match_Search}});
  auto sound = Engine({"smith"}, {}, {.sound = true});
  CheckQueries(sound, {{"smyth", qdtText, Match_Search}, {"jones", qdtText, Match_None}});
  // Similar and sound compare whole texts: a long text never passes, however it begins.
  CheckQueries(similar, {{"repart, and a long text after it that goes on and on", qdtText, Match_None}});
  auto accents = Engine({"café"}, {}, {.accents = true});
  // With accents ignored, 'café' meets upper-case 'CAFE' and 'Café' inside a longer text; the
  // engine without the option misses 'CAFE'.
  CheckQueries(accents, {{"CAFE noir", qdtText, Match_Search}, {"Ärger im Café", qdtText, Match_Search}});
  auto noAccents = Engine({"café"});
  CheckQueries(noAccents, {{"CAFE noir", qdtText, Match_None}});
  auto chars = Engine({"e-mail"}, {}, {.chars = true});
  // The chars option stores the hyphen as a space. Text with a space or underscore between the
  // parts then matches, but 'email' with nothing between does not.
  EXPECT_EQ(chars.TermsPosNormal(), Us({"e mail"}));
  CheckQueries(chars,
               {{"E Mail", qdtText, Match_Search}, {"e_mail", qdtText, Match_Search}, {"email", qdtText, Match_None}});
}

// Ignoring accents folds what the best-fit conversion maps to ASCII; every other character
// keeps its own form, so non-Latin terms match only themselves (in either case).
TEST(SearchEngineQuery, IgnoringAccentsFoldsLatinAndLeavesOtherScriptsAsTheyAre) {
  struct Case {
    const char* term;
    const char* text;
    TMatchKind verdict;
  } cases[] = {
      {"cafe", "Un café noir", Match_Search}, {"café", "CAFE", Match_Search},
      {"naive", "naïve", Match_Search},       {"zoe", "Zoë", Match_Search},
      {"facade", "Façade", Match_Search},     {"日本", "日本語のテキスト", Match_Search},
      {"日本", "Привет, мир", Match_None},    {"日本", "What?? Why??", Match_None},
      {"日本", "中文文本", Match_None},       {"Привет", "ПРИВЕТ всем", Match_Search},
      {"Привет", "Γειά σου", Match_None},     {"Ωμέγα", "ΩΜΈΓΑ", Match_Search},
      {"Ωμέγα", "ωμεγα", Match_None},  // a Greek letter has no ASCII form, so its accent stays
  };
  for (const Case& c : cases) {
    // A fresh engine for each row, with only the accents option set.
    auto engine = Engine({c.term}, {}, {.accents = true});
    EXPECT_EQ(engine.Query(U(c.text), qdtText), c.verdict) << c.term << " in " << c.text;
  }
}

TEST(SearchEngineQuery, Lemmas) {
  auto engine = Engine({"running"}, {}, {.lemmatize = true});
  EXPECT_TRUE(engine.Lemmatizing());
  // The lemma form ends with a space, so 'run away' matches through its lemma text.
  EXPECT_EQ(engine.TermsPosLem(), Us({"run "}));
  CheckQueries(engine, {
                           {"RUNNING late", qdtText, Match_Search},
                           {"run away", qdtText, Match_Search},  // lemma text 'run away '
                       });
  auto cats = Engine({"cats", "mice"}, {}, {.orMode = false, .lemmatize = true});
  // Each term is required as a lemma: 'cat' satisfies 'cats' and 'mouse' satisfies 'mice'.
  CheckQueries(cats, {
                         {"a cat and a mouse", qdtText, Match_Search},
                         {"a cat alone", qdtText, Match_None},
                     });
  // A dropped word has no lemma; in AND logic it must still be present.
  auto dropped = Engine({"the", "cats"}, {}, {.orMode = false, .lemmatize = true});
  CheckQueries(dropped, {
                            {"one cat", qdtText, Match_None},
                            {"the cats", qdtText, Match_Search},
                        });
  // Lemma ignore terms judge the lemma text when the text itself gave no verdict.
  auto ignored = Engine({"cats"}, {"mice"}, {.lemmatize = true});
  CheckQueries(ignored, {{"a cat and a mouse", qdtText, Match_Ignore}, {"a cat", qdtText, Match_Search}});
}

TEST(SearchEngine, CharacterClassFlags) {
  struct Case {
    std::vector<std::u16string> pos, neg;
    bool onlyAtoZ, ansi, unicode, numbers, punct, separators, controls;
  };
  // Flags reflect search and ignore terms together: the tab in the ignore term 'x\ty' sets the
  // control flag. OnlyAtoZ stays true beside digits, spaces and punctuation, and stays true for a
  // pattern that adds no letters. The space in 'Report 2024' sets the separator flag, yet every
  // row keeps both whitespace flags false.
  const Case cases[] = {
      {Us({"report"}), {}, true, true, false, false, false, false, false},
      {Us({"Report 2024"}), {}, true, true, false, true, false, true, false},
      {Us({"äpfel"}), {}, false, true, false, false, false, false, false},
      {Us({"中文"}), {}, false, false, true, false, false, false, false},
      {Us({"a.b"}), Us({"x\ty"}), true, true, false, false, true, false, true},
      {Us({"a\xC2\xAD"
           "b"}),
       {},
       true,
       true,
       false,
       false,
       true,
       false,
       false},                                                              // soft hyphen
      {Us({"a+b"}), {}, true, true, false, false, false, false, false},     // a symbol: no class
      {Us({"*.txt"}), {}, true, false, false, false, false, false, false},  // patterns do not count
  };
  for (const Case& c : cases) {
    // Built directly with OR logic and every option off, the same defaults Engine uses.
    TSearchEngine e(c.pos, c.neg, true, 0, false, false, false, false, false);
    SCOPED_TRACE(N(c.pos[0]));
    EXPECT_EQ(e.SearchTerms_OnlyAtoZ(), c.onlyAtoZ);
    EXPECT_EQ(e.SearchTerms_HaveAnsiLetters(), c.ansi);
    EXPECT_EQ(e.SearchTerms_HaveUnicodeLetters(), c.unicode);
    EXPECT_EQ(e.SearchTerms_HaveNumbers(), c.numbers);
    EXPECT_EQ(e.SearchTerms_HavePunctuation(), c.punct);
    EXPECT_EQ(e.SearchTerms_HaveSeparators(), c.separators);
    EXPECT_EQ(e.SearchTerms_HaveControls(), c.controls);
    EXPECT_FALSE(e.SearchTerms_HaveWhiteSpaceSingle());
    EXPECT_FALSE(e.SearchTerms_HaveWhiteSpaceMulti());
  }
}

TEST(SearchEngine, BuildsFromARequest) {
  TSearchRequest request;
  // The blank '  ' is dropped and 'catalog' reduces to 'cat', while '*.TXT' becomes a pattern, as
  // HasPatterns confirms.
  request.SearchPatterns = Us({"  ", "Cat", "catalog", "*.TXT"});
  request.IgnorePatterns = Us({"temp"});
  request.Lemmatize = true;
  TSearchEngine engine(request, false);
  EXPECT_EQ(engine.TermsPosNormal(), Us({"cat"}));
  EXPECT_TRUE(engine.HasPatterns());
  EXPECT_TRUE(engine.Lemmatizing());
  EXPECT_EQ(engine.Query(u"c:\\x\\cat.txt", qdtFilename), Match_Search);
  // 'cat.doc' contains the term yet gives Match_None, so the '*.TXT' pattern still restricts the
  // result.
  EXPECT_EQ(engine.Query(u"c:\\x\\cat.doc", qdtFilename), Match_None);
}

}  // namespace
}  // namespace lw
