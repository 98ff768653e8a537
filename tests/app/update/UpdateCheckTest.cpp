/*
 * Unit tests for the update check's pure helpers: version comparison, and extracting the bracketed
 * version from a reply. They also cover the footer and error texts, the footer's click states, the
 * request URL and agent, and splitting a URL into host, path, port and scheme. The last test reads
 * the server address from a settings store over a fake file system. Table tests stream the failing
 * row's inputs into the failure message.
 */
#include "app/update/UpdateCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "../settings/SettingsFakes.h"
#include "app/settings/Settings.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::U;

// The rows fix the rules. Parts compare as numbers, so "1.10" beats "1.8" and "1.08" equals "1.8".
// With equal shared parts, the side with more parts is newer ("1.8.1" over "1.8", but "1" not over
// "1.8"). An empty or non-numeric version is never newer.
TEST(UpdateCheck, NewerVersionTable) {
  struct Case {
    const char* a;
    const char* b;
    bool newer;
  } cases[] = {
      {"1.9", "1.8", true},    {"1.10", "1.8", true}, {"1.8.1", "1.8", true},  {"2.0", "1.9", true},
      {"1.8", "1.8", false},   {"1.7", "1.8", false}, {"1.8", "1.8.1", false}, {"1.08", "1.8", false},
      {"10", "9", true},       {"9", "10", false},    {"2", "1.8", true},      {"1", "1.8", false},
      {"", "1.8", false},      {"1.9", "", false},    {"beta", "1.8", false},  {"1.x", "1.0", false},
      {"1. 9 ", "1.8", true},   // parts are trimmed
      {"V1.9", "v1.9", false},  // equal without case
  };
  for (const auto& c : cases) EXPECT_EQ(IsNewerVersion(U(c.a), U(c.b)), c.newer) << c.a << " vs " << c.b;
}

// The first bracketed text wins and is trimmed. Text without both brackets gives nothing. The last
// two rows set the length limit: 31 characters between the brackets pass, 32 do not.
TEST(UpdateCheck, VersionOfReplyTable) {
  struct Case {
    const char* reply;
    std::optional<const char*> version;
  } cases[] = {
      {"[1.9]", "1.9"},
      {"[1.8]", "1.8"},
      {"  [ 2.0 ]  ", "2.0"},
      {"latest: [1.9] (stable) [2.0]", "1.9"},
      {"1.9", std::nullopt},
      {"[1.9", std::nullopt},
      {"", std::nullopt},
      {"<html>Not Found</html>", std::nullopt},
      {"[0123456789012345678901234567890]", "0123456789012345678901234567890"},
      {"[01234567890123456789012345678901]", std::nullopt},  // the "]" lies beyond the 32 characters
  };
  for (const auto& c : cases) {
    const auto v = VersionOfReply(U(c.reply));
    // ASSERT rather than EXPECT, so a missing value stops the test before it is dereferenced
    // below.
    ASSERT_EQ(v.has_value(), c.version.has_value()) << c.reply;
    if (v) {
      EXPECT_EQ(*v, U(*c.version)) << c.reply;
    }
  }
}

TEST(UpdateCheck, FooterAndErrorTexts) {
  EXPECT_EQ(FooterVersionText(), u"Lookwise Version 1.8 - Click here to check what is the latest version");
  // "[1.9]" is newer than the running 1.8, so the footer names it. "[1.8]" equals it and gives the
  // latest-version text instead.
  auto o = UpdateReplyOutcome(u"[1.9]");
  EXPECT_TRUE(o.Found);
  EXPECT_EQ(o.FooterText, u"Version: 1.8 - Latest version is: 1.9");
  o = UpdateReplyOutcome(u"  [ 2.0 ]  ");
  EXPECT_EQ(o.FooterText, u"Version: 1.8 - Latest version is: 2.0");
  o = UpdateReplyOutcome(u"[1.8]");
  EXPECT_TRUE(o.Found);
  EXPECT_EQ(o.FooterText, u"Version: 1.8 - This is the latest version");
  // Every reply without a usable bracketed version leaves the footer empty and gives the same
  // error text.
  for (const char* failed : {"1.9", "[1.9", "", "garbage"}) {
    o = UpdateReplyOutcome(U(failed));
    EXPECT_FALSE(o.Found) << failed;
    EXPECT_TRUE(o.FooterText.empty());
    EXPECT_EQ(o.ErrorText,
              u"Failed to retrieve what is the currently latest version. Please visit https://lookwise.example/ to "
              u"check what is the latest version.");
  }
}

