/*
 * Gives today's local date twice: as zero-padded year-month-day digits, and as a long date whose
 * weekday and month names ICU formats in the default locale. The digits stand in when formatting
 * fails.
 */
#include <unicode/udat.h>
#include <unicode/uloc.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "app/results/ResultExport.h"

namespace lw::app {

void ExportDatesToday(std::u16string& iso, std::u16string& longDate) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  iso.assign(buf, buf + std::char_traits<char>::length(buf));
  // The day and month names of the user's locale (the common ones for C and POSIX).
  std::string locale = uloc_getDefault();
  if (locale.find("POSIX") != std::string::npos) locale = "en_US";
  const std::u16string pattern = u"EEEE, MMMM d, yyyy";
  UErrorCode status = U_ZERO_ERROR;
  UDateFormat* f = udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.c_str(), nullptr, 0, pattern.data(),
                             static_cast<int32_t>(pattern.size()), &status);
  longDate = iso;
  if (U_FAILURE(status)) return;
  UChar out[128];
  // ICU takes milliseconds. A result of 128 units or more did not fit, so the digits stay.
  const int32_t n = udat_format(f, static_cast<UDate>(now) * 1000.0, out, 128, nullptr, &status);
  udat_close(f);
  if (U_SUCCESS(status) && n > 0 && n < 128) longDate.assign(out, out + n);
}

}  // namespace lw::app
