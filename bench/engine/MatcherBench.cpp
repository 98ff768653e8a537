// Speed of the multi-term matcher and the query engine, against GNU grep and ripgrep on the same
// text in the same run.
//
//   cmake -S . -B build/native -G Ninja && cmake --build build/native --target bench_engine_matcher &&
//   build/native/bench/engine/bench_engine_matcher
//
// Options: --corpus PATH (default build/engine-bench/corpus.txt in the source tree), --repeat N
// (best of N timings, default 3).
//
// The corpus is English text assembled once from the documentation on this machine
// (/usr/share/doc, man pages unpacked with zlib, the word list), at least 50 MB, and written as
// UTF-8 so that every tool reads the same characters. Speeds are characters of that text per
// second; the tools read it from the (cached) file, the matcher gets it already in memory as
// UTF-16.
//
// Term sets of 1, 8 and 40 English words, each asked four ways:
//   or-nohit    OR over words that do not occur (most files hit nothing): the whole text is read
//   or+ignore   OR over words that occur, with two ignore terms that do not: the whole text is
//               read (an ignore term could still come) and search terms hit all the time
//   and+ignore  the same in AND logic
//   lines       OR line by line, counting matching lines: the very question `grep -c` answers;
//               the counts are printed side by side
// grep and rg run as `-F -i -c` with the same terms (for or-nohit the absent ones).
// Times are processor time (user + system), not wall time: ours of this process, the tools' of
// the child process (getrusage), so that a busy machine shifts both alike. Best of N runs.
// Also: TSearchEngine construction time with and without lemmatizing, Query over file paths,
// a regular-expression term over the corpus (against a plain term, `grep -E -i -c` and `rg -i -c`
// with the same expression), and how long a runaway expression takes to give up on a
// 30-million-character text.
#include <time.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/Timing.h"
#include "common/ToolRecall.h"
#include "engine/SearchEngine.h"
#include "engine/StringSearch.h"
#include "platform/Utf.h"

namespace fs = std::filesystem;
using lw::bench::ChildrenCpuSeconds;
using lw::bench::ShellQuote;

namespace {

constexpr size_t kCorpusBytes = 56u << 20;

const char* const kWords[40] = {
    "license",  "software",  "copyright", "warranty", "distribution", "function", "program",  "version",
    "system",   "option",    "file",      "default",  "command",      "error",    "output",   "input",
    "library",  "package",   "source",    "binary",   "network",      "server",   "client",   "memory",
    "buffer",   "thread",    "process",   "signal",   "window",       "display",  "keyboard", "printer",
    "language", "character", "encoding",  "unicode",  "example",      "manual",   "section",  "document",
};

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Best processor time of `repeat` runs of f, measured by `clock`; never 0 (speeds divide by it).
template <typename F>
double BestOf(int repeat, F&& f, double (*clock)() = ProcessCpuSeconds) {
  return std::max(lw::bench::BestOf(repeat, clock, f), 1e-9);
}

std::string ReadFileOrGz(const fs::path& path) {
  std::string data;
  gzFile f = gzopen(path.string().c_str(), "rb");  // reads plain files unchanged
  if (!f) return data;
  char buf[1 << 16];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) data.append(buf, static_cast<size_t>(n));
  gzclose(f);
  return data;
}

bool LooksLikeText(const std::string& data) {
  const size_t n = std::min<size_t>(data.size(), 4096);
  return n > 0 && std::find(data.begin(), data.begin() + n, '\0') == data.begin() + n;
}

void AssembleCorpus(const fs::path& out) {
  std::vector<fs::path> files;
  for (const char* root :
       {"/usr/share/doc", "/usr/share/man/man1", "/usr/share/man/man3", "/usr/share/man/man5", "/usr/share/man/man8"}) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec) && it->file_size(ec) < (8u << 20)) files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  files.insert(files.begin(), "/usr/share/dict/words");
  std::string corpus;
  corpus.reserve(kCorpusBytes + (1 << 20));
  while (corpus.size() < kCorpusBytes) {
    const size_t before = corpus.size();
    for (const fs::path& file : files) {
      std::string data = ReadFileOrGz(file);
      if (!LooksLikeText(data)) continue;
      // Through UTF-16 and back: invalid sequences become U+FFFD, so the file is valid UTF-8.
      corpus += lw::Utf16ToUtf8(lw::Utf8ToUtf16(data));
      if (corpus.back() != '\n') corpus += '\n';
      if (corpus.size() >= kCorpusBytes) break;
    }
    if (corpus.size() == before) break;  // nothing readable at all
  }
  fs::create_directories(out.parent_path());
  std::ofstream(out, std::ios::binary).write(corpus.data(), static_cast<std::streamsize>(corpus.size()));
}

// Runs a tool that prints a count; returns the best time and the count.
double TimeTool(const std::string& command, int repeat, long& count) {
  return BestOf(
      repeat,
      [&] {
        count = -1;
        if (FILE* p = popen(command.c_str(), "r")) {
          if (fscanf(p, "%ld", &count) != 1) count = -1;
          pclose(p);
        }
      },
      ChildrenCpuSeconds);
}

