#include "engine/StringSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchKindName.h"
#include "engine/FastStringCaseUtils.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::N;
using test::Name;
using test::U;
using test::Us;

struct TCase {
  std::vector<std::u16string> pos, neg;
  bool orMode;
  const char* text;
  TMatchKind expected;
};

// Every case is asked of both machines, as given and padded with 3,000 dots on both sides (long
// texts are scanned in several overlapping pieces), and of the engine that picks a machine.
void CheckBothMachines(const TCase& c) {
  const std::u16string text = U(c.text);
  const std::u16string pad(3000, u'.');
  const std::u16string padded = pad + text + pad;
  SCOPED_TRACE(testing::Message() << "text '" << c.text << "' " << (c.orMode ? "OR" : "AND"));
  TQuickPosSearch quick(c.pos, c.neg, c.orMode);
  TSearchStateMachine automaton(c.pos, c.neg, c.orMode);
  EXPECT_STREQ(Name(quick.Match(text)), Name(c.expected)) << "quick search";
  EXPECT_STREQ(Name(automaton.Match(text)), Name(c.expected)) << "automaton";
  if (!text.empty()) {
    EXPECT_STREQ(Name(quick.Match(padded)), Name(c.expected)) << "quick search, padded";
    EXPECT_STREQ(Name(automaton.Match(padded)), Name(c.expected)) << "automaton, padded";
  }
  TStringSearchEngine engine(c.pos, c.orMode, c.neg);
  EXPECT_STREQ(Name(engine.HasMatch(text)), Name(c.expected)) << "engine";
}

TEST(StringSearch, VerdictsAgreeOnBothMachines) {
  const TCase cases[] = {
      // AND needs every search term, OR any.
      {Us({"cat", "dog"}), {}, false, "a dog and a cat", Match_Search},
      {Us({"cat", "dog"}), {}, false, "a dog", Match_None},
      {Us({"cat", "dog"}), {}, true, "a dog", Match_Search},
      {Us({"cat", "dog"}), {}, true, "a bird", Match_None},
      // An ignore term anywhere vetoes, before or after the search term.
      {Us({"cat"}), Us({"dog"}), true, "cat and dog", Match_Ignore},
      {Us({"cat"}), Us({"dog"}), true, "dog and cat", Match_Ignore},
      {Us({"cat"}), Us({"dog"}), false, "cat and dog", Match_Ignore},
      {Us({"cat"}), Us({"dog"}), true, "cat and bird", Match_Search},
      // Case-insensitive, also for non-ASCII capitals and in either direction.
      {Us({"readme"}), {}, true, "README.TXT", Match_Search},
      {Us({"README"}), {}, true, "readme.txt", Match_Search},
      {Us({"äpfel"}), {}, true, "die äpfel", Match_Search},
      {Us({"äpfel"}), {}, true, "Äpfel", Match_Search},
      {Us({"ÄPFEL"}), {}, true, "äpfel", Match_Search},
      // AND with no search terms never gives a search hit.
      {{}, Us({"dog"}), false, "a cat", Match_None},
      {{}, Us({"dog"}), false, "a dog", Match_Ignore},
      {{}, Us({"dog"}), true, "a cat", Match_None},
      // A term inside, at the end of, or overlapping another term is still seen.
      {Us({"ab"}), Us({"bc"}), true, "abc", Match_Ignore},
      {Us({"abcd"}), Us({"bc"}), true, "xabcdx", Match_Ignore},
      {Us({"abc"}), Us({"abcd"}), true, "abcd", Match_Ignore},
      {Us({"abcd", "c"}), {}, false, "abcd", Match_Search},
      {Us({"she", "he", "hers"}), {}, false, "ushers", Match_Search},
      // Equal search terms are one requirement.
      {Us({"cat", "cat", "dog"}), {}, false, "cat dog", Match_Search},
      {Us({"cat", "Cat"}), {}, false, "the CAT", Match_Search},
      // A term as long as the text, longer than it, or an empty text.
      {Us({"abc"}), {}, true, "abc", Match_Search},
      {Us({"abcd"}), {}, true, "abc", Match_None},
      {Us({"abc"}), {}, true, "", Match_None},
      // Characters whose low bytes coincide ('a' U+0061, 'š' U+0161, 'š' upper-cases to 'Š'
      // U+0160 whose low byte is '`') must not stand for one another.
      {Us({"a"}), {}, true, "š", Match_None},
      {Us({"š"}), {}, true, "a", Match_None},
      {Us({"a", "š"}), {}, false, "a", Match_None},
      {Us({"a", "š"}), {}, false, "xŠxA", Match_Search},
      {Us({"ab"}), {}, true, "šb", Match_None},
      {Us({"ab"}), {}, true, "šab", Match_Search},
      {Us({"š"}), {}, true, "`", Match_None},
      // 'ÿ' upper-cases to 'Ÿ' U+0178, whose low byte is 'x'.
      {Us({"ÿ"}), {}, true, "x", Match_None},
      {Us({"ÿ"}), {}, true, "Ÿ", Match_Search},
      // Code units beyond the BMP are matched unit by unit.
      {Us({"😀x"}), {}, true, "a😀X", Match_Search},
      {Us({"😀"}), {}, true, "a😃", Match_None},
      // Spaces and other separators are ordinary characters.
      {Us({" cat"}), {}, true, "bobcat", Match_None},
      {Us({" cat"}), {}, true, "the cat", Match_Search},
  };
  for (const TCase& c : cases) CheckBothMachines(c);
}

