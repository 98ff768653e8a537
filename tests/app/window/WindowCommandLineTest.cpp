// The window's command line, with and without the quotes the system may have dropped.
#include <gtest/gtest.h>

#include <vector>

#include "app/window/WindowCommandLine.h"
#include "support/U16.h"

namespace lw::app {
namespace {

// Parse places this path in front as the first element, like a real argument vector.
constexpr char16_t kExe[] = u"Z:\\build\\lookwise.exe";

// The raw line and the split arguments are both passed, because the tests below expect the same
// result whether or not the term kept its quotes in the raw line.
TCommandLineValues Parse(std::u16string_view line, std::vector<std::u16string> args) {
  args.insert(args.begin(), kExe);
  return ParseWindowCommandLine(line, args);
}

// /F selects files only. Start stays true when there is no /NOSTART.
TEST(WindowCommandLine, UnquotedTermWorksAsAQuotedOne) {
  const TCommandLineValues quoted = Parse(u"\"Z:\\build\\lookwise.exe\" \"zanzibar\" /F", {u"zanzibar", u"/F"});
  const TCommandLineValues bare = Parse(u"\"Z:\\build\\lookwise.exe\" zanzibar /F", {u"zanzibar", u"/F"});
  ASSERT_TRUE(bare.HasSearch);
  EXPECT_EQ(bare.SearchTerms, test::Us({"zanzibar"}));
  EXPECT_TRUE(bare.Kinds.Files);
  EXPECT_FALSE(bare.Kinds.Folders);
  EXPECT_TRUE(bare.Start);
  EXPECT_EQ(bare.SearchTerms, quoted.SearchTerms);
  EXPECT_EQ(bare.Kinds, quoted.Kinds);
  EXPECT_EQ(bare.Start, quoted.Start);
}

// "|" splits the first bare argument into search terms, and the second bare argument becomes the
// ignore terms. /KE selects registry keys and entries instead of files, and ";" splits the /From:
// value into sources.
TEST(WindowCommandLine, SecondBareArgumentIsTheIgnoreTermsAndSwitchesKeepTheirOrder) {
  const TCommandLineValues v =
      Parse(u"lookwise.exe /KE foo|bar temp /From:c:\\a;c:\\b", {u"/KE", u"foo|bar", u"temp", u"/From:c:\\a;c:\\b"});
  EXPECT_EQ(v.SearchTerms, test::Us({"foo", "bar"}));
  EXPECT_EQ(v.IgnoreTerms, test::Us({"temp"}));
  EXPECT_TRUE(v.Kinds.RegistryKeys && v.Kinds.RegistryEntries);
  EXPECT_FALSE(v.Kinds.Files);
  EXPECT_EQ(v.Sources, test::Us({"c:\\a", "c:\\b"}));
}

// The split arguments hold the value as one element, even though the raw line has an unquoted
// space inside it.
TEST(WindowCommandLine, SwitchValueWithASpaceKeepsItsValue) {
  const TCommandLineValues v =
      Parse(u"lookwise.exe needle /From:C:\\My Files\\ /F", {u"needle", u"/From:C:\\My Files\\", u"/F"});
  EXPECT_EQ(v.Sources, test::Us({"C:\\My Files\\"}));
  EXPECT_TRUE(v.Kinds.Files);
}

TEST(WindowCommandLine, QuotedLinesAndSwitchesAloneAreReadAsTheyAre) {
  // A quote anywhere: the rules of the quoted form apply unchanged, so a "/" before the first
  // quote still means that no search term is found.
  EXPECT_FALSE(Parse(u"lookwise.exe /From:\"c:\\x\" \"term\"", {u"/From:c:\\x", u"term"}).HasSearch);
  EXPECT_FALSE(Parse(u"lookwise.exe /tray", {u"/tray"}).HasSearch);
  EXPECT_FALSE(Parse(u"lookwise.exe /tray /admin", {u"/tray", u"/admin"}).HasSearch);
  EXPECT_FALSE(Parse(u"lookwise.exe", {}).HasSearch);
  // A quoted term with a space stays one term, and /NOSTART clears Start.
  const TCommandLineValues v = Parse(u"lookwise.exe \"two words\" /NOSTART", {u"two words", u"/NOSTART"});
  EXPECT_EQ(v.SearchTerms, test::Us({"two words"}));
  EXPECT_FALSE(v.Start);
}

}  // namespace
}  // namespace lw::app

#include "../settings/SettingsFakes.h"

namespace lw::app {
namespace {

TEST(WindowCommandLine, ApplyFillsTheSearchPage) {
  test::TFakeMachine machine;
  machine.Drives = {u'C', u'D'};
  machine.Fixed = {u'C'};
  // The default lists are built from the fake machine, with drives C and D and only C fixed, and
  // they supply the sources and exclusions expected below.
  TDefaultLists defaults(machine);

  TSearchInputs in;
  in.Search = u"old";
  in.SourceQuick = false;
  in.Sources = u"X:\\";
  in.InsideZip = true;
  TGeneralSettings limits;
  const std::vector<std::u16string> args{kExe, u"foo|bar", u"/KE", u"/A", u"/timeout:60", u"/Size:>10MB", u"/In:pdf"};
  ApplyCommandLine(ParseWindowCommandLine(u"lookwise.exe foo|bar /KE /A /timeout:60 /Size:>10MB /In:pdf", args), in,
                   limits, defaults);
  // The search terms replace the old text, one per CRLF-separated line, and the ignore text is
  // cleared.
  EXPECT_EQ(in.Search, u"foo\r\nbar");
  EXPECT_EQ(in.Ignore, u"");
  EXPECT_FALSE(in.LogicOr);
  // The timeout goes in as text, and the result limit is set to "9999".
  EXPECT_EQ(limits.MaxSeconds, u"60");
  EXPECT_EQ(limits.MaxResults, u"9999");
  EXPECT_TRUE(in.SizeOn);
  // ">10MB" gives size choice 2, with the number and unit kept as text.
  EXPECT_EQ(in.SizeChoice, 2);
  EXPECT_EQ(in.SizeText, u"10MB");
  EXPECT_TRUE(in.InsidePdf);
  EXPECT_FALSE(in.InsideZip);  // the switch names every box it wants
  EXPECT_TRUE(in.SourceQuick);
  // The given sources are replaced by the quick default lists.
  EXPECT_EQ(in.Sources, defaults.Includes());
  EXPECT_EQ(in.Exclude, defaults.Excludes());
  EXPECT_TRUE(in.Keys && in.Entries);
  EXPECT_FALSE(in.Files || in.Folders);
}

TEST(WindowCommandLine, ApplyWithoutTermsChangesNothing) {
  test::TFakeMachine machine;
  TDefaultLists defaults(machine);
  TSearchInputs in;
  in.Search = u"kept";
  TGeneralSettings limits;
  const std::vector<std::u16string> args{kExe, u"/tray"};
  ApplyCommandLine(ParseWindowCommandLine(u"lookwise.exe /tray", args), in, limits, defaults);
  EXPECT_EQ(in.Search, u"kept");
  // The whole input set is compared with a fresh one that only has Search set, so not a single
  // field moved.
  EXPECT_EQ(in, ([] {
              TSearchInputs x;
              x.Search = u"kept";
              return x;
            })());
}

}  // namespace
}  // namespace lw::app
