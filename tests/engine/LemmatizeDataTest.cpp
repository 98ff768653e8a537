// The built-in lemma data: its size, form and required pairs, and the unpacking of packed pair text.
#include "engine/LemmatizeData.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "engine/Lemmatize.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::N;

bool IsKeyCharacter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'; }

TEST(LemmaData, HasTheNumberWordsFirst) {
  const TLemmaData& data = BuiltinLemmaData();
  const std::vector<std::pair<std::u16string_view, std::u16string_view>> numbers = {
      {u"first", u"1st"}, {u"second", u"2nd"}, {u"third", u"3rd"}, {u"one", u"1"},   {u"two", u"2"},   {u"three", u"3"},
      {u"four", u"4"},    {u"five", u"5"},     {u"six", u"6"},     {u"seven", u"7"}, {u"eight", u"8"}, {u"nine", u"9"}};
  ASSERT_EQ(numbers.size(), LemDataNumberCount);
  ASSERT_GE(data.Input.size(), numbers.size());
  for (size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(data.Input[i], numbers[i].first) << i;
    EXPECT_EQ(data.Output[i], numbers[i].second) << i;
  }
}

TEST(LemmaData, IsLargeLowerCaseAndWellFormed) {
  const TLemmaData& data = BuiltinLemmaData();
  ASSERT_EQ(data.Input.size(), data.Output.size());
  EXPECT_GE(data.Input.size(), 40000u);

  std::unordered_set<std::u16string_view> keys(data.Input.begin(), data.Input.end());
  EXPECT_EQ(keys.size(), data.Input.size()) << "a word form appears twice";
  std::unordered_set<std::u16string_view> lemmas(data.Output.begin(), data.Output.end());
  EXPECT_GE(lemmas.size(), 20000u);

  size_t hyphenated = 0;
  for (size_t i = 0; i < data.Input.size(); ++i) {
    const std::u16string_view form = data.Input[i], lemma = data.Output[i];
    SCOPED_TRACE(N(form) + " -> " + N(lemma));
    ASSERT_FALSE(form.empty());
    ASSERT_FALSE(lemma.empty());
    EXPECT_NE(form, lemma);
    EXPECT_TRUE(IsAllLowerCase(form) && IsAllLowerCase(lemma));
    // Only letters, digits and hyphens: anything else would split the form into several words.
    EXPECT_TRUE(std::all_of(form.begin(), form.end(), IsKeyCharacter));
    EXPECT_TRUE(std::all_of(lemma.begin(), lemma.end(), IsKeyCharacter));
    // A lemma is never a word form itself, so one look-up gives the final lemma.
    EXPECT_EQ(keys.count(lemma), 0u);
    if (form.find(u'-') != std::u16string_view::npos) ++hyphenated;
  }
  EXPECT_GE(hyphenated, 1000u);
  for (std::u16string_view word : LemDataDroppedArr) EXPECT_EQ(keys.count(word), 0u) << N(word);
}

TEST(LemmaData, CoversIrregularAndRegularForms) {
  const TLemmatizer lemmatizer;
  const std::vector<std::pair<std::u16string_view, std::u16string_view>> required = {
      // Irregular nouns, verbs and adjectives.
      {u"mice", u"mouse"},
      {u"went", u"go"},
      {u"better", u"good"},
      {u"were", u"be"},
      {u"children", u"child"},
      {u"feet", u"foot"},
      {u"was", u"be"},
      {u"gone", u"go"},
      {u"best", u"good"},
      {u"worse", u"bad"},
      // Regular plurals, including -es and -ies.
      {u"cats", u"cat"},
      {u"boxes", u"box"},
      {u"churches", u"church"},
      {u"studies", u"study"},
      {u"responsibilities", u"responsibility"},
      {u"booths", u"booth"},
      {u"potatoes", u"potato"},
      // Verb forms: -s, -ed, -ing, with consonant doubling and e-dropping.
      {u"darkens", u"darken"},
      {u"walked", u"walk"},
      {u"stopped", u"stop"},
      {u"running", u"run"},
      {u"making", u"make"},
      {u"participating", u"participate"},
      {u"hated", u"hate"},
      {u"tried", u"try"},
      {u"goes", u"go"},
      {u"does", u"do"},
      {u"seeing", u"see"},
      {u"dying", u"die"},
      {u"panicked", u"panic"},
      // Comparatives and superlatives.
      {u"bigger", u"big"},
      {u"biggest", u"big"},
      {u"happier", u"happy"},
      {u"larger", u"large"},
      {u"fastest", u"fast"},
      // Hyphenated words and multi-word lemmas.
      {u"e-mails", u"e-mail"},
      {u"e-mailed", u"e-mail"},
      {u"x-rays", u"x-ray"},
      {u"mothers-in-law", u"mother-in-law"},
      // Plurals of -ing nouns take the verb, like the -ing form itself.
      {u"buildings", u"build"},
      {u"building", u"build"}};
  for (const auto& [form, lemma] : required) {
    const std::u16string_view* found = lemmatizer.Lookup(form);
    ASSERT_NE(found, nullptr) << N(form);
    EXPECT_EQ(*found, lemma) << N(form);
  }
  // Forms that look inflected but are words of their own, and closed-class words, stay.
  for (std::u16string_view word : {u"ground", u"physics", u"species", u"his", u"its", u"during", u"news", u"evening",
                                   u"number", u"offer", u"seed", u"ten", u"dog"}) {
    EXPECT_EQ(lemmatizer.Lookup(word), nullptr) << N(word);
  }
}

