// PDF text recall and speed against pdftotext (poppler), measured in the same run.
//
//   python3 bench/pdf/make_corpus.py /tmp/pdf-corpus         # once: generated + found PDFs (~1 min)
//   build-pdf-native/bench/pdf/bench_pdf_recall /tmp/pdf-corpus [--repeat N]
//   build-pdf-native/bench/pdf/bench_pdf_recall --text file.pdf   # our text of one file
//   build-pdf-native/bench/pdf/bench_pdf_recall --memory <folder>... [--reads N]
//       # resident memory while reading the PDFs under the folders round-robin N times (10,000):
//       # a search over many files must not grow the process
//
// Recall: the distinct words (runs of 3+ letters, lower-cased) of pdftotext's text, and the
// share of them that our text also has as words ("word") or anywhere inside its text ("found":
// what a substring search sees, since our text has no layout and may glue words that the
// producer separated by position alone). Per file and overall (all files' words pooled).
// Speed: files per second, each file read from disk and extracted `repeat` times; pdftotext runs
// as one process per file, so its figure includes a process start; the start alone (pdftotext -v)
// is measured too and the ratio is also given without it.
// Rows per producer (the file name's first part, up to "_"), each with the targets: word recall
// of at least 99 % and substring recall of at least 99.5 %; at least 60 files; at least 5x
// pdftotext's files per second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/Timing.h"
#include "common/ToolRecall.h"
#include "engine/FastStringCaseUtils.h"
#include "extract/PDFParser.h"
#include "platform/Utf.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using lw::bench::ReadFileBytes;
using lw::bench::RunCapture;
using lw::bench::Seconds;
using lw::bench::ShellQuote;

