// The literal a regular-expression term looks for before it runs the expression: which literal
// each kind of expression yields, and that the search with it gives the verdicts of the plain
// run over every text.
#include "engine/RegexTerm.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::U;

TEST(RegexLiteral, WhatEachExpressionRequires) {
  struct TCase {
    const char* Expression;
    const char* Literal;
  };
  const TCase cases[] = {
      {"\\w+qzxmarker\\b", "qzxmarker"},
      {"colou?r", "colo"},  // an optional character ends the run before it
      {"x{0,3}yz", "yz"},   // likewise a repeat that may be empty
      {"ab*c", "a"},        // the longest run, the first of equal ones
      {"x{2}yz", "yz"},     // a repeated character ends its run after it
      {"a+?bc", "bc"},      // lazy and possessive repeats too
      {"a++bc", "bc"},
      {"\\.txt$", ".txt"},     // escaped punctuation is literal
      {"[abc]+defg", "defg"},  // classes, groups and escapes are skipped
      {"[]x]yz", "yz"},
      {"[[:alpha:]]+ends", "ends"},
      {"abc(def|ghi)jkl", "abc"},  // an alternation inside a group
      {"q u i c k", "quick"},      // the extended syntax ignores white space and comments
      {"qu#note\nick", "quick"},
      {"Größe \\d+", "Größe"},  // case is the search's business
      {"a . b   # any one character between", "a"},
      // Nothing can be told for certain: no literal, and the expression runs on every text.
      {"ärger|ÿ$", ""},    // alternation at the top
      {"(?=abc)abd", ""},  // look-arounds and every other "(?" construct
      {"foo(?!bar)", ""},
      {"(?<=x)yz", ""},
      {"(?-i)Case", ""},
      {"(a(?#c)b)xyz", ""},
      {"\\x41bc", ""},  // escapes that take arguments
      {"a\\Qb.c\\E", ""},
      {"(ab)\\1cd", ""},  // back-references
      {"ab{", ""},        // a brace that is no repeat
      {"\\w+\\s\\d", ""},
      {".*", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(RequiredLiteral(U(c.Expression)), U(c.Literal)) << c.Expression;
}

// Expressions assembled from pieces of every kind the reader meets, over a small alphabet so that
// texts often hold the literal and often match.
std::u16string RandomExpression(std::mt19937& rng) {
  static const std::vector<std::u16string> kAtoms = {
      u"a",    u"b",   u"c",           u"A",      u"ä",   u"Ä",     u"\\.",   u".",    u"[ab]", u"[^a]", u"\\w",
      u"\\d",  u"\\s", u"\\b",         u"(ab|c)", u"(a)", u"(?=a)", u"(?!b)", u"(?i)", u"^",    u"$",    u" ",
      u"#x\n", u"\\1", u"[[:alpha:]]", u"k",      u"ab",  u"bc",    u"kä",    u"cab",  u"Kel",
  };
  static const std::vector<std::u16string> kQuantifiers = {u"",  u"",   u"",      u"",    u"?",    u"*",
                                                           u"+", u"??", u"{0,2}", u"{2}", u"{1,}", u"+?"};
  std::uniform_int_distribution<size_t> atom(0, kAtoms.size() - 1), quant(0, kQuantifiers.size() - 1), len(1, 7),
      percent(0, 99);
  std::u16string e;
  const size_t n = len(rng);
  for (size_t i = 0; i < n; ++i) {
    e += kAtoms[atom(rng)];
    e += kQuantifiers[quant(rng)];
    if (percent(rng) < 4) e += u"|";
  }
  return e;
}

std::u16string RandomText(std::mt19937& rng, const std::u16string& literal) {
  static const std::u16string kAlphabet = u"abcAB .ä\nÄk\u212A1";
  std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1), len(0, 60), percent(0, 99);
  std::u16string t;
  const size_t n = len(rng);
  for (size_t i = 0; i < n; ++i) t.push_back(kAlphabet[pick(rng)]);
  if (!literal.empty() && percent(rng) < 50) t.insert(percent(rng) * t.size() / 100, literal);
  return t;
}

TEST(RegexLiteral, SearchGivesThePlainRunsVerdicts) {
  std::mt19937 rng(2024);
  size_t withLiteral = 0, matched = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::u16string expression = RandomExpression(rng);
    std::unique_ptr<TRegexTerm> term;
    try {
      term = std::make_unique<TRegexTerm>(expression);
    } catch (const ERegexError&) {
      continue;  // a quantifier after nothing and the like
    }
    withLiteral += !term->Literal().empty();
    for (int t = 0; t < 10; ++t) {
      const std::u16string text = RandomText(rng, term->Literal());
      const bool plain = term->SearchWithoutLiteral(text);
      ASSERT_EQ(term->Search(text), plain)
          << "expression /" << testing::PrintToString(expression) << "/ text " << testing::PrintToString(text);
      matched += plain;
      refused += !plain && !term->Literal().empty();
    }
  }
  // The draw reached every outcome often.
  EXPECT_GT(withLiteral, 500u);
  EXPECT_GT(matched, 3000u);
  EXPECT_GT(refused, 3000u);
}

TEST(RegexLiteral, LiteralComparesAsTheExpressionDoes) {
  // Case through the case maps, for the literal as for the expression.
  const TRegexTerm term(u"\\w*kelvin\\d");
  EXPECT_EQ(term.Literal(), u"kelvin");
  for (const char16_t* text : {u"x \u212AELVIN7", u"KeLvIn0", u"kelvi n0", u"K\u0130"})
    EXPECT_EQ(term.Search(text), term.SearchWithoutLiteral(text)) << test::N(text);
  EXPECT_TRUE(term.Search(u"KeLvIn0"));
  EXPECT_FALSE(term.Search(u"kelvi n0"));
  // Where the case maps lower-case the Kelvin sign to "k" (ICU's do), the literal finds it there.
  if (LowerCaseMap[0x212A] == u'k') EXPECT_TRUE(term.Search(u"x \u212AELVIN7"));
}

}  // namespace
}  // namespace lw
