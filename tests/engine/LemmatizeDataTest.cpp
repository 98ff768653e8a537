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
  // Per line: units shared with the previous form, the rest of the form, a tab, units dropped from
  // the end of the form, and the text appended to make the lemma. Counts are UTF-16 units.
  const std::string text =
      "0running\t4\n"        // running -> run
      "3s\t1\n"              // 'run' + 's'; runs -> run
      "0mice\t4mouse\n"      // nothing shared; all of 'mice' dropped
      "0go\t0ne\n"           // go -> gone
      "0\xc3\xa4pfeln\t1\n"  // äpfeln -> äpfel
      "2fel\t0x\n";          // 'äp' + 'fel'; äpfel -> äpfelx
  const auto packed = Compress(text);
  TLemmaData data;
  ASSERT_TRUE(UnpackLemmaData(packed.data(), packed.size(), text.size(), 6, data));
  const std::vector<std::pair<std::u16string_view, std::u16string_view>> expected = {
      {u"running", u"run"}, {u"runs", u"run"},     {u"mice", u"mouse"},
      {u"go", u"gone"},     {u"äpfeln", u"äpfel"}, {u"äpfel", u"äpfelx"}};
  ASSERT_EQ(data.Input.size(), expected.size());
  ASSERT_EQ(data.Output.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(data.Input[i], expected[i].first) << i;
    EXPECT_EQ(data.Output[i], expected[i].second) << i;
  }
}

TEST(UnpackLemmaData, RejectsDamagedInput) {
  const std::string good = "0running\t4\n3s\t1\n";
  const auto packed = Compress(good);
  const std::vector<unsigned char> truncated(packed.begin(), packed.end() - 3);
  std::vector<unsigned char> flipped = packed;
  flipped[flipped.size() / 2] ^= 0x55;
  struct TDamage {
    const char* Name;
    std::vector<unsigned char> Bytes;
    size_t Size, Count;  // stated unpacked size and pair count
  };
  const auto packedText = [](const std::string& text, size_t count) {
    return TDamage{text.c_str(), Compress(text), text.size(), count};
  };
  std::vector<TDamage> cases = {
      {"size too small", packed, good.size() - 1, 2},  {"size too large", packed, good.size() + 1, 2},
      {"count too small", packed, good.size(), 1},     {"count too large", packed, good.size(), 3},
      {"truncated stream", truncated, good.size(), 2}, {"corrupt stream", flipped, good.size(), 2},
      {"not zlib", {'0', 'a', '\t', '0', '\n'}, 5, 1},
  };
  const std::vector<std::pair<std::string, size_t>> lines = {
      {"0ab\t3\n", 1},                        // drops more than the form holds
      {"1ab\t0\n", 1},                        // shares with a form before the first
      {"0ab\t0\n3x\t0\n", 2},                 // shares more than the previous form holds
      {"0ab\t/x\n", 1},                       // count below "0"
      {"0ab\t~x\n", 1},                       // count above the largest
      {"running\t4\n", 1},                    // no shared count
      {"0running4\n", 1},                     // no tab
      {"0run\nning\t4\n", 1},                 // line feed inside the form
      {"0running\t\n", 1},                    // no drop count
      {"0running\t4", 1},                     // no final line feed
      {"\n", 1},                              // empty line
      {"0abcdefgh\t0\n8\n", 2},               // a short broken line sharing a long form
      {"0a\xf0\x9f\x98\x80\t1\n", 1},         // a drop that cuts a character of two units
      {"0a\xf0\x9f\x98\x80\t0\n2x\t0\n", 2},  // a share that cuts it
  };
  std::vector<std::string> keep;  // the names point into these
  keep.reserve(lines.size());
  for (const auto& [text, count] : lines) {
    keep.push_back(text);
    cases.push_back(packedText(keep.back(), count));
  }
  for (const TDamage& d : cases) {
    TLemmaData data;
    data.Text = u"left over";
    EXPECT_FALSE(UnpackLemmaData(d.Bytes.data(), d.Bytes.size(), d.Size, d.Count, data)) << d.Name;
    EXPECT_TRUE(data.Text.empty() && data.Input.empty() && data.Output.empty()) << d.Name;
  }
  TLemmaData data;
  EXPECT_FALSE(UnpackLemmaData(nullptr, 0, 0, 0, data));
  // A stated size far beyond the stream is refused by the stream, not met by a huge allocation.
  EXPECT_FALSE(UnpackLemmaData(packed.data(), packed.size(), size_t(1) << 31, 2, data));
}

}  // namespace
}  // namespace lw
