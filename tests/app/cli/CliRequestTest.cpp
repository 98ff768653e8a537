/*
 * Tests for turning command-line arguments into a search. ParseCliArguments reads terms, ignore
 * terms, kind switches and switch values, and refuses bad input with a message.
 * IsWellFormedSearchPath judges single paths. ChooseSourceLists picks the source and exclusion
 * lists, CheckCliRequest runs the window's checks over them, and BuildCliRequest maps the parsed
 * options into a search request. The tests follow that order: parse, choose the lists, check them,
 * then build.
 */
#include "app/cli/CliRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;
using Lines = std::vector<std::u16string>;

// Converts narrow literals to UTF-16 arguments and parses them.
TCliParse Parse(std::initializer_list<const char*> args) {
  std::vector<std::u16string> v;
  for (const char* a : args) v.push_back(U(a));
  return ParseCliArguments(v);
}

TEST(CliArguments, TermsIgnoreTermsAndKinds) {
  // The first positional argument holds the search terms and the second holds the ignore terms,
  // both split on '|'. /KE selects only the last two of the four kinds.
  auto p = Parse({"foo|bar", "/KE", "tmp|old"});
  ASSERT_EQ(p.Error, u"");
  EXPECT_EQ(p.Options.SearchTerms, (Lines{u"foo", u"bar"}));
  EXPECT_EQ(p.Options.IgnoreTerms, (Lines{u"tmp", u"old"}));
  EXPECT_EQ(p.Options.Kinds, (TSearchKinds{false, false, true, true}));

  // A newline splits terms just as '|' does. With no kind switch, all four kinds are searched.
  p = Parse({"one\ntwo|three"});
  EXPECT_EQ(p.Options.SearchTerms, (Lines{u"one", u"two", u"three"}));
  EXPECT_EQ(p.Options.Kinds, (TSearchKinds{true, true, true, true}));

  // Several kind switches add up; a regular-expression term is a term, not a switch.
  p = Parse({"/F", "/colou?r/", "/d"});
  ASSERT_EQ(p.Error, u"");
  EXPECT_EQ(p.Options.SearchTerms, (Lines{u"/colou?r/"}));
  EXPECT_EQ(p.Options.Kinds, (TSearchKinds{true, true, false, false}));
}

