/*
 * Keeps a lock-guarded map from normalised paths to sizes. Every method that takes a path
 * normalises it before locking, so different spellings of one path share one entry.
 */
#include "walk/ThreadSafeSizeCache.h"

#include "engine/FastStringCaseUtils.h"

namespace lw {

std::u16string TThreadStringUInt64List::NormalizeKey(std::u16string_view path) {
  // For example, " C:\Data " and "c:\data\" both become "c:\data\", given trimming and
  // lower-casing.
  std::u16string key = LowerTrim(path);
  if (key.empty() || key.back() != u'\\') key += u'\\';
  return key;
}

void TThreadStringUInt64List::AddValue(std::u16string_view path, uint64_t size) {
  std::u16string key = NormalizeKey(path);
  std::lock_guard<std::mutex> lock(FLock);
  FItems.emplace(std::move(key), size);  // first stored wins
}

bool TThreadStringUInt64List::TryGetValue(std::u16string_view path, uint64_t& size) const {
  const std::u16string key = NormalizeKey(path);
  std::lock_guard<std::mutex> lock(FLock);
  const auto it = FItems.find(key);
  if (it == FItems.end()) return false;
  size = it->second;
  return true;
}

void TThreadStringUInt64List::Clear() {
  std::lock_guard<std::mutex> lock(FLock);
  FItems.clear();
}

size_t TThreadStringUInt64List::Count() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FItems.size();
}

}  // namespace lw
