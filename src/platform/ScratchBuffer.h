// A growing block of uninitialised elements that a reader keeps from one file to the next, so
// that reading many files allocates only when a file is larger than every one before. Its old
// contents are not kept when it grows (nothing is copied or cleared), and memory above a limit
// the owner chooses can be given back after a large file.
#pragma once

#include <cstddef>
#include <memory>

namespace lw::platform {

template <class T>
class TScratchBuffer {
 public:
  // Room for at least n elements, with unspecified values; valid until the next Reserve or
  // Shrink. Throws std::bad_alloc.
  T* Reserve(size_t n) {
    if (n > FCapacity || !FData) {
      FData.reset();
      FCapacity = 0;
      FData = std::make_unique_for_overwrite<T[]>(n > 0 ? n : 1);
      FCapacity = n;
    }
    return FData.get();
  }
  T* Data() const { return FData.get(); }
  size_t Capacity() const { return FCapacity; }
  // Frees the block when it holds more than `keep` elements.
  void Shrink(size_t keep) {
    if (FCapacity > keep) {
      FData.reset();
      FCapacity = 0;
    }
  }

 private:
  std::unique_ptr<T[]> FData;
  size_t FCapacity = 0;
};

}  // namespace lw::platform
