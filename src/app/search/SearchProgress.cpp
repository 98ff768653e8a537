/*
 * Turns a search's counts into what the window shows: values for the progress bar, the footer line
 * during and after a search, and the completion block of the log. The bar arithmetic rounds with
 * RoundHalfEven, and the footer counts go through GroupedNumber. The texts come from the
 * translation table with their {1}.. parameters. Nothing here keeps state, so the caller passes
 * the bar's current value back in on each step.
 */
#include "app/search/SearchProgress.h"

#include <algorithm>
#include <cmath>

#include "app/settings/Translations.h"
#include "platform/Utf.h"

namespace lw {

namespace {

// Plain decimal digits without grouping, used for seconds, rows and the log's counts.
std::u16string Num(int64_t n) { return Latin1ToUtf16(std::to_string(n)); }

std::u16string Indented(std::u16string text) { return u" > " + text; }

}  // namespace

// Uses the default rounding mode, round to nearest: 2.5 gives 2 and 3.5 gives 4.
int64_t RoundHalfEven(double x) { return static_cast<int64_t>(std::nearbyint(x)); }

std::u16string GroupedNumber(int64_t n) {
  // Digits of the magnitude only; the sign is put back in front at the end.
  const std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit whose remaining digit count is a multiple of three: for
    // "1234567" six remain at i=1 and three at i=4, giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return Latin1ToUtf16((n < 0 ? "-" : "") + out);
}

std::optional<int> ProgressStep(int current, int maximum, const TProgressInputs& in) {
  if (in.Expected == 0 || current >= maximum) return std::nullopt;
  // Paths searched can pass the remembered counts; taking the larger one keeps the estimate from
  // going beyond the scale.
  const uint64_t expected = std::max(in.Expected, in.Searched);
  // Both sides are halfway averages. Example: Running 2, Searched 400, MaxWalkers 4, Expected 1000
  // gives estimate 201, scale 502, percent 40; from current 30 the step is capped at 5, so the bar
  // goes to 35.
  const int64_t estimate = RoundHalfEven(0.5 * in.Running + 0.5 * static_cast<double>(in.Searched));
  const int64_t scale = RoundHalfEven(0.5 * in.MaxWalkers + 0.5 * static_cast<double>(expected));
  if (scale <= 0) return std::nullopt;
  int64_t percent = RoundHalfEven(static_cast<double>(estimate) / static_cast<double>(scale) * 100.0);
  // Behind the bar, it is pushed one on instead, unless that passes the maximum.
  if (percent < current) {
    percent = current + 1;
    if (percent > maximum) return std::nullopt;
  }
  const int64_t step = std::clamp<int64_t>(percent - current, 1, 5);
  int64_t next = current + step;
  // Reaching 100 falls back to 90. If the bar already stood above 90, the next check then drops
  // the step, so the bar waits there.
  if (next >= 100) next = 90;
  if (next < current) return std::nullopt;
  return static_cast<int>(next);
}

std::vector<int> FinalProgressSteps(int value, int maximum) {
  std::vector<int> steps;
  // Example: value 60, maximum 100 gives a step of 8 and the values 68, 76, 84, 92, 100; value 98
  // gives a step of 1, then 99 and 100, then the loop stops.
  const int step = std::max(1, (maximum - value) / 5);
  for (int i = 0; i < 5; ++i) {
    if (value + step > maximum) break;
    value += step;
    steps.push_back(value);
  }
  return steps;
}

std::u16string SearchingFooterText(uint64_t dirs, uint64_t keys, uint64_t elapsedMs, int sourceCountDirs,
                                   int sourceCountKeys) {
  // After a second with nothing counted, one source counts as searched so the footer leaves
  // "Starting the search ..."; registry sources win over folders.
  if (dirs == 0 && keys == 0 && elapsedMs > 1000) {
    if (sourceCountKeys > 0)
      keys = 1;
    else if (sourceCountDirs > 0)
      dirs = 1;
  }
  const std::u16string d = GroupedNumber(static_cast<int64_t>(dirs)), k = GroupedNumber(static_cast<int64_t>(keys));
  if (dirs > 0 && keys > 0)
    return app::TranslateN(u"Searched {1} folders and {2} registry keys so far ...", u"Lookwise.log-search-paths-ex",
                           {d, k});
  if (dirs == 0 && keys == 0) return app::Translate(u"Starting the search ...", u"Lookwise.log-search-starting");
  if (keys > 0) return app::Translate(u"Searched {1} registry keys so far ...", u"Lookwise.log-search-paths-ex2", k);
  return app::Translate(u"Searched {1} folders so far ...", u"Lookwise.log-search-paths-ex1", d);
}

std::u16string ResultsFooterText(uint64_t searched, uint64_t runtimeSeconds, int rows, int visibleRows, bool filtersSet,
                                 int32_t abortLevel) {
  const std::u16string s = GroupedNumber(static_cast<int64_t>(searched)), t = Num(static_cast<int64_t>(runtimeSeconds)),
                       r = Num(rows);
  std::u16string text;
  // Hidden rows are named only when a filter is set and fewer rows are visible than found.
  if (rows > visibleRows && filtersSet)
    text = app::TranslateN(u"Searched {1} paths in {2} seconds and found {3} results - {4} results hidden with filters",
                           u"Lookwise.log-footer-ex", {s, t, r, Num(std::max(0, rows - visibleRows))});
  else
    text =
        app::TranslateN(u"Searched {1} paths in {2} seconds and found {3} results", u"Lookwise.log-footer", {s, t, r});
  // Before the abort reason is added, code units up to the space are trimmed from both ends of the
  // translated text.
  if (abortLevel > 0) {
    while (!text.empty() && text.back() <= u' ') text.pop_back();
    while (!text.empty() && text.front() <= u' ') text.erase(0, 1);
    text += u" - " + AbortReasonText(abortLevel);
  }
  return text;
}

std::vector<std::u16string> CompletionLogLines(const TSearchCompletion& c, const TResultKindCounts& kinds, int rows,
                                               bool detailed) {
  using app::Translate;
  std::vector<std::u16string> lines;
  // A stopped search shows its reason in its own block before the completion line.
  if (c.AbortLevel > 0) lines.insert(lines.end(), {u"", AbortReasonText(c.AbortLevel), u""});
  lines.insert(lines.end(), {u"", Translate(u"Search completed!", u"Lookwise.log-end"), u""});
  if (!detailed) return lines;
  const auto folders = [](int64_t n) { return Translate(u"Folders: {1}", u"Lookwise.log-folders", Num(n)); };
  const auto keys = [](int64_t n) { return Translate(u"Registry keys: {1}", u"Lookwise.log-keys", Num(n)); };
  const auto total = [](int64_t n) { return Translate(u"Total: {1}", u"Lookwise.log-total", Num(n)); };
  const int64_t dirs = static_cast<int64_t>(c.SearchedDirs), regKeys = static_cast<int64_t>(c.SearchedKeys);
  lines.push_back(Translate(u"Analyzed:", u"Lookwise.log-analyzed"));
  lines.push_back(Indented(folders(dirs)));
  lines.push_back(Indented(keys(regKeys)));
  lines.push_back(Indented(total(dirs + regKeys)));
  lines.push_back(u"");
  lines.push_back(Translate(u"Results:", u"Lookwise.log-results"));
  lines.push_back(Indented(folders(kinds.Folders)));
  lines.push_back(Indented(Translate(u"Files: {1}", u"Lookwise.log-files", Num(kinds.Files))));
  lines.push_back(Indented(keys(kinds.Keys)));
  lines.push_back(Indented(Translate(u"Registry entries: {1}", u"Lookwise.log-entries", Num(kinds.Entries))));
  lines.push_back(Indented(total(rows)));
  lines.push_back(u"");
  lines.push_back(Translate(u"Search performance:", u"Lookwise.log-performance"));
  lines.push_back(Indented(
      Translate(u"Total search time: {1} seconds", u"Lookwise.log-time", Num(static_cast<int64_t>(c.RuntimeSeconds)))));
  // The speed needs at least one whole second, which also keeps the division away from zero; 5000
  // paths in 4 seconds gives 1250.
  if (c.RuntimeSeconds > 0)
    lines.push_back(Indented(
        Translate(u"Search speed: {1} paths per second", u"Lookwise.log-paths-per-second",
                  Num(RoundHalfEven(static_cast<double>(dirs + regKeys) / static_cast<double>(c.RuntimeSeconds))))));
  return lines;
}

}  // namespace lw
