// The native build has no property system: our own readers give every file's metadata.
#include <ctime>

#include "extract/FileMetaData.h"
#include "extract/MetaCommon.h"

namespace lw {

TMetaDataEntries GetFileMetaData(const std::u16string& path) {
  if (!meta::MetaDataNamesBuilt()) return {};
  try {
    return meta::ReadOwnMetaData(path);
  } catch (...) {
    return {};
  }
}

namespace meta {

bool FileTimeToLocalText(uint64_t fileTime, std::u16string& out) {
  // The platform's conversion refuses times that do not fit a signed 64-bit count.
  if (fileTime >= (1ull << 63)) return false;
  constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
  const time_t t = static_cast<time_t>(static_cast<int64_t>(fileTime / 10000000) - kSecondsFrom1601To1970);
  struct tm tm {};
  if (localtime_r(&t, &tm) == nullptr) return false;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  out.assign(buf, buf + std::char_traits<char>::length(buf));
  return true;
}

char16_t UserDecimalSeparator() { return u'.'; }

}  // namespace meta
}  // namespace lw
