// DOCX, ODT and EPUB text: word recall against docx2txt, odt2txt and (EPUB) unzip + sed, and
// speed against the same tools, measured in the same run.
//
//   bash bench/extract/run.sh                                   # corpus, build, every table
//   build-zip-native/bench/extract/bench_extract out/extract-corpus [--repeat N]
//   build-zip-native/bench/extract/bench_extract --text file.docx   # our text of one file
//
// Recall: the distinct words (runs of 3+ letters, lower-cased) of the reference tool's text, and
// the share of them that our text also has as words ("word") or anywhere inside it ("found":
// what the search's substring match sees). Pooled over all files of a format, and again over the
// files whose runs or spans are cut inside words (file names "split-..."), which must keep at
// least 99.5 %; the worst file is named. EPUB reference: every (X)HTML member unzipped and
// rendered by w3m, which joins inline elements as a browser does.
// Speed: files per second. Ours runs in this process the way the content test does (file
// opened, member unpacked into a temporary folder, read back, converted, folder deleted),
// `repeat` times per file; each reference runs as one process per file, so its figure includes
// a process start (the start alone, `true` through the same shell, is measured and the ratio is
// also given without it).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Timing.h"
#include "common/ToolRecall.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchTypes.h"
#include "extract/CommonCore.h"
#include "platform/Utf.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using lw::bench::RunCapture;
using lw::bench::Seconds;
using lw::bench::ShellQuote;

namespace {

struct TFormat {
  const char* Ext;
  const char* Tool;
  std::string (*Command)(const std::string& file);
};

std::string Docx2Txt(const std::string& f) { return "docx2txt < " + ShellQuote(f) + " 2>/dev/null"; }
std::string Odt2Txt(const std::string& f) { return "odt2txt --encoding=UTF-8 " + ShellQuote(f) + " 2>/dev/null"; }
std::string UnzipW3m(const std::string& f) {
  return "unzip -p " + ShellQuote(f) +
         " '*.xhtml' '*.html' '*.htm' 2>/dev/null | w3m -dump -T text/html -O UTF-8 -cols 400";
}

std::u16string Ours(const std::string& ext, const std::u16string& path) {
  return ext == "epub" ? lw::GetEpubText(path, lw::TReadBudget{}) : lw::GetDocxOdtText(path, lw::TReadBudget{});
}

}  // namespace

int main(int argc, char** argv) {
  lw::InitCaseMaps();
  const fs::path temp = fs::temp_directory_path() / ("lw-bench-extract-" + std::to_string(getpid()));
  fs::create_directories(temp);
  lw::SearchGlobals().SetTempDir(lw::Utf8ToUtf16(temp.string() + "/"));
  struct TCleanup {
    fs::path P;
    ~TCleanup() {
      std::error_code ec;
      fs::remove_all(P, ec);
    }
  } cleanup{temp};

  if (argc == 3 && std::string(argv[1]) == "--text") {
    const std::string f = argv[2];
    const std::string ext = f.substr(f.rfind('.') + 1);
    std::fputs(lw::Utf16ToUtf8(Ours(ext, lw::Utf8ToUtf16(f))).c_str(), stdout);
    std::fputs("\n", stdout);
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <corpus folder> [--repeat N] | --text <file>\n", argv[0]);
    return 2;
  }
  const fs::path corpus = argv[1];
  int repeat = 5;
  if (argc >= 4 && std::string(argv[2]) == "--repeat") repeat = std::max(1, std::atoi(argv[3]));

  // The cost of starting one process through the shell, as the references are started.
  const int starts = 20;
  const auto s0 = Clock::now();
  for (int i = 0; i < starts; ++i) RunCapture("true");
  const double startCost = Seconds(Clock::now() - s0) / starts;

  const TFormat formats[] = {
      {"docx", "docx2txt", Docx2Txt}, {"odt", "odt2txt", Odt2Txt}, {"epub", "unzip+w3m", UnzipW3m}};
  bool allMet = true;
  std::printf("%-5s %5s %-10s %8s %7s %7s %-24s %9s %9s %7s %9s\n", "kind", "files", "reference", "ref-words", "word%",
              "found%", "worst file (word%)", "ours f/s", "ref f/s", "ratio", "ratio-ex");
  for (const TFormat& fmt : formats) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(corpus))
      if (e.path().extension() == std::string(".") + fmt.Ext) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) continue;

    lw::bench::TRecall pooled, split;
    size_t splitFiles = 0;
    double worst = 101;
    std::string worstName;
    Clock::duration refTime{}, ourTime{};
    for (const fs::path& f : files) {
      const auto r0 = Clock::now();
      const std::string refText = RunCapture(fmt.Command(f.string()));
      refTime += Clock::now() - r0;
      const std::u16string path = lw::Utf8ToUtf16(f.string());
      std::u16string ours;
      const auto o0 = Clock::now();
      for (int i = 0; i < repeat; ++i) ours = Ours(fmt.Ext, path);
      ourTime += Clock::now() - o0;

      const lw::bench::TRecall recall = lw::bench::Recall(lw::bench::WordSet(lw::Utf8ToUtf16(refText)), ours);
      pooled += recall;
      if (f.filename().string().rfind("split-", 0) == 0) {
        split += recall;
        ++splitFiles;
      }
      const double pct = recall.WordPercent();
      if (pct < worst) worst = pct, worstName = f.filename().string();
    }
    const double oursFps = static_cast<double>(files.size()) * repeat / Seconds(ourTime);
    const double refFps = static_cast<double>(files.size()) / Seconds(refTime);
    const double refFpsEx =
        static_cast<double>(files.size()) / std::max(1e-9, Seconds(refTime) - startCost * files.size());
    char worstText[64];
    std::snprintf(worstText, sizeof worstText, "%.18s (%.1f)", worstName.c_str(), worst);
    std::printf("%-5s %5zu %-10s %8zu %6.2f%% %6.2f%% %-24s %9.1f %9.1f %6.1fx %8.1fx\n", fmt.Ext, files.size(),
                fmt.Tool, pooled.Words,
                100.0 * static_cast<double>(pooled.AsWord) / static_cast<double>(std::max<size_t>(pooled.Words, 1)),
                100.0 * static_cast<double>(pooled.Found) / static_cast<double>(std::max<size_t>(pooled.Words, 1)),
                worstText, oursFps, refFps, oursFps / refFps, oursFps / refFpsEx);
    if (splitFiles > 0) {
      const bool met = split.WordPercent() >= 99.5;
      allMet = allMet && met;
      std::printf(
          "  of which runs or spans cut inside words: %zu files, %zu words, word %.2f%%, found %.2f%% "
          "(target 99.5%%: %s)\n",
          splitFiles, split.Words, split.WordPercent(), split.FoundPercent(), met ? "met" : "MISSED");
    }
  }
  std::printf("(process start through the shell: %.1f ms, taken out of the reference in ratio-ex)\n", startCost * 1000);
  std::printf("split-run targets: %s\n", allMet ? "met" : "MISSED");
  return 0;
}
