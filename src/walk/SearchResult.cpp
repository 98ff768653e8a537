/*
 * Turns walker data into its shown form: a result's attribute flags in a fixed order, folder and
 * registry key paths recased for display, a path's parent and last segment, and date-time values
 * counted in days from 1899-12-30. Dates pass through a day count of the proleptic Gregorian
 * calendar whose day 0 is 1970-01-01, shifted by kEpochShift so that 1899-12-30 becomes day 0.
 * DateTimeToIso8601 decodes such a value and formats it, treating 0 as unknown.
 */
#include "walk/SearchResult.h"

#include <cmath>
#include <cstdio>

#include "engine/FastStringCaseUtils.h"

namespace lw {

// The order is fixed by the list, not by bit value: 0x23 (read-only, hidden, archive) gives 2, 32,
// 1.
std::vector<uint32_t> ResultAttributeList(uint32_t attributes) {
  std::vector<uint32_t> out;
  for (uint32_t flag : {2u, 4u, 32u, 1u})
    if (attributes & flag) out.push_back(flag);
  return out;
}

std::u16string DisplayPath(std::u16string_view path) {
  std::u16string s = TrimText(path);
  // Everything is lowered first; the steps below raise only drive letters, root names and the
  // starts of words.
  for (char16_t& c : s) c = LowerCaseMap[c];
  const bool registry = s.starts_with(u"hkey_");
  if (s.size() > 1 && s[1] == u':') s[0] = UpperCaseMap[s[0]];
  if (registry) {
    for (size_t i = 0; i < s.size() && s[i] != u'\\'; ++i) s[i] = UpperCaseMap[s[i]];
  }
  // Starting at 3 leaves a drive prefix to the step above; 'c:\program files\' becomes 'C:\Program
  // Files\'.
  for (size_t i = 3; i < s.size(); ++i) {
    // A value's shown path continues after the key with "  "; names of values keep their case.
    if (registry && s[i] == u'\\' && i + 2 < s.size() && s[i + 1] == u' ' && s[i + 2] == u' ') break;
    if (s[i - 1] == u'\\' || s[i - 1] == u' ') s[i] = UpperCaseMap[s[i]];
  }
  bool allLower = true;
  for (char16_t c : s)
    if (LowerCaseMap[c] != c) {
      allLower = false;
      break;
    }
  // Nothing was raised, as for 'ab', which is too short for the loop at index 3; the text is then
  // title-cased to 'Ab'.
  if (allLower && !s.empty()) {
    s[0] = UpperCaseMap[s[0]];
    for (size_t i = 1; i < s.size(); ++i)
      if (s[i - 1] == u' ') s[i] = UpperCaseMap[s[i]];
  }
  return s;
}

std::u16string ParentPathOfFolder(std::u16string_view path) {
  std::u16string_view p = path;
  while (!p.empty() && p.back() == u'\\') p.remove_suffix(1);
  // Trailing backslashes were dropped first, so this finds the separator before the last segment;
  // 'c:\' leaves 'c:', which has none, and gives empty.
  const size_t pos = p.rfind(u'\\');
  if (pos == std::u16string_view::npos) return {};
  return TrimText(p.substr(0, pos + 1));
}

std::u16string LastPathSegment(std::u16string_view path) {
  std::u16string_view p = path;
  while (!p.empty() && (p.back() == u'\\' || p.back() <= 0x20)) p.remove_suffix(1);
  const size_t pos = p.rfind(u'\\');
  if (pos != std::u16string_view::npos) p.remove_prefix(pos + 1);
  while (!p.empty() && (p.front() == u'\\' || p.front() <= 0x20)) p.remove_prefix(1);
  return std::u16string(p);
}

namespace {

// Days from 0000-03-01-based civil calendar (proleptic Gregorian) to 1970-01-01.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is made to begin in March, so February's leap day falls at its end and needs no
  // special case.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// The day count of 1899-12-30, which becomes day 0 of the date-time values.
const int64_t kEpochShift = DaysFromCivil(1899, 12, 30);

bool ValidParts(const TDateTimeParts& p) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (p.Year < 1 || p.Year > 9999 || p.Month < 1 || p.Month > 12 || p.Day < 1) return false;
  const bool leap = (p.Year % 4 == 0 && p.Year % 100 != 0) || p.Year % 400 == 0;
  const int dim = kDays[p.Month - 1] + (p.Month == 2 && leap ? 1 : 0);
  return p.Day <= dim && p.Hour >= 0 && p.Hour < 24 && p.Minute >= 0 && p.Minute < 60 && p.Second >= 0 &&
         p.Second < 60 && p.Millisecond >= 0 && p.Millisecond < 1000;
}

}  // namespace

// Dates before 1899-12-30 follow the usual date-time convention: the whole part counts days
// back, the fraction is the time of day regardless of sign (-1.25 is 1899-12-29 06:00).
double EncodeDateTime(const TDateTimeParts& p) {
  if (!ValidParts(p)) return 0;
  const int64_t days = DaysFromCivil(p.Year, p.Month, p.Day) - kEpochShift;
  const double time = (((p.Hour * 60.0 + p.Minute) * 60.0 + p.Second) * 1000.0 + p.Millisecond) / 86400000.0;
  return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

bool DecodeDateTime(double value, TDateTimeParts& out) {
  // The bounds are 0001-01-01 and 10000-01-01 in these days; the year is checked again after
  // decoding.
  if (std::isnan(value) || value < -693593.0 || value >= 2958466.0) return false;
  const double whole = std::trunc(value);
  // Only the size of the fraction is used, as in the encoding: -1.25 gives days -1 and 21,600,000
  // ms, which is 06:00.
  int64_t ms = std::llround(std::fabs(value - whole) * 86400000.0);
  int64_t days = static_cast<int64_t>(whole);
  // A value just short of the next midnight rounds up to 86,400,000 ms; it becomes 00:00 of the
  // next day, a day further from day 0 on either side of it.
  if (ms >= 86400000) {  // rounding reached midnight
    ms -= 86400000;
    days += value >= 0 ? 1 : -1;
  }
  CivilFromDays(days + kEpochShift, out.Year, out.Month, out.Day);
  out.Millisecond = static_cast<int>(ms % 1000);
  out.Second = static_cast<int>(ms / 1000 % 60);
  out.Minute = static_cast<int>(ms / 60000 % 60);
  out.Hour = static_cast<int>(ms / 3600000);
  return out.Year >= 1 && out.Year <= 9999;
}

std::string DateTimeToIso8601(double value) {
  TDateTimeParts p;
  // 0 is the unknown date, so it has no text even though it decodes to 1899-12-30.
  if (value == 0 || !DecodeDateTime(value, p)) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
  return buf;
}

}  // namespace lw
