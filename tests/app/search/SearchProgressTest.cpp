/*
 * Checks the number and text helpers for a running and a finished search. A rounding helper rounds
 * halves to even, and a grouping helper groups digits. ProgressStep moves the bar toward an
 * estimate, and FinalProgressSteps fills it at the end. Other helpers build the footer texts while
 * searching and with results, and CompletionLogLines builds the log block written when a search
 * ends.
 */
#include "app/search/SearchProgress.h"

#include <gtest/gtest.h>

#include "support/U16.h"

namespace lw {
namespace {

using Lines = std::vector<std::u16string>;

TEST(SearchProgress, RoundingAndGrouping) {
  // Halves go to the even neighbour: 0.5→0, 2.5→2, -1.5→-2, while 2.6 rounds normally to 3.
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
  EXPECT_EQ(RoundHalfEven(-1.5), -2);
  // Commas are put every three digits from the right, and the minus sign stays in front.
  const std::pair<int64_t, const char16_t*> cases[] = {
      {0, u"0"},          {999, u"999"},   {1000, u"1,000"}, {123456, u"123,456"}, {1234567, u"1,234,567"},
      {-1234, u"-1,234"}, {-999, u"-999"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(GroupedNumber(n), text) << n;
}

// The estimate comes from the last two inputs: 500 of 1000 is 50 %. The bar never steps more than
// five at once and never goes back.
TEST(SearchProgress, BarCreepsForwardAndNeverFillsBeforeTheEnd) {
  struct Case {
    int current;
    TProgressInputs in;
    std::optional<int> next;
  } cases[] = {
      {0, {4, 4, 0, 0}, std::nullopt},         // nothing remembered: no estimate
      {0, {1, 1, 500, 1000}, 5},               // 50 %, but at most five a step
      {48, {1, 1, 500, 1000}, 50},             // the estimate itself when within five
      {60, {1, 1, 500, 1000}, 61},             // behind the bar: one more
      {0, {0, 0, 0, 1000}, 1},                 // at least one
      {97, {1, 1, 2000, 1000}, std::nullopt},  // 100 or more becomes 90: not backwards
      {96, {0, 0, 980, 1000}, 98},
      {99, {0, 0, 990, 1000}, std::nullopt},
      {100, {1, 1, 500, 1000}, std::nullopt},  // full
      {10, {2, 8, 30, 20}, 15},                // fewer expected than searched: raised to searched
  };
  for (const auto& c : cases) EXPECT_EQ(ProgressStep(c.current, 100, c.in), c.next) << c.current;
  // From 50 the bar fills in steps of ten, from 97 in steps of one, and at 100 there are no steps.
  EXPECT_EQ(FinalProgressSteps(50, 100), (std::vector<int>{60, 70, 80, 90, 100}));
  EXPECT_EQ(FinalProgressSteps(97, 100), (std::vector<int>{98, 99, 100}));
  EXPECT_EQ(FinalProgressSteps(100, 100), (std::vector<int>{}));
}

TEST(SearchProgress, FooterWhileSearching) {
  // At 500 ms the search is still "starting", even with both flags set.
  EXPECT_EQ(SearchingFooterText(0, 0, 500, 1, 1), u"Starting the search ...");
  EXPECT_EQ(SearchingFooterText(0, 0, 1500, 1, 1), u"Searched 1 registry keys so far ...");
  EXPECT_EQ(SearchingFooterText(0, 0, 1500, 1, 0), u"Searched 1 folders so far ...");
  EXPECT_EQ(SearchingFooterText(0, 0, 1500, 0, 0), u"Starting the search ...");
  EXPECT_EQ(SearchingFooterText(12345, 0, 9000, 1, 0), u"Searched 12,345 folders so far ...");
  EXPECT_EQ(SearchingFooterText(0, 7, 9000, 0, 1), u"Searched 7 registry keys so far ...");
  // With both flags set both counts are named, each grouped with commas.
  EXPECT_EQ(SearchingFooterText(1000, 2000, 9000, 1, 1), u"Searched 1,000 folders and 2,000 registry keys so far ...");
}

TEST(SearchProgress, FooterWithResults) {
  EXPECT_EQ(ResultsFooterText(0, 0, 0, 0, false, 0), u"Searched 0 paths in 0 seconds and found 0 results");
  // Found and shown counts differ by 10, but the hidden count is only added when the fifth
  // argument is true, as the next case confirms.
  EXPECT_EQ(ResultsFooterText(12345, 3, 40, 40, true, 0), u"Searched 12,345 paths in 3 seconds and found 40 results");
  EXPECT_EQ(ResultsFooterText(12345, 3, 40, 30, true, 0),
            u"Searched 12,345 paths in 3 seconds and found 40 results - 10 results hidden with filters");
  // Rows hidden by the Ignore page alone, with no filter of the bar set: the plain text.
  EXPECT_EQ(ResultsFooterText(10, 3, 40, 30, false, 0), u"Searched 10 paths in 3 seconds and found 40 results");
  // An abort level adds its reason after the counts.
  EXPECT_EQ(ResultsFooterText(10, 6, 4, 4, false, abTimeout),
            u"Searched 10 paths in 6 seconds and found 4 results - Search aborted - timeout!");
  EXPECT_EQ(ResultsFooterText(10, 0, 4, 4, false, abStop),
            u"Searched 10 paths in 0 seconds and found 4 results - Search aborted - Stop button clicked!");
}

TEST(SearchProgress, CompletionBlock) {
  TSearchCompletion c;
  c.RuntimeSeconds = 4;
  c.SearchedDirs = 10;
  c.SearchedKeys = 3;
  // The counts array gives files first, then folders: 5 and 2 appear as Files: 5 and Folders: 2.
  // Analyzed total 13 = 10 + 3, and speed 13 / 4 = 3.25 shown as 3.
  const Lines full = CompletionLogLines(c, {5, 2, 1, 0}, 8, true);
  EXPECT_EQ(full, (Lines{u"", u"Search completed!", u"", u"Analyzed:", u" > Folders: 10", u" > Registry keys: 3",
                         u" > Total: 13", u"", u"Results:", u" > Folders: 2", u" > Files: 5", u" > Registry keys: 1",
                         u" > Registry entries: 0", u" > Total: 8", u"", u"Search performance:",
                         u" > Total search time: 4 seconds", u" > Search speed: 3 paths per second"}));
  // A run under one second has no speed line; a stopped one starts with its reason.
  c.RuntimeSeconds = 0;
  c.AbortLevel = abTooManyResults;
  const Lines stopped = CompletionLogLines(c, {}, 0, true);
  EXPECT_EQ(stopped[1], u"Search aborted - too many results!");
  EXPECT_EQ(stopped[4], u"Search completed!");
  EXPECT_EQ(stopped.back(), u" > Total search time: 0 seconds");
  // Without the detailed block (the limits switch the logging off).
  EXPECT_EQ(CompletionLogLines(c, {}, 0, false),
            (Lines{u"", u"Search aborted - too many results!", u"", u"", u"Search completed!", u""}));
}

}  // namespace
}  // namespace lw
