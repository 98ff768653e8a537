// Lemmatizer: the cost of building it and of lemmatizing text, against the plain way of doing both
// (a std::unordered_map filled pair by pair, LowerTrim per word) measured in the same run.
//
//   cmake --build build/native --target bench_lemmatize && build/native/bench/bench_lemmatize
//
// Prints: unpacking the built-in data (once per process), building the shared table from it,
// constructing a TLemmatizer once the table exists (what each walker thread pays), building the
// reference map; then the throughput of Process on mixed English-like text for both.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "engine/Lemmatize.h"
#include "engine/LemmatizeData.h"
#include "engine/LemmatizeReference.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The best of `runs` timings of `f`, in milliseconds: on a shared machine the fastest run is the
// one least disturbed by other work.
template <class F>
double BestMs(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f();
    times.push_back(Ms(Clock::now() - start));
  }
  std::sort(times.begin(), times.end());
  return times.front();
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
  // The first call unpacks the built-in data; measured once, as it happens once per process.
  const auto unpackStart = Clock::now();
  const lw::TLemmaData& data = lw::BuiltinLemmaData();
  const double firstUnpack = Ms(Clock::now() - unpackStart);
  const auto tableStart = Clock::now();
  const lw::TLemmatizer first;
  const double firstTable = Ms(Clock::now() - tableStart);
  std::printf("built-in data: %zu pairs + %zu dropped words\n", data.Input.size(), lw::LemDataDroppedArr.size());
  std::printf("first use in the process: unpack %.2f ms, shared table %.2f ms, total %.2f ms\n", firstUnpack,
              firstTable, firstUnpack + firstTable);

  const int runs = 15;
  // The same steps again, repeated for the best time (in the program the shared table is built once).
  const double unpack = BestMs(runs, [] {
    lw::TLemmaData again;
    if (!lw::UnpackBuiltinLemmaData(again)) std::puts("damaged");
  });
  const double table = BestMs(runs, [&] {
    lw::TLemmaTable t;
    lw::AddLemmaData(t, data);
    if (t.Count() == 0) std::puts("empty");
  });
  const double construct = BestMs(runs,
                                    [] {
                                      for (int i = 0; i < 1000; ++i) {
                                        const lw::TLemmatizer l;
                                        if (l.Count() == 0) std::puts("empty");
                                      }
                                    }) /
                           1000.0;
  const double reference = BestMs(5, [&] {
    const lw::TReferenceLemmatizer r(data);
    (void)r;
  });
  std::printf(
      "best of %d: unpack %.2f ms, table build %.2f ms, together %.2f ms; TLemmatizer() once the table "
      "exists: %.5f ms\n",
      runs, unpack, table, unpack + table, construct);
  std::printf(
      "reference std::unordered_map build from the unpacked data: %.2f ms; unpack + table build %.1fx faster, "
      "a later TLemmatizer() %.0fx faster\n",
      reference, reference / (unpack + table), reference / std::max(construct, 1e-6));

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
