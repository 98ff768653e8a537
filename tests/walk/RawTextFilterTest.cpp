// The raw-text pre-test's filter: words among binary noise are still found, and a hit of the
// filtered text is always a hit of the text itself, whatever the terms and options.
#include "walk/RawTextFilter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::U;
using test::Us;

struct TOptions {
  bool orMode = true;
  bool chars = false;
  bool accents = false;
};

TSearchEngine Engine(const std::vector<std::u16string>& pos, const std::vector<std::u16string>& neg, TOptions o = {}) {
  return TSearchEngine(pos, neg, o.orMode, 0, o.chars, o.accents, false, false, false);
}

bool PreTestHit(TSearchEngine& engine, std::u16string_view text) { return TRawTextFilter(engine).Hit(engine, text); }

TEST(RawTextFilter, WordsAmongNoiseAreFoundButNoTermMatchesAcrossADroppedRun) {
  struct Case {
    std::vector<std::u16string> terms;
    std::u16string text;
    bool hit;
  } cases[] = {
      // Spaces and full stops are dropped for these terms, yet leave a boundary behind.
      {{u"notable"}, u"He said no. Table four", false},
      {{u"itthen"}, u"it! Then", false},
      {{u"table"}, u"He said no. Table four", true},
      // Binary noise around and between the letters of other words.
      {{u"hello"}, std::u16string(u"\x01\x02hello\0\xff", 9), true},
      {{u"hello"}, std::u16string(u"h\0e\0l\0l\0o", 9), false},
      // A term with a space keeps the spaces; a dropped comma is no space.
      {{u"table four"}, u"said no. Table four", true},
      {{u"table four"}, u"Table,four", false},
      // A character a term holds is kept even outside the terms' classes: the ignore term
      // 'catalog1' (dropped from the class list beside 'cat') still vetoes.
      {{u"cat"}, u"catalog1 x", true},
  };
  for (const Case& c : cases) {
    TSearchEngine engine = Engine(c.terms, {});
    EXPECT_EQ(PreTestHit(engine, c.text), c.hit) << test::N(c.terms[0]) << " in " << test::N(c.text);
  }
  TSearchEngine vetoed = Engine({u"cat"}, {u"catalog1"});
  EXPECT_FALSE(PreTestHit(vetoed, u"catalog1 x"));
}

TEST(RawTextFilter, TheBoundaryIsASpaceUnlessATermHoldsOne) {
  TSearchEngine oneWord = Engine({u"alpha"}, {});
  EXPECT_EQ(TRawTextFilter(oneWord).Boundary(), u' ');
  TSearchEngine twoWords = Engine({u"0 1 a"}, {});
  const TRawTextFilter filter(twoWords);
  EXPECT_EQ(filter.Boundary(), u'2');
  EXPECT_EQ(filter.Filter(u"0,1 a"), u"021 a");
}

TEST(RawTextFilter, ATextCutShortByTheTimeLimitHitsOnlyWithoutIgnoreTerms) {
  // The ignore term lies beyond the part read before the time ran out.
  const std::u16string text = u"needle " + std::u16string(5000, u'x') + u" straw";
  const auto outOfTime = [] { return true; };
  TSearchEngine plain = Engine({u"needle"}, {});
  EXPECT_TRUE(TRawTextFilter(plain).Hit(plain, text, outOfTime));
  TSearchEngine withIgnore = Engine({u"needle"}, {u"straw"});
  EXPECT_FALSE(TRawTextFilter(withIgnore).Hit(withIgnore, text, outOfTime));
  TSearchEngine unhurried = Engine({u"needle"}, {u"hay"});
  EXPECT_TRUE(TRawTextFilter(unhurried).Hit(unhurried, text));
}

