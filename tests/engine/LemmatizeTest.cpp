// Lemmatizing texts: word splitting, trimming and case, look-up, dropped words and the output form.
#include "engine/Lemmatize.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/FastStringCaseUtils.h"
#include "engine/LemmatizeData.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::U;

struct TCase {
  const char* Input;  // UTF-8
  const char* Expected;
};

void PrintTo(const TCase& c, std::ostream* os) { *os << '"' << c.Input << '"'; }

class ProcessTest : public testing::TestWithParam<TCase> {};

TEST_P(ProcessTest, GivesLemmaText) {
  const TLemmatizer lemmatizer;
  EXPECT_EQ(lemmatizer.Process(U(GetParam().Input)), U(GetParam().Expected)) << GetParam().Input;
}

INSTANTIATE_TEST_SUITE_P(
    Lemmatizer, ProcessTest,
    testing::Values(
        // Empty text, dropped words alone and repeated.
        TCase{"", ""}, TCase{"The", ""}, TCase{"the the", ""}, TCase{"A cat in the hat", "cat hat "},
        // The example sentence: punctuation never reaches the result, which ends with a space.
        TCase{"The cats were running!", "cat be run "},
        // Irregular forms of nouns, verbs and adjectives.
        TCase{"Mice went better", "mouse go good "},
        // Hyphens join, other punctuation splits.
        TCase{"e-mail", "e-mail "}, TCase{"e.mail", "e mail "},
        // Trailing punctuation and a trailing letter end the last word alike.
        TCase{"cats.", "cat "}, TCase{"cats", "cat "},
        // Number words to digits; "ten" is not in the list and stays.
        TCase{"one two three four five six seven eight nine", "1 2 3 4 5 6 7 8 9 "},
        TCase{"First, second and THIRD", "1st 2nd and 3rd "}, TCase{"ten", "ten "},
        // Words that are no keys pass through, lower-cased.
        TCase{"Zyzzyva QWERTY", "zyzzyva qwerty "}, TCase{"R2D2", "r2d2 "},
        // Letters and digits beyond ASCII belong to words; case maps reach them too.
        TCase{"ÄRGER über Straße", "ärger über straße "}, TCase{"ΣΟΦΊΑ", "σοφία "}, TCase{"Ｃａｔｓ", "ｃａｔｓ "},
        TCase{"١٢٣", "١٢٣ "},
        // Every kind of white space separates words; runs of separators give nothing.
        TCase{"cats\tdogs\r\nmice\u00a0geese\u2003feet\u2028teeth", "cat dog mouse goose foot tooth "},
        TCase{"  ...cats,,,;; !!", "cat "}, TCase{"--", "-- "},
        // Marks and symbols split words like punctuation does.
        TCase{"cafe\u0301s", "cafe s "}, TCase{"cats\u00adrun", "cat run "}, TCase{"price€tag", "price tag "},
        // A hyphen stays part of the word, so "cats-" is no key.
        TCase{"cats- -cats", "cats- -cats "}));

TEST(Lemmatizer, SurrogatePairsSplitWords) {
  // A character outside the basic plane is two code units that are neither letters nor digits on
  // their own, so it ends the word before it.
  const TLemmatizer lemmatizer;
  EXPECT_EQ(lemmatizer.Process(u"cats\U0001D400mice"), u"cat mouse ");
  EXPECT_EQ(lemmatizer.Process(u"\xD800"), u"");
}

TEST(Lemmatizer, EveryKeyLemmatizesToItsLemma) {
  // Each built-in word form, standing alone in any case, gives its lemma: the forms are reachable
  // through word splitting, and the table holds what the data says.
  const TLemmatizer lemmatizer;
  const TLemmaData& data = BuiltinLemmaData();
  ASSERT_FALSE(data.Input.empty());
  size_t wrong = 0;
  for (size_t i = 0; i < data.Input.size(); ++i) {
    const std::u16string expected = std::u16string(data.Output[i]) + u' ';
    if (lemmatizer.Process(data.Input[i]) != expected || lemmatizer.Process(UpperCaseText(data.Input[i])) != expected) {
      if (++wrong <= 10)
        ADD_FAILURE() << test::N(data.Input[i]) << " -> " << test::N(lemmatizer.Process(data.Input[i]));
    }
  }
  EXPECT_EQ(wrong, 0u);
  for (std::u16string_view word : LemDataDroppedArr) EXPECT_EQ(lemmatizer.Process(word), u"") << test::N(word);
}

TEST(Lemmatizer, SharesOneTableAcrossInstances) {
  const TLemmatizer a, b;
  EXPECT_EQ(a.Lookup(u"mice"), b.Lookup(u"mice"));
  ASSERT_NE(a.Lookup(u"mice"), nullptr);
  EXPECT_EQ(*a.Lookup(u"mice"), u"mouse");
  EXPECT_EQ(a.Lookup(u"Mice"), nullptr);  // look-ups take lower-case words
  EXPECT_EQ(a.Count(), BuiltinLemmaData().Input.size() + LemDataDroppedArr.size());
}

TEST(LemmaTable, AddReplacesAndFindsAcrossGrowth) {
  TLemmaTable table;
  std::vector<std::u16string> keys;
  for (int i = 0; i < 1000; ++i)
    keys.push_back(u"k" + std::u16string(1, char16_t(u'a' + i % 26)) + U(std::to_string(i)));
  for (const auto& k : keys) table.Add(k, u"first");
  table.Add(keys[500], u"second");  // add or replace: the later value wins, the count stays
  EXPECT_EQ(table.Count(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::u16string_view* v = table.Find(keys[i]);
    ASSERT_NE(v, nullptr) << i;
    EXPECT_EQ(*v, i == 500 ? u"second" : u"first");
  }
  EXPECT_EQ(table.Find(u"k"), nullptr);
  EXPECT_EQ(table.Find(u""), nullptr);
  EXPECT_EQ(TLemmaTable().Find(u"x"), nullptr);
}

TEST(Lemmatizer, UsesTheGivenTable) {
  // A dropped word's empty lemma removes it; a key's lemma replaces it whatever its length.
  TLemmaTable table;
  table.Add(u"x", u"");
  table.Add(u"short", u"a-much-longer-lemma");
  const TLemmatizer lemmatizer(table);
  EXPECT_EQ(lemmatizer.Process(u"X short the"), u"a-much-longer-lemma the ");
}

}  // namespace
}  // namespace lw
