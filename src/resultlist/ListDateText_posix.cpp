// Tooltip dates without a Windows locale: ISO order, which reads the same everywhere.
#include <cstdio>

#include "resultlist/ListItemBuild.h"

namespace lw {

std::u16string FormatListDateTime(double value) {
  TDateTimeParts p;
  if (!DecodeDateTime(value, p)) return {};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
  std::u16string out;
  for (const char* s = buf; *s; ++s) out += static_cast<char16_t>(*s);
  return out;
}

}  // namespace lw
