/*
 * Tests the TTranslations lookups: short keys derived from key tails, parameter filling, <br>
 * breaks and the initial capital, and sections loaded from data packed as zlib and then Base64.
 * Pack and Section build that data in the tests, and TFixture counts the change notifications that
 * LoadLanguage sends. Further tests cover the section reader's rules, the start-up language list
 * and the built-in data in full. They also check lookups running on other threads while the
 * language changes. The suite tests write a translation folder and settings file into a scratch
 * folder and load them through the real file system.
 */
#include "app/settings/Translations.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/AppFolders.h"
#include "app/settings/BuiltinTranslationDataUnit.h"
#include "app/settings/SettingsFiles.h"
#include "core/Base64.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::N;
using test::U;

// Translation text packed as the built-in data is: zlib, then Base64.
std::string Pack(std::string_view text) {
  // compressBound gives the worst-case size. compress2 at level 9 writes the actual size back into
  // size, and the buffer is trimmed to it before encoding.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<uint8_t> z(size);
  EXPECT_EQ(compress2(z.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9),
            Z_OK);
  z.resize(size);
  return Base64Encode(z);
}

// Short key of the normalized tail, in UTF-8 so it can be written into section text.
std::string ShortKeyUtf8(std::u16string_view key) { return N(ComputeShortKey(NormalizeKeyTail(key))); }

// "[section]" lines and "tail=text" entries written with their short keys, CR LF lines.
std::string Section(std::string_view name,
                    std::initializer_list<std::pair<std::u16string_view, std::string_view>> entries) {
  std::string s = "[" + std::string(name) + "]\r\n";
  // Each entry becomes "<short key>=<text>" and ends in CR LF.
  for (const auto& [tail, text] : entries) s += ShortKeyUtf8(tail) + "=" + std::string(text) + "\r\n";
  return s;
}

// A TTranslations over its own data, with a count of change notifications.
struct TFixture {
  // Data is declared before T, so it is already filled when T is built from it. The handler counts
  // every change notification.
  explicit TFixture(std::string text) : Data(Pack(text)), T(Data) {
    T.SetChangeHandler([this] { ++Changes; });
  }
  std::string Data;
  TTranslations T;
  int Changes = 0;
};

// Made when a test runs: short keys need the case maps, which the test main fills.
std::string TwoLanguages() {
  // German holds log-total, which English lacks, so English lookups of that key fall back to the
  // default text.
  return Section("English", {{u"button-delete", "Delete"}}) + "\r\n" +
         Section("German", {{u"button-delete", "Löschen"}, {u"log-total", "Gesamt: {1}"}});
}

TEST(TranslationKeys, DeriveShortKeyGivesTheKnownKeys) {
  struct Case {
    std::u16string_view key;
    std::u16string_view shortKey;
  };
  const Case cases[] = {
      {u"Lookwise.button-delete", u"Pq2dQHdAHPsq"},
      {u"Lookwise.check-version-x", u"pmVGf7icpmVi"},
      {u"Lookwise.search-for", u"8CdDbAtsA8Db"},
      // Only the tail counts, trimmed of units up to the space and lower-cased.
      {u"Lookwise.BUTTON-Delete", u"Pq2dQHdAHPsq"},
      {u"Lookwise.  button-delete \t", u"Pq2dQHdAHPsq"},
      {u"Other. Button-DELETE", u"Pq2dQHdAHPsq"},
      {u"button-delete", u"Pq2dQHdAHPsq"},  // no "." at all: the whole key is the tail
  };
  // Empty data is enough here because short keys do not depend on loaded text.
  TTranslations t("");
  for (const Case& c : cases) {
    EXPECT_EQ(t.DeriveShortKey(c.key), c.shortKey) << N(c.key);
    // The second call must give the same key once it has been derived and kept.
    EXPECT_EQ(t.DeriveShortKey(c.key), c.shortKey) << N(c.key) << " (cached)";
  }
  // Everything after the first "." is the tail, later dots included.
  EXPECT_EQ(t.DeriveShortKey(u"a.search-for.x"), ComputeShortKey(u"search-for.x"));
  // The later dot is part of the tail, so the key differs from the plain one.
  EXPECT_NE(t.DeriveShortKey(u"a.search-for.x"), u"8CdDbAtsA8Db");
}

