// DOC text recall and speed against antiword, measured in the same run.
//
//   bash bench/doc/run.sh                      # the one command: corpus, build, table
//   build-doc-native/bench/doc/bench_doc DIR [--repeat N]
//   build-doc-native/bench/doc/bench_doc --text file.doc     # our text of one file
//
// Recall: the distinct words (runs of 3+ letters, lower-cased through the case map) of
// antiword's text, and the share of them that our text also has; per file and overall (all
// files' words pooled). catdoc stands in for files that antiword refuses ("text stream too
// small"). The same against catdoc, since antiword garbles documents that mix 8-bit and UTF-16
// pieces.
// Speed: files per second of CPU time (so that other work on the machine does not skew the
// ratio), each file read from disk and extracted `repeat` times in process, the best run
// counting; antiword runs as one process per file (its CPU time and that of the shell that
// starts it, best of `repeat`), so its figure includes a process start. That start alone
// (antiword with no file) is measured too, and the ratio is also given without it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Timing.h"
#include "common/ToolRecall.h"
#include "engine/FastStringCaseUtils.h"
#include "extract/doc.h"
#include "platform/Utf.h"

namespace fs = std::filesystem;
using lw::bench::BestOf;
using lw::bench::ChildrenCpuSeconds;
using lw::bench::CpuMs;
using lw::bench::ReadFileBytes;
using lw::bench::RunCapture;
using lw::bench::ShellQuote;

int main(int argc, char** argv) {
  lw::InitCaseMaps();
  if (argc == 3 && std::string(argv[1]) == "--text") {
    const auto bytes = ReadFileBytes(argv[2]);
    std::string s = lw::Utf16ToUtf8(lw::GetDocTextFromBytes(bytes, {}));
    std::replace(s.begin(), s.end(), '\r', '\n');
    std::fwrite(s.data(), 1, s.size(), stdout);
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_doc DIR [--repeat N] | --text FILE\n");
    return 2;
  }
  int repeat = 5;
  for (int i = 2; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));

  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(argv[1]))
    if (e.is_regular_file() && e.path().extension() == ".doc") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "no .doc files in %s\n", argv[1]);
    return 1;
  }

  std::printf("%-24s %8s %7s %9s %9s %9s %9s\n", "file", "KB", "words", "antiword", "catdoc", "ours ms", "antiw ms");
  lw::bench::TRecall refAll, catAll;
  double oursTotal = 0, refTotal = 0;
  for (const fs::path& f : files) {
    // Ours: read and extract, `repeat` times, best run counts.
    std::u16string text;
    const double bestMs = BestOf(repeat, CpuMs, [&] {
      const auto bytes = ReadFileBytes(f);
      text = lw::GetDocTextFromBytes(bytes, {});
    });
    const double best = bestMs / 1000;
    oursTotal += best;
    // Reference: antiword, catdoc when antiword refuses the file.
    std::string ref;
    const char* tool = "antiword";
    const double refBest = BestOf(repeat, ChildrenCpuSeconds, [&] {
      ref = RunCapture("antiword -w 0 -m UTF-8.txt " + ShellQuote(f.string()) + " 2>/dev/null");
    });
    const std::string cat = RunCapture("catdoc -w -d utf-8 " + ShellQuote(f.string()) + " 2>/dev/null");
    if (ref.find_first_not_of(" \n\r\t") == std::string::npos) {
      tool = "catdoc";
      ref = cat;
    }
    refTotal += refBest;
    const auto recall = lw::bench::Recall(lw::bench::WordSet(lw::Utf8ToUtf16(ref)), text);
    const auto catRecall = lw::bench::Recall(lw::bench::WordSet(lw::Utf8ToUtf16(cat)), text);
    refAll += recall;
    catAll += catRecall;
    std::printf("%-24s %8.1f %7zu %8.2f%% %8.2f%% %9.3f %9.3f%s\n", f.filename().string().c_str(),
                fs::file_size(f) / 1024.0, recall.Words, recall.WordPercent(), catRecall.WordPercent(), 1000 * best,
                1000 * refBest, std::string(tool) == "catdoc" ? "  (antiword refused: catdoc)" : "");
  }
  // Process start of the reference alone.
  const double start = BestOf(5, ChildrenCpuSeconds, [] { RunCapture("antiword >/dev/null 2>&1"); });
  const double n = static_cast<double>(files.size());
  const double refNoStart = std::max(1e-9, refTotal - n * start);
  std::printf("\noverall recall: %.2f%% of antiword's %zu words, %.2f%% of catdoc's %zu words (%zu files)\n",
              100.0 * refAll.AsWord / std::max<size_t>(1, refAll.Words), refAll.Words,
              100.0 * catAll.AsWord / std::max<size_t>(1, catAll.Words), catAll.Words, files.size());
  std::printf("ours:     %8.1f files/s (%.1f ms in all)\n", n / oursTotal, 1000 * oursTotal);
  std::printf("antiword: %8.1f files/s (%.1f ms in all, process start %.2f ms each)\n", n / refTotal, 1000 * refTotal,
              1000 * start);
  std::printf("speed ratio ours/antiword: %.1fx; without antiword's process start: %.1fx\n", refTotal / oursTotal,
              refNoStart / oursTotal);
  return 0;
}
