// The native build has no drives and no registry: it reads the environment and lists nothing.
#include <cstdlib>

#include "platform/Utf.h"
#include "walk/SearchSources.h"

namespace lw {

namespace {

class TPosixSourceSystem final : public ISourceSystem {
 public:
  std::optional<std::u16string> EnvironmentVariable(std::u16string_view name) const override {
    if (name.empty()) return std::nullopt;
    const char* v = std::getenv(Utf16ToUtf8(name).c_str());
    if (!v) return std::nullopt;
    return Utf8ToUtf16(v);
  }
  TPathList Subfolders(const std::u16string&, size_t) const override { return {}; }
  TPathList Subkeys(const std::u16string&, size_t) const override { return {}; }
};

}  // namespace

const ISourceSystem& PlatformSourceSystem() {
  static const TPosixSourceSystem system;
  return system;
}

}  // namespace lw
