#include "walk/FastStringTree.h"

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

size_t BucketOf(size_t len) { return len > TFastStringTree::kMaxBucket ? TFastStringTree::kMaxBucket : len; }

std::u16string Lower(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = LowerCaseMap[c];
  return out;
}

}  // namespace

TFastStringTreeSub2::TFastStringTreeSub2(int expected) {
  uint32_t cap = 16;
  while (cap < static_cast<uint32_t>(expected) * 2u) cap <<= 1;
  FKeys.resize(cap);
  FStates.assign(cap, 0);
  FMask = cap - 1;
}

// FNV-style, but seeded with the first and last unit and fed only every other unit: paths of one
// length differ mostly at their ends, and half the multiplications keep long paths cheap.
uint32_t TFastStringTreeSub2::Hash(std::u16string_view k) {
  if (k.empty()) return 2166136261u;
  uint32_t h = (static_cast<uint32_t>(k.back()) * static_cast<uint32_t>(k.front())) ^ 2166136261u;
  for (size_t i = 0; i < k.size(); i += 2) {
    h ^= k[i];
    h *= 16777619u;
  }
  return h;
}

bool TFastStringTreeSub2::Insert(std::u16string key) {
  uint32_t slot = Hash(key) & FMask;
  while (FStates[slot] != 0) {
    if (FKeys[slot] == key) return false;
    slot = (slot + 1) & FMask;
  }
  FKeys[slot] = std::move(key);
  FStates[slot] = 1;
  ++FCount;
  return true;
}

bool TFastStringTreeSub2::Add(std::u16string_view lowerKey) {
  if (!Insert(std::u16string(lowerKey))) return false;
  if (4ull * static_cast<uint64_t>(FCount) >= 3ull * (static_cast<uint64_t>(FMask) + 1)) Grow();
  return true;
}

void TFastStringTreeSub2::Grow() {
  std::vector<std::u16string> old;
  old.reserve(FCount);
  for (size_t i = 0; i < FKeys.size(); ++i)
    if (FStates[i] != 0) old.push_back(std::move(FKeys[i]));
  const uint32_t cap = (FMask + 1) * 2;
  FKeys.assign(cap, std::u16string());
  FStates.assign(cap, 0);
  FMask = cap - 1;
  FCount = 0;
  for (auto& k : old) Insert(std::move(k));
}

bool TFastStringTreeSub2::Exists(std::u16string_view lowerKey) const {
  uint32_t slot = Hash(lowerKey) & FMask;
  // The table is never more than three quarters full, so a free slot ends every probe.
  while (FStates[slot] != 0) {
    if (FKeys[slot] == lowerKey) return true;
    slot = (slot + 1) & FMask;
  }
  return false;
}

TFastStringTree::TFastStringTree(std::span<const std::u16string> items) {
  std::array<int, kMaxBucket + 1> counts{};
  for (const auto& item : items)
    if (!item.empty()) ++counts[BucketOf(item.size())];
  for (size_t b = 1; b <= kMaxBucket; ++b)
    if (counts[b] > 0) FBuckets[b] = std::make_unique<TFastStringTreeSub2>(counts[b]);
  for (const auto& item : items) Add(item);
}

void TFastStringTree::Add(std::u16string_view item) {
  if (item.empty()) return;
  auto& bucket = FBuckets[BucketOf(item.size())];
  if (!bucket) bucket = std::make_unique<TFastStringTreeSub2>();
  if (bucket->Add(Lower(item))) ++FCount;
  if (FMinLen == 0 || item.size() < FMinLen) FMinLen = item.size();
}

bool TFastStringTree::Exists(std::u16string_view text) const {
  if (text.empty() || FMinLen == 0 || text.size() < FMinLen) return false;
  const auto& bucket = FBuckets[BucketOf(text.size())];
  if (!bucket || bucket->Count() == 0) return false;
  // Short paths are lowered on the stack; the skip test runs once per folder entered.
  char16_t buf[264];
  if (text.size() <= 264) {
    for (size_t i = 0; i < text.size(); ++i) buf[i] = LowerCaseMap[text[i]];
    return bucket->Exists(std::u16string_view(buf, text.size()));
  }
  return bucket->Exists(Lower(text));
}

}  // namespace lw
