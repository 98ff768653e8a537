#include "app/settings/SettingsFiles.h"

#include <atomic>
#include <random>

#include "platform/Files.h"

namespace lw::app {

namespace {

std::u16string DecimalText(uint64_t v) {
  std::u16string s;
  do {
    s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v != 0);
  return s;
}

}  // namespace

TSettingsFileSystem::TReadResult TSettingsFileSystem::ReadPrefixFromDisk(const std::u16string& path,
                                                                         uint64_t maxBytes) {
  platform::TFilePrefix prefix = platform::ReadFilePrefix(path, maxBytes);
  TReadResult r;
  switch (prefix.Status) {
    case platform::TFileReadStatus::Ok:
      r.Status = rsOk;
      break;
    case platform::TFileReadStatus::Absent:
      r.Status = rsAbsent;
      break;
    case platform::TFileReadStatus::Unreadable:
      r.Status = rsUnreadable;
      break;
  }
  r.Bytes = std::move(prefix.Bytes);
  r.FileSize = prefix.FileSize;
  return r;
}

bool WriteFileReplacing(TSettingsFileSystem& fs, const std::u16string& target, std::span<const uint8_t> bytes) {
  // The temporary name is unique per attempt: a second copy of the program (a command-line
  // start may run beside the first) must not write into the same temporary file. The marker
  // lets the temporary-folder clean-up remove what a crash leaves behind there.
  static std::atomic<uint32_t> counter{0};
  static const uint32_t salt = std::random_device{}();
  const uint64_t n = (fs.TickCount() * 7919u + salt + counter.fetch_add(1)) % 2147483647u;
  const std::u16string temp = target + u".lw_candelete_" + DecimalText(n) + u".tmp";
  if (!fs.WriteNewFile(temp, bytes)) {
    fs.DeleteFile(temp);
    return false;
  }
  if (!fs.ReplaceFile(temp, target)) {
    fs.DeleteFile(temp);
    return false;
  }
  return true;
}

}  // namespace lw::app