TEST(RawTextFilter, NotUsableWhereTheFilteredTextsShapeDecides) {
  auto usable = [](TSearchEngine e) { return TRawTextFilter(e).Usable(); };
  EXPECT_TRUE(usable(TSearchEngine(Us({"word", "other"}), Us({"no"}), false, 0, true, true, false, false, false)));
  EXPECT_FALSE(usable(TSearchEngine(Us({"word", "*.txt"}), {}, true, 0, false, false, false, false, false)));
  EXPECT_FALSE(usable(TSearchEngine(Us({"word"}), Us({"/x\\d/"}), true, 0, false, false, false, false, false)));
  EXPECT_FALSE(usable(TSearchEngine(Us({"word"}), {}, true, 0, false, false, true, false, false)));
  EXPECT_FALSE(usable(TSearchEngine(Us({"word"}), {}, true, 0, false, false, false, true, false)));
  EXPECT_FALSE(usable(TSearchEngine(Us({"word"}), {}, true, 0, false, false, false, false, true)));
  EXPECT_FALSE(usable(TSearchEngine(Us({"word", "other"}), {}, false, 3, false, false, false, false, false)));
}

// Random terms, ignore terms, options and texts over an alphabet that mixes letters of several
// scripts and cases, accents (precomposed and combining), digits, punctuation, spaces, controls
// and NUL: every pre-test hit must be a hit of the full query on the same text.
TEST(RawTextFilter, APreTestHitIsAlwaysAHitOfTheText) {
  const std::u16string alphabet = U("abceTAEB01 .,!-'_\t\n\xC2\xA0\xC3\xA9\xC3\x89\xC3\xAF\xD0\xBF\xD0\x9F\xE6\x97\xA5"
                                    "\xCC\x81\xCE\xB1\xE2\x84\xAA\xC4\xB0\xC3\x9F\xC2\xAD\xE2\x80\xA8") +
                                  std::u16string(u"\0\x01", 2);
  std::mt19937 rng(20240611);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  auto randomText = [&](size_t maxLen) {
    std::u16string s;
    for (size_t n = pick(maxLen + 1); n > 0; --n) s.push_back(alphabet[pick(alphabet.size())]);
    return s;
  };
  auto randomTerm = [&] {
    std::u16string t;
    while (TrimText(t).empty()) t = randomText(4);
    return t;
  };

  int preTestHits = 0, misses = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::u16string> pos, neg;
    for (size_t n = 1 + pick(6); n > 0; --n) pos.push_back(randomTerm());
    for (size_t n = pick(4); n > 0; --n) neg.push_back(randomTerm());
    const TOptions o{pick(2) == 0, pick(2) == 0, pick(2) == 0};
    TSearchEngine engine = Engine(pos, neg, o);
    const TRawTextFilter filter(engine);
    ASSERT_TRUE(filter.Usable());
    for (int k = 0; k < 12; ++k) {
      // Mostly texts that hold the terms, with noise around them and inside them.
      std::u16string text = randomText(6);
      for (const std::u16string& term : pick(4) == 0 ? neg : pos) {
        std::u16string piece = term;
        if (pick(3) == 0) piece.insert(pick(piece.size() + 1), randomText(2));
        text += piece + randomText(3);
      }
      const std::u16string filtered = filter.Filter(text);
      if (engine.Query(filtered, qdtText) != Match_Search) continue;
      ++preTestHits;
      if (engine.Query(text, qdtText) != Match_Search) {
        ++misses;
        ADD_FAILURE() << "terms " << test::N(pos[0]) << (pos.size() > 1 ? " ..." : "") << ", ignore "
                      << (neg.empty() ? "" : test::N(neg[0])) << ", or " << o.orMode << " chars " << o.chars
                      << " accents " << o.accents << ": text '" << test::N(text) << "' filtered '" << test::N(filtered)
                      << "'";
        if (misses > 5) return;
      }
    }
  }
  // The property was put to the test often enough to mean something.
  EXPECT_GT(preTestHits, 5000);
}