TEST(StringSearch, EngineChoosesTheAutomatonAboveSevenTerms) {
  const auto seven = Us({"a1", "a2", "a3", "a4", "a5", "a6", "cat"});
  EXPECT_FALSE(TStringSearchEngine(seven, true, {}).UsesStateMachine());
  const auto four = Us({"a1", "a2", "a3", "cat"});
  EXPECT_TRUE(TStringSearchEngine(four, true, Us({"b1", "b2", "b3", "dog"})).UsesStateMachine());
  // Search term 'ab' and ignore term 'bc' with enough other terms for the automaton.
  TStringSearchEngine many(Us({"ab", "x1", "x2", "x3"}), true, Us({"bc", "y1", "y2", "y3"}));
  ASSERT_TRUE(many.UsesStateMachine());
  EXPECT_EQ(many.HasMatch(u"abc"), Match_Ignore);
  EXPECT_EQ(many.HasMatch(u"ab"), Match_Search);
}

TEST(StringSearch, EmptyTermsAreDropped) {
  for (bool orMode : {true, false}) {
    TQuickPosSearch quick(Us({"", "cat"}), Us({""}), orMode);
    TSearchStateMachine automaton(Us({"", "cat"}), Us({""}), orMode);
    EXPECT_EQ(quick.Match(u"a cat"), Match_Search);
    EXPECT_EQ(automaton.Match(u"a cat"), Match_Search);
    EXPECT_EQ(quick.Match(u"a dog"), Match_None);
    EXPECT_EQ(automaton.Match(u"a dog"), Match_None);
  }
  // Only empty search terms: nothing to find.
  EXPECT_EQ(TSearchStateMachine(Us({""}), {}, false).Match(u"x"), Match_None);
  EXPECT_EQ(TQuickPosSearch(Us({""}), {}, true).Match(u"x"), Match_None);
}

TEST(StringSearch, MachinesAreReusableAcrossCalls) {
  // AND scratch from one call must not leak into the next.
  for (bool quick : {true, false}) {
    std::unique_ptr<TSearchMachine> m;
    if (quick)
      m = std::make_unique<TQuickPosSearch>(Us({"cat", "dog"}), std::vector<std::u16string>{}, false);
    else
      m = std::make_unique<TSearchStateMachine>(Us({"cat", "dog"}), std::vector<std::u16string>{}, false);
    EXPECT_EQ(m->Match(u"cat"), Match_None);
    EXPECT_EQ(m->Match(u"dog"), Match_None);
    EXPECT_EQ(m->Match(u"dog cat"), Match_Search);
    EXPECT_EQ(m->Match(u"cat"), Match_None);
    EXPECT_EQ(N(m->MatchStr()), "cat");
    EXPECT_EQ(m->Match(u"bird"), Match_None);
    EXPECT_EQ(N(m->MatchStr()), "");
    EXPECT_EQ(m->Match(u"hotdog"), Match_None);
    EXPECT_EQ(N(m->MatchStr()), "dog");
  }
}

TEST(StringSearch, OccurrencesAcrossPieceBoundariesOfLongTexts) {
  // Long texts are cut into overlapping pieces; put a term at every position around the cuts.
  const auto terms = Us({"needle", "x1", "x2", "x3", "x4", "x5", "x6", "x7"});
  TSearchStateMachine automaton(terms, {}, true);
  TSearchStateMachine withIgnore(Us({"zzz"}), Us({"needle", "x1", "x2", "x3", "x4", "x5", "x6", "x7"}), true);
  for (size_t n : {1024u, 1031u, 4099u}) {
    for (size_t at = 0; at + 6 <= n; ++at) {
      std::u16string text(n, u'.');
      text.replace(at, 6, u"NeEdLe");
      ASSERT_EQ(automaton.Match(text), Match_Search) << "length " << n << " at " << at;
      ASSERT_EQ(withIgnore.Match(text), Match_Ignore) << "length " << n << " at " << at;
    }
  }
}

TEST(StringSearch, LargeTermListsUseTheSparseAutomaton) {
  // Terms that part early: more states than the complete table allows. Each ends in a CJK
  // character; those share low bytes with others, so reaching a term's end proves nothing alone.
  auto letter = [](int i) { return std::u16string(1, char16_t(u'a' + i % 26)); };
  auto term = [&](int i, int cjk) {
    return u"k" + letter(i) + letter(i / 26) + letter(i / 676) + u"tail" + std::u16string(1, char16_t(cjk));
  };
  std::vector<std::u16string> pos;
  for (int i = 0; i < 900; ++i) pos.push_back(term(i, 0x4E00 + i));
  TSearchStateMachine automaton(pos, Us({"forbidden"}), true);
  ASSERT_FALSE(automaton.Dense());
  EXPECT_EQ(automaton.Match(u".." + UpperCaseText(term(2, 0x4E02)) + u".."), Match_Search);
  EXPECT_EQ(automaton.Match(u".." + term(2, 0x4F02) + u".."), Match_None);  // same low byte
  EXPECT_EQ(automaton.Match(u".." + term(3, 0x4E02) + u".."), Match_None);
  EXPECT_EQ(automaton.Match(pos[0] + u" FORBIDDEN"), Match_Ignore);
  TSearchStateMachine all(pos, {}, false);
  std::u16string everything;
  for (const auto& t : pos) everything += t + u" ";
  EXPECT_EQ(all.Match(everything), Match_Search);
  everything.erase(0, pos[0].size());
  EXPECT_EQ(all.Match(everything), Match_None);
}

}  // namespace
}  // namespace lw
