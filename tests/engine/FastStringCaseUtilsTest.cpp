/*
 * Tests the engine's UTF-16 text helpers. These cover the case maps and their byte-sized variants,
 * character class predicates, trimming, case-insensitive search and comparison, and one-pass
 * replacement. They also cover punctuation stripping, accent folding and the fuzzy-matching
 * pieces: length bands, normalisation, a bounded edit distance, Soundex, and the one-edit and
 * similar-sound checks. Each table row is reported with its input, so a failing row is named.
 */
#include "engine/FastStringCaseUtils.h"

#include <gtest/gtest.h>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;

TEST(CaseMaps, MapCommonLettersBothWays) {
  struct Case {
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {"A", "a"}, {"Z", "z"}, {"Ä", "ä"}, {"É", "é"}, {"Ø", "ø"}, {"Þ", "þ"},
      {"Ω", "ω"}, {"Σ", "σ"}, {"Ж", "ж"}, {"Ё", "ё"}, {"Ł", "ł"}, {"Ő", "ő"},
  };
  for (const Case& c : cases) {
    // U converts the UTF-8 literal to UTF-16, and the first unit is the letter under test.
    const char16_t up = U(c.upper)[0];
    const char16_t lo = U(c.lower)[0];
    EXPECT_EQ(LowerCaseMap[up], lo) << c.upper;
    EXPECT_EQ(UpperCaseMap[lo], up) << c.lower;
  }
  // Units without case map to themselves, surrogates included.
  for (char16_t c : {u'1', u'-', u' ', u'\u4E2D', u'\xD800', u'\xDFFF', u'\0'}) {
    EXPECT_EQ(LowerCaseMap[c], c);
    EXPECT_EQ(UpperCaseMap[c], c);
  }
  EXPECT_EQ(LowerCaseByteMap[static_cast<uint8_t>('Q')], 'q');
  EXPECT_EQ(UpperCaseByteMap[0xE4], 0xC4);  // ä -> Ä
  // ÿ upper-cases to Ÿ (U+0178): the byte map keeps only the low byte.
  EXPECT_EQ(UpperCaseMap[0xFF], 0x0178);
  EXPECT_EQ(UpperCaseByteMap[0xFF], 0x78);
}

TEST(CharClasses, FollowGeneralCategories) {
  struct Case {
    const char* ch;
    bool letter, letterOrDigit, number, punct, separator, control, white;
  };
  // + and $ are symbols rather than punctuation, so every flag is false for them, while ² and ½
  // count as numbers but not as digits.
  const Case cases[] = {
      {"a", 1, 1, 0, 0, 0, 0, 0},  {"Ä", 1, 1, 0, 0, 0, 0, 0},  {"中", 1, 1, 0, 0, 0, 0, 0},
      {"ж", 1, 1, 0, 0, 0, 0, 0},  {"7", 0, 1, 1, 0, 0, 0, 0},  {"٣", 0, 1, 1, 0, 0, 0, 0},
      {"²", 0, 0, 1, 0, 0, 0, 0},  {"½", 0, 0, 1, 0, 0, 0, 0},  {".", 0, 0, 0, 1, 0, 0, 0},
      {"-", 0, 0, 0, 1, 0, 0, 0},  {"«", 0, 0, 0, 1, 0, 0, 0},  {"\xC2\xAD", 0, 0, 0, 1, 0, 0, 0},
      {"—", 0, 0, 0, 1, 0, 0, 0},  {"+", 0, 0, 0, 0, 0, 0, 0},  {"$", 0, 0, 0, 0, 0, 0, 0},
      {" ", 0, 0, 0, 0, 1, 0, 1},  {"\xC2\xA0", 0, 0, 0, 0, 1, 0, 1}, {"\xE2\x80\x83", 0, 0, 0, 0, 1, 0, 1},
      {"\xE2\x80\xA8", 0, 0, 0, 0, 1, 0, 1}, {"\t", 0, 0, 0, 0, 0, 1, 1}, {"\n", 0, 0, 0, 0, 0, 1, 1},
      {"\xC2\x85", 0, 0, 0, 0, 0, 1, 1}, {"\x01", 0, 0, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    const char16_t ch = U(c.ch)[0];
    // Prints the code unit in hex, so a failing row is named even when its character is invisible.
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(ch));
    EXPECT_EQ(IsLetter(ch), c.letter);
    EXPECT_EQ(IsLetterOrDigit(ch), c.letterOrDigit);
    EXPECT_EQ(IsNumber(ch), c.number);
    EXPECT_EQ(IsPunctuation(ch), c.punct);
    EXPECT_EQ(IsSeparator(ch), c.separator);
    EXPECT_EQ(IsControl(ch), c.control);
    EXPECT_EQ(IsWhiteSpace(ch), c.white);
  }
}