TEST(TranslationKeys, ShortKeysUseTheAlphabetWithoutItsLastCharacter) {
  // The empty tail's check text is "x", and its base is padded with a hexadecimal digit.
  for (std::u16string_view tail : {u"", u"a", u"ab", u"abc", u"button-delete", u"file-language-english-gb"}) {
    // Every short key is 12 characters, even for an empty or long tail.
    const std::u16string k = ComputeShortKey(tail);
    ASSERT_EQ(k.size(), 12u) << N(tail);
    for (char16_t c : k) {
      const size_t at = kShortKeyAlphabet.find(c);
      const bool fromHexPad = tail.empty() && (c == u'x' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
      EXPECT_TRUE(fromHexPad || (at != std::u16string_view::npos && c != u'9')) << N(tail) << " " << N(k);
    }
  }
  // A tail of only spaces trims to empty and gives the same key as the empty tail.
  EXPECT_EQ(ComputeShortKey(u""), TTranslations("").DeriveShortKey(u"Lookwise.  "));
  // Character order matters, so the tails "ab" and "ba" give different keys.
  EXPECT_NE(ComputeShortKey(u"ab"), ComputeShortKey(u"ba"));
}

TEST(TranslationLookup, ParametersBreaksAndCapitalOnTheEnglishDefault) {
  TTranslations t("");
  struct Case {
    std::u16string_view english;
    std::vector<std::u16string_view> params;
    std::u16string_view expected;
  };
  const Case cases[] = {
      {u"{1}-{2}", {u"a{2}", u"b"}, u"Ab-b"},  // the first parameter's {2} is filled by the second pass
      {u"X{1}-{2}", {u"a{2}", u"b"}, u"Xab-b"},
      {u"{2}-{1}", {u"b{1}", u"a"}, u"A-b{1}"},  // ... but a pass never rescans its own replacement
      {u"Invalid path:<BR>{1}", {u"x"}, u"Invalid path:\r\nx"},
      {u"a<Br>b<bR>c<br>", {}, u"A\r\nb\r\nc\r\n"},
      {u"<b>r", {}, u"<b>r"},
      {u"found {1} results", {u"3"}, u"Found 3 results"},
      {u"Found {1} results", {u"c:\\x"}, u"Found c:\\x results"},
      {u"{1}", {u"c:\\data\\"}, u"C:\\data\\"},
      {u"3 files", {}, u"3 files"},
      {u"", {}, u""},
      {u"{1} and {1}", {u"x"}, u"X and x"},
      {u"{1}", {}, u"{1}"},
  };
  for (const Case& c : cases) {
    // A key missing from the data falls back to the English text given.
    EXPECT_EQ(t.TranslateN(c.english, u"Lookwise.no-such-key", c.params), c.expected) << N(c.english);
  }
  EXPECT_EQ(t.Translate(u"Total: {1}", u"Lookwise.log-total", u"7"), u"Total: 7");
  // Without a parameter, {1} is left as it is.
  EXPECT_EQ(t.Translate(u"Total: {1}", u"Lookwise.log-total"), u"Total: {1}");
}

TEST(TranslationLookup, TranslatedTextsFollowTheSameRules) {
  TFixture f(Section("German", {{u"button-delete", "löschen"},
                                {u"log-total", "Gesamt: {1}<BR>fertig"},
                                {u"search-for", "{1} vor {2}"},
                                {u"button-exit", ""}}));
  ASSERT_EQ(f.T.LoadLanguage(u"German"), llLoaded);
  EXPECT_EQ(f.T.Translate(u"Delete", u"Lookwise.button-delete"), u"Löschen");  // all lower case: capital
  // The key is matched without case, and the "<BR>" in the translated text becomes CR LF.
  EXPECT_EQ(f.T.Translate(u"Total: {1}", u"Lookwise.LOG-TOTAL", u"5"), u"Gesamt: 5\r\nfertig");
  EXPECT_EQ(f.T.TranslateN(u"Search for", u"Lookwise.search-for", {u"a{2}", u"b"}), u"Ab vor b");
  EXPECT_EQ(f.T.Translate(u"Exit", u"Lookwise.button-exit"), u"");  // an entry, even empty, wins
  // Missing entry, or a key without ".": the English text.
  EXPECT_EQ(f.T.Translate(u"Search log", u"Lookwise.button-log"), u"Search log");
  EXPECT_EQ(f.T.Translate(u"Delete", u"button-delete"), u"Delete");
  // An empty key also gives the English text, capitalized.
  EXPECT_EQ(f.T.Translate(u"delete", u""), u"Delete");
}

TEST(TranslationLoad, LoadsASectionAndIgnoresTheSameNameTwice) {
  TFixture f(TwoLanguages());
  // No language is current before the first load.
  EXPECT_EQ(f.T.CurrentTranslation(), u"");
  EXPECT_EQ(f.T.LoadLanguage(u"German"), llLoaded);
  EXPECT_EQ(f.Changes, 1);
  EXPECT_EQ(f.T.CurrentTranslation(), u"German");
  EXPECT_FALSE(f.T.CurTranslationIsEng());
  EXPECT_EQ(f.T.EntryCount(), 2u);
  EXPECT_EQ(f.T.Translate(u"Delete", u"Lookwise.button-delete"), u"Löschen");

  // Loading the same name again returns llUnchanged and sends no notification.
  EXPECT_EQ(f.T.LoadLanguage(u"German"), llUnchanged);
  EXPECT_EQ(f.Changes, 1);
  // The name is compared exactly, the section header without case: another spelling reloads.
  EXPECT_EQ(f.T.LoadLanguage(u"GERMAN"), llLoaded);
  EXPECT_EQ(f.Changes, 2);
  EXPECT_EQ(f.T.CurrentTranslation(), u"GERMAN");

  // The English section loads like any other and sets CurTranslationIsEng. log-total is not in it,
  // so the default text is used.
  EXPECT_EQ(f.T.LoadLanguage(u"english"), llLoaded);
  EXPECT_TRUE(f.T.CurTranslationIsEng());
  EXPECT_EQ(f.T.Translate(u"Total: {1}", u"Lookwise.log-total", u"1"), u"Total: 1");
}

TEST(TranslationLoad, AnUnknownSectionOrDamagedDataLeavesTheEnglishDefaults) {
  TFixture f(TwoLanguages());
  ASSERT_EQ(f.T.LoadLanguage(u"German"), llLoaded);
  // An unknown section returns llMissing but still clears the entries, records the name and
  // notifies.
  EXPECT_EQ(f.T.LoadLanguage(u"Klingon"), llMissing);
  EXPECT_EQ(f.T.Translate(u"Delete", u"Lookwise.button-delete"), u"Delete");
  EXPECT_EQ(f.T.EntryCount(), 0u);
  EXPECT_EQ(f.T.CurrentTranslation(), u"Klingon");
  EXPECT_EQ(f.Changes, 2);  // the window must drop the German captions too

  const std::string good = Pack(TwoLanguages());
  const std::string damaged[] = {
      "not base64 at all!",
      good.substr(0, good.size() / 2),  // the stream ends early
      Base64Encode(std::string_view("plain text, no zlib stream")),
      "",
  };
  // Bad Base64, a cut-off stream, data that is not zlib and empty data each give llMissing, and
  // lookups keep the English defaults.
  for (const std::string& data : damaged) {
    TTranslations t(data);
    EXPECT_EQ(t.LoadLanguage(u"German"), llMissing);
    EXPECT_EQ(t.Translate(u"Delete", u"Lookwise.button-delete"), u"Delete");
  }
}

TEST(TranslationFormat, SectionRules) {
  const std::string k1 = ShortKeyUtf8(u"k1");
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> expected;  // key, text
  };
  // Keys here are raw strings; the reader stores whatever stands before the first "=" without
  // checking for short keys.
  const Case cases[] = {
      {"first duplicate wins", "[S]\r\na=1\r\na=2\r\nb=3", {{"a", "1"}, {"b", "3"}}},
      {"nothing trimmed", "[S]\r\n a = x y \r\n", {{" a ", " x y "}}},
      {"text after the first =", "[S]\r\na==b=c\r\n", {{"a", "=b=c"}}},
      {"ended by an empty line", "[S]\r\na=1\r\n\r\nb=2\r\n", {{"a", "1"}}},
      {"ended by the next header", "[S]\r\na=1\r\n[T]\r\nb=2\r\n", {{"a", "1"}}},
      {"ended by any line starting with [", "[S]\r\na=1\r\n[not a header\r\nb=2", {{"a", "1"}}},
      {"ended by the end", "[S]\r\na=1", {{"a", "1"}}},
      {"lines without = skipped", "[S]\r\njunk\r\n  \r\na=1\r\n", {{"a", "1"}}},
      {"header without case, trimmed", "[T]\r\nb=2\r\n\r\n  [s] \r\na=1\r\n", {{"a", "1"}}},
      {"first of two sections", "[S]\r\na=1\r\n\r\n[S]\r\nb=2\r\n", {{"a", "1"}}},
      {"header inside a text is no header", "[T]\r\nx=see [S]\r\n\r\n[S]\r\na=1\r\n", {{"a", "1"}}},
      {"LF and lone CR lines", "[S]\na=1\rb=2\n", {{"a", "1"}, {"b", "2"}}},
      {"UTF-8 texts", "[S]\r\na=Čeština 简体\r\n", {{"a", "Čeština 简体"}}},
  };
  for (const Case& c : cases) {
    TTranslationMap map;
    ASSERT_TRUE(ReadTranslationSection(c.text, u"S", map)) << c.name;
    EXPECT_EQ(map.size(), c.expected.size()) << c.name;
    for (const auto& [key, text] : c.expected) EXPECT_EQ(N(map[U(key)]), text) << c.name << " " << key;
  }
  TTranslationMap map{{u"a", u"kept"}};
  // A section that is absent makes the reader return false.
  EXPECT_FALSE(ReadTranslationSection("[T]\r\na=1\r\n", u"S", map));
  EXPECT_TRUE(ReadTranslationSection("[S]\r\na=1\r\nb=2\r\n", u"S", map));
  EXPECT_EQ(map[u"a"], u"kept");  // keys already in the map keep their text
  EXPECT_EQ(map[u"b"], u"2");
}

