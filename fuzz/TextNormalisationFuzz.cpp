// Arbitrary UTF-16 through the natural-matching normalisations. The input's first byte picks a
// split point between "term" and "text"; the rest is read as UTF-16 code units.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/FastStringCaseUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t units = (size - 1) / 2;
  std::u16string all(units, u'\0');
  for (size_t i = 0; i < units; ++i) all[i] = static_cast<char16_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
  const size_t split = units == 0 ? 0 : data[0] % (units + 1);
  const std::u16string term = all.substr(0, split);
  const std::u16string text = all.substr(split);

  const std::u16string stripped = lw::StripSpecialChars(text);
  if (stripped.size() > text.size()) __builtin_trap();
  const std::u16string folded = lw::FoldAccents(term);
  (void)folded;
  const std::u16string fuzzy = lw::NormalizeForFuzzy(text);
  if (fuzzy.size() > text.size()) __builtin_trap();
  const bool oneEdit = lw::IsOneEditApart(term, text);
  // The relation is symmetric; a difference means one of the walks is wrong.
  if (oneEdit != lw::IsOneEditApart(text, term)) __builtin_trap();
  (void)lw::IsSimilarSound(term, text);
  const int d = lw::EditDistanceBounded(term, text, 5);
  if (d < 0 || d > 6) __builtin_trap();
  (void)lw::Soundex(text, 4);
  (void)lw::LowerTrim(text);
  (void)lw::UpperCaseText(term, static_cast<int>(split));
  return 0;
}
