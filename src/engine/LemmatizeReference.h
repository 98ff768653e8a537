// The lemmatizer written the plain way: a std::unordered_map filled pair by pair when it is built,
// and LowerTrim on every word. Not used by the program: it is the yardstick of the lemmatizer's
// benchmark and the oracle its fuzz target compares TLemmatizer::Process against.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/FastStringCaseUtils.h"
#include "engine/LemmatizeData.h"

namespace lw {

class TReferenceLemmatizer {
 public:
  explicit TReferenceLemmatizer(const TLemmaData& data) {
    for (size_t i = 0; i < data.Input.size(); ++i) FData[std::u16string(data.Input[i])] = data.Output[i];
    for (std::u16string_view word : LemDataDroppedArr) FData[std::u16string(word)] = u"";
  }

  std::u16string Process(std::u16string_view str) const {
    std::u16string result;
    size_t start = 0;
    for (size_t i = 0; i < str.size(); ++i) {
      const char16_t c = str[i];
      const bool endsWord = IsWhiteSpace(c) || (c != u'-' && !IsLetterOrDigit(c));
      if (!endsWord && i + 1 < str.size()) continue;
      const std::u16string word = LowerTrim(str.substr(start, endsWord ? i - start : i + 1 - start));
      start = i + 1;
      const auto it = FData.find(word);
      const std::u16string out = it != FData.end() ? it->second : word;
      if (!out.empty()) result += out + u' ';
    }
    return result;
  }

 private:
  std::unordered_map<std::u16string, std::u16string> FData;
};

}  // namespace lw
