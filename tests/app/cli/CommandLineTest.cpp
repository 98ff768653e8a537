/*
 * Checks the command-line parser in layers: the extractors that cut a quoted term list, a switch
 * value or a flag out of the remaining text, the file-size text parser, and ParseCommandLine,
 * which combines them into a TCommandLineValues. Each extractor takes the text by reference and
 * removes what it consumed, so later extractions see only what is left. The table tests therefore
 * check the remaining text as well as the result.
 */
#include "app/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;
using Lines = std::vector<std::u16string>;

// The command line as the system gives it, with the quoted program path first.
TCommandLineValues Parse(const char* rest) {
  const std::u16string prog = U("C:\\Tools\\Lookwise.exe");
  const std::u16string line = u"\"" + prog + u"\" " + U(rest);
  // The terms are read from the line; the second argument is there so the vector has an argument
  // that is not the program itself, which the last test shows is needed for any search.
  const std::vector<std::u16string> args = {prog, U("x")};
  return ParseCommandLine(line, args);
}

// A leading quoted string is split at '|' and at line breaks, each piece trimmed and empty pieces
// dropped, so `" a |  | b "` gives {a, b}. It counts only when the quote opens a word: one after
// '/', ':' or '=' belongs to a switch value and the text is left whole.
TEST(CmdLineExtractQuoted, Table) {
  struct Case {
    const char* t;
    bool found;
    Lines list;
    const char* rest;
  } cases[] = {
      {"\"foo|bar\" /KE", true, {u"foo", u"bar"}, "/KE"},
      {"\" a |  | b \" x", true, {u"a", u"b"}, "x"},
      {"\"one\r\ntwo\"", true, {u"one", u"two"}, ""},
      {"no quotes", false, {}, "no quotes"},
      {"/From:\"c:\\x\" \"term\"", false, {}, "/From:\"c:\\x\" \"term\""},  // "/" before the quote
      {"x:\"y\"", false, {}, "x:\"y\""},
      {"x=\"y\"", false, {}, "x=\"y\""},
      {"\"open  ", false, {}, "open"},  // no closing quote: the text after the opening one stays
  };
  for (const auto& c : cases) {
    std::u16string t = U(c.t);
    // The list starts empty each time, so the failing cases show that nothing is added.
    Lines list;
    EXPECT_EQ(CmdLine_ExtractQuoted(t, list), c.found) << c.t;
    EXPECT_EQ(list, c.list) << c.t;
    EXPECT_EQ(t, U(c.rest)) << c.t;
  }
}

TEST(CmdLineExtractValue, Table) {
  struct Case {
    const char* t;
    const char* name;
    bool found;
    const char* value;
    const char* rest;
  } cases[] = {
      {"/F /From:c:\\temp\\ /A", "from", true, "c:\\temp\\", "/F  /A"},
      {"/FROM=\"c:\\my docs\\\" /F", "from", true, "c:\\my docs\\", " /F"},
      {"/Size:>10MB", "size", true, ">10MB", ""},
      {"/timeout:", "timeout", true, "", ""},
      {"/F", "from", false, "", "/F"},
      // Blanks between the separator and the value go with the switch.
      {"/From: c:\\a /K", "from", true, "c:\\a", " /K"},
  };
  for (const auto& c : cases) {
    // The value starts as "old" so that the miss case shows it is cleared to empty rather than
    // left alone.
    std::u16string t = U(c.t), value = u"old";
    EXPECT_EQ(CmdLine_ExtractValue(t, U(c.name), value), c.found) << c.t;
    EXPECT_EQ(value, U(c.value)) << c.t;
    EXPECT_EQ(t, U(c.rest)) << c.t;
  }
}

// The long form is tried first so that "/AND" is not read as "/A". Matching ignores case and takes
// whole words only, so "/ANDX" and "/AB" stay. A flag goes together with the blank after it when
// there is one, and the blank before it stays.
TEST(CmdLineExtractFlag, LongFormFirstThenShortAndOnlyWholeWords) {
  std::u16string t = u"/F /AND /K";
  EXPECT_TRUE(CmdLine_ExtractFlag(t, u"A", u"AND"));
  EXPECT_EQ(t, u"/F /K");
  t = u"/F /a";
  EXPECT_TRUE(CmdLine_ExtractFlag(t, u"A", u"AND"));
  EXPECT_EQ(t, u"/F ");
  t = u"/ANDX /AB";
  EXPECT_FALSE(CmdLine_ExtractFlag(t, u"A", u"AND"));
  EXPECT_EQ(t, u"/ANDX /AB");
}

