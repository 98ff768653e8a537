#include <windows.h>

#include <vector>

#include "app/settings/AppFolders.h"
#include "platform/WinText.h"

namespace lw::app {

namespace {

std::u16string ExecutablePath() {
  // Paths may exceed MAX_PATH; grow until the whole name fits.
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) return platform::FromW(buf.data(), n);
    if (buf.size() >= 32768) return {};
    buf.resize(buf.size() * 2);
  }
}

std::u16string LongTempPath() {
  wchar_t shortBuf[MAX_PATH + 2]{};
  const DWORD n = GetTempPathW(MAX_PATH + 1, shortBuf);
  if (n == 0 || n > MAX_PATH + 1) return {};
  // The temporary folder often comes in 8.3 form ("C:\Users\JOHNSM~1\..."); the settings file
  // path is shown to the user and compared with other paths, so use the long form.
  std::vector<wchar_t> longBuf(32768);
  const DWORD m = GetLongPathNameW(shortBuf, longBuf.data(), static_cast<DWORD>(longBuf.size()));
  if (m == 0 || m >= longBuf.size()) return platform::FromW(shortBuf, n);
  return platform::FromW(longBuf.data(), m);
}

}  // namespace

TAppFolders AppFolders_Init() {
  return ResolveAppFolders(ExecutablePath(), LongTempPath(), [](const std::u16string& dir) {
    if (CreateDirectoryW(platform::W(dir), nullptr)) return true;
    const DWORD attr = GetFileAttributesW(platform::W(dir));
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
  });
}

}  // namespace lw::app
