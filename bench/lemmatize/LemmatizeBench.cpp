// Lemmatizer: the cost of building it and of lemmatizing text, against the plain way of doing both
// (a std::unordered_map filled pair by pair, LowerTrim per word) measured in the same run.
//
//   cmake --build build/native --target bench_lemmatize && build/native/bench/bench_lemmatize
//
// Prints: the first TLemmatizer in the process (unpacking the built-in data into the shared table,
// which the first walker pays), the same steps repeated, a TLemmatizer once the table exists (what
// every later walker pays), the reference map build; then the throughput of Process on mixed
// English-like text for both. Times are the best of several runs of the process
// CPU time (std::clock), which other work on a busy machine inflates less than wall time; under
// Windows std::clock is wall time.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/Timing.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/Lemmatize.h"
#include "engine/LemmatizeData.h"
#include "engine/LemmatizeReference.h"

namespace {

using lw::bench::CpuMs;

// The best of `runs` timings of `f`, in milliseconds of process CPU time.
template <class F>
double BestMs(int runs, F&& f) {
  return lw::bench::BestOf(runs, CpuMs, f);
}

// Text of about `units` code units: word forms, lemmas and words that are no keys, in mixed case,
// with the punctuation and spacing of ordinary prose.
std::u16string MakeText(const lw::TLemmaData& data, size_t units) {
  std::mt19937 rng(12345);
  const char16_t* const others[] = {u"the",      u"and",  u"of",     u"to",    u"is",     u"that",   u"with",
                                    u"Lookwise", u"2024", u"e-mail", u"naïve", u"Straße", u"x86_64", u"C:\\Users"};
  const char16_t* const gaps[] = {u" ", u" ", u" ", u" ", u", ", u". ", u"\r\n", u" (", u") ", u"; "};
  std::u16string text;
  while (text.size() < units) {
    const unsigned pick = rng() % 10;
    std::u16string word;
    if (pick < 4) {
      word = data.Input[rng() % data.Input.size()];
    } else if (pick < 6) {
      word = data.Output[rng() % data.Output.size()];
    } else {
      word = others[rng() % std::size(others)];
    }
    if (rng() % 8 == 0) word = lw::UpperCaseText(word, 1);
    text += word;
    text += gaps[rng() % std::size(gaps)];
  }
  return text;
}

}  // namespace

int main() {
  lw::InitCaseMaps();
  // The first lemmatizer in the process unpacks the built-in data and builds the shared table;
  // measured once, as it happens once.
  const double firstStart = CpuMs();
  const lw::TLemmatizer first;
  const double firstUse = CpuMs() - firstStart;
  const lw::TLemmaData& data = lw::BuiltinLemmaData();  // the arrays, for the reference and the text
  std::printf("built-in data: %zu pairs + %zu dropped words\n", data.Input.size(), lw::LemDataDroppedArr.size());
  std::printf("first TLemmatizer() in the process (unpack and shared table): %.2f ms\n", firstUse);

  const int runs = 15;
  // The same steps again, repeated for the best time: unpacking alone, then unpacking into a table.
  const double unpack = BestMs(runs, [] {
    std::u16string text;
    size_t pairs = 0;
    if (!lw::UnpackBuiltinLemmaPairs(text, [&](std::u16string_view, std::u16string_view) { ++pairs; })) {
      std::puts("damaged");
    }
  });
  const double build = BestMs(runs, [] {
    std::u16string text;
    lw::TLemmaTable t;
    t.Reserve(lw::BuiltinLemmaCount() + lw::LemDataDroppedArr.size());
    lw::UnpackBuiltinLemmaPairs(text, [&](std::u16string_view form, std::u16string_view lemma) { t.Add(form, lemma); });
    for (std::u16string_view word : lw::LemDataDroppedArr) t.Add(word, std::u16string_view());
    if (t.Count() == 0) std::puts("empty");
  });
  // A walker's lemmatizer once the table exists: timed over many, the clock being coarse.
  const int many = 1000000;
  const double construct = BestMs(3, [] {
    size_t keys = 0;
    for (int i = 0; i < many; ++i) {
      const lw::TLemmatizer l;
      keys += l.Count();
    }
    if (keys == 0) std::puts("empty");
  });
  const double reference = BestMs(5, [&] {
    const lw::TReferenceLemmatizer r(data);
    (void)r;
  });
  std::printf("best of %d: unpack %.2f ms, unpack into the table %.2f ms\n", runs, unpack, build);
  std::printf("TLemmatizer() once the table exists: %.1f ns\n", construct * 1e6 / many);
  std::printf(
      "reference: std::unordered_map built from the unpacked arrays %.2f ms, for every lemmatizer; unpacking "
      "into the table %.1fx faster once per process, a later TLemmatizer() %.0fx faster\n",
      reference, reference / build, reference / std::max(construct / many, 1e-9));

  const std::u16string text = MakeText(data, 4 << 20);
  const lw::TReferenceLemmatizer ref(data);
  std::u16string fast, slow;
  const double fastMs = BestMs(5, [&] { fast = first.Process(text); });
  const double slowMs = BestMs(5, [&] { slow = ref.Process(text); });
  const double mb = text.size() * 2 / 1e6;
  std::printf("Process on %.1f MB of UTF-16 text: %.1f ms (%.0f MB/s); reference %.1f ms (%.0f MB/s); %.1fx faster\n",
              mb, fastMs, mb / fastMs * 1e3, slowMs, mb / slowMs * 1e3, slowMs / fastMs);
  if (fast != slow) {
    std::puts("MISMATCH: the lemmatizer and the reference disagree");
    return 1;
  }
  return 0;
}
