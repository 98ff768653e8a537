// Tooltip dates in the user's locale: its short date pattern, a space, its long time pattern.
#include <windows.h>

#include <mutex>
#include <string>
#include <unordered_map>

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

// Read once: a locale change while the program runs shows at its next start, as with every
// other date the program formats.
const TLocalePatterns& Patterns() {
  static const TLocalePatterns p{LocaleText(LOCALE_SSHORTDATE, L"dd.MM.yyyy"),
                                 LocaleText(LOCALE_STIMEFORMAT, L"HH:mm:ss")};
  return p;
}

// The system's formatting costs microseconds a call, and a search's files share their days and
// often their times: each day's and each second's text is kept once made.
struct TTextCache {
  std::mutex Lock;
  std::unordered_map<int64_t, std::u16string> Dates, Times;
};
TTextCache& Cache() {
  static TTextCache cache;
  return cache;
}
constexpr size_t kMaxCached = 20000;

}  // namespace

std::u16string FormatListDateTime(double value) {
  TDateTimeParts p;
  if (!DecodeDateTime(value, p) || p.Year < 1601) return {};
  const int64_t day = (static_cast<int64_t>(p.Year) * 12 + p.Month) * 31 + p.Day;
  const int64_t second = (static_cast<int64_t>(p.Hour) * 60 + p.Minute) * 60 + p.Second;
  TTextCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.Lock);
  if (cache.Dates.size() > kMaxCached) cache.Dates.clear();
  if (cache.Times.size() > kMaxCached) cache.Times.clear();
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(p.Year);
  st.wMonth = static_cast<WORD>(p.Month);
  st.wDay = static_cast<WORD>(p.Day);
  st.wHour = static_cast<WORD>(p.Hour);
  st.wMinute = static_cast<WORD>(p.Minute);
  st.wSecond = static_cast<WORD>(p.Second);
  std::u16string& date = cache.Dates[day];
  if (date.empty()) {
    wchar_t buf[128];
    if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, Patterns().Date.c_str(), buf, 128, nullptr) <= 0) {
      cache.Dates.erase(day);
      return {};
    }
    date = platform::FromW(buf);
  }
  std::u16string& time = cache.Times[second];
  if (time.empty()) {
    wchar_t buf[128];
    if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, Patterns().Time.c_str(), buf, 128) <= 0) {
      cache.Times.erase(second);
      return {};
    }
    time = platform::FromW(buf);
  }
  std::u16string out;
  out.reserve(date.size() + 1 + time.size());
  return out.append(date).append(u" ").append(time);
}

}  // namespace lw
