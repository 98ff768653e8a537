// Where the time of the content test of one large text file goes, stage by stage, in the build
// it runs in (natively, and under Wine through the Windows build): reading the bytes, decoding
// them, the query, the content test as the walker runs it, the text loaded whole, and the text
// judged while it is read, in pieces of several sizes. Fresh memory per run where a large file
// takes fresh memory, reused memory beside it.
//
// After bash bench/search/run.sh (which makes both build folders and the corpus):
//   cmake --build build-bench-native --target bench_search_stages
//   build-bench-native/bench/search/bench_search_stages out/search-corpus/big-utf8/corpus.txt [--repeat N] [--terms N]
//   cmake --build build-bench-win64 --target bench_search_stages
//   build-bench-win64/wine-exec.sh build-bench-win64/bench/search/bench_search_stages.exe \
//     'Z:\<checkout>\out\search-corpus\big-utf8\corpus.txt' [--repeat N] [--terms N]
//
// Wall time in milliseconds, best of N (default 9) runs; the input's MB per second beside it.
// The terms (default 1) are absent from the corpus. The machine is shared: repeat, take the best.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/Timing.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "extract/CommonCore.h"
#include "extract/TextDecode.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/ScratchBuffer.h"
#include "platform/Utf.h"

namespace {

struct TWalkerLike {
  lw::TSearchEngine Engine;
  lw::TFastStringList Exts = lw::SplitExtensionList(u"txt");
  lw::TFastStringList NoHit{true};
  lw::TTextBuffer Buffer;
  lw::TContentTestContext Ctx;

  explicit TWalkerLike(std::vector<std::u16string> terms)
      : Engine(std::move(terms), {}, true, 0, false, false, false, false, false) {
    Ctx.SearchInsideFiles = {lw::sifText};
    Ctx.SearchInsideFilesExts = &Exts;
    Ctx.NoHitSearchContent = &NoHit;
    Ctx.SearchEngine = &Engine;
    Ctx.StartTime = lw::platform::TickCount64();
    Ctx.TextBuffer = &Buffer;
  }
};

}  // namespace

int main(int argc, char** argv) {
  lw::InitCaseMaps();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [--repeat N] [--terms N]\n", argv[0]);
    return 2;
  }
  int repeat = 9;
  size_t termCount = 1;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
    if (std::string(argv[i]) == "--terms") termCount = static_cast<size_t>(std::max(1, std::atoi(argv[i + 1])));
  }
  lw::SearchGlobals().MaxDocSize = 100ull << 20;
  // The loader reads only full paths.
  const std::u16string path = std::filesystem::absolute(std::filesystem::path(argv[1])).u16string();
  const char* const words[8] = {"license",      "software", "copyright", "warranty",
                                "distribution", "function", "program",   "version"};
  std::vector<std::u16string> terms;
  for (size_t i = 0; i < termCount; ++i) terms.push_back(lw::Utf8ToUtf16(std::string(words[i % 8]) + "qz"));

  lw::platform::TScratchBuffer<uint8_t> bytes;
  const std::optional<size_t> size = lw::platform::ReadWholeFileInto(path, 1ull << 30, bytes);
  if (!size) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const double mb = static_cast<double>(*size) / 1e6;
  std::vector<char16_t> units(*size);
  const size_t unitCount = lw::DecodeTextBytesInto(std::span<const uint8_t>(bytes.Data(), *size), units.data());
  TWalkerLike walker(terms);
  if (walker.Buffer.Load(path).size() != unitCount) {
    std::fprintf(stderr, "the content test cannot read %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %.1f MB, %zu units, %zu terms, wall ms best of %d\n", argv[1], mb, unitCount, termCount, repeat);

  auto row = [&](const char* name, auto&& f) {
    const double ms = lw::bench::BestOf(repeat, lw::bench::WallMs, f);
    std::printf("  %-34s %8.2f ms %8.0f MB/s\n", name, ms, mb / (ms / 1000.0));
  };
  volatile size_t sink = 0;
  row("read, reused buffer", [&] { sink = *lw::platform::ReadWholeFileInto(path, 1ull << 30, bytes); });
  row("read, fresh buffer", [&] {
    lw::platform::TScratchBuffer<uint8_t> fresh;
    sink = *lw::platform::ReadWholeFileInto(path, 1ull << 30, fresh);
  });
  row("touch fresh 3x size (alloc+memset)", [&] {
    auto p = std::make_unique_for_overwrite<uint8_t[]>(*size * 3);
    std::memset(p.get(), 1, *size * 3);
    sink = p[*size];
  });
  row("memcpy, reused", [&] { std::memcpy(units.data(), bytes.Data(), *size); });
  row("decode, reused",
      [&] { sink = lw::DecodeTextBytesInto(std::span<const uint8_t>(bytes.Data(), *size), units.data()); });
  row("decode, fresh", [&] {
    auto out = std::make_unique_for_overwrite<char16_t[]>(*size);
    sink = lw::DecodeTextBytesInto(std::span<const uint8_t>(bytes.Data(), *size), out.get());
  });
  row("query", [&] { sink = walker.Engine.Query(std::u16string_view(units.data(), unitCount), lw::qdtText); });
  row("content test (walker)", [&] { sink = lw::SearchInsideFile(walker.Ctx, path, u"txt", *size); });
  row("text buffer Load (no Release)", [&] { sink = walker.Buffer.Load(path).size(); });
  for (size_t kb : {16, 64, 256, 1024}) {
    const std::string name = "judged in pieces of " + std::to_string(kb) + " KB";
    row(name.c_str(), [&] {
      lw::TTextBuffer buffer;
      sink = buffer.JudgeInPieces(path, walker.Engine, kb << 10).value_or(lw::Match_None);
    });
  }
  return 0;
}