// ---- Packed pair text

std::vector<unsigned char> Compress(std::string_view text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<unsigned char> out(size);
  EXPECT_EQ(compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size())),
            Z_OK);
  out.resize(size);
  return out;
}

TEST(UnpackLemmaData, RebuildsFormsAndLemmas) {
  // Drop counts: 4 from 'running', all 4 of 'mice' and 'mouse' appended, none from 'go' + 'ne'.
  const std::string text = "running\t4\nmice\t4mouse\ngo\t0ne\n\xc3\xa4pfel\t4pfel\n";
  const auto packed = Compress(text);
  TLemmaData data;
  ASSERT_TRUE(UnpackLemmaData(packed.data(), packed.size(), text.size(), 4, data));
  ASSERT_EQ(data.Input.size(), 4u);
  EXPECT_EQ(data.Input[0], u"running");
  EXPECT_EQ(data.Output[0], u"run");
  EXPECT_EQ(data.Input[1], u"mice");
  EXPECT_EQ(data.Output[1], u"mouse");
  EXPECT_EQ(data.Input[2], u"go");
  EXPECT_EQ(data.Output[2], u"gone");
  EXPECT_EQ(data.Input[3], u"äpfel");  // drop counts are UTF-16 units
  EXPECT_EQ(data.Output[3], u"äpfel");
}

TEST(UnpackLemmaData, RejectsDamagedInput) {
  const std::string good = "running\t4\nmice\t4mouse\n";
  const auto packed = Compress(good);
  struct TDamage {
    const char* Name;
    std::string Text;    // compressed as given, unless Bytes is set
    size_t Size, Count;  // stated unpacked size and pair count
    std::vector<unsigned char> Bytes;
  };
  const std::vector<unsigned char> truncated(packed.begin(), packed.end() - 3);
  std::vector<unsigned char> flipped = packed;
  flipped[flipped.size() / 2] ^= 0x55;
  const std::vector<TDamage> cases = {
      {"size too small", good, good.size() - 1, 2, {}},
      {"size too large", good, good.size() + 1, 2, {}},
      {"count too small", good, good.size(), 1, {}},
      {"count too large", good, good.size(), 3, {}},
      {"truncated stream", "", good.size(), 2, truncated},
      {"corrupt stream", "", good.size(), 2, flipped},
      {"not zlib", "", 10, 1, {'r', 'u', 'n', '\t', '0', '\n', 0, 0, 0, 0}},
      {"drop beyond the form", "ab\t3\n", 5, 1, {}},
      {"drop count below zero", "ab\t/x\n", 6, 1, {}},
      {"no tab", "running4\n", 9, 1, {}},
      {"no drop count", "running\t\n", 9, 1, {}},
      {"no final line feed", "running\t4", 9, 1, {}},
  };
  for (const TDamage& d : cases) {
    const auto bytes = d.Bytes.empty() ? Compress(d.Text) : d.Bytes;
    TLemmaData data;
    data.Text = u"left over";
    EXPECT_FALSE(UnpackLemmaData(bytes.data(), bytes.size(), d.Size, d.Count, data)) << d.Name;
    EXPECT_TRUE(data.Text.empty() && data.Input.empty() && data.Output.empty()) << d.Name;
  }
  TLemmaData data;
  EXPECT_FALSE(UnpackLemmaData(nullptr, 0, 0, 0, data));
  // A stated size far beyond the stream is refused by the stream, not met by a huge allocation.
  EXPECT_FALSE(UnpackLemmaData(packed.data(), packed.size(), size_t(1) << 31, 2, data));
}

}  // namespace
}  // namespace lw
