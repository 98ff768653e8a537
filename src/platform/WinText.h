// The Windows edge of the UTF-16 text: wchar_t is 16 bits there, so the program's u16strings
// pass to and from the Win32 API without conversion.
#pragma once

#include <string>
#include <string_view>

namespace lw::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows builds only");

inline const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
inline std::u16string FromW(const wchar_t* s) {
  return s ? std::u16string(reinterpret_cast<const char16_t*>(s)) : std::u16string();
}
inline std::u16string FromW(const wchar_t* s, size_t n) {
  return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}

}  // namespace lw::platform
