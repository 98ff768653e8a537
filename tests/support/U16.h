// Short helpers for UTF-16 test data (GoogleTest prints u16string failures itself).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf.h"

namespace lw::test {
inline std::u16string U(std::string_view utf8) { return Utf8ToUtf16(utf8); }
inline std::string N(std::u16string_view text) { return Utf16ToUtf8(text); }
// Several UTF-8 texts as UTF-16 ones, in order.
inline std::vector<std::u16string> Us(std::initializer_list<const char*> utf8) {
  std::vector<std::u16string> out;
  for (const char* text : utf8) out.push_back(U(text));
  return out;
}
}  // namespace lw::test
