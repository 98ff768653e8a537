/*
 * Keeps keys in a circular array whose slots are reused in write order. A table of chain heads,
 * indexed by HashKey, links the items through Next. Once the array is full, Add unlinks the item
 * at the write index and reuses its slot. A capacity of 1 bypasses the table and uses FOneItemMode
 * alone. FLenTable counts stored keys per length up to kMaxCountedLen, which lets Exists answer no
 * without lowering the key.
 */
#include "core/FastRingBuffer.h"

#include <cmath>

#include "engine/FastStringCaseUtils.h"

namespace lw {

TFastRingBuffer::TFastRingBuffer(int size, bool caseSensitive)
    : FCapacity(size > 0 ? size : 0), FCaseSensitive(caseSensitive) {
  if (FCapacity > 1) {
    FItems.resize(static_cast<size_t>(FCapacity));
    // HashKey returns 1..32768, so slot 32768 needs the extra entry; capacities 0 and 1 allocate
    // no table.
    FHashSlots.resize(kHashSlots + 1);
  }
  Clear();
}

void TFastRingBuffer::Clear() {
  std::fill(FHashSlots.begin(), FHashSlots.end(), -1);
  for (TItem& item : FItems) item = TItem{};
  FOneItemMode = TItem{};
  FCount = 0;
  FWriteIndex = 0;
  FLenTable.fill(0);
}

int TFastRingBuffer::HashKey(std::u16string_view key) {
  const uint32_t len = static_cast<uint32_t>(key.size() % 65536);
  if (len == 0) return 0;
  // Long keys are sampled: paths share long prefixes, and every tenth character is enough to
  // tell them apart while keeping the hash cheap.
  const uint32_t step = len <= 19 ? 1u : static_cast<uint32_t>(std::nearbyint(len / 10.0)) + 1u;
  // Example: a 100-character key gives step 10 + 1 = 11, so positions 0, 11, ..., 99 are hashed.
  uint32_t h = 101934u;
  // The hash always folds case, also in a case-sensitive buffer, where 'cMap' and 'cmap' share a
  // chain and only the key comparison in Find tells them apart.
  for (uint32_t pos = 0; pos < len; pos += step) h = (h ^ LowerCaseMap[key[pos]]) * 33u;
  // The remainder lies in 0..32767 while 32768 itself stays; 0 is replaced below, so a non-empty
  // key always lands in 1..32768.
  if (h > 32768u) h %= 32768u;
  if (h == 0) {
    h = len % 32768u;
    if (h == 0) h = 1;
  }
  return static_cast<int>(h);
}

std::u16string TFastRingBuffer::Comparable(std::u16string_view key) const {
  return FCaseSensitive ? std::u16string(key) : LowerCaseText(key);
}

int TFastRingBuffer::Find(std::u16string_view lowerKey, int hash) const {
  for (int i = FHashSlots[static_cast<size_t>(hash)]; i >= 0; i = FItems[static_cast<size_t>(i)].Next) {
    const TItem& item = FItems[static_cast<size_t>(i)];
    if (item.Hash == hash && item.KeyLower == lowerKey) return i;
  }
  return -1;
}

void TFastRingBuffer::Unlink(int index) {
  TItem& victim = FItems[static_cast<size_t>(index)];
  const int hash = HashKey(victim.KeyLower);
  // Walking through a pointer to each link lets the head slot and a Next field be spliced out by
  // the same code.
  int* link = &FHashSlots[static_cast<size_t>(hash)];
  while (*link >= 0) {
    if (*link == index) {
      *link = victim.Next;
      break;
    }
    link = &FItems[static_cast<size_t>(*link)].Next;
  }
  const size_t len = victim.KeyLower.size();
  if (len <= kMaxCountedLen && FLenTable[len] > 0) --FLenTable[len];
  victim.Next = -1;
}

bool TFastRingBuffer::Add(std::u16string_view key, uint8_t value) {
  if (FCapacity <= 0 || key.empty()) return false;
  std::u16string lower = Comparable(key);
  if (FCapacity == 1) {
    FOneItemMode.KeyLower = std::move(lower);
    FOneItemMode.Value = value;
    FCount = 1;
    return true;
  }
  const int hash = HashKey(lower);
  const int found = Find(lower, hash);
  // A known key only gets its new value; its item keeps its place, so it is still dropped when the
  // write index next reaches it.
  if (found >= 0) {
    FItems[static_cast<size_t>(found)].Value = value;
    return true;
  }
  if (FCount < FCapacity) {
    ++FCount;
  } else {
    // The write index cycles through the array, so once the buffer is full it points at the
    // longest-held item.
    Unlink(FWriteIndex);  // the oldest entry makes room
  }
  TItem& item = FItems[static_cast<size_t>(FWriteIndex)];
  const size_t len = lower.size();
  item.Hash = hash;
  item.KeyLower = std::move(lower);
  item.Value = value;
  item.Next = FHashSlots[static_cast<size_t>(hash)];
  FHashSlots[static_cast<size_t>(hash)] = FWriteIndex;
  FWriteIndex = (FWriteIndex + 1) % FCapacity;
  if (len <= kMaxCountedLen) ++FLenTable[len];
  return true;
}

bool TFastRingBuffer::Exists(std::u16string_view key) const {
  uint8_t ignored;
  return Exists(key, ignored);
}

bool TFastRingBuffer::Exists(std::u16string_view key, uint8_t& value) const {
  if (FCount == 0 || FCapacity <= 0 || key.empty()) return false;
  if (FCapacity == 1) {
    if (FOneItemMode.KeyLower.size() != key.size() || Comparable(key) != FOneItemMode.KeyLower) return false;
    value = FOneItemMode.Value;
    return true;
  }
  if (key.size() <= kMaxCountedLen && FLenTable[key.size()] == 0) return false;
  const std::u16string lower = Comparable(key);
  const int found = Find(lower, HashKey(lower));
  if (found < 0) return false;
  value = FItems[static_cast<size_t>(found)].Value;
  return true;
}

}  // namespace lw
