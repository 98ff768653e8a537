/*
 * Gives today's local date as zero-padded year-month-day digits, and as the user locale's long
 * date with day and month names; the digits stand in when GetDateFormatEx fails.
 */
#include <windows.h>

#include <cstdio>

#include "app/results/ResultExport.h"
#include "platform/WinText.h"

namespace lw::app {

void ExportDatesToday(std::u16string& iso, std::u16string& longDate) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  wchar_t buf[128];
  swprintf(buf, 128, L"%04u-%02u-%02u", st.wYear, st.wMonth, st.wDay);
  iso = platform::FromW(buf);
  longDate.clear();
  if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, L"dddd, MMMM d, yyyy", buf, 128, nullptr) > 0)
    longDate = platform::FromW(buf);
  else
    longDate = iso;
}

}  // namespace lw::app
