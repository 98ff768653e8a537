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
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "extract/doc.h"
#include "platform/Utf.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string RunCapture(const std::string& cmd) {
  std::string out;
  FILE* f = popen(cmd.c_str(), "r");
  if (f == nullptr) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  pclose(f);
  return out;
}

std::unordered_set<std::u16string> Words(std::u16string_view text) {
  std::unordered_set<std::u16string> out;
  std::u16string w;
  auto flush = [&] {
    if (w.size() >= 3) out.insert(w);
    w.clear();
  };
  for (char16_t c : text) {
    if (lw::IsLetter(c))
      w.push_back(lw::ToLower(c));
    else
      flush();
  }
  flush();
  return out;
}

double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double SelfCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  lw::InitCaseMaps();
  if (argc == 3 && std::string(argv[1]) == "--text") {
    const auto bytes = ReadAll(argv[2]);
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
  size_t refWordsAll = 0, foundAll = 0, catWordsAll = 0, catFoundAll = 0;
  double oursTotal = 0, refTotal = 0;
  for (const fs::path& f : files) {
    // Ours: read and extract, `repeat` times, best run counts.
    double best = 1e9;
    std::u16string text;
    for (int r = 0; r < repeat; ++r) {
      const double t0 = SelfCpu();
      const auto bytes = ReadAll(f);
      text = lw::GetDocTextFromBytes(bytes, {});
      best = std::min(best, SelfCpu() - t0);
    }
    oursTotal += best;
    // Reference: antiword, catdoc when antiword refuses the file.
    double refBest = 1e9;
    std::string ref;
    const char* tool = "antiword";
    for (int r = 0; r < repeat; ++r) {
      const double t0 = CpuSeconds(RUSAGE_CHILDREN);
      ref = RunCapture("antiword -w 0 -m UTF-8.txt " + ShellQuote(f.string()) + " 2>/dev/null");
      refBest = std::min(refBest, CpuSeconds(RUSAGE_CHILDREN) - t0);
    }
    const std::string cat = RunCapture("catdoc -w -d utf-8 " + ShellQuote(f.string()) + " 2>/dev/null");
    if (ref.find_first_not_of(" \n\r\t") == std::string::npos) {
      tool = "catdoc";
      ref = cat;
    }
    refTotal += refBest;
    const auto ourWords = Words(text);
    auto recallOf = [&](const std::string& reference, size_t& all, size_t& foundSum) {
      const auto words = Words(lw::Utf8ToUtf16(reference));
      size_t found = 0;
      for (const auto& w : words) found += ourWords.count(w);
      all += words.size();
      foundSum += found;
      return std::make_pair(words.size(), words.empty() ? 1.0 : double(found) / words.size());
    };
    const auto [refCount, recall] = recallOf(ref, refWordsAll, foundAll);
    const auto [catCount, catRecall] = recallOf(cat, catWordsAll, catFoundAll);
    (void)catCount;
    std::printf("%-24s %8.1f %7zu %8.2f%% %8.2f%% %9.3f %9.3f%s\n", f.filename().string().c_str(),
                fs::file_size(f) / 1024.0, refCount, 100 * recall, 100 * catRecall, 1000 * best, 1000 * refBest,
                std::string(tool) == "catdoc" ? "  (antiword refused: catdoc)" : "");
  }
  // Process start of the reference alone.
  double start = 1e9;
  for (int r = 0; r < 5; ++r) {
    const double t0 = CpuSeconds(RUSAGE_CHILDREN);
    RunCapture("antiword >/dev/null 2>&1");
    start = std::min(start, CpuSeconds(RUSAGE_CHILDREN) - t0);
  }
  const double n = static_cast<double>(files.size());
  const double refNoStart = std::max(1e-9, refTotal - n * start);
  std::printf("\noverall recall: %.2f%% of antiword's %zu words, %.2f%% of catdoc's %zu words (%zu files)\n",
              100.0 * foundAll / std::max<size_t>(1, refWordsAll), refWordsAll,
              100.0 * catFoundAll / std::max<size_t>(1, catWordsAll), catWordsAll, files.size());
  std::printf("ours:     %8.1f files/s (%.1f ms in all)\n", n / oursTotal, 1000 * oursTotal);
  std::printf("antiword: %8.1f files/s (%.1f ms in all, process start %.2f ms each)\n", n / refTotal, 1000 * refTotal,
              1000 * start);
  std::printf("speed ratio ours/antiword: %.1fx; without antiword's process start: %.1fx\n", refTotal / oursTotal,
              refNoStart / oursTotal);
  return 0;
}
