// The translation sources under data/translations and the committed built-in data made from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "TranslationSources.h"
#include "app/settings/BuiltinTranslationDataUnit.h"
#include "app/settings/TranslationsFormat.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw::tools {
namespace {

using test::N;
using test::U;

// Views the text's bytes as the span that ParseTranslationSource takes.
TSourceFile Parse(std::string_view text) {
  return ParseTranslationSource(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Joins lines with LF for readable failure messages.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

std::filesystem::path DataDir() { return test::SourcePath("data/translations"); }

TEST(TranslationSources, ParsesEntriesAndReportsBadLines) {
  const TSourceFile f = Parse(
      "\xEF\xBB\xBF# comment\r\n"
      "\r\n"
      "a-b=Text with = sign \r\n"
      "c=\n"
      "no equals sign\n"
      "=no key\n"
      "A-B=repeated with other case\n"
      "d=caf\xE9\n"
      "e=last");
  ASSERT_EQ(f.Entries.size(), 3u);
  EXPECT_EQ(f.Entries[0].Key, "a-b");
  EXPECT_EQ(f.Entries[0].Text, "Text with = sign ");
  EXPECT_EQ(f.Entries[0].Line, 3);
  EXPECT_EQ(f.Entries[1].Text, "");
  EXPECT_EQ(f.Entries[2].Key, "e");
  EXPECT_EQ(f.Entries[2].Line, 9);
  EXPECT_EQ(f.Errors.size(), 4u) << Joined(f.Errors);  // no "=", empty key, repeated key, not UTF-8
}

TEST(TranslationSources, ComparisonWithEnglishCatchesEachKindOfFault) {
  const TSourceFile english = Parse(
      "one=Found {1} of {2}\n"
      "two=Line<br>break\n"
      "three=Size: \n"
      "four=Plain\n");
  struct Case {
    const char* name;
    std::string translation;
    size_t problems;
  };
  // Each case counts the reported problems exactly. "<BR>" matches "<br>", key case is ignored,
  // and placeholders may change order. Their set and count must still match, so a repeated {1} is
  // one problem. A lost trailing space or an empty text is also one problem each.
  const Case cases[] = {
      {"faithful", "one={2} von {1} gefunden\ntwo=Zeile<BR>Umbruch\nthree=Größe: \nfour=Einfach\n", 0},
      {"keys compared without case", "ONE={1} {2}\ntwo=a<br>b\nthree=x \nFour=y\n", 0},
      {"lacks a key", "one={1} {2}\ntwo=a<br>b\nthree=x \n", 1},
      {"extra key", "one={1} {2}\ntwo=a<br>b\nthree=x \nfour=y\nfive=z\n", 1},
      {"drops a placeholder", "one={1}\ntwo=a<br>b\nthree=x \nfour=y\n", 1},
      {"adds a placeholder", "one={1} {2} {3}\ntwo=a<br>b\nthree=x \nfour=y\n", 1},
      {"repeats a placeholder", "one={1} {1} {2}\ntwo=a<br>b\nthree=x \nfour=y\n", 1},
      {"drops a break", "one={1} {2}\ntwo=a b\nthree=x \nfour=y\n", 1},
      {"adds a break", "one={1} {2}\ntwo=a<br>b<br>\nthree=x \nfour=y\n", 1},
      {"loses the trailing space", "one={1} {2}\ntwo=a<br>b\nthree=x\nfour=y\n", 1},
      {"empty text", "one={1} {2}\ntwo=a<br>b\nthree=x \nfour=\n", 1},
  };
  for (const Case& c : cases) {
    // "Test.txt" only labels the messages.
    const std::vector<std::string> problems = CompareWithEnglish(english, Parse(c.translation), "Test.txt");
    EXPECT_EQ(problems.size(), c.problems) << c.name << "\n" << Joined(problems);
  }
}

// Each language file that exists agrees with English: same keys, same placeholders and breaks.
TEST(TranslationSources, EveryPresentLanguageMatchesEnglish) {
  // English is the reference that every other language file is checked against.
  const TSourceFile english = ParseTranslationSource(ReadSourceFile(DataDir() / "English.txt"));
  EXPECT_TRUE(english.Errors.empty()) << Joined(english.Errors);
  for (const app::TLanguageInfo& language : app::TranslationLanguages()) {
    const std::filesystem::path path = DataDir() / (N(language.Section) + ".txt");
    if (!std::filesystem::exists(path)) continue;  // the completeness test reports missing files
    const TSourceFile file = ParseTranslationSource(ReadSourceFile(path));
    // Parse errors and disagreements with English are reported separately, each labelled with the
    // section name.
    EXPECT_TRUE(file.Errors.empty()) << N(language.Section) << "\n" << Joined(file.Errors);
    const std::vector<std::string> problems = CompareWithEnglish(english, file, N(language.Section));
    EXPECT_TRUE(problems.empty()) << Joined(problems);
  }
}

// The committed generated source holds exactly what the sources pack to now (compared as the
// unpacked text: zlib builds may compress the same text differently).
TEST(TranslationSources, CommittedBuiltinDataIsFresh) {
  // English fallbacks are allowed here so a missing language file does not fail this test.
  const TPackedTranslations packed = PackTranslationSources(DataDir(), /*allowEnglishFallback=*/true);
  ASSERT_TRUE(packed.Errors.empty()) << Joined(packed.Errors);
  const std::optional<std::string> builtin = app::InflateTranslationData(app::BuiltinTranslationData());
  ASSERT_TRUE(builtin.has_value());
  EXPECT_TRUE(*builtin == packed.Text)
      << "src/app/settings/BuiltinTranslationDataUnit.cpp is stale: run the lw_regenerate_translations target";

  // The packed layout: sections in table order, CR LF lines, one empty line between sections.
  size_t sections = 0;
  // pos moves past each header found, so each next header must come later in the text. This
  // enforces the order of the language table.
  size_t pos = 0;
  for (const app::TLanguageInfo& language : app::TranslationLanguages()) {
    // The first header starts the text; each later one follows the previous section's last CR LF
    // plus one empty line, giving CR LF CR LF before the "[".
    const std::string header = (sections ? "\r\n\r\n[" : "[") + N(language.Section) + "]\r\n";
    const size_t at = packed.Text.find(header, pos);
    ASSERT_NE(at, std::string::npos) << N(language.Section);
    EXPECT_TRUE(sections > 0 || at == 0);
    pos = at + header.size();
    ++sections;
  }
  // No LF may follow another LF directly, so no empty line is written without its CR.
  EXPECT_EQ(packed.Text.find("\n\n"), std::string::npos);
  EXPECT_EQ(packed.Text.substr(packed.Text.size() - 2), "\r\n");
}

// Every text key named in the program's sources has an English text in the data, the same text
// when the source spells it next to the key.
TEST(TranslationSources, KeysUsedInTheSourcesHaveEnglishTexts) {
  const TSourceFile english = ParseTranslationSource(ReadSourceFile(DataDir() / "English.txt"));
  std::map<std::u16string, std::string> texts;
  // Keys are normalized the same way as the lookup code, so case and spacing differences in the
  // sources still match.
  for (const TSourceEntry& e : english.Entries) texts[app::NormalizeKeyTail(U(e.Key))] = e.Text;

  // keyPattern finds every u"Lookwise.<tail>" literal. pairPattern finds a braced pair of such a
  // key and a string literal, with backslash escapes allowed inside the text.
  const std::regex keyPattern(R"re(u"Lookwise\.([A-Za-z0-9-]+)")re");
  const std::regex pairPattern(R"re(\{\s*u"Lookwise\.([A-Za-z0-9-]+)",\s*u"((?:[^"\\]|\\.)*)"\s*\})re");
  size_t checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(test::SourcePath("src"))) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    // The generated data file is skipped.
    if (entry.path().filename() == "BuiltinTranslationDataUnit.cpp") continue;
    const std::vector<uint8_t> bytes = test::ReadFileBytes(entry.path());
    const std::string source(bytes.begin(), bytes.end());
    for (std::sregex_iterator it(source.begin(), source.end(), keyPattern), end; it != end; ++it) {
      const std::string tail = (*it)[1];
      if (tail == "dat" || tail == "exe") continue;  // the program's file names, not text keys
      // Counts keys, not files, for the final sanity check.
      ++checked;
      EXPECT_TRUE(texts.count(app::NormalizeKeyTail(U(tail)))) << entry.path().string() << ": Lookwise." << tail;
    }
    for (std::sregex_iterator it(source.begin(), source.end(), pairPattern), end; it != end; ++it) {
      const auto found = texts.find(app::NormalizeKeyTail(U((*it)[1].str())));
      // A key with no English entry was already reported by the first loop.
      if (found == texts.end()) continue;
      const std::string text = std::regex_replace((*it)[2].str(), std::regex(R"(\\(.))"), "$1");
      EXPECT_EQ(text, found->second) << entry.path().string() << ": Lookwise." << (*it)[1];
    }
  }
  // At least one key must be found, so a wrong source path cannot make the test pass while
  // checking nothing.
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace lw::tools