std::string ToolCommand(const char* tool, const std::vector<std::string>& terms, const fs::path& file) {
  std::string cmd = std::string(tool) + " -F -i -c";
  for (const std::string& t : terms) cmd += " -e " + ShellQuote(t);
  return cmd + " " + ShellQuote(file.string()) + " 2>/dev/null";
}

std::vector<std::u16string> U16(const std::vector<std::string>& v) {
  std::vector<std::u16string> out;
  for (const auto& s : v) out.push_back(lw::Utf8ToUtf16(s));
  return out;
}

void Row(const char* what, size_t terms, double chars, double ours, double grepT, double rgT) {
  const double o = chars / ours / 1e6, g = chars / grepT / 1e6, r = chars / rgT / 1e6;
  std::printf("  %-11s %2zu terms  ours %8.1f Mchar/s   grep %8.1f   rg %8.1f   ours/grep %5.2f   ours/rg %5.2f\n",
              what, terms, o, g, r, o / g, o / r);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path corpusPath = fs::path(LW_BENCH_SOURCE_DIR) / "build" / "engine-bench" / "corpus.txt";
  int repeat = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--corpus") corpusPath = argv[i + 1];
    if (a == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
  }
  if (!fs::exists(corpusPath)) {
    std::printf("assembling corpus %s ...\n", corpusPath.string().c_str());
    AssembleCorpus(corpusPath);
  }
  std::string utf8;
  {
    std::ifstream in(corpusPath, std::ios::binary);
    utf8.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::u16string text = lw::Utf8ToUtf16(utf8);
  const double chars = static_cast<double>(text.size());
  std::printf("corpus: %s, %.1f MB, %.1f M characters\n\n", corpusPath.string().c_str(), utf8.size() / 1048576.0,
              chars / 1e6);
  if (utf8.size() < (50u << 20)) std::printf("warning: the corpus is smaller than 50 MB\n");

  // Lines, for the line-by-line question.
  std::vector<std::u16string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    lines.push_back(std::u16string_view(text).substr(start, end - start));
    start = end + 1;
  }

  const std::vector<std::u16string> ignore = {u"zqxwvj", u"qqjjxx"};
  std::printf("Multi-term matcher (best of %d):\n", repeat);
  for (size_t n : {size_t{1}, size_t{8}, size_t{40}}) {
    std::vector<std::string> present(kWords, kWords + n), absent;
    for (const auto& w : present) absent.push_back(w + "qz");
    const auto pos = U16(present), neg = U16(absent);

    long grepCount = 0, rgCount = 0, grepAbsent = 0, rgAbsent = 0;
    const double grepT = TimeTool(ToolCommand("grep", present, corpusPath), repeat, grepCount);
    const double rgT = TimeTool(ToolCommand("rg", present, corpusPath), repeat, rgCount);
    const double grepNoHitT = TimeTool(ToolCommand("grep", absent, corpusPath), repeat, grepAbsent);
    const double rgNoHitT = TimeTool(ToolCommand("rg", absent, corpusPath), repeat, rgAbsent);

    lw::TMatchKind verdict = lw::Match_None;
    lw::TStringSearchEngine noHit(neg, true, {});
    double t = BestOf(repeat, [&] { verdict = noHit.HasMatch(text); });
    Row("or-nohit", n, chars, t, grepNoHitT, rgNoHitT);
    if (verdict != lw::Match_None) std::printf("    unexpected verdict %d\n", verdict);

    lw::TStringSearchEngine orIgnore(pos, true, ignore);
    t = BestOf(repeat, [&] { verdict = orIgnore.HasMatch(text); });
    Row("or+ignore", n, chars, t, grepT, rgT);
    if (verdict != lw::Match_Search) std::printf("    unexpected verdict %d\n", verdict);

    lw::TStringSearchEngine andIgnore(pos, false, ignore);
    t = BestOf(repeat, [&] { verdict = andIgnore.HasMatch(text); });
    Row("and+ignore", n, chars, t, grepT, rgT);
    if (verdict != lw::Match_Search) std::printf("    unexpected verdict %d\n", verdict);

    lw::TStringSearchEngine perLine(pos, true, {});
    long ours = 0;
    t = BestOf(repeat, [&] {
      ours = 0;
      for (std::u16string_view line : lines) ours += perLine.HasMatch(line) == lw::Match_Search;
    });
    Row("lines", n, chars, t, grepT, rgT);
    std::printf("    matching lines: ours %ld, grep %ld, rg %ld\n", ours, grepCount, rgCount);
  }

  std::printf("\nTSearchEngine construction (8 terms, 2 ignore terms):\n");
  {
    const std::vector<std::u16string> pos = U16(std::vector<std::string>(kWords, kWords + 8));
    for (bool lemmatize : {false, true}) {
      auto build = [&] { lw::TSearchEngine e(pos, ignore, true, 0, false, false, lemmatize, false, false); };
      const double first = BestOf(1, build);
      std::vector<double> times;
      for (int i = 0; i < 30; ++i) times.push_back(BestOf(1, build));
      std::sort(times.begin(), times.end());
      std::printf("  lemmatize %-3s  first %7.3f ms   median %7.3f ms   max %7.3f ms\n", lemmatize ? "on" : "off",
                  first * 1e3, times[times.size() / 2] * 1e3, times.back() * 1e3);
    }
  }

  std::printf("\nQuery over file paths (8 terms, qdtFilename):\n");
  {
    std::vector<std::u16string> paths;
    std::string pathText;
    std::error_code ec;
    for (fs::recursive_directory_iterator it("/usr", fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end && paths.size() < 200000; it.increment(ec)) {
      std::string p = "c:" + it->path().string();
      std::replace(p.begin(), p.end(), '/', '\\');
      pathText += p + "\n";
      paths.push_back(lw::Utf8ToUtf16(p));
    }
    const fs::path pathFile = corpusPath.parent_path() / "paths.txt";
    std::ofstream(pathFile, std::ios::binary) << pathText;
    const std::vector<std::string> words(kWords, kWords + 8);
    lw::TSearchEngine engine(U16(words), {}, true, 0, false, false, false, false, false);
    long hits = 0, grepCount = 0;
    const double t = BestOf(repeat, [&] {
      hits = 0;
      for (const auto& p : paths) hits += engine.Query(p, lw::qdtFilename) == lw::Match_Search;
    });
    const double grepT = TimeTool(ToolCommand("grep", words, pathFile), repeat, grepCount);
    std::printf(
        "  %zu paths: %.0f ns per path, %.2f M paths/s (grep -c on the same list: %.2f M lines/s); hits: ours "
        "%ld, grep %ld\n",
        paths.size(), t / paths.size() * 1e9, paths.size() / t / 1e6, paths.size() / grepT / 1e6, hits, grepCount);
  }

  std::printf("\nRegular-expression terms:\n");
  {
    // The expression's required literal "qzxmarker" occurs nowhere in the corpus: grep and
    // ripgrep, like us, look for the literal first and never run the expression.
    const char* expression = "\\w+qzxmarker\\b";
    lw::TSearchEngine engine({u"/\\w+qzxmarker\\b/"}, {}, true, 0, false, false, false, false, false);
    lw::TSearchEngine plainTerm({u"qzxmarker"}, {}, true, 0, false, false, false, false, false);
    lw::TMatchKind v = lw::Match_None, p = lw::Match_None;
    const double t = BestOf(repeat, [&] { v = engine.Query(text, lw::qdtText); });
    const double plainT = BestOf(repeat, [&] { p = plainTerm.Query(text, lw::qdtText); });
    long grepCount = 0, rgCount = 0;
    const double grepT =
        TimeTool("grep -E -i -c " + ShellQuote(expression) + " " + ShellQuote(corpusPath.string()) + " 2>/dev/null",
                 repeat, grepCount);
    const double rgT = TimeTool(
        "rg -i -c " + ShellQuote(expression) + " " + ShellQuote(corpusPath.string()) + " 2>/dev/null || echo 0", repeat,
        rgCount);
    const double o = chars / t / 1e6, pl = chars / plainT / 1e6, g = chars / grepT / 1e6, r = chars / rgT / 1e6;
    std::printf(
        "  /%s/ (absent): ours %.1f Mchar/s, plain term 'qzxmarker' %.1f (expression/plain %.2f); grep -E -i -c %.1f "
        "(ours/grep %.2f), rg -i -c %.1f (ours/rg %.2f); verdicts %s, lines grep %ld rg %ld\n",
        expression, o, pl, o / pl, g, o / g, r, o / r,
        v == lw::Match_None && p == lw::Match_None ? "none (as expected)" : "UNEXPECTED", grepCount, rgCount);

    const std::u16string marked = text + u" endqzxmarker";
    const double tm = BestOf(repeat, [&] { v = engine.Query(marked, lw::qdtText); });
    std::printf("  the same with one match at the very end (the expression runs over all): %.1f Mchar/s, found: %s\n",
                chars / tm / 1e6, v == lw::Match_Search ? "yes" : "NO (work bound too tight)");
    const std::u16string as(30'000'000, u'a');
    // Classes rather than letters at the end: no required literal lets them skip the text.
    for (const char16_t* runaway : {u"/(a+)+[bc]/", u"/(.*a){12}[yz]/"}) {
      lw::TSearchEngine runawayEngine({runaway}, {}, true, 0, false, false, false, false, false);
      const double giveUp = BestOf(1, [&] { v = runawayEngine.Query(as, lw::qdtText); });
      std::printf("  %s over 30 M characters of 'a': gave up after %.2f s (verdict %s)\n",
                  lw::Utf16ToUtf8(runaway).c_str(), giveUp, v == lw::Match_None ? "no match" : "match");
    }
  }
  return 0;
}
