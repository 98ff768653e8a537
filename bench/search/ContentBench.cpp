// The content test of text files natively, against GNU grep on the same files in the same run,
// and the decoding of a large file against a plain copy of its bytes.
//
//   bash bench/search/run.sh            # corpus, both builds, this table and the one under Wine
//   build-bench-native/bench/search/bench_search_content out/search-corpus [--repeat N]
//
// The corpus is the one bench/search/make_corpus.py makes. Rows:
//   decode     DecodeTextBytesInto over the 25 MB files (UTF-8; and with a few Latin-1 bytes, so
//              ANSI), against memcpy of the same bytes and against the decoding as it was before
//              (a validation pass, then a unit at a time); MB of input per second.
//   content    SearchInsideFile on the 25 MB file as the walker runs it, 1, 8 and 40 absent terms,
//              against grep -F -i -c with the same terms: processor time, ours over grep's.
//   small      the same over 20,000 files of 1-10 KB (sizes from the folder listing, as the walker
//              has them), 8 absent terms, against grep -r -F -i -l: files per second.
// Times are processor time (ours of this process, grep's of the child), best of N runs.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Timing.h"
#include "common/ToolRecall.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "extract/CommonCore.h"
#include "extract/TextDecode.h"
#include "platform/CodePages.h"
#include "platform/Platform.h"
#include "platform/Utf.h"

namespace fs = std::filesystem;
using lw::bench::ChildrenCpuSeconds;
using lw::bench::ShellQuote;

namespace {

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

template <typename F>
double BestOf(int repeat, F&& f, double (*clock)() = ProcessCpuSeconds) {
  return std::max(lw::bench::BestOf(repeat, clock, f), 1e-9);
}

double TimeTool(const std::string& command, int repeat) {
  return BestOf(
      repeat, [&] { std::system((command + " >/dev/null 2>&1").c_str()); }, ChildrenCpuSeconds);
}

std::string GrepTerms(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += " -e " + ShellQuote(std::string(kWords[i]) + "qz");
  return s;
}

std::vector<std::u16string> Terms(size_t n) {
  std::vector<std::u16string> t;
  for (size_t i = 0; i < n; ++i) t.push_back(lw::Utf8ToUtf16(std::string(kWords[i]) + "qz"));
  return t;
}

// The decoding as it was: a validation pass over the whole input, then a unit at a time.
std::u16string DecodeAsBefore(const std::vector<uint8_t>& bytes) {
  if (!lw::IsValidUtf8(bytes)) {
    std::u16string out(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = lw::Cp1252ToUnicode(bytes[i]);
    return out;
  }
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    uint32_t cp = b & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (bytes[i + k] & 0x3F);
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

struct TWalkerLike {
  lw::TSearchEngine Engine;
  lw::TFastStringList Exts = lw::SplitExtensionList(u"txt");
  lw::TFastStringList NoHit{true};
  lw::TTextBuffer Buffer;
  lw::TContentTestContext Ctx;

  explicit TWalkerLike(size_t terms) : Engine(Terms(terms), {}, true, 0, false, false, false, false, false) {
    Ctx.SearchInsideFiles = {lw::sifText};
    Ctx.SearchInsideFilesExts = &Exts;
    Ctx.NoHitSearchContent = &NoHit;
    Ctx.SearchEngine = &Engine;
    Ctx.StartTime = lw::platform::TickCount64();
    Ctx.TextBuffer = &Buffer;
  }
  bool Test(const std::u16string& path, uint64_t size) { return lw::SearchInsideFile(Ctx, path, u"txt", size); }
};

}  // namespace

int main(int argc, char** argv) {
  lw::InitCaseMaps();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS [--repeat N]\n", argv[0]);
    return 2;
  }
  const fs::path corpus = fs::absolute(argv[1]);
  int repeat = 5;
  for (int i = 2; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
  lw::SearchGlobals().MaxDocSize = 100ull << 20;

  std::printf("Decoding (best of %d, processor time; MB of input per second):\n", repeat);
  for (const char* variant : {"big-utf8", "big-latin1"}) {
    const std::vector<uint8_t> bytes = lw::bench::ReadFileBytes(corpus / variant / "corpus.txt");
    if (bytes.empty()) {
      std::printf("  %s: missing; make the corpus with bench/search/make_corpus.py\n", variant);
      return 1;
    }
    std::vector<char16_t> units(bytes.size());
    std::vector<uint8_t> copy(bytes.size());
    size_t n = 0;
    const double ours = BestOf(repeat, [&] { n = lw::DecodeTextBytesInto(bytes, units.data()); });
    const double before = BestOf(repeat, [&] { n += DecodeAsBefore(bytes).size(); });
    const double memcpyT = BestOf(repeat, [&] { std::memcpy(copy.data(), bytes.data(), bytes.size()); });
    const double mb = bytes.size() / 1e6;
    std::printf("  %-10s ours %7.0f MB/s   as before %6.0f (ours/before %5.2f)   memcpy %6.0f (ours/memcpy %4.2f)\n",
                variant, mb / ours, mb / before, before / ours, mb / memcpyT, memcpyT / ours);
  }

  std::printf("\nContent test of one 25 MB text file (processor time, best of %d):\n", repeat);
  for (const char* variant : {"big-utf8", "big-latin1"}) {
    const fs::path file = corpus / variant / "corpus.txt";
    const std::u16string path = lw::Utf8ToUtf16(file.string());
    const uint64_t size = fs::file_size(file);
    for (size_t terms : {size_t{1}, size_t{8}, size_t{40}}) {
      TWalkerLike walker(terms);
      bool hit = false;
      const double ours = BestOf(repeat, [&] { hit = walker.Test(path, size); });
      const double grep = TimeTool("grep -F -i -c" + GrepTerms(terms) + " " + ShellQuote(file.string()), repeat);
      std::printf("  %-10s %2zu terms  ours %6.3f s   grep %6.3f s   ours/grep %5.2f%s\n", variant, terms, ours, grep,
                  ours / grep, hit ? "   (UNEXPECTED HIT)" : "");
    }
  }

  std::printf("\nMany small files, 8 absent terms (processor time, best of %d):\n", repeat);
  {
    std::vector<std::pair<std::u16string, uint64_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(corpus / "small"))
      if (e.is_regular_file()) files.emplace_back(lw::Utf8ToUtf16(e.path().string()), e.file_size());
    std::sort(files.begin(), files.end());
    TWalkerLike walker(8);
    size_t hits = 0;
    const double ours = BestOf(repeat, [&] {
      hits = 0;
      for (const auto& [path, size] : files) hits += walker.Test(path, size);
    });
    const double grep =
        TimeTool("grep -r -F -i -l" + GrepTerms(8) + " " + ShellQuote((corpus / "small").string()), repeat);
    std::printf("  %zu files: ours %.0f files/s, grep %.0f files/s, ours/grep %.2f (time)%s\n", files.size(),
                files.size() / ours, files.size() / grep, ours / grep, hits ? "   (UNEXPECTED HITS)" : "");
  }
  return 0;
}
