// Translations: the cost of loading one language from the built-in data (Base64, inflate, reading
// the section) and of one lookup, against references measured in the same run.
//
//   cmake --build build/native --target bench_translations && build/native/bench/bench_translations
//
// Load: a full LoadLanguage (alternating two languages so that each call really loads), and its
// steps alone: Base64 decoding, inflating, reading the section; the reference is zlib's one-call
// uncompress of the same stream into a buffer of the right size (the floor for any unpacking).
// Lookup: Translate of a text with a cached short key, against a plain std::unordered_map lookup
// of the short key plus a copy of the text (the floor for any map-based lookup), and against
// DeriveShortKey alone and FormatTranslation alone. Times are the best of several runs of wall
// time (std::chrono::steady_clock).
#include <zlib.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/settings/BuiltinTranslationDataUnit.h"
#include "app/settings/Translations.h"
#include "app/settings/TranslationsFormat.h"
#include "common/Timing.h"
#include "core/Base64.h"
#include "engine/FastStringCaseUtils.h"

namespace {

// The best of `runs` timings of `f`, in milliseconds of wall time.
template <class F>
double BestMs(int runs, F&& f) {
  return lw::bench::BestOf(runs, lw::bench::WallMs, f);
}

size_t gSink = 0;  // results flow here (and into the exit code) so no timed work is dropped

}  // namespace

int main() {
  using namespace lw::app;
  lw::InitCaseMaps();
  const std::string_view data = BuiltinTranslationData();
  const std::vector<uint8_t> packed = *lw::Base64Decode(data);
  const std::string text = *InflateTranslationData(data);
  std::printf("built-in data: %zu Base64 characters, %zu bytes packed, %zu bytes of text\n\n", data.size(),
              packed.size(), text.size());

  constexpr int kRuns = 30;
  TTranslations t(data);
  int flip = 0;
  const double load = BestMs(kRuns, [&] { gSink += t.LoadLanguage(flip++ % 2 ? u"German" : u"English"); });
  const double base64 = BestMs(kRuns, [&] { gSink += lw::Base64Decode(data)->size(); });
  const double inflate = BestMs(kRuns, [&] { gSink += InflateTranslationData(data)->size(); });
  const double parse = BestMs(kRuns, [&] {
    TTranslationMap map;
    ReadTranslationSection(text, u"German", map);
    gSink += map.size();
  });
  std::vector<uint8_t> out(text.size());
  const double reference = BestMs(kRuns, [&] {
    uLongf size = static_cast<uLongf>(out.size());
    uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size()));
    gSink += size;
  });
  std::printf("LoadLanguage                        %8.3f ms  (%.1fx the reference)\n", load, load / reference);
  std::printf("  Base64 decoding                   %8.3f ms\n", base64);
  std::printf("  Base64 + inflate (4 KB pieces)    %8.3f ms\n", inflate);
  std::printf("  reading one section               %8.3f ms\n", parse);
  std::printf("reference: zlib uncompress in one call %6.3f ms\n\n", reference);

  t.LoadLanguage(u"German");
  const std::u16string_view keys[] = {u"Lookwise.button-delete", u"Lookwise.search-for", u"Lookwise.log-total",
                                      u"Lookwise.options-hide-tips", u"Lookwise.tip-saved-search"};
  TTranslationMap plain;
  ReadTranslationSection(text, u"German", plain);
  std::vector<std::u16string> shortKeys;
  for (std::u16string_view k : keys) shortKeys.push_back(t.DeriveShortKey(k));

  constexpr int kCalls = 200000;
  const double translate = BestMs(5, [&] {
    for (int i = 0; i < kCalls; ++i) gSink += t.Translate(u"Delete", keys[i % 5], u"42").size();
  });
  const double derive = BestMs(5, [&] {
    for (int i = 0; i < kCalls; ++i) gSink += t.DeriveShortKey(keys[i % 5]).size();
  });
  const std::u16string_view param = u"42";
  const double format = BestMs(5, [&] {
    for (int i = 0; i < kCalls; ++i)
      gSink += FormatTranslation(u"Gesamt: {1}", std::span<const std::u16string_view>(&param, 1)).size();
  });
  const double map = BestMs(5, [&] {
    for (int i = 0; i < kCalls; ++i) {
      const auto it = plain.find(shortKeys[i % 5]);
      std::u16string copy = it == plain.end() ? std::u16string(u"Delete") : it->second;
      gSink += copy.size();
    }
  });
  const auto ns = [&](double ms) { return ms * 1e6 / kCalls; };
  std::printf("Translate (cached key, 1 parameter) %8.1f ns  (%.1fx the reference)\n", ns(translate), translate / map);
  std::printf("  DeriveShortKey (cached)           %8.1f ns\n", ns(derive));
  std::printf("  FormatTranslation                 %8.1f ns\n", ns(format));
  std::printf("reference: unordered_map find + copy %7.1f ns\n", ns(map));
  return gSink == 0;
}
