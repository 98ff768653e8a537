// The walkers' skip set: an immutable set of texts with a case-insensitive exact-match test,
// built once per walker and asked once per folder or key the walker is about to enter.
// Not thread-safe to build; Exists may be called from any number of threads afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// One bucket: an open-addressing hash table of lower-cased keys of one length.
class TFastStringTreeSub2 {
 public:
  // Room for `expected` keys: the smallest power of two, at least 16, not below twice that.
  explicit TFastStringTreeSub2(int expected = 0);
  // Adds a lower-cased key; an equal key is stored once. Returns false when it was there.
  bool Add(std::u16string_view lowerKey);
  bool Exists(std::u16string_view lowerKey) const;
  int Count() const { return FCount; }
  int Capacity() const { return static_cast<int>(FMask) + 1; }

  static uint32_t Hash(std::u16string_view lowerKey);

 private:
  void Grow();
  bool Insert(std::u16string key);

  std::vector<std::u16string> FKeys;
  std::vector<uint8_t> FStates;  // 0 = free, 1 = used
  int FCount = 0;
  uint32_t FMask = 0;
};

class TFastStringTree {
 public:
  static constexpr size_t kMaxBucket = 255;  // longer keys share the last bucket

  TFastStringTree() = default;
  // Every non-empty entry, lower-cased; duplicates (ignoring case) are kept once.
  explicit TFastStringTree(std::span<const std::u16string> items);
  TFastStringTree(TFastStringTree&&) noexcept = default;
  TFastStringTree& operator=(TFastStringTree&&) noexcept = default;

  // An exact match of the whole text, ignoring case. False for the empty text.
  bool Exists(std::u16string_view text) const;
  // Distinct keys stored.
  int Count() const { return FCount; }

 private:
  void Add(std::u16string_view item);

  std::array<std::unique_ptr<TFastStringTreeSub2>, kMaxBucket + 1> FBuckets{};
  size_t FMinLen = 0;  // 0 while empty
  int FCount = 0;
};

}  // namespace lw
