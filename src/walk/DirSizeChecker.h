// The size of a folder: all files in it and, recursively, in its subfolders down to 10 levels
// (the folder itself is level 1). Reparse points are followed like ordinary folders; the level
// limit bounds any cycle. Sizes are remembered in DirSizeCache().
#pragma once

#include "walk/SizeChecker.h"
#include "walk/ThreadSafeSizeCache.h"

namespace lw {

class TThreadedDirSizeChecker final : public TThreadedSizeChecker {
 public:
  using TThreadedSizeChecker::TThreadedSizeChecker;

 protected:
  uint64_t Measure(const std::u16string& path, int level) override;
  bool KindStopped() const override;
};

// The process-wide folder size cache, created on first use and kept for the run.
TThreadStringUInt64List& DirSizeCache();

// The process-wide stop flag of folder checkers, raised when the program closes: every folder
// checker stops at its next check. Any thread may set or read it.
void SetDirSizeCheckersStopped(bool stopped);
bool DirSizeCheckersStopped();

}  // namespace lw