TEST(TranslationFormat, LineCountAndInflateLimits) {
  // A final line counts without a line end, and a trailing line end adds no line. LF, CR LF and a
  // lone CR each end a line, so "a\n\nb\rc" has 4 lines.
  EXPECT_EQ(CountTextLines(""), 0u);
  EXPECT_EQ(CountTextLines("a"), 1u);
  EXPECT_EQ(CountTextLines("a\r\nb\r\n"), 2u);
  EXPECT_EQ(CountTextLines("a\r\n\r\n"), 2u);
  EXPECT_EQ(CountTextLines("a\n\nb\rc"), 4u);

  const std::string big(100000, 'x');
  // The default limit admits 100000 bytes, and a limit equal to the size is also enough.
  EXPECT_EQ(InflateTranslationData(Pack(big)), big);
  EXPECT_EQ(InflateTranslationData(Pack(big), big.size()), big);
  EXPECT_EQ(InflateTranslationData(Pack(big), big.size() - 1), std::nullopt);  // not cut short: refused
}

TEST(TranslationLanguageList, StartUpSelectsTheStoredLanguage) {
  const std::string data = Pack(Section("English", {{u"button-delete", "Delete"}}) + "\r\n" +
                                Section("Chinese_Simplified", {{u"button-delete", "删除"}}));
  {
    TTranslations t(data);
    const TLanguageListSetup s = t.StartLanguage(u"Chinese_Simplified");
    // The list holds all 29 languages, even though the data has only two sections.
    ASSERT_EQ(s.Entries.size(), 29u);
    ASSERT_TRUE(s.Visible);
    EXPECT_EQ(s.Entries[s.SelectedIndex], u"Chinese Simplified - 简体中文");
    EXPECT_EQ(t.DefaultTranslationIdx(), s.SelectedIndex);
    EXPECT_EQ(t.CurrentTranslation(), u"Chinese_Simplified");
    EXPECT_FALSE(t.CurTranslationIsEng());
    EXPECT_EQ(t.Translate(u"Delete", u"Lookwise.button-delete"), u"删除");
    // SectionOfListEntry turns a list entry back into its section name.
    EXPECT_EQ(TTranslations::SectionOfListEntry(s.Entries[s.SelectedIndex]), u"Chinese_Simplified");
  }
  // An unknown, empty or differently cased stored name falls back to the English entry.
  for (std::u16string_view stored : {u"Klingon", u"", u"ENGLISH"}) {
    TTranslations t(data);
    const TLanguageListSetup s = t.StartLanguage(stored);
    EXPECT_EQ(s.Entries[s.SelectedIndex], u"English - English") << N(stored);
    EXPECT_TRUE(t.CurTranslationIsEng()) << N(stored);
    EXPECT_EQ(t.Translate(u"Delete", u"Lookwise.button-delete"), u"Delete");
  }
  // The stored name is matched without case and selects table index 1.
  EXPECT_EQ(LanguageList_Setup(u"chinese_traditional").SelectedIndex, 1);
  // Surrounding spaces and everything from " - " on are dropped.
  EXPECT_EQ(TTranslations::SectionOfListEntry(u"  Greek  - Ελληνικά"), u"Greek");
}

