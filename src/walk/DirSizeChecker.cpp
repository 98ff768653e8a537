#include "walk/DirSizeChecker.h"

#include <atomic>

namespace lw {

namespace {
std::atomic<bool> GDirCheckersStopped{false};
}

TThreadStringUInt64List& DirSizeCache() {
  static TThreadStringUInt64List cache;
  return cache;
}

void SetDirSizeCheckersStopped(bool stopped) { GDirCheckersStopped.store(stopped, std::memory_order_relaxed); }
bool DirSizeCheckersStopped() { return GDirCheckersStopped.load(std::memory_order_relaxed); }

bool TThreadedDirSizeChecker::KindStopped() const { return DirSizeCheckersStopped(); }

uint64_t TThreadedDirSizeChecker::Measure(const std::u16string& path, int level) {
  Pause();
  if (Stopped() || level > kMaxLevel) return 0;
  uint64_t sum = 0;
  if (DirSizeCache().TryGetValue(path, sum)) return sum;

  bool interrupted = false;
  FSource.EnumerateFolder(path, [&](const TFolderEntry& e) {
    if (Stopped()) {
      interrupted = true;
      return false;
    }
    sum += e.IsFolder ? Measure(path + e.Name + u"\\", level + 1) : e.Size;
    return true;
  });
  // A sum cut short by a stop (here or in a subfolder) is handed over but never remembered: the
  // cache would give the short size to every later measurement for the rest of the run.
  if (interrupted || Stopped()) return sum;
  DirSizeCache().AddValue(path, sum);
  return sum;
}

}  // namespace lw
