// The native build has no drives and no registry: nothing can be opened.
#include "walk/SizeSource.h"

namespace lw {

namespace {

class TPosixSizeSource final : public ISizeSource {
 public:
  bool EnumerateFolder(const std::u16string&, const std::function<bool(const TFolderEntry&)>&) const override {
    return false;
  }
  std::unique_ptr<IRegistryKeyReader> OpenKey(const std::u16string&) const override { return nullptr; }
};

}  // namespace

const ISizeSource& PlatformSizeSource() {
  static const TPosixSizeSource source;
  return source;
}

void LowerCurrentThreadPriority() {}

}  // namespace lw