// A whole number, an optional '>', and an optional kb, MB or TB unit in any case, with or without
// a space; units are powers of 1024, e.g. 30 MB = 30 × 1048576 = 31457280. "0" is accepted but
// "00" is not. A bare "b" unit, decimals, empty text, an unknown unit, and products beyond 64 bits
// give nullopt.
TEST(ParseFileSizeText, Table) {
  struct Case {
    const char* text;
    std::optional<uint64_t> bytes;
  } cases[] = {
      {"30 MB", 31457280},
      {"600 MB", 629145600},
      {"600MB", 629145600},
      {"10kb", 10240},
      {"500", 500},
      {"0", 0},
      {"1 TB", 1099511627776ull},
      {">10MB", 10485760},
      {"500 b", std::nullopt},
      {"500b", std::nullopt},
      {"1.5 GB", std::nullopt},
      {"", std::nullopt},
      {"big", std::nullopt},
      {"00", std::nullopt},
      {"10 xb", std::nullopt},
      {"99999999999 tb", std::nullopt},  // would wrap around 64 bits
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFileSizeText(U(c.text)), c.bytes) << c.text;
}

// The kinds come from the kind switch left over after all the others are extracted. "/KE" sets the
// last two of the four, "/F" the first, no switch all four, and "/S" none, which also clears
// Start. A /From with a path fills Sources and clears QuickSources.
TEST(ParseCommandLine, KindsFromTheFirstSwitchLeft) {
  auto v = Parse("\"foo|bar\" /KE");
  EXPECT_TRUE(v.HasSearch);
  EXPECT_EQ(v.SearchTerms, (Lines{u"foo", u"bar"}));
  EXPECT_EQ(v.Kinds, (TSearchKinds{false, false, true, true}));
  EXPECT_TRUE(v.Start);
  EXPECT_TRUE(v.QuickSources);
  EXPECT_TRUE(v.DefaultExcludes);

  v = Parse("\"foobar\" /F /From:c:\\temp\\");
  EXPECT_EQ(v.Kinds, (TSearchKinds{true, false, false, false}));
  EXPECT_FALSE(v.QuickSources);
  EXPECT_EQ(v.Sources, (Lines{u"c:\\temp\\"}));

  v = Parse("\"foobar\"");
  EXPECT_EQ(v.Kinds, (TSearchKinds{true, true, true, true}));

  // /S names no kind: every kind unchecked, so no start.
  v = Parse("\"foobar\" /S");
  EXPECT_FALSE(v.Kinds.Any());
  EXPECT_FALSE(v.Start);
}

TEST(ParseCommandLine, SourcesExclusionsAndIgnoreTerms) {
  // A second quoted list becomes IgnoreTerms. /From splits at ';'. /Not fills Excludes and clears
  // DefaultExcludes, and "/D" picks the second kind.
  auto v = Parse("\"x\" \"temp|cache\" /From:c:\\a;c:\\b /Not:c:\\a\\old /D");
  EXPECT_EQ(v.IgnoreTerms, (Lines{u"temp", u"cache"}));
  EXPECT_EQ(v.Sources, (Lines{u"c:\\a", u"c:\\b"}));
  EXPECT_FALSE(v.DefaultExcludes);
  EXPECT_EQ(v.Excludes, (Lines{u"c:\\a\\old"}));
  EXPECT_EQ(v.Kinds, (TSearchKinds{false, true, false, false}));
  // A /From value of just "c" and an empty /Not value leave both defaults on.
  v = Parse("\"x\" /From:c /Not:");
  EXPECT_TRUE(v.QuickSources);
  EXPECT_TRUE(v.DefaultExcludes);
}