TEST(CaseHelpers, MapCountTrimAndTest) {
  EXPECT_EQ(LowerCaseText(u"ÄBC DEF"), u"äbc def");
  // The count limits how many leading units are mapped; 0, a negative count or one beyond the
  // length maps the whole text.
  EXPECT_EQ(LowerCaseText(u"ABCDEF", 2), u"abCDEF");
  EXPECT_EQ(LowerCaseText(u"ABC", 0), u"abc");
  EXPECT_EQ(LowerCaseText(u"ABC", -5), u"abc");
  EXPECT_EQ(LowerCaseText(u"ABC", 99), u"abc");
  EXPECT_EQ(UpperCaseText(u"straße", 3), u"STRaße");
  // LowerTrim strips white space and control units from both ends, including U+00A0 and the
  // trailing \x01, before lower-casing.
  EXPECT_EQ(LowerTrim(u" \t\u00A0 Hello World\r\n\x01"), u"hello world");
  EXPECT_EQ(UpperTrim(u"  x  "), u"X");
  EXPECT_EQ(LowerTrim(u"   "), u"");
  EXPECT_TRUE(IsAllLowerCase(u"abc 123 äö"));
  EXPECT_TRUE(IsAllLowerCase(u""));
  EXPECT_FALSE(IsAllLowerCase(u"abC"));
  // A non-ASCII capital also fails the check, while digits, spaces and caseless text pass it.
  EXPECT_FALSE(IsAllLowerCase(u"Äbc"));
}

