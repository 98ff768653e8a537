// A process-wide memory of measured sizes (one for folders, one for registry keys), so a folder
// or key measured once costs nothing afterwards, also when its parent is measured later.
// Thread-safe: every operation takes the cache's own lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lw {

class TThreadStringUInt64List {
 public:
  // Stores the size under the normalised path; an equal path already stored keeps its first size.
  void AddValue(std::u16string_view path, uint64_t size);
  // The size stored under the normalised path; false (size untouched) when there is none.
  bool TryGetValue(std::u16string_view path, uint64_t& size) const;
  void Clear();
  size_t Count() const;

  // The form paths are stored in: trimmed, lower case, with a trailing backslash.
  static std::u16string NormalizeKey(std::u16string_view path);

 private:
  mutable std::mutex FLock;
  std::unordered_map<std::u16string, uint64_t> FItems;
};

}  // namespace lw
