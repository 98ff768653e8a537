// The program's name and version as the window, the About page, the single-instance mutexes and
// the start-with-Windows entry spell them.
#pragma once

#include <string_view>

namespace lw::app {

inline constexpr std::u16string_view kProductName = u"Lookwise";
inline constexpr std::u16string_view kProductVersion = u"1.8";

}  // namespace lw::app