TEST(CaseHelpers, TrimDropsControlsAndSpacesOnly) {
  EXPECT_EQ(TrimText(u" \t\r\nx y\x01"), u"x y");
  EXPECT_EQ(TrimText(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");  // unlike LowerTrim, only units <= U+0020
  EXPECT_EQ(TrimText(u"ABC "), u"ABC");                     // no case mapping
  EXPECT_EQ(TrimText(u" \x1F "), u"");
  const std::u16string text = u"  inner  ";
  const std::u16string_view view = TrimView(text);
  EXPECT_EQ(view, u"inner");
  EXPECT_EQ(view.data(), text.data() + 2);  // a view into the text, no copy
}

TEST(CaseHelpers, NoCaseComparisons) {
  EXPECT_TRUE(EqualsNoCase(u"ÄbC", u"äBc"));
  EXPECT_FALSE(EqualsNoCase(u"abc", u"abcd"));
  EXPECT_TRUE(EqualsNoCase(u"", u""));
  EXPECT_TRUE(StartsWithNoCase(u"HKEY_Users\\x", u"hkey_"));
  EXPECT_FALSE(StartsWithNoCase(u"hk", u"hkey_"));
  EXPECT_TRUE(StartsWithNoCase(u"abc", u""));
  EXPECT_TRUE(EndsWithNoCase(u"Book.EPUB", u".epub"));
  EXPECT_FALSE(EndsWithNoCase(u"epub", u".epub"));
  // From offset 2 the match at unit 1 is skipped, and the second one, just after b at unit 8, is
  // found.
  EXPECT_EQ(FindNoCase(u"a.EXE\" b.exe\" ", u".exe\" "), 1u);
  EXPECT_EQ(FindNoCase(u"a.EXE\" b.exe\" ", u".exe\" ", 2), 8u);
  // An empty needle is never found, and ContainsNoCase is false for it, while StartsWithNoCase
  // treats it as a prefix of any text.
  EXPECT_EQ(FindNoCase(u"abc", u""), std::u16string_view::npos);
  EXPECT_EQ(FindNoCase(u"ab", u"abc"), std::u16string_view::npos);
  EXPECT_EQ(FindNoCase(u"abc", u"c", 9), std::u16string_view::npos);
  EXPECT_TRUE(ContainsNoCase(u"ZIP, Rar", u"rar"));
  EXPECT_FALSE(ContainsNoCase(u"zip", u"rar"));
  EXPECT_FALSE(ContainsNoCase(u"zip", u""));
}

TEST(CaseHelpers, ReplaceAllInOnePass) {
  struct Case {
    const char16_t *text, *what, *with, *out;
  };
  const Case cases[] = {
      {u"a &amp; b &amp;", u"&amp;", u"&", u"a & b &"},
      {u"{1} and {1}", u"{1}", u"x{1}", u"x{1} and x{1}"},  // the inserted text is not searched again
      {u"abc", u"", u"x", u"abc"},
      {u"AbaA", u"a", u"-", u"Ab-A"},  // case-sensitive
      {u"", u"a", u"b", u""},
  };
  for (const Case& c : cases) {
    std::u16string text = c.text;
    ReplaceAll(text, c.what, c.with);
    EXPECT_EQ(text, c.out) << test::N(c.text);
  }
}

TEST(StripSpecialChars, KeepsLettersAndDigitsAndCollapsesTheRest) {
  // Every run of units that are neither letters nor digits becomes a single space, kept even at
  // either end, so --foo--bar!! keeps a space before foo, between the words and after bar; ², a
  // number but not a digit, is replaced as well.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"a.b", u"a b"},         {u"...", u" "},           {u"", u""},
      {u"--foo--bar!!", u" foo bar "}, {u"e-mail", u"e mail"}, {u"E Mail", u"E Mail"},
      {u"e_mail", u"e mail"},   {u"Müller & Söhne", u"Müller Söhne"}, {u"a\tb\r\nc", u"a b c"},
      {u"x²y", u"x y"},          {u"日本語", u"日本語"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(StripSpecialChars(in), out) << test::N(in);
}

TEST(FoldAccents, UsesTheBestFitAsciiConversion) {
  EXPECT_EQ(FoldAccents(u"café"), u"cafe");
  EXPECT_EQ(FoldAccents(u"Ärger"), u"Arger");
  EXPECT_EQ(FoldAccents(u"naïve Ångström"), u"naive Angstrom");
  EXPECT_EQ(FoldAccents(u"plain text 123 ?"), u"plain text 123 ?");
  EXPECT_EQ(FoldAccents(u""), u"");  // an empty result returns the input
}

TEST(FoldAccents, CharactersWithoutAnAsciiEquivalentKeepTheirOwnForm) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"中文", u"中文"},
      {u"Привет", u"Привет"},
      {u"日本 café", u"日本 cafe"},
      {u"\U0001F600 smile", u"\U0001F600 smile"},  // beyond the BMP: both halves kept
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(FoldAccents(in), out) << test::N(in);
  // A text the conversion would have made "??" is no longer equal to another such text.
  EXPECT_NE(FoldAccents(u"日本"), FoldAccents(u"Ωμ"));
}

TEST(LengthsComparable, FollowsTheDifferenceBands) {
  struct Case {
    int a, b;
    bool ok;
  };
  // Each row is checked both ways and sits on an edge of the allowed difference, which the rows
  // show growing with the shorter length: 1 at lengths 3 to 5, 2 at 8, a difference of 5 passing
  // from 15 but not from 14, 8 at 100, and none at 2.
  const Case cases[] = {
      {100, 108, true}, {100, 109, false}, {15, 19, true},  {14, 19, false}, {15, 20, true},
      {8, 10, true},    {7, 10, false},    {5, 6, true},    {4, 6, false},   {4, 5, true},
      {3, 4, true},     {2, 3, false},     {2, 2, true},    {0, 0, true},    {20, 20, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LengthsComparable(c.a, c.b), c.ok) << c.a << "," << c.b;
    EXPECT_EQ(LengthsComparable(c.b, c.a), c.ok) << c.b << "," << c.a;
  }
}

TEST(NormalizeForFuzzy, KeepsLowerCasedLettersAndDigits) {
  EXPECT_EQ(NormalizeForFuzzy(u"Report-2024"), u"report2024");
  EXPECT_EQ(NormalizeForFuzzy(u"R.E.P.O.R.T"), u"");  // 11 to 6: too far apart to compare
  EXPECT_EQ(NormalizeForFuzzy(u"Größe"), u"größe");
  EXPECT_EQ(NormalizeForFuzzy(u""), u"");
}

TEST(EditDistanceBounded, ComputesWithEarlyExits) {
  struct Case {
    const char16_t* s;
    const char16_t* t;
    int limit, expected;
  };
  // Case is ignored, so Kitten against KITTEN is 0, and a distance over the limit comes back as
  // limit + 1: a against abcdef needs five insertions, so with limit 3 the result is 4.
  const Case cases[] = {
      {u"kitten", u"sitting", 5, 3}, {u"Kitten", u"KITTEN", 3, 0}, {u"", u"abc", 4, 4},
      {u"abc", u"", 2, 2},           {u"a", u"abcdef", 3, 4},       {u"abcdef", u"uvwxyz", 2, 3},
      {u"smith", u"smyth", 3, 1},    {u"report", u"robert", 3, 3},   {u"flaw", u"lawn", 2, 2},
      // Every row keeps a small minimum, yet the last cell is far above the limit: capped.
      {u"xxaaaaaa", u"aaaaaayy", 2, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditDistanceBounded(c.s, c.t, c.limit), c.expected) << test::N(c.s) << " / " << test::N(c.t);
}

TEST(Soundex, ProducesFourCharacterCodes) {
  // The rows show the first character kept and upper-cased, the following consonants coded with
  // repeats merged and vowels dropped, and zeros padded up to four; in pfister the f shares the
  // first letter's code and is merged, and a leading 1 stays as it is.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"smith", u"S530"},   {u"smyth", u"S530"}, {u"robert", u"R163"},  {u"rupert", u"R163"},
      {u"rapport", u"R163"}, {u"report", u"R163"}, {u"ashcraft", u"A261"}, {u"tymczak", u"T522"},
      {u"pfister", u"P236"}, {u"a", u"A000"},     {u"lee", u"L000"},     {u"1abc", u"1120"},
  };
  for (const auto& [in, code] : cases) EXPECT_EQ(Soundex(in, 4), code) << test::N(in);
  EXPECT_EQ(Soundex(u"", 4), u"");
}

TEST(IsOneEditApart, AcceptsOneInsertionDeletionOrSubstitution) {
  struct Case {
    const char16_t* term;
    const char16_t* text;
    bool expected;
  };
  // report against R.E.P.O.R.T fails, matching the empty result NormalizeForFuzzy gives that text,
  // and the swapped pair in rpeort counts as more than one edit.
  const Case cases[] = {
      {u"report", u"reports", true},  {u"report", u"repart", true},   {u"report", u"rpeort", false},
      {u"ab", u"ab", false},          {u"report", u"REPORT", true},   {u"report", u"eport", true},
      {u"report", u"reprt", true},    {u"report", u"repo", false},    {u"report", u"R.E.P.O.R.T", false},
      {u"colour", u"color", true},    {u"abc", u"abd", true},         {u"abc", u"xyz", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsOneEditApart(c.term, c.text), c.expected) << test::N(c.term) << " / " << test::N(c.text);
}

TEST(IsOneEditApart, LimitsNormalisedLengthTo255) {
  const std::u16string term255(255, u'a');
  std::u16string text255 = term255;
  text255[100] = u'b';
  EXPECT_TRUE(IsOneEditApart(term255, text255));
  const std::u16string term256(256, u'a');
  EXPECT_FALSE(IsOneEditApart(term256, term256));
  // 300 characters never match: they either stay above 255 or shrink too far to compare.
  std::u16string dotted;
  // Every sixth unit of the first 255 is a dot, 42 dots in all, so removing them leaves 258 of the
  // 300 units, still above 255.
  for (int i = 0; i < 255; ++i) dotted += (i % 6 == 5) ? u'.' : u'a';
  while (dotted.size() < 300) dotted += u'a';
  EXPECT_FALSE(IsOneEditApart(dotted, dotted));
  EXPECT_FALSE(IsOneEditApart(std::u16string(300, u'a'), std::u16string(300, u'a')));
}

TEST(IsSimilarSound, MatchesTheSoundAndDistanceRule) {
  struct Case {
    const char16_t* term;
    const char16_t* text;
    bool expected;
  };
  // report and robert share the code R163 but fail on their edit distance of 3, while rapport,
  // also R163, passes; catherine and kathryn fail because their first letters differ.
  const Case cases[] = {
      {u"smith", u"smyth", true},     {u"robert", u"rupert", true},  {u"report", u"rapport", true},
      {u"report", u"robert", false},  {u"Smith", u"SMITH", true},    {u"ab", u"ab", false},
      {u"smith", u"jones", false},    {u"catherine", u"kathryn", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSimilarSound(c.term, c.text), c.expected) << test::N(c.term) << " / " << test::N(c.text);
  const std::u16string long300(300, u'a');
  // As with IsOneEditApart, 300 units is too long to compare, even against itself.
  EXPECT_FALSE(IsSimilarSound(long300, long300));
}

}  // namespace
}  // namespace lw