// Only the first clickable click checks, and every later one opens the website. A click without
// the hand cursor returns caNone, as the last line shows after two website clicks.
TEST(UpdateCheck, FirstClickChecksLaterClicksOpenTheWebsite) {
  TUpdateFooter footer;
  EXPECT_EQ(footer.Click(false), TUpdateFooter::caNone);  // no hand cursor: not a link
  EXPECT_FALSE(footer.VersionCheckToWebsite());
  EXPECT_EQ(footer.Click(true), TUpdateFooter::caCheck);
  EXPECT_EQ(footer.Click(true), TUpdateFooter::caOpenWebsite);
  EXPECT_EQ(footer.Click(true), TUpdateFooter::caOpenWebsite);
  EXPECT_EQ(footer.Click(false), TUpdateFooter::caNone);
}

TEST(UpdateCheck, RequestUrlAndAgent) {
  EXPECT_EQ(VersionCheckUrl(), u"https://lookwise.example/version.php?v=1.8&h=lw64w");
  // A given base replaces only the server part, and the path and query stay the same.
  EXPECT_EQ(VersionCheckUrl(u"http://127.0.0.1:8080"), u"http://127.0.0.1:8080/version.php?v=1.8&h=lw64w");
  EXPECT_EQ(UpdateUserAgent(), u"Mozilla/5.0 (Windows; (Lookwise:1.8))");
}

// Rows show the defaults and edge cases. A missing scheme means secure on 443. An explicit port
// overrides the scheme's default. "https:" without slashes still parses. A host starting with "."
// or containing no "." gives an empty host with path "/".
TEST(UpdateCheck, SplitRequestUrlTable) {
  struct Case {
    const char* url;
    const char* host;
    const char* path;
    uint16_t port;
    bool secure;
  } cases[] = {
      {"https://lookwise.example/version.php?v=1.8&h=lw64w", "lookwise.example", "/version.php?v=1.8&h=lw64w", 443,
       true},
      {"http://127.0.0.1:8080/version.php?v=1.8", "127.0.0.1", "/version.php?v=1.8", 8080, false},
      {"http://127.0.0.1/x", "127.0.0.1", "/x", 80, false},
      {"lookwise.example/a/b", "lookwise.example", "/a/b", 443, true},
      {"https://lookwise.example", "lookwise.example", "/", 443, true},
      {"https://lookwise.example:8443/v", "lookwise.example", "/v", 8443, true},
      {"https:lookwise.example/v", "lookwise.example", "/v", 443, true},
      {".example/x", "", "/", 443, true},  // a leading "." names no host
      {"localhost/x", "", "/", 443, true},
  };
  for (const auto& c : cases) {
    const TRequestTarget t = SplitRequestUrl(U(c.url));
    EXPECT_EQ(t.Host, U(c.host)) << c.url;
    EXPECT_EQ(t.Path, U(c.path)) << c.url;
    // When no host was found, port and scheme are not checked.
    if (!t.Host.empty()) {
      EXPECT_EQ(t.Port, c.port) << c.url;
      EXPECT_EQ(t.Secure, c.secure) << c.url;
    }
  }
}

TEST(UpdateCheck, ServerComesFromTheTestsOnlySetting) {
  // Builds a settings store whose app folder holds only a settings file with the given content.
  auto storeWith = [](test::TFakeFileSystem& fs, std::string_view content) {
    fs.AddFolder(test::kApp);
    fs.AddFile(test::kFile, content);
    TAppFolders f;
    f.FAppDir = test::kApp;
    f.FTempDir = test::kApp;
    f.FAppMode = amSetup;
    return std::make_unique<TSettingsStore>(f, fs);
  };
  test::TFakeFileSystem plain, pointed;
  EXPECT_EQ(UpdateServerOf(*storeWith(plain, "[Settings]\r\n")), u"https://lookwise.example");
  // Without the key the default server is used, and a set value loses its trailing slash.
  EXPECT_EQ(UpdateServerOf(*storeWith(pointed, "[Settings]\r\nUpdateServer=http://127.0.0.1:5000/\r\n")),
            u"http://127.0.0.1:5000");
}

}  // namespace
}  // namespace lw::app
