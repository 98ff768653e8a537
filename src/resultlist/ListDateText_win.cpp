// Tooltip dates in the user's locale: its short date pattern, a space, its long time pattern.
#include <windows.h>

#include <string>

#include "platform/WinText.h"
#include "resultlist/ListItemBuild.h"

namespace lw {

namespace {

struct TLocalePatterns {
  std::wstring Date, Time;
};

std::wstring LocaleText(LCTYPE type, const wchar_t* fallback) {
  wchar_t buf[128];
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buf, 128);
  return n > 1 ? std::wstring(buf, static_cast<size_t>(n - 1)) : std::wstring(fallback);
}

// Read once: a locale change while the program runs shows in the next session, as with every
// other date the program formats.
const TLocalePatterns& Patterns() {
  static const TLocalePatterns p{LocaleText(LOCALE_SSHORTDATE, L"dd.MM.yyyy"),
                                 LocaleText(LOCALE_STIMEFORMAT, L"HH:mm:ss")};
  return p;
}

}  // namespace

std::u16string FormatListDateTime(double value) {
  TDateTimeParts p;
  if (!DecodeDateTime(value, p) || p.Year < 1601) return {};
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(p.Year);
  st.wMonth = static_cast<WORD>(p.Month);
  st.wDay = static_cast<WORD>(p.Day);
  st.wHour = static_cast<WORD>(p.Hour);
  st.wMinute = static_cast<WORD>(p.Minute);
  st.wSecond = static_cast<WORD>(p.Second);
  wchar_t date[128], time[128];
  if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, Patterns().Date.c_str(), date, 128, nullptr) <= 0) return {};
  if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, Patterns().Time.c_str(), time, 128) <= 0) return {};
  return platform::FromW(date) + u" " + platform::FromW(time);
}

}  // namespace lw