namespace {

// Resident set size of this process in MiB (VmRSS of /proc/self/status), 0 when unknown.
double ResidentMiB() {
  FILE* f = fopen("/proc/self/status", "r");
  if (f == nullptr) return 0;
  char line[256];
  double kb = 0;
  while (fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
  }
  fclose(f);
  return kb / 1024;
}

int MemoryRun(int argc, char** argv) {
  std::vector<std::vector<uint8_t>> files;
  size_t reads = 10000;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--reads" && i + 1 < argc) {
      reads = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
      continue;
    }
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(argv[i], ec)) {
      if (e.is_regular_file()) files.push_back(ReadFileBytes(e.path()));
    }
  }
  if (files.empty()) {
    fprintf(stderr, "no files\n");
    return 1;
  }
  printf("%zu files in memory, %zu reads\n%10s %10s\n", files.size(), reads, "reads", "rss MiB");
  printf("%10d %10.1f\n", 0, ResidentMiB());
  size_t units = 0;
  for (size_t r = 1; r <= reads; ++r) {
    units += lw::GetPdfTextFromBytes(files[r % files.size()], lw::TReadBudget{}).size();
    if (r % (reads / 10 == 0 ? 1 : reads / 10) == 0) printf("%10zu %10.1f\n", r, ResidentMiB());
  }
  printf("(%zu text units)\n", units);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  lw::InitCaseMaps();
  if (argc >= 3 && std::string(argv[1]) == "--memory") return MemoryRun(argc, argv);
  if (argc >= 3 && std::string(argv[1]) == "--text") {
    const auto bytes = ReadFileBytes(argv[2]);
    const std::u16string text = lw::GetPdfTextFromBytes(bytes, lw::TReadBudget{});
    const std::string utf8 = lw::Utf16ToUtf8(text);
    fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
  }
  if (argc < 2) {
    fprintf(stderr, "usage: %s <corpus-dir> [--repeat N] | --text <file.pdf>\n", argv[0]);
    return 2;
  }
  int repeat = 3;
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
  }

  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(argv[1], ec)) {
    fprintf(stderr, "%s is not a folder; make the corpus with bench/pdf/make_corpus.py\n", argv[1]);
    return 1;
  }
  for (const auto& e : fs::recursive_directory_iterator(argv[1])) {
    if (e.is_regular_file() && e.path().extension() == ".pdf") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    fprintf(stderr, "no .pdf files under %s\n", argv[1]);
    return 1;
  }

  // Process start of pdftotext alone.
  const auto s0 = Clock::now();
  for (int i = 0; i < 10; ++i) RunCapture("pdftotext -v 2>&1");
  const double startSec = Seconds(Clock::now() - s0) / 10;

  // Per producer: the file name's first part (up to "_"), as the corpus maker names them.
  struct TGroup {
    size_t Files = 0;
    lw::bench::TRecall Recall;
    double Ours = 0, Ref = 0, Worst = 101;
    std::string WorstName;
  };
  std::map<std::string, TGroup> groups;

  printf("%-44s %8s %7s %7s %9s %9s\n", "file", "refwords", "word%", "found%", "ours ms", "p2t ms");
  lw::bench::TRecall pooled;
  double oursSec = 0, refSec = 0;
  double minRecall = 100;
  for (const fs::path& p : files) {
    std::u16string ours;
    const auto t0 = Clock::now();
    for (int r = 0; r < repeat; ++r) {
      const auto bytes = ReadFileBytes(p);
      ours = lw::GetPdfTextFromBytes(bytes, lw::TReadBudget{});
    }
    const double ourSec = Seconds(Clock::now() - t0) / repeat;

    std::string refUtf8;
    const auto t1 = Clock::now();
    for (int r = 0; r < repeat; ++r)
      refUtf8 = RunCapture("pdftotext -q -enc UTF-8 " + ShellQuote(p.string()) + " - 2>/dev/null");
    const double pSec = Seconds(Clock::now() - t1) / repeat;

    const lw::bench::TRecall recall = lw::bench::Recall(lw::bench::WordSet(lw::Utf8ToUtf16(refUtf8)), ours);
    pooled += recall;
    oursSec += ourSec;
    refSec += pSec;
    const double wr = recall.WordPercent();
    const double fr = recall.FoundPercent();
    minRecall = std::min(minRecall, wr);
    std::string name = fs::relative(p, argv[1]).string();
    const std::string base = p.filename().string();
    TGroup& g = groups[base.substr(0, base.find('_'))];
    ++g.Files;
    g.Recall += recall;
    g.Ours += ourSec;
    g.Ref += pSec;
    if (wr < g.Worst) g.Worst = wr, g.WorstName = base;
    if (name.size() > 44) name = "..." + name.substr(name.size() - 41);
    printf("%-44s %8zu %6.1f%% %6.1f%% %9.2f %9.2f\n", name.c_str(), recall.Words, wr, fr, ourSec * 1000, pSec * 1000);
  }
  const double n = static_cast<double>(files.size());
  // Targets: word recall 99 % and substring recall 99.5 % on every producer's files, and at
  // least five times pdftotext's files per second.
  bool allMet = true;
  auto mark = [&allMet](bool met) {
    allMet = allMet && met;
    return met ? "met" : "MISSED";
  };
  printf("\n%-16s %5s %8s %7s %7s %9s %9s %7s  %-30s %s\n", "producer", "files", "refwords", "word%", "found%",
         "ours f/s", "p2t f/s", "ratio", "worst file (word%)", "targets 99% / 99.5%");
  for (const auto& [producer, g] : groups) {
    char worst[64];
    snprintf(worst, sizeof worst, "%.22s (%.1f)", g.WorstName.c_str(), g.Worst);
    const bool met = g.Recall.WordPercent() >= 99.0 && g.Recall.FoundPercent() >= 99.5;
    printf("%-16s %5zu %8zu %6.2f%% %6.2f%% %9.1f %9.1f %6.1fx  %-30s %s\n", producer.c_str(), g.Files, g.Recall.Words,
           g.Recall.WordPercent(), g.Recall.FoundPercent(), static_cast<double>(g.Files) / g.Ours,
           static_cast<double>(g.Files) / g.Ref, g.Ref / g.Ours, worst, mark(met));
  }
  printf("\nfiles: %zu   reference words: %zu   (target: at least 60 files: %s)\n", files.size(), pooled.Words,
         mark(files.size() >= 60));
  printf("recall overall: word %.2f%%   found %.2f%%   lowest file (word) %.1f%%\n", pooled.WordPercent(),
         pooled.FoundPercent(), minRecall);
  printf("speed: ours %.1f files/s   pdftotext %.1f files/s   ratio %.2fx   (target 5x: %s)\n", n / oursSec, n / refSec,
         refSec / oursSec, mark(refSec / oursSec >= 5.0));
  const double refNoStart = std::max(1e-9, refSec - n * startSec);
  printf("       pdftotext process start %.2f ms; without it pdftotext %.1f files/s, ratio %.2fx\n", startSec * 1000,
         n / refNoStart, refNoStart / oursSec);
  printf("all targets: %s\n", allMet ? "met" : "MISSED");
  return 0;
}