// A leading '>' or trailing '+' gives fsmOnlyBigger, a leading '<' gives fsmOnlySmaller, and a
// bare size gives fsmOnlyEqual. SizeText keeps the size without its sign. Text that does not
// parse, such as "big", still turns the filter on but withholds Start.
TEST(ParseCommandLine, SizeFilter) {
  struct Case {
    const char* line;
    bool on;
    TFileSizeSearchMode mode;
    const char* text;
    bool start;
  } cases[] = {
      {"\"x\" /Size:>10MB", true, fsmOnlyBigger, "10MB", true},
      {"\"x\" /Size:10MB+", true, fsmOnlyBigger, "10MB", true},
      {"\"x\" /Size:<1kb", true, fsmOnlySmaller, "1kb", true},
      {"\"x\" /Size:500", true, fsmOnlyEqual, "500", true},
      {"\"x\" /Size:big", true, fsmOnlyEqual, "big", false},
      {"\"x\"", false, fsmNone, "", true},
  };
  for (const auto& c : cases) {
    const auto v = Parse(c.line);
    EXPECT_EQ(v.SizeFilterOn, c.on) << c.line;
    EXPECT_EQ(v.SizeMode, c.mode) << c.line;
    EXPECT_EQ(v.SizeText, U(c.text)) << c.line;
    EXPECT_EQ(v.Start, c.start) << c.line;
  }
}

// A timeout of 0 leaves MaxSeconds unset while 30 sets it. /NOSTART sets NoStart and clears Start,
// and /NOAUTO clears Start as well.
TEST(ParseCommandLine, LimitsLogicAndHoldingBack) {
  auto v = Parse("\"a|b\" /AND /timeout:0 /max:500 /NOSTART");
  EXPECT_TRUE(v.LogicAnd);
  EXPECT_FALSE(v.MaxSeconds.has_value());
  EXPECT_EQ(v.MaxResults, 500);
  EXPECT_TRUE(v.NoStart);
  EXPECT_FALSE(v.Start);
  v = Parse("\"a\" /NOAUTO /timeout:30");
  EXPECT_FALSE(v.Start);
  EXPECT_EQ(v.MaxSeconds, 30);
  // The remaining kind switch is still found after the others were taken out.
  EXPECT_EQ(v.Kinds, (TSearchKinds{true, true, true, true}));
}

TEST(ParseCommandLine, SearchInsideWords) {
  // /In: items are matched by what they contain, so "docx" turns on Doc.
  auto v = Parse("\"x\" /In:docx|pdf /F");
  EXPECT_TRUE(v.Inside.Doc);  // docx holds doc
  EXPECT_TRUE(v.Inside.Pdf);
  EXPECT_FALSE(v.Inside.Zip);
  EXPECT_EQ(v.Inside.ToSet(), (TSearchInsideFiles{sifDoc, sifPdf}));
  v = Parse("\"x\" /F");
  EXPECT_FALSE(v.Inside.Any());
}

// HasSearch needs a leading, non-empty quoted term: switches alone, a quote inside a /From value,
// or "" give none.
TEST(ParseCommandLine, NothingWithoutAQuotedTerm) {
  EXPECT_FALSE(Parse("/tray").HasSearch);
  EXPECT_FALSE(Parse("/admin").HasSearch);
  EXPECT_FALSE(Parse("/From:\"c:\\x\\\" \"term\"").HasSearch);
  EXPECT_FALSE(Parse("\"\" /F").HasSearch);
  // No arguments, or the first argument is the program itself.
  const std::u16string prog = u"C:\\Tools\\Lookwise.exe";
  const std::vector<std::u16string> onlyProg = {prog};
  // With only the program in the argument vector, a quoted term on the line is not enough.
  EXPECT_FALSE(ParseCommandLine(u"\"C:\\Tools\\Lookwise.exe\" \"x\"", onlyProg).HasSearch);
  const std::vector<std::u16string> self = {prog, u"c:\\tools\\lookwise.exe"};
  // The argument is compared with the program path without case, so a lower-case copy still counts
  // as the program.
  EXPECT_FALSE(ParseCommandLine(u"\"C:\\Tools\\Lookwise.exe\" \"c:\\tools\\lookwise.exe\"", self).HasSearch);
}

}  // namespace
}  // namespace lw