TEST(TranslationLanguageList, TableOrderAndEntries) {
  const auto languages = TranslationLanguages();
  ASSERT_EQ(languages.size(), 29u);
  for (size_t i = 0; i < languages.size(); ++i) {
    EXPECT_EQ(FindLanguageBySection(languages[i].Section), static_cast<int>(i));
    if (i > 0) {
      // Section names are strictly ascending, so the table is sorted and FindLanguageBySection
      // maps each name to its own index.
      EXPECT_LT(languages[i - 1].Section, languages[i].Section);
    }
  }
  EXPECT_EQ(LanguageListEntry(languages[11]), u"Hindi - हिन्दी");
}

// The built-in data: every language's section loads and holds the same keys as English.
TEST(TranslationBuiltin, EverySectionLoadsWithEveryKey) {
  const std::optional<std::string> text = InflateTranslationData(BuiltinTranslationData());
  ASSERT_TRUE(text.has_value());
  TTranslationMap english;
  ASSERT_TRUE(ReadTranslationSection(*text, u"English", english));
  // The known short keys also used in DeriveShortKeyGivesTheKnownKeys map to their English texts.
  EXPECT_GT(english.size(), 300u);
  EXPECT_EQ(english[u"Pq2dQHdAHPsq"], u"Delete");
  EXPECT_EQ(english[u"8CdDbAtsA8Db"], u"Search for");

  TTranslations t(BuiltinTranslationData());
  for (const TLanguageInfo& language : TranslationLanguages()) {
    TTranslationMap map;
    ASSERT_TRUE(ReadTranslationSection(*text, language.Section, map)) << N(language.Section);
    // Every section holds exactly the English keys, and loading one gives that same count of
    // entries.
    for (const auto& [key, unused] : english) EXPECT_TRUE(map.count(key)) << N(language.Section) << " " << N(key);
    EXPECT_EQ(map.size(), english.size()) << N(language.Section);
    EXPECT_EQ(t.LoadLanguage(language.Section), llLoaded) << N(language.Section);
    EXPECT_EQ(t.EntryCount(), english.size()) << N(language.Section);
  }
}

