// The window's command line, with and without the quotes the system may have dropped.
#include <gtest/gtest.h>

#include <vector>

#include "app/window/WindowCommandLine.h"
#include "support/U16.h"

namespace lw::app {
namespace {

constexpr char16_t kExe[] = u"Z:\\build\\lookwise.exe";

TCommandLineValues Parse(std::u16string_view line, std::vector<std::u16string> args) {
  args.insert(args.begin(), kExe);
  return ParseWindowCommandLine(line, args);
}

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

TEST(WindowCommandLine, SecondBareArgumentIsTheIgnoreTermsAndSwitchesKeepTheirOrder) {
  const TCommandLineValues v =
      Parse(u"lookwise.exe /KE foo|bar temp /From:c:\\a;c:\\b", {u"/KE", u"foo|bar", u"temp", u"/From:c:\\a;c:\\b"});
  EXPECT_EQ(v.SearchTerms, test::Us({"foo", "bar"}));
  EXPECT_EQ(v.IgnoreTerms, test::Us({"temp"}));
  EXPECT_TRUE(v.Kinds.RegistryKeys && v.Kinds.RegistryEntries);
  EXPECT_FALSE(v.Kinds.Files);
  EXPECT_EQ(v.Sources, test::Us({"c:\\a", "c:\\b"}));
}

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
  const TCommandLineValues v = Parse(u"lookwise.exe \"two words\" /NOSTART", {u"two words", u"/NOSTART"});
  EXPECT_EQ(v.SearchTerms, test::Us({"two words"}));
  EXPECT_FALSE(v.Start);
}

}  // namespace
}  // namespace lw::app
