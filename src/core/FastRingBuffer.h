// A fixed-size set of recently seen keys, each with a one-byte value, that forgets its oldest
// entries first; keys compare ignoring case unless the buffer is made case-sensitive. Walkers
// use one to skip folders and keys they have just visited. Never allocates after creation apart
// from the key strings. Not thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class TFastRingBuffer {
 public:
  static constexpr int kHashSlots = 32768;
  static constexpr int kMaxCountedLen = 512;

  // size <= 0 makes a buffer that refuses everything. A case-sensitive buffer tells 'cMap' from
  // 'cmap' (folders of a case-sensitive file system).
  explicit TFastRingBuffer(int size, bool caseSensitive = false);

  void Clear();
  // Adds the key (or updates its value); false only for an empty key or a zero-size buffer.
  bool Add(std::u16string_view key, uint8_t value = 0);
  bool Exists(std::u16string_view key) const;
  bool Exists(std::u16string_view key, uint8_t& value) const;
  int Count() const { return FCount; }
  int Capacity() const { return FCapacity; }

  // Slot 1..32768 of a lower-cased key; 0 for the empty key.
  static int HashKey(std::u16string_view lowerKey);

 private:
  struct TItem {
    int Hash = 0;
    std::u16string KeyLower;  // lower-cased, or as given in a case-sensitive buffer
    uint8_t Value = 0;
    int Next = -1;
  };

  int Find(std::u16string_view lowerKey, int hash) const;
  // The form in which keys are stored and compared.
  std::u16string Comparable(std::u16string_view key) const;
  void Unlink(int index);

  std::vector<TItem> FItems;
  std::vector<int> FHashSlots;
  int FCapacity;
  bool FCaseSensitive;
  int FCount = 0;
  int FWriteIndex = 0;
  std::array<int, kMaxCountedLen + 1> FLenTable{};
  TItem FOneItemMode;
};

}  // namespace lw