TEST(TranslationBuiltin, GlobalLookupStartsInEnglishDefaults) {
  // No language has been loaded for the global lookups, so they use the English texts with
  // parameters and the capital.
  EXPECT_EQ(Translate(u"Results ({1})", u"Lookwise.button-results-x", u"4"), u"Results (4)");
  EXPECT_EQ(TranslateN(u"{1}/{2}", u"Lookwise.x", {u"a", u"b"}), u"A/b");
}

TEST(TranslationThreads, LookupsDuringLanguageChangesSeeOneLanguage) {
  TFixture f(TwoLanguages());
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      int n = 0;
      // Each reader makes at least 1000 lookups, even if the writer finishes first, so lookups
      // really overlap the changes.
      while (!stop.load() || n < 1000) {
        const std::u16string s = f.T.Translate(u"Delete", u"Lookwise.button-delete");
        // Anything other than one language's whole text means a lookup saw a half-changed state.
        if (s != u"Delete" && s != u"Löschen") ++wrong;
        ++n;
      }
    });
  }
  for (int i = 0; i < 200; ++i) f.T.LoadLanguage(i % 2 ? u"English" : u"German");
  stop = true;
  for (std::thread& r : readers) r.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Suite mode: a translation folder and a settings file of the tool suite.
class TranslationSuite : public ::testing::Test {
 protected:
  std::u16string Dir() const { return Folder.Path().u16string(); }
  void Write(const std::string& relative, std::string_view bytes) {
    test::WriteFileBytes(Folder.Path() / std::filesystem::path(relative), bytes);
  }
  // A custom file of `lines` lines whose custom section translates "Delete".
  static std::string CustomFile(size_t lines, std::string_view text, bool withSection = true) {
    std::string s = "[Other_Program]\r\n";
    // The header, the empty line, the custom header and the entry make four lines, so lines - 4
    // filler lines give exactly `lines`. For 101 that is 97 filler lines.
    for (size_t i = 0; i + 4 < lines; ++i) s += "k" + std::to_string(i) + "=v\r\n";
    s += "\r\n";
    s += withSection ? "[Custom_Strings_Lookwise]\r\n" : "[Something_Else]\r\n";
    s += ShortKeyUtf8(u"button-delete") + "=" + std::string(text) + "\r\n";
    return s;
  }
  // Reads through the real file system from the scratch folder.
  bool Load() { return T.LoadSuiteTranslation(SystemSettingsFileSystem(), Dir()); }
  std::u16string Delete() { return T.Translate(u"Delete", u"Lookwise.button-delete"); }