TEST(CliArguments, Errors) {
  struct Case {
    std::initializer_list<const char*> args;
    const char* error;
  } cases[] = {
      {{"x", "/S"}, "Unknown switch: /S"},
      {{"x", "/Meta:1"}, "Unknown switch: /Meta:1"},
      {{"a", "b", "c"}, "Unexpected argument: c"},
      {{"x", "/Depth:deep"}, "Invalid value: /Depth:deep"},
      {{"x", "/Attr:hidden,shiny"}, "Invalid value: /Attr:hidden,shiny"},
      {{"x", "/RegTypes:SZ,FLOAT"}, "Invalid value: /RegTypes:SZ,FLOAT"},
      {{"x", "/Format:xml"}, "Invalid value: /Format:xml"},
      {{"x", "/MaxDoc:lots"}, "Invalid value: /MaxDoc:lots"},
      {{"x", "/MaxZip:-5"}, "Invalid value: /MaxZip:-5"},
      // Every switch alike: a value that is no number, no known word or no size is refused
      // with the switch named, never taken as its nearest meaning or as nothing at all.
      {{"x", "/In:bogus"}, "Invalid value: /In:bogus"},
      {{"x", "/In:pdf|bogus"}, "Invalid value: /In:pdf|bogus"},
      {{"x", "/In:"}, "Invalid value: /In:"},
      {{"x", "/max:abc"}, "Invalid value: /max:abc"},
      {{"x", "/max"}, "Invalid value: /max"},
      {{"x", "/timeout:x"}, "Invalid value: /timeout:x"},
      {{"x", "/timeout:1.5"}, "Invalid value: /timeout:1.5"},
      {{"x", "/FileTime:-3"}, "Invalid value: /FileTime:-3"},
      {{"x", "/Size:-5"}, "Invalid value: /Size:-5"},
      {{"x", "/Size:huge"}, "Invalid value: /Size:huge"},
      {{"x", "/Size:<5MB+"}, "Invalid value: /Size:<5MB+"},
      {{"x", "/Size:"}, "Invalid value: /Size:"},
      {{"x", "/Near:close"}, "Invalid value: /Near:close"},
      {{"x", "/Ext:"}, "Invalid value: /Ext:"},
      {{"x", "/Attr:"}, "Invalid value: /Attr:"},
      {{"x", "/RegTypes:"}, "Invalid value: /RegTypes:"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseCliArguments(std::vector<std::u16string>([&] {
                std::vector<std::u16string> v;
                for (const char* a : c.args) v.push_back(U(a));
                return v;
              }()))
                  .Error,
              U(c.error));
}

TEST(CliArguments, Switches) {
  // /From splits on both ';' and '|'. Extensions are lower-cased, "-system" means the opposite
  // attribute, and out-of-range numbers are replaced as the expectations below show.
  auto p = Parse({"x",
                  "/From:c:\\a;c:\\b|hkey_current_user\\software",
                  "/Not:c:\\a\\old",
                  "/Size:>10MB",
                  "/In:pdf,txt",
                  "/TextExt:LOG",
                  "/Ext:TXT,Md",
                  "/Attr:hidden,-system",
                  "/AND",
                  "/Near:0",
                  "/Depth:-3",
                  "/timeout:0",
                  "/max:60000",
                  "/FileTime:5",
                  "/MaxDoc:1 MB",
                  "/RegName",
                  "/RegTypes:reg_sz,DWORD",
                  "/NoName",
                  "/Meta",
                  "/Chars",
                  "/Sound",
                  "/HideBadReg",
                  "/Sizes",
                  "/Format:tsv",
                  "/Out:c:\\o.txt"});
  ASSERT_EQ(p.Error, u"");
  const TCliOptions& o = p.Options;
  // An explicit /From turns the built-in quick source lists off.
  EXPECT_FALSE(o.QuickSources);
  EXPECT_EQ(o.Sources, (Lines{u"c:\\a", u"c:\\b", u"hkey_current_user\\software"}));
  EXPECT_EQ(o.Excludes, (Lines{u"c:\\a\\old"}));
  EXPECT_TRUE(o.SizeFilterOn);
  EXPECT_EQ(o.SizeMode, fsmOnlyBigger);
  EXPECT_EQ(o.SizeText, u"10MB");
  EXPECT_TRUE(o.ContentOn);
  EXPECT_EQ(o.Inside.ToSet(), (TSearchInsideFiles{sifPdf, sifText}));
  EXPECT_EQ(o.TextExts, u"log");
  EXPECT_EQ(o.FileExts, u"txt,md");
  EXPECT_EQ(o.Attribs, (TFileAttribMode{amOnlyHidden, amNoSystem}));
  EXPECT_TRUE(o.LogicAnd);
  EXPECT_EQ(o.Near, 3);  // below 1 becomes 3
  EXPECT_EQ(o.Depth, 0);
  EXPECT_EQ(o.MaxSeconds, 300);  // /timeout:0 changes nothing
  // 60000 is above the cap, so it becomes 49999.
  EXPECT_EQ(o.MaxResults, 49999);
  EXPECT_EQ(o.MaxSecondsPerFile, 5);
  // "1 MB" with a space is read as 1048576 bytes.
  EXPECT_EQ(o.MaxDocSize, 1048576u);
  EXPECT_TRUE(o.RegName);
  EXPECT_FALSE(o.RegData);  // /RegName alone: names only
  EXPECT_EQ(o.RegTypes, (TSearchObjects{soEntry_REG_SZ, soEntry_REG_DWORD}));
  // /NoName turns off matching by name.
  EXPECT_FALSE(o.ByName);
  EXPECT_TRUE(o.Meta && o.Chars && o.Sound && o.HideBadReg && o.Sizes);
  EXPECT_EQ(o.Format, TCliFormat::Tsv);
  EXPECT_EQ(o.OutFile, u"c:\\o.txt");
}

TEST(CliArguments, WellFormedNumbersOutOfRangeKeepTheirDocumentedMeaning) {
  auto p = Parse({"x", "/max:0", "/timeout:-4", "/Depth:-3", "/Near:0", "/FileTime:0"});
  ASSERT_EQ(p.Error, u"");
  // /max:0 falls back to 9999, and a negative timeout keeps the 300-second default.
  EXPECT_EQ(p.Options.MaxResults, 9999);  // only numbers above 0 count
  EXPECT_EQ(p.Options.MaxSeconds, 300);
  EXPECT_EQ(p.Options.Depth, 0);
  EXPECT_EQ(p.Options.Near, 3);
  EXPECT_EQ(p.Options.MaxSecondsPerFile, 0);

  // Beyond the 32-bit range a number is as large as it gets.
  p = Parse({"x", "/max:99999999999", "/timeout:+99999999999", "/Depth:99999999999"});
  ASSERT_EQ(p.Error, u"");
  EXPECT_EQ(p.Options.MaxResults, 49999);
  EXPECT_EQ(p.Options.MaxSeconds, 2147483647);
  EXPECT_EQ(p.Options.Depth, 2147483647);

  // The documented size and content forms.
  for (const char* size : {"/Size:>10MB", "/Size:<1kb", "/Size:500", "/Size:10MB+", "/Size:1 GB"})
    EXPECT_EQ(Parse({"x", size}).Error, u"") << size;
  // /In accepts ';', space and ',' as separators, in any case.
  p = Parse({"x", "/In:ZIP;rar docx,Epub"});
  ASSERT_EQ(p.Error, u"");
  EXPECT_EQ(p.Options.Inside.ToSet(), (TSearchInsideFiles{sifZip, sifRar, sifDoc, sifEpub}));
}

TEST(CliRequest, EntriesAloneSearchNamesAndDataOfEveryType) {
  auto p = Parse({"x|y", "/E", "/A", "/Near:4"});
  // /E alone searches entry names and data of every registry value type. /A with two terms turns
  // on AND with proximity 4. The session ID passes through unchanged, and with no extensions or
  // attributes given, all are allowed.
  const auto r = BuildCliRequest(p.Options, {u"hkey_current_user\\"}, {}, u"0000ABCD");
  EXPECT_EQ(r.Target, TSearchObjects({soEntry, soData}) | kAllRegistryValueTypes);
  EXPECT_FALSE(r.LogicModeOR);
  EXPECT_EQ(r.ProximitySearch, 4);
  EXPECT_EQ(r.SessionID, u"0000ABCD");
  EXPECT_EQ(r.FileExts, u"*");
  EXPECT_EQ(r.FileAttribSearch, TFileAttribMode{amAny});
  EXPECT_TRUE(r.SearchInsideFiles.Empty());

  // AND needs two terms; text files get the default list when none is given.
  p = Parse({"x", "/A", "/Near:4", "/F", "/In:txt", "/Size:<1kb"});
  const auto r2 = BuildCliRequest(p.Options, {u"c:\\"}, {}, u"1");
  EXPECT_TRUE(r2.LogicModeOR);
  EXPECT_EQ(r2.ProximitySearch, 0);
  EXPECT_EQ(r2.Target, TSearchObjects{soFile});
  EXPECT_EQ(r2.SearchInsideTextFiles, kDefaultTextFileExts);
  EXPECT_EQ(r2.FileSearchMode, fsmOnlySmaller);
  EXPECT_EQ(r2.FileSearchSize, 1024u);
}

TEST(CliRequest, WellFormedPaths) {
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {
      {"c:\\", true},
      {"c:\\data\\old files\\", true},
      {"c:\\\\", false},
      {"c:\\a\\\\b\\", false},
      {"c:\\a \\", false},
      {"c:\\a\\..\\", false},
      {"c:\\a\\...\\", true},
      {"c:\\a?\\", false},
      {"c:\\a/b\\", false},
      {"1:\\", false},
      {"\\\\server\\share\\", true},
      {"\\\\\\server\\", false},
      {"hkey_current_user\\software\\", true},
      {"hkey_classes_root\\", true},
      {"hkey_current_user\\hkey_users\\", false},
      {"hkey_nowhere\\x\\", false},
      {"hkey_current_user\\a\\\\b\\", false},
      {"relative\\path\\", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWellFormedSearchPath(U(c.path)), c.ok) << c.path;
}

// The window's checks, in their order, with their English messages.
TEST(CliRequest, ChecksAndMessages) {
  struct Case {
    std::initializer_list<const char*> args;
    const char* message;  // "" = passes
  } cases[] = {
      {{" | ", "/From:c:\\x"}, "Please enter at least one search term."},
      {{"x", "/F", "/NoName", "/From:c:\\x"}, "Please choose at least one data type to search for."},
      {{"x", "/F", "/NoName", "/Meta", "/From:c:\\x"}, ""},
      {{"my temp files", "temp", "/From:c:\\x"}, "Your search terms seem to include your ignore terms."},
      {{"x", "/K", "/From:c:\\x"}, "Please enter at least one path to search from."},
      {{"x", "/F", "/From:hkey_current_user\\x"}, "Please enter at least one path to search from."},
      {{"x", "/From:c:\\x\\..\\y"}, "Invalid path:\nc:\\x\\..\\y\\"},
      {{"x", "/From:c:\\x", "/Not:c:\\a\\\\b"}, "Invalid path:\nc:\\a\\\\b\\"},
      {{"x", "/From:c:\\data|c:\\data\\old"},
       "Error: The search paths are confusing. You have asked to perform a search from \"c:\\data\\\" and also "
       "\"c:\\data\\old\\\". The first path already includes the second path."},
      {{"x", "/From:C:\\Data", "/Not:\"c:\\data\\old\""}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::u16string> args;
    for (const char* a : c.args) args.push_back(U(a));
    const auto p = ParseCliArguments(args);
    ASSERT_EQ(p.Error, u"");
    Lines sources, excludes;
    ChooseSourceLists(p.Options, {}, sources, excludes);
    const auto message = CheckCliRequest(p.Options, sources, excludes);
    // value_or maps a passing check (no message) to "", matching the cases marked "".
    EXPECT_EQ(message.value_or(u""), U(c.message)) << *c.args.begin() << " " << *(c.args.end() - 1);
  }
}

// The window's checks on a size text and on the value types; the arguments refuse such values
// already (naming the switch), but the checks stay as the window has them.
TEST(CliRequest, SizeAndValueTypeChecksOnOptionsGivenDirectly) {
  // Fields are changed after parsing to reach checks that the parser would never let through.
  TCliOptions size = Parse({"x", "/Size:>1kb", "/From:c:\\x"}).Options;
  size.SizeText = u"big";
  TCliOptions types = Parse({"x", "/E", "/RegTypes:SZ", "/From:hkey_current_user\\x"}).Options;
  types.RegTypes = {};
  const std::pair<const TCliOptions*, const char16_t*> cases[] = {
      {&size, u"Please enter a valid file size."},
      {&types, u"Please choose at least one registry data type."},
  };
  for (const auto& [o, message] : cases) {
    Lines sources, excludes;
    ChooseSourceLists(*o, {}, sources, excludes);
    EXPECT_EQ(CheckCliRequest(*o, sources, excludes).value_or(u""), message);
  }
}

TEST(CliRequest, CheckedListsAreNormalised) {
  // Checking also normalises the lists: lower case, quotes stripped and a trailing backslash
  // added.
  const auto p = Parse({"x", "/From:C:\\Data", "/Not:\"c:\\data\\old\""});
  Lines sources, excludes;
  ChooseSourceLists(p.Options, {}, sources, excludes);
  ASSERT_FALSE(CheckCliRequest(p.Options, sources, excludes).has_value());
  EXPECT_EQ(sources, (Lines{u"c:\\data\\"}));
  EXPECT_EQ(excludes, (Lines{u"c:\\data\\old\\"}));
}

TEST(CliRequest, QuickSourcesTakeTheBuiltInListsAndAddNotEntries) {
  TDefaultSourceLists d;
  d.Includes = {u"C:\\", u"HKEY_CURRENT_USER\\"};
  d.Excludes = {u"C:\\ProgramData\\"};
  d.ExcludesQuick = {u"C:\\ProgramData\\", u"C:\\Windows\\WinSxS\\"};
  Lines sources, excludes;
  // Without /From, the built-in Includes are used together with ExcludesQuick, and each /Not entry
  // is appended as written, with no trailing backslash added.
  ChooseSourceLists(Parse({"x", "/Not:c:\\junk"}).Options, d, sources, excludes);
  EXPECT_EQ(sources, d.Includes);
  EXPECT_EQ(excludes, (Lines{u"C:\\ProgramData\\", u"C:\\Windows\\WinSxS\\", u"c:\\junk"}));
  // Custom sources with a short /Not: restore the default exclusions for custom sources.
  ChooseSourceLists(Parse({"x", "/From:d:\\", "/Not:"}).Options, d, sources, excludes);
  EXPECT_EQ(sources, (Lines{u"d:\\"}));
  EXPECT_EQ(excludes, d.Excludes);
}

}  // namespace
}  // namespace lw
