// The native build runs the portable logic in tests; this gives it the same folders a Linux
// process would use, so nothing that links the settings library misses a symbol.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "app/settings/AppFolders.h"
#include "platform/Utf.h"

namespace lw::app {

TAppFolders AppFolders_Init() {
  std::string exe(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  exe.resize(n > 0 ? static_cast<size_t>(n) : 0);
  const char* tmp = std::getenv("TMPDIR");
  const std::string temp = (tmp && *tmp) ? tmp : "/tmp";
  return ResolveAppFolders(Utf8ToUtf16(exe), Utf8ToUtf16(temp), [](const std::u16string& dir) {
    const std::string d = Utf16ToUtf8(dir);
    if (mkdir(d.c_str(), 0755) == 0) return true;
    struct stat st {};
    return errno == EEXIST && stat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  });
}

}  // namespace lw::app
