/*
 * Tests for the command-line output helpers: TSV field escaping and its inverse, escaping control
 * characters for a terminal, JSON string quoting, and FormatCliResult in the text, TSV and JSON
 * formats. Two builders, File() and Value(), make a sample file hit and a sample registry-value
 * hit, and each format test passes them through FormatCliResult. The escaping tests pin the rules
 * that the format tests rely on, such as how a tab or a backslash inside a value is written.
 */
#include "app/cli/CliOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;

// Tab, CR and LF become \t, \r and \n. A run of backslashes is doubled only when it stands before
// t, r or n, or before a control that gets escaped, so ordinary paths stay as they are. For
// example "c:\\temp\\notes\\" doubles the two backslashes before t and n and keeps the trailing
// one.
TEST(CliTsvEscape, ControlsAndBackslashesBeforeEscapeLetters) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain", "plain"},
      {"a\tb\rc\nd", "a\\tb\\rc\\nd"},
      {"c:\\data\\file.txt", "c:\\data\\file.txt"},    // backslash before other letters: as is
      {"c:\\temp\\notes\\", "c:\\\\temp\\\\notes\\"},  // before t and n: doubled
      {"\\\\server\\share\\", "\\\\server\\share\\"},  // a run not before t, r, n stays
      {"x\\\\tail", "x\\\\\\\\tail"},                  // a run of two before t: four
      {"end\\", "end\\"},
      {"a\\\tb", "a\\\\\\tb"},  // backslash before a tab: doubled, then \t
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeTsvField(U(c.in)), c.out) << c.in;
}

// Control characters, including DEL 0x7F and the C1 unit 0x9B, become \x with two upper-case hex
// digits; tab, CR and LF stay. All other text, including a surrogate pair, is written as UTF-8.
TEST(CliTerminalEscape, ControlCharactersBecomeVisibleExceptTabAndLineBreaks) {
  struct Case {
    std::u16string in;
    const char* out;
  } cases[] = {
      {u"plain text", "plain text"},
      {u"tab\tCR\rLF\n", "tab\tCR\rLF\n"},
      {u"\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {std::u16string(u"nul\0end", 7), "nul\\x00end"},
      {u"del\x7F c1\x9B", "del\\x7F c1\\x9B"},
      {u"caf\u00E9 \u65E5 \U0001F600", "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80"},  // other text as UTF-8
      {u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeControlsForTerminal(c.in), c.out) << test::N(c.in);
}

TEST(CliTsvEscape, RoundTripsEveryMixOfBackslashesAndControls) {
  // Every string of length up to 5 over the units that matter comes back unchanged.
  const char16_t alphabet[] = {u'\\', u't', u'\t', u'n', u'\n', u'r', u'\r', u'x'};
  std::vector<std::u16string> all = {u""};
  // Lengths 1 to 5 over 8 units give 8+64+512+4096+32768 = 37448 strings; each one must escape
  // without a raw tab or newline and unescape back to itself.
  for (int len = 0; len < 5; ++len) {
    std::vector<std::u16string> next;
    for (const auto& s : all)
      for (char16_t c : alphabet) next.push_back(s + c);
    for (const auto& s : next) {
      const std::string escaped = EscapeTsvField(s);
      EXPECT_EQ(escaped.find('\t'), std::string::npos);
      EXPECT_EQ(escaped.find('\n'), std::string::npos);
      EXPECT_EQ(UnescapeTsvField(escaped), s) << escaped;
    }
    all = std::move(next);
  }
}

TEST(CliJsonString, EscapesQuotesBackslashesAndControls) {
  EXPECT_EQ(JsonString(U("a\"b\\c")), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(JsonString(U("\t\r\n\x01")), "\"\\t\\r\\n\\u0001\"");
  EXPECT_EQ(JsonString(U("Ärger €")), "\"\xc3\x84rger \xe2\x82\xac\"");
  std::u16string lone = u"a";
  lone.push_back(0xD800);
  // A lone high surrogate is written as U+FFFD, whose UTF-8 bytes are EF BF BD.
  EXPECT_EQ(JsonString(lone), "\"a\xef\xbf\xbd\"");
}

// A REG_SZ value hit whose data holds both a backslash before t and a real tab, so one value
// exercises both escape rules.
TThreadSearchResult Value() {
  TThreadSearchResult r;
  r.ResultType = soEntry_REG_SZ;
  r.ItemType = 4;
  r.Name = u"Path";
  r.Path = u"HKEY_CURRENT_USER\\Software\\Test\\";
  r.FullPath = r.Path + u" : Path";
  r.EntryValue = u"c:\\tools\tbin";
  r.Size = 24;
  return r;
}

// A file hit whose attributes {2, 32} show in JSON as "hidden" and "archive". Path differs in case
// from FullPath, which shows which field the output uses.
TThreadSearchResult File() {
  TThreadSearchResult r;
  r.ResultType = soFile;
  r.ItemType = 1;
  r.Name = u"a.txt";
  r.Path = u"C:\\Data\\";
  r.FullPath = u"c:\\data\\a.txt";
  r.Size = 12;
  r.LastModified = EncodeDateTime({2024, 3, 1, 8, 5, 9, 0});
  r.Attributes = {2, 32};
  return r;
}

TEST(CliFormat, TextIsTheFullPath) {
  // The text form is FullPath and a newline, not Path plus Name.
  EXPECT_EQ(FormatCliResult(File(), TCliFormat::Text), "c:\\data\\a.txt\n");
  EXPECT_EQ(FormatCliResult(Value(), TCliFormat::Text), "HKEY_CURRENT_USER\\Software\\Test\\ : Path\n");
}

TEST(CliFormat, TsvFieldsInOrder) {
  EXPECT_EQ(FormatCliResult(File(), TCliFormat::Tsv), "file\tc:\\data\\a.txt\t12\t2024-03-01T08:05:09\t\n");
  // For a value, the modified field is empty and the data is TSV-escaped: the backslash before t
  // is doubled and the tab becomes \t.
  EXPECT_EQ(FormatCliResult(Value(), TCliFormat::Tsv),
            "value\tHKEY_CURRENT_USER\\Software\\Test\\ : Path\t24\t\tc:\\\\tools\\tbin\n");
  // A folder with its total size from the size checker.
  TThreadSearchResult folder = File();
  folder.ItemType = 2;
  // The third argument supplies the folder total, which replaces Size in the size field.
  EXPECT_TRUE(FormatCliResult(folder, TCliFormat::Tsv, 4096).starts_with("folder\tc:\\data\\a.txt\t4096\t"));
}

TEST(CliFormat, JsonLine) {
  EXPECT_EQ(FormatCliResult(File(), TCliFormat::Json),
            "{\"kind\":\"file\",\"path\":\"c:\\\\data\\\\a.txt\",\"size\":12,\"modified\":\"2024-03-01T08:05:09\","
            "\"value\":\"\",\"attributes\":[\"hidden\",\"archive\"]}\n");
  EXPECT_EQ(FormatCliResult(Value(), TCliFormat::Json),
            "{\"kind\":\"value\",\"path\":\"HKEY_CURRENT_USER\\\\Software\\\\Test\\\\ : Path\",\"size\":24,"
            "\"modified\":null,\"value\":\"c:\\\\tools\\tbin\",\"attributes\":[]}\n");
}

}  // namespace
}  // namespace lw