// The filter as it was written before it worked in place: a new text, a character appended at a
// time. Kept here to check the in-place one against.
std::u16string ReferenceFilter(const TRawTextFilter& filter, std::u16string_view text, size_t stopAt) {
  std::u16string out;
  bool dropping = false;
  for (size_t i = 0; i < text.size() && i < stopAt; ++i) {
    if (filter.Keeps(text[i])) {
      out.push_back(text[i]);
      dropping = false;
    } else if (!dropping) {
      out.push_back(filter.Boundary());
      dropping = true;
    }
  }
  return out;
}

// Random terms of every form (plain, wildcard, regular expression) with every natural option, and
// random texts that mostly hold the terms. For a text file the content test no longer asks the
// pre-test: the verdict "pre-test hit, or else the engine on the text" must be the engine's
// verdict on the text alone. The in-place filter must give the old filter's text, also when the
// time runs out part-way.
TEST(RawTextFilter, ForATextFileThePreTestChangesNoVerdict) {
  const std::u16string alphabet = U("abcTAB01 .,-'\t\n\xC2\xA0\xC3\xA9\xC3\x89\xD0\xBF\xE6\x97\xA5\xCC\x81\xE2\x84\xAA"
                                    "\xC4\xB0\xC2\xAD") +
                                  std::u16string(u"\0\x01", 2);
  std::mt19937 rng(1414);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  auto randomText = [&](size_t maxLen) {
    std::u16string s;
    for (size_t n = pick(maxLen + 1); n > 0; --n) s.push_back(alphabet[pick(alphabet.size())]);
    return s;
  };
  auto randomTerm = [&] {
    std::u16string t;
    while (TrimText(t).empty()) t = randomText(4);
    const size_t form = pick(40);
    if (form == 0) return u"*" + t + u"*";
    if (form == 1) return u"/" + std::u16string(u"a\\s?") + u"/";
    if (form == 2) return std::u16string(u"/b.c|1/");
    return t;
  };

  int hits = 0, usable = 0, preTestHits = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::u16string> pos, neg;
    for (size_t n = 1 + pick(5); n > 0; --n) pos.push_back(randomTerm());
    for (size_t n = pick(3); n > 0; --n) neg.push_back(randomTerm());
    const bool orMode = pick(2) == 0;
    TSearchEngine engine(pos, neg, orMode, pick(6) == 0 ? 3 : 0, pick(3) == 0, pick(3) == 0, pick(6) == 0, pick(8) == 0,
                         pick(8) == 0);
    const TRawTextFilter filter(engine);
    usable += filter.Usable();
    for (int k = 0; k < 8; ++k) {
      std::u16string text = randomText(5);
      for (const std::u16string& term : pick(4) == 0 ? neg : pos) {
        std::u16string piece = term;
        if (pick(3) == 0) piece.insert(pick(piece.size() + 1), randomText(2));
        text += piece + randomText(3);
      }
      const bool full = engine.Query(text, qdtText) == Match_Search;
      const bool preTest = filter.Hit(engine, text);
      const bool old = preTest || full;
      hits += full;
      preTestHits += preTest;
      ASSERT_EQ(old, full) << "round " << round << " text '" << test::N(text) << "'";

      ASSERT_EQ(filter.Filter(text), ReferenceFilter(filter, text, text.size()));
      if (k != 0 || round % 4 != 0) continue;
      // Long enough to be cut short by the time limit after the first 4,096 characters.
      std::u16string longText = text;
      while (longText.size() < 9000) longText += text + u" ";
      for (size_t stopAfter : {size_t{0}, size_t{1}}) {
        size_t asked = 0;
        bool complete = true;
        std::u16string inPlace = longText;
        inPlace.resize(filter.FilterInPlace(
            inPlace, [&] { return asked++ >= stopAfter; }, &complete));
        ASSERT_FALSE(complete);
        ASSERT_EQ(inPlace, ReferenceFilter(filter, longText, 4096 * (stopAfter + 1)));
      }
    }
  }
  EXPECT_GT(hits, 5000);
  EXPECT_GT(usable, 1000);
  EXPECT_GT(preTestHits, 3000);
}

}  // namespace
}  // namespace lw