  test::ScratchDir Folder{"suite"};
  TTranslations T{""};
};

TEST_F(TranslationSuite, ReadsTheChosenFilesCustomSection) {
  ASSERT_EQ(CountTextLines(CustomFile(101, "x")), 101u);
  Write("Translations/English.txt", CustomFile(150, "Delete (suite)"));
  Write("Translations/German.txt", CustomFile(101, "Löschen"));
  // The spaces around the file name are trimmed before the file is looked up.
  Write("Settings/Translation.dat", "[Settings]\r\nFile= German.txt \r\n");
  EXPECT_TRUE(Load());
  EXPECT_EQ(Delete(), u"Löschen");
  EXPECT_FALSE(T.CurTranslationIsEng());

  // A file of 100 lines is no translation: nothing is taken from it.
  Write("Translations/German.txt", CustomFile(100, "Löschen"));
  // A failed load also drops the translation loaded before it, so lookups are English again.
  EXPECT_FALSE(Load());
  EXPECT_EQ(Delete(), u"Delete");

  // Enough lines but no custom section also fails.
  Write("Translations/German.txt", CustomFile(200, "Löschen", false));
  EXPECT_FALSE(Load());
  EXPECT_EQ(Delete(), u"Delete");
}

TEST_F(TranslationSuite, FallsBackToEnglishTxt) {
  Write("Translations/English.txt", CustomFile(150, "Delete (suite)"));
  Write("evil.txt", CustomFile(150, "outside"));
  // An empty setting, a missing file, and a name that climbs out of the folder with either
  // separator all fall back to Translations/English.txt. evil.txt is never read.
  for (const char* file : {"", "File=Missing.txt\r\n", "File=..\\evil.txt\r\n", "File=../evil.txt\r\n"}) {
    Write("Settings/Translation.dat", std::string("[Settings]\r\n") + file);
    EXPECT_TRUE(Load()) << file;
    EXPECT_EQ(Delete(), u"Delete (suite)") << file;
    EXPECT_TRUE(T.CurTranslationIsEng()) << file;
  }
}

TEST_F(TranslationSuite, NeedsBothFilesAndReadsOtherEncodings) {
  Write("Translations/English.txt", CustomFile(150, "Delete (suite)"));
  EXPECT_FALSE(Load());  // no Settings\Translation.dat
  EXPECT_EQ(Delete(), u"Delete");

  Write("Settings/Translation.dat", "[Settings]\r\nFile=Danish.txt\r\n");
  Write("Translations/Danish.txt", CustomFile(150, "Slet \xE6ndringer"));  // Windows-1252, not UTF-8
  EXPECT_TRUE(Load());
  EXPECT_EQ(Delete(), u"Slet ændringer");

  // With the UTF-8 byte-order mark in front, the file is read as UTF-8 instead.
  std::string utf8 = "\xEF\xBB\xBF" + CustomFile(150, "Sletă");
  Write("Translations/Danish.txt", utf8);
  EXPECT_TRUE(Load());
  EXPECT_EQ(Delete(), u"Sletă");
}

}  // namespace
}  // namespace lw::app
