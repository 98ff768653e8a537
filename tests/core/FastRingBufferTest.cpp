/*
 * Exercises a fixed-capacity ring of UTF-16 keys, each with an optional one-byte value. Adding
 * past capacity drops the oldest key, and re-adding an equal key updates its value in place.
 * Lookups ignore case unless the ring is built case sensitive. The tests also cover the refusal of
 * empty keys and of zero capacity, keys of 600 units, eviction under many hash collisions, and the
 * exact range and sampling of the static HashKey.
 */
#include "core/FastRingBuffer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/U16.h"

namespace lw {
namespace {

TEST(FastRingBuffer, ForgetsTheOldestKeyFirst) {
  TFastRingBuffer ring(3);
  // Four adds into capacity 3 evict A, leaving b, C and d; the lookups below use the opposite case
  // and still match, because the default ring folds case.
  for (const char16_t* k : {u"A", u"b", u"C", u"d"}) EXPECT_TRUE(ring.Add(k));
  EXPECT_EQ(ring.Count(), 3);
  EXPECT_FALSE(ring.Exists(u"a"));
  EXPECT_TRUE(ring.Exists(u"B"));
  EXPECT_TRUE(ring.Exists(u"c"));
  EXPECT_TRUE(ring.Exists(u"D"));
  ring.Add(u"e");
  EXPECT_FALSE(ring.Exists(u"b"));
}

TEST(FastRingBuffer, UpdatesValuesWithoutGrowing) {
  TFastRingBuffer ring(4);
  ring.Add(u"c:\\Temp\\", 1);
  // The two paths differ only in case, so they count as one key: the second add overwrites 1 with
  // 7 instead of taking a second slot.
  ring.Add(u"C:\\TEMP\\", 7);
  EXPECT_EQ(ring.Count(), 1);
  uint8_t value = 0;
  ASSERT_TRUE(ring.Exists(u"c:\\temp\\", value));
  EXPECT_EQ(value, 7);
}

TEST(FastRingBuffer, ACaseSensitiveBufferTellsKeysApartByCase) {
  for (int capacity : {1, 4}) {
    TFastRingBuffer ring(capacity, true);
    ring.Add(u"x:\\fonts\\cMap\\", 1);
    EXPECT_TRUE(ring.Exists(u"x:\\fonts\\cMap\\"));
    EXPECT_FALSE(ring.Exists(u"x:\\fonts\\cmap\\")) << capacity;
    ring.Add(u"x:\\fonts\\cmap\\", 2);
    uint8_t value = 0;
    ASSERT_TRUE(ring.Exists(u"x:\\fonts\\cmap\\", value));
    EXPECT_EQ(value, 2);
    // With capacity 1 the second, differently cased key evicts the first, so the count stays 1;
    // with capacity 4 both keys stay.
    EXPECT_EQ(ring.Count(), capacity == 1 ? 1 : 2);
  }
}

TEST(FastRingBuffer, RefusesEmptyKeysAndZeroCapacity) {
  TFastRingBuffer none(0);
  EXPECT_FALSE(none.Add(u"x"));
  EXPECT_FALSE(none.Exists(u"x"));
  TFastRingBuffer ring(2);
  EXPECT_FALSE(ring.Add(u""));
  EXPECT_FALSE(ring.Exists(u""));
}

TEST(FastRingBuffer, CapacityOneHoldsTheLastKey) {
  TFastRingBuffer one(1);
  one.Add(u"First", 3);
  one.Add(u"Second", 4);
  uint8_t v = 0;
  EXPECT_FALSE(one.Exists(u"first"));
  EXPECT_TRUE(one.Exists(u"SECOND", v));
  EXPECT_EQ(v, 4);
  EXPECT_EQ(one.Count(), 1);
}

TEST(FastRingBuffer, LongKeysAreStoredAndFound) {
  TFastRingBuffer ring(3);
  std::u16string key(600, u'k');
  key[599] = u'Z';
  EXPECT_TRUE(ring.Add(key));
  std::u16string lower = key;
  lower[599] = u'z';
  EXPECT_TRUE(ring.Exists(lower));
  std::u16string other(600, u'k');
  EXPECT_FALSE(ring.Exists(other));
}

TEST(FastRingBuffer, EvictionKeepsChainsIntact) {
  // Many keys through a small ring: every key seen in the last `capacity` adds must be found,
  // every older one must not, whatever the hash collisions.
  constexpr int kCap = 5;
  TFastRingBuffer ring(kCap);
  for (int i = 0; i < 500; ++i) {
    // For i = 27 the key is k, b, 27 x characters, # and 1; the periods 26, 30 and 260 only line
    // up after 780, so all 500 keys differ.
    const std::u16string key = u"k" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                               std::u16string(static_cast<size_t>(i % 30), u'x') + u"#" +
                               std::u16string(1, static_cast<char16_t>(u'0' + (i / 26) % 10));
    ring.Add(key);
  }
  int found = 0;
  for (int i = 0; i < 500; ++i) {
    const std::u16string key = u"k" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                               std::u16string(static_cast<size_t>(i % 30), u'x') + u"#" +
                               std::u16string(1, static_cast<char16_t>(u'0' + (i / 26) % 10));
    // Only the last kCap adds, i = 495 to 499, may still be present.
    const bool expected = i >= 500 - kCap;
    EXPECT_EQ(ring.Exists(key), expected) << i;
    found += ring.Exists(key);
  }
  EXPECT_EQ(found, kCap);
}

TEST(FastRingBuffer, HashSamplesLongKeysAndStaysInRange) {
  EXPECT_EQ(TFastRingBuffer::HashKey(u""), 0);
  // Up to 19 characters every character counts; above that only every step-th.
  EXPECT_NE(TFastRingBuffer::HashKey(u"abcdefghijklmnopqrs"), TFastRingBuffer::HashKey(u"abcdefghijklmnopqrz"));
  // 25 characters: step round(2.5) + 1 = 3 (half to even), so position 2 (0-based 1) is not sampled.
  EXPECT_EQ(TFastRingBuffer::HashKey(u"aXcdefghijklmnopqrstuvwxy"),
            TFastRingBuffer::HashKey(u"aYcdefghijklmnopqrstuvwxy"));
  EXPECT_NE(TFastRingBuffer::HashKey(u"abcXefghijklmnopqrstuvwxy"),
            TFastRingBuffer::HashKey(u"abcYefghijklmnopqrstuvwxy"));
  for (int len = 1; len < 1000; len += 37) {
    const int h = TFastRingBuffer::HashKey(std::u16string(static_cast<size_t>(len), u'p'));
    // Every tested length gives a hash from 1 to 32768, unlike the 0 returned for the empty key.
    EXPECT_GE(h, 1);
    EXPECT_LE(h, 32768);
  }
  // Reference value: h = 101934; h = (h ^ 'a') * 33 = 3361641 -> mod 32768 = 19817.
  EXPECT_EQ(TFastRingBuffer::HashKey(u"a"), static_cast<int>(((101934u ^ 'a') * 33u) % 32768u));
}

}  // namespace
}  // namespace lw
