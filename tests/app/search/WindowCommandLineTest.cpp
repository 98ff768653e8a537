#include "app/search/WindowCommandLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../settings/SettingsFakes.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::U;

const std::u16string kProg = u"C:\\Tools\\Lookwise.exe";

// The system's argument vector of a line after the program's path, split at blanks (quotes
// dropped), as the shell hands it over.
std::vector<std::u16string> Args(std::u16string_view rest) {
  std::vector<std::u16string> args = {kProg};
  std::u16string cur;
  bool quoted = false;
  for (char16_t c : rest) {
    if (c == u'"') {
      quoted = !quoted;
    } else if (c == u' ' && !quoted) {
      if (!cur.empty()) args.push_back(std::move(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) args.push_back(cur);
  return args;
}

TEST(WindowCommandLine, UnquotedTermsReadAsQuotedOnes) {
  struct Case {
    const char* raw;  // after the quoted program path
    const char* read;
  } cases[] = {
      {"zanzibar /F", "\"zanzibar\" /F"},
      {"zanzibar temp /F /From:c:\\x\\", "\"zanzibar\" \"temp\" /F /From:c:\\x\\"},
      {"foo|bar /KE", "\"foo|bar\" /KE"},
      {"/F zanzibar", "/F \"zanzibar\""},    // where the terms stand is the parser's business
      {"\"foo bar\" /F", "\"foo bar\" /F"},  // quotes given: read as it is
      {"/tray", "/tray"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::u16string raw = u"\"" + kProg + u"\" " + U(c.raw);
    EXPECT_EQ(WindowCommandLineText(raw, Args(U(c.raw))), u"\"" + kProg + u"\" " + U(c.read)) << c.raw;
  }
  // A program path without quotes.
  EXPECT_EQ(WindowCommandLineText(u"lookwise.exe zanzibar", std::vector<std::u16string>{u"lookwise.exe", u"zanzibar"}),
            u"\"lookwise.exe\" \"zanzibar\"");
}

struct Page {
  test::TFakeSettingsDisk Disk{"[Settings]\r\n"};
  std::unique_ptr<TSettingsStore> Store;
  TSearchInputs In;
  TGeneralSettings G;
  Page() {
    TAppFolders f;
    f.FAppDir = test::kApp;
    f.FTempDir = test::kApp;
    f.FAppMode = amSetup;
    Store = std::make_unique<TSettingsStore>(f, Disk.Fs);
    In = Init_Search_Settings_UI(Disk.Defaults);
  }
  TCommandLineApplied Apply(const char* rest) {
    const std::u16string r = U(rest);
    const auto args = Args(r);
    const std::u16string line = WindowCommandLineText(u"\"" + kProg + u"\" " + r, args);
    return ApplyCommandLine(ParseCommandLine(line, args), In, G, *Store, Disk.Defaults);
  }
};

TEST(WindowCommandLine, FillsTheSearchPage) {
  Page p;
  auto a = p.Apply("\"foo|bar\" /KE");
  EXPECT_TRUE(a.Changed);
  EXPECT_TRUE(a.Start);
  EXPECT_EQ(p.In.Search, u"foo\r\nbar");
  EXPECT_EQ(p.In.Ignore, u"");
  EXPECT_FALSE(p.In.Files);
  EXPECT_FALSE(p.In.Folders);
  EXPECT_TRUE(p.In.Keys);
  EXPECT_TRUE(p.In.Entries);
  EXPECT_TRUE(p.In.LogicOr);
  EXPECT_TRUE(p.In.SourceQuick);

  Page q;
  a = q.Apply("foobar /F /From:c:\\temp\\");  // as Wine passes it: no quotes
  EXPECT_TRUE(a.Start);
  EXPECT_EQ(q.In.Search, u"foobar");
  EXPECT_TRUE(q.In.Files);
  EXPECT_FALSE(q.In.Folders || q.In.Keys || q.In.Entries);
  EXPECT_FALSE(q.In.SourceQuick);
  EXPECT_EQ(q.In.Sources, u"c:\\temp\\");

  Page r;
  r.Apply("\"x\" \"temp|cache\" /From:c:\\a;c:\\b /Not:c:\\a\\old /AND /timeout:30 /max:60000");
  EXPECT_EQ(r.In.Ignore, u"temp\r\ncache");
  EXPECT_EQ(r.In.Sources, u"c:\\a\r\nc:\\b");
  EXPECT_EQ(r.In.Exclude, u"c:\\a\\old");
  EXPECT_FALSE(r.In.LogicOr);
  EXPECT_EQ(r.G.MaxSeconds, u"30");
  EXPECT_EQ(r.G.MaxResults, u"60000");  // the start caps it at 49999 and writes that back
}

TEST(WindowCommandLine, SizeInsideAndDefaults) {
  struct Case {
    const char* rest;
    bool sizeOn;
    int choice;
    const char* sizeText;
    bool start;
  } cases[] = {
      {"\"x\" /Size:>10MB", true, 2, "10MB", true}, {"\"x\" /Size:10MB+", true, 2, "10MB", true},
      {"\"x\" /Size:<1kb", true, 1, "1kb", true},   {"\"x\" /Size:500", true, 3, "500", true},
      {"\"x\" /Size:big", true, 3, "big", false},   {"\"x\" /NOSTART", false, 1, "", false},
      {"\"x\" /NOAUTO", false, 1, "", false},       {"\"x\" /S", false, 1, "", false},
  };
  for (const auto& c : cases) {
    Page p;
    const auto a = p.Apply(c.rest);
    EXPECT_EQ(p.In.SizeOn, c.sizeOn) << c.rest;
    EXPECT_EQ(p.In.SizeChoice, c.choice) << c.rest;
    EXPECT_EQ(p.In.SizeText, U(c.sizeText)) << c.rest;
    EXPECT_EQ(a.Start, c.start) << c.rest;
  }
  // /In: checks exactly the boxes it names; the content box is left alone.
  Page p;
  p.In.FilesByContent = false;
  p.In.InsideZip = true;
  p.Apply("\"x\" /In:docx|pdf /F");
  EXPECT_TRUE(p.In.InsideDoc);
  EXPECT_TRUE(p.In.InsidePdf);
  EXPECT_FALSE(p.In.InsideZip);
  EXPECT_FALSE(p.In.FilesByContent);
  // Earlier custom lists give way to the defaults when /From: and /Not: are missing; the size
  // filter is switched off; timeout 0 leaves the box alone.
  Page d;
  d.In.SourceQuick = false;
  d.In.Sources = u"c:\\mine\\";
  d.In.Exclude = u"c:\\mine\\old\\";
  d.In.SizeOn = true;
  d.Apply("\"x\" /timeout:0");
  EXPECT_TRUE(d.In.SourceQuick);
  EXPECT_EQ(d.In.Sources, d.Disk.Defaults.Includes());
  EXPECT_EQ(d.In.Exclude, d.Disk.Defaults.Excludes());
  EXPECT_FALSE(d.In.SizeOn);
  EXPECT_EQ(d.G.MaxSeconds, u"300");
}

TEST(WindowCommandLine, NothingWithoutASearchTerm) {
  for (const char* rest : {"/tray", "/admin", "", "/From:\"c:\\x\\\" \"term\"", "\"\" /F"}) {
    Page p;
    const TSearchInputs before = p.In;
    const auto a = p.Apply(rest);
    EXPECT_FALSE(a.Changed) << rest;
    EXPECT_FALSE(a.Start) << rest;
    EXPECT_EQ(p.In, before) << rest;
  }
}

}  // namespace
}  // namespace lw::app
