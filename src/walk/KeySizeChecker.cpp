/*
 * Measures registry keys for the key checkers, sharing one process-wide cache and one stop flag
 * among all of them. Measure checks the stop flag and depth, answers from the cache when it can,
 * then adds each value's name and data sizes and recurses into subkeys, caching only totals that
 * finished.
 */
#include "walk/KeySizeChecker.h"

#include <atomic>

#include "platform/Platform.h"

namespace lw {

namespace {
// Relaxed ordering suffices: the flag is only polled and publishes no other data.
std::atomic<bool> GKeyCheckersStopped{false};
}

TThreadStringUInt64List& KeySizeCache() {
  static TThreadStringUInt64List cache;
  return cache;
}

void SetKeySizeCheckersStopped(bool stopped) { GKeyCheckersStopped.store(stopped, std::memory_order_relaxed); }
bool KeySizeCheckersStopped() { return GKeyCheckersStopped.load(std::memory_order_relaxed); }

bool TThreadedKeySizeChecker::KindStopped() const { return KeySizeCheckersStopped(); }

uint64_t TThreadedKeySizeChecker::Measure(const std::u16string& path, int level) {
  Pause();
  if (Stopped() || level > kMaxLevel) return 0;
  uint64_t sum = 0;
  if (KeySizeCache().TryGetValue(path, sum)) return sum;

  std::unique_ptr<IRegistryKeyReader> key = FSource.OpenKey(path);
  if (!key) return 0;
  uint32_t subKeys = 0, values = 0;
  // An unreadable key counts 0 and is left out of the cache.
  if (!key->QueryCounts(subKeys, values)) return 0;

  bool interrupted = false;
  // A key with this many values is a data store, not configuration: it counts nothing and its
  // subkeys are not visited, which bounds the work per checker.
  if (values < kMaxValues) {
    for (uint32_t i = 0; i < values; ++i) {
      platform::YieldThread();
      if (Stopped()) {
        interrupted = true;
        break;
      }
      uint64_t nameChars = 0, dataBytes = 0;
      if (key->ValueSizes(i, nameChars, dataBytes)) sum += nameChars + dataBytes;
    }
    for (uint32_t i = 0; i < subKeys && !interrupted; ++i) {
      platform::YieldThread();
      if (Stopped()) {
        interrupted = true;
        break;
      }
      std::u16string name;
      if (!key->SubKeyName(i, name)) continue;
      bool blank = true;
      // A name made only of spaces or control characters (every unit <= u' ') is skipped.
      for (char16_t c : name) blank = blank && c <= u' ';
      if (blank) continue;
      // The child path appends the name and a backslash, e.g. "Software\" + "Foo" gives
      // "Software\Foo\".
      sum += Measure(path + name + u"\\", level + 1);
    }
  }
  key.reset();
  if (interrupted || Stopped()) return sum;  // never remember a sum cut short
  KeySizeCache().AddValue(path, sum);
  return sum;
}

}  // namespace lw
