/*
 * Checks the search form's steps. CheckSearchForm runs its checks in a fixed order and returns the
 * first failure with a message key and a page, and it also mends blank or out-of-range boxes in
 * the form it is given. PrepareSearchSources normalises the source and exclusion lines and counts
 * folder and key sources. BuildSearchRequest turns a checked form and those lists into a request.
 * ReadLimitBoxes and NewSessionID read the limit boxes and make session identifiers. Each check
 * case starts from Good() and changes one thing.
 */
#include "app/search/SearchForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;
using Lines = std::vector<std::u16string>;

// A form that passes every check: files by name below c:\data.
TSearchForm Good() {
  // Kinds and criteria keep their defaults. The "good" case shows that the defaults already search
  // files with a criterion.
  TSearchForm f;
  f.SearchTerms = {u"needle"};
  f.QuickSources = false;
  f.Sources = {u"c:\\data"};
  return f;
}

TEST(SearchForm, ChecksInTheirOrderWithMessageKeyAndPage) {
  struct Case {
    const char* what;
    void (*change)(TSearchForm&);
    const char* key;  // "" when it passes
    TSearchCheckPage page;
  } cases[] = {
      {"good", [](TSearchForm&) {}, "", scpSearch},
      {"blank terms",
       [](TSearchForm& f) {
         // Terms made only of blanks count as no terms.
         f.SearchTerms = {u"  ", u""};
       },
       "Lookwise.error-no-search", scpSearch},
      {"no kind", [](TSearchForm& f) { f.Kinds = {}; }, "Lookwise.error-no-search-type", scpSearch},
      {"files without a criterion",
       [](TSearchForm& f) {
         // Only files are searched, and no file criterion is set, so the search has no usable
         // kind.
         f.Kinds = {true, false, false, false};
         f.AnyFileCriterion = false;
       },
       "Lookwise.error-no-search-type", scpSearch},
      {"custom sources blank", [](TSearchForm& f) { f.Sources = {u"  "}; }, "Lookwise.error-no-source", scpSearch},
      {"ignore inside the terms",
       [](TSearchForm& f) {
         f.SearchTerms = {u"my temp files"};
         // The ignore term is trimmed and found without case inside "my temp files". It would drop
         // every match, so the error points at the Ignore page.
         f.IgnoreTerms = {u"", u" TEMP "};
       },
       "Lookwise.error-ignore-all", scpIgnore},
      {"bad size",
       [](TSearchForm& f) {
         f.SizeFilterOn = true;
         f.SizeText = u"500 b";
       },
       "Lookwise.error-invalid-filesize", scpSearch},
      {"no entry mode",
       [](TSearchForm& f) {
         f.Kinds.RegistryEntries = true;
         // A registry source is set so the source check passes and the entry-mode check is the one
         // that fails.
         f.RegName = f.RegData = false;
         f.Sources = {u"hkey_current_user\\software"};
       },
       "Lookwise.error-no-reg-entry-mode", scpSearch},
      {"no value type",
       [](TSearchForm& f) {
         f.Kinds = {false, false, false, true};
         f.RegTypeFilter = true;
         f.Sources = {u"hkey_current_user\\software"};
       },
       "Lookwise.error-no-reg-entry-type", scpSearch},
      {"registry search over folders only",
       [](TSearchForm& f) {
         // Only registry kinds are searched, but the only source is a folder, so no source fits
         // the search.
         f.Kinds = {false, false, true, true};
       },
       "Lookwise.error-no-source", scpSearch},
      {"file search over keys only",
       [](TSearchForm& f) {
         f.Kinds = {true, true, false, false};
         f.Sources = {u"hkey_users\\x"};
       },
       "Lookwise.error-no-source", scpSearch},
      // The first failure wins: blank terms before a missing kind.
      {"two failures",
       [](TSearchForm& f) {
         f.SearchTerms = {};
         f.Kinds = {};
       },
       "Lookwise.error-no-search", scpSearch},
  };
  for (const auto& c : cases) {
    TSearchForm f = Good();
    c.change(f);
    const auto e = CheckSearchForm(f);
    if (std::string(c.key).empty()) {
      EXPECT_FALSE(e.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(e.has_value()) << c.what;
    EXPECT_EQ(e->Key, U(c.key)) << c.what;
    EXPECT_EQ(e->Page, c.page) << c.what;
  }
  // "1.5 GB" is refused too. FocusSize tells the page to move focus to the size box, and Text()
  // gives the English message for the key.
  TSearchForm f = Good();
  f.SizeFilterOn = true;
  f.SizeText = u"1.5 GB";
  const auto e = CheckSearchForm(f);
  ASSERT_TRUE(e.has_value());
  EXPECT_TRUE(e->FocusSize);
  EXPECT_EQ(e->Text(), u"Please enter a valid file size.");
}

// The checks mend the form in place: sources are trimmed, blank extension boxes get their
// defaults, and " 0 " and "x" for proximity become 3. A depth of -4 becomes 99, and " 7 " is
// trimmed to "7".
TEST(SearchForm, ChecksFillBlankBoxesAndMendNumbers) {
  TSearchForm f = Good();
  f.Sources = {u"  c:\\data  "};
  f.TypeFilterOn = true;
  f.FileExts = u"  ";
  f.ContentOn = true;
  f.Inside.Txt = true;
  f.TextExts = u"";
  f.ProximityText = u" 0 ";
  f.DepthText = u"-4";
  ASSERT_FALSE(CheckSearchForm(f).has_value());
  EXPECT_EQ(f.Sources, (Lines{u"c:\\data"}));
  EXPECT_EQ(f.FileExts, u"*");
  EXPECT_EQ(f.TextExts, u"txt, text, log, nfo, csv, tsv, sub, srt");
  EXPECT_EQ(f.ProximityText, u"3");
  EXPECT_EQ(f.DepthText, u"99");
  f.ProximityText = u"x";
  f.DepthText = u" 7 ";
  ASSERT_FALSE(CheckSearchForm(f).has_value());
  EXPECT_EQ(f.ProximityText, u"3");
  EXPECT_EQ(f.DepthText, u"7");
}

// The messages show each line with a trailing backslash added. Paths with "..", an empty part or a
// hive inside a hive are refused. The last case passes: case is ignored, quotes are removed, and
// an exclusion may lie under a source.
TEST(SearchForm, PathChecksNestedSourcesAndCounts) {
  struct Case {
    Lines sources, excludes;
    const char* message;  // English text; "" when the lists pass
  } cases[] = {
      {{u"c:\\data", u"c:\\data\\old"},
       {},
       "Error: The search paths are confusing. You have asked to perform a search from \"c:\\data\\\" and also "
       "\"c:\\data\\old\\\". The first path already includes the second path."},
      {{u"c:\\a\\..\\b"}, {}, "Invalid path:\nc:\\a\\..\\b\\"},
      {{u"c:\\a"}, {u"c:\\a\\\\b"}, "Invalid path:\nc:\\a\\\\b\\"},
      {{u"hkey_local_machine\\hkey_users\\x"}, {}, "Invalid path:\nhkey_local_machine\\hkey_users\\x\\"},
      {{u"C:\\Data", u"\"d:\\x\""}, {u"c:\\data\\old"}, ""},
  };
  for (const auto& c : cases) {
    TSearchForm f = Good();
    f.Sources = c.sources;
    f.Excludes = c.excludes;
    TPreparedSources p;
    const auto e = PrepareSearchSources(f, p);
    EXPECT_EQ(e ? e->Text() : u"", U(c.message)) << test::N(c.sources[0]);
  }
  TSearchForm f = Good();
  f.Kinds = {true, true, true, true};
  f.Sources = {u"C:\\Data", u"  ", u"HKEY_CURRENT_USER\\Software"};
  TPreparedSources p;
  ASSERT_FALSE(PrepareSearchSources(f, p).has_value());
  // The blank line is dropped, each path is lowercased and ends in a backslash, and the counts
  // give one folder source and one key source.
  EXPECT_EQ(p.Sources, (Lines{u"c:\\data\\", u"hkey_current_user\\software\\"}));
  EXPECT_EQ(p.SourceCountDirs, 1);
  EXPECT_EQ(p.SourceCountKeys, 1);
  // Translated, the line break is the window's.
  f.Sources = {u"c:\\a\\..\\b"};
  // Text takes the line break to put in place of "\n".
  EXPECT_EQ(PrepareSearchSources(f, p)->Text(u"\r\n"), u"Invalid path:\r\nc:\\a\\..\\b\\");
}

// A blank ignore term gives no pattern. With RegData off, soData is left out while the entry value
// types stay set. "10MB" is 10 × 1048576 = 10485760, and the depth "x" falls back to 99.
TEST(SearchForm, RequestFromTheForm) {
  TSearchForm f = Good();
  f.SearchTerms = {u"a", u"b"};
  f.IgnoreTerms = {u" "};
  f.LogicAnd = true;
  f.ProximityOn = true;
  f.ProximityText = u"5";
  f.Kinds = {true, false, false, true};
  f.RegData = false;
  f.SizeFilterOn = true;
  f.SizeMode = fsmOnlyBigger;
  f.SizeText = u"10MB";
  f.DepthText = u"x";
  TPreparedSources lists;
  lists.Sources = {u"c:\\data\\"};
  const TSearchRequest r = BuildSearchRequest(f, lists, u"0000ABCD");
  EXPECT_EQ(r.SessionID, u"0000ABCD");
  EXPECT_FALSE(r.LogicModeOR);
  EXPECT_EQ(r.ProximitySearch, 5);
  EXPECT_TRUE(r.IgnorePatterns.empty());  // a blank ignore box ignores nothing
  EXPECT_TRUE(r.Target.Has(soFile));
  EXPECT_TRUE(r.Target.Has(soEntry));
  EXPECT_FALSE(r.Target.Has(soData));
  EXPECT_TRUE(r.Target.Has(soEntry_REG_SZ));
  EXPECT_EQ(r.FileSearchMode, fsmOnlyBigger);
  EXPECT_EQ(r.FileSearchSize, 10485760u);
  EXPECT_EQ(r.SearchDepth, 99);
  EXPECT_EQ(r.FileExts, u"*");
  // One term: the logic choice is not offered, so OR logic and no proximity.
  f.SearchTerms = {u"a", u" "};
  const TSearchRequest one = BuildSearchRequest(f, lists, u"1");
  EXPECT_TRUE(one.LogicModeOR);
  EXPECT_EQ(one.ProximitySearch, 0);
}

// Bad seconds give 190. Results above the range give 49999, and blank gives 9999. Blank per-file
// gives 3. An unreadable document size gives 30 MB = 31457280, and a blank zip size gives 600 MB =
// 629145600. "10kb" is 10240 and "1 GB" is 1073741824. The three text boxes are rewritten with the
// values read.
TEST(SearchForm, LimitBoxesAndSessionIdentifiers) {
  struct Case {
    const char *seconds, *results, *perFile, *doc, *zip;
    int32_t s, r, p;
    uint64_t d, z;
    const char *secondsAfter, *resultsAfter, *perFileAfter;
  } cases[] = {
      {"300", "9999", "3", "30 MB", "600 MB", 300, 9999, 3, 31457280, 629145600, "300", "9999", "3"},
      {"", "60000", " 5 ", "big", "", 190, 49999, 5, 31457280, 629145600, "190", "49999", "5"},
      {"x", "", "", "10kb", "1 GB", 190, 9999, 3, 10240, 1073741824, "190", "9999", "3"},
  };
  for (const auto& c : cases) {
    std::u16string s = U(c.seconds), r = U(c.results), p = U(c.perFile);
    const TSearchLimits l = ReadLimitBoxes(s, r, p, U(c.doc), U(c.zip));
    EXPECT_EQ(l.MaxSeconds, c.s);
    EXPECT_EQ(l.MaxResults, c.r);
    EXPECT_EQ(l.MaxSecondsPerFile, c.p);
    EXPECT_EQ(l.MaxDocSize, c.d);
    EXPECT_EQ(l.MaxZipSize, c.z);
    EXPECT_EQ(s, U(c.secondsAfter));
    EXPECT_EQ(r, U(c.resultsAfter));
    EXPECT_EQ(p, U(c.perFileAfter));
  }
  // An identifier is eight uppercase hex digits whose value is at most 999998.
  const std::u16string a = NewSessionID(), b = NewSessionID();
  ASSERT_EQ(a.size(), 8u);
  for (char16_t c : a) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
  EXPECT_LE(std::stoul(test::N(a), nullptr, 16), 999998u);
  EXPECT_NE(a, b);  // a clash has odds of one in a million
}

}  // namespace
}  // namespace lw
