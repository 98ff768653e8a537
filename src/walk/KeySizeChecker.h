// The size of a registry key: over its values, each name's length in characters plus its data's
// length in bytes, plus its subkeys' sizes, down to 10 levels (the key itself is level 1). A key
// with 1,024 or more values counts 0 and its subkeys are not visited. Keys are read in the 64-bit
// view. Sizes are remembered in KeySizeCache(); a key that cannot be opened counts 0 and is not
// remembered.
#pragma once

#include "walk/SizeChecker.h"
#include "walk/ThreadSafeSizeCache.h"

namespace lw {

class TThreadedKeySizeChecker final : public TThreadedSizeChecker {
 public:
  static constexpr uint32_t kMaxValues = 1024;

  using TThreadedSizeChecker::TThreadedSizeChecker;

 protected:
  uint64_t Measure(const std::u16string& path, int level) override;
  bool KindStopped() const override;
};

// The process-wide key size cache, created on first use and kept for the run.
TThreadStringUInt64List& KeySizeCache();

// The process-wide stop flag of key checkers (see SetDirSizeCheckersStopped).
void SetKeySizeCheckersStopped(bool stopped);
bool KeySizeCheckersStopped();

}  // namespace lw
