// Arbitrary UTF-16 through the lemmatizer, compared with the plain transcription of the same
// algorithm over a std::unordered_map (engine/LemmatizeReference.h): the two must agree on every
// input, and the result is empty or ends in a space.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/FastStringCaseUtils.h"
#include "engine/Lemmatize.h"
#include "engine/LemmatizeData.h"
#include "engine/LemmatizeReference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const lw::TLemmatizer lemmatizer;
  static const lw::TReferenceLemmatizer reference(lw::BuiltinLemmaData());

  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));

  const std::u16string result = lemmatizer.Process(text);
  if (result != reference.Process(text)) __builtin_trap();
  if (!result.empty() && result.back() != u' ') __builtin_trap();
  return 0;
}
