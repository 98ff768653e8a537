// What the window shows of a running and a finished search, as plain arithmetic and texts: the
// progress bar's steps from the remembered path counts, the footer line while searching and
// afterwards, and the completion block of the search log. Portable; the window applies them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/search/SearchSession.h"

namespace lw {

// x rounded to the nearest integer, ties to the even neighbour.
int64_t RoundHalfEven(double x);
// A count with "," between groups of three digits from the right ("1,234", "-1,234", "999").
std::u16string GroupedNumber(int64_t n);

// One step of the progress bar while searching (the 700 ms timer). Nothing (nullopt) without a
// remembered count, when the bar is full, or when the step would go back; otherwise the new
// value: at least one more than before, at most five more, and 90 instead of 100 or more, so
// the bar creeps on and never fills before the end.
struct TProgressInputs {
  int Running = 0;        // walkers running now
  int MaxWalkers = 0;     // the larger of the highest running count and the walkers planned
  uint64_t Searched = 0;  // folders and keys searched so far
  uint64_t Expected = 0;  // the remembered path counts of the sources
};
std::optional<int> ProgressStep(int current, int maximum, const TProgressInputs& in);
// The closing animation: up to five values from `value` towards `maximum`, (maximum - value) / 5
// (at least 1) apart, none beyond the maximum.
std::vector<int> FinalProgressSteps(int value, int maximum);

// The footer while searching: folders and keys searched so far (grouped), "Starting the search
// ..." before the first count; after one second without a count a source of the search counts as
// one (a registry source first).
std::u16string SearchingFooterText(uint64_t dirs, uint64_t keys, uint64_t elapsedMs, int sourceCountDirs,
                                   int sourceCountKeys);
// The footer with results: paths searched (grouped), seconds, rows; the rows hidden when some are
// and a filter is set; the abort reason after " - " when the search was stopped.
std::u16string ResultsFooterText(uint64_t searched, uint64_t runtimeSeconds, int rows, int visibleRows, bool filtersSet,
                                 int32_t abortLevel);

// Rows that entered the list, by kind (FResults_File, ...).
struct TResultKindCounts {
  int Files = 0, Folders = 0, Keys = 0, Entries = 0;
};
// The log's lines at completion: the abort reason between empty lines when stopped, "Search
// completed!" between empty lines, and, with `detailed` (FLogging), the analysed, results and
// performance block (the speed only after a run of one second or more).
std::vector<std::u16string> CompletionLogLines(const TSearchCompletion& c, const TResultKindCounts& kinds, int rows,
                                               bool detailed);

}  // namespace lw
