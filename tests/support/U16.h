// Short helpers for UTF-16 test data (GoogleTest prints u16string failures itself).
#pragma once

#include <string>
#include <string_view>

#include "platform/Utf.h"

namespace lw::test {
inline std::u16string U(std::string_view utf8) { return Utf8ToUtf16(utf8); }
inline std::string N(std::u16string_view text) { return Utf16ToUtf8(text); }
}  // namespace lw::test
