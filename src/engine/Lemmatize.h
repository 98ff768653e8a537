// English text to dictionary forms, so that "running", "ran" and "runs" all meet in "run".
// The query engine lemmatizes every plain term once and every candidate text before matching.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// A read-only-after-building hash map from word form to lemma. Keys and values are views: the
// texts they point to must outlive the table (the built-in data and literals live until exit).
class TLemmaTable {
 public:
  TLemmaTable() = default;
  // Room for `count` keys without rebuilding the slots.
  void Reserve(size_t count);
  // Stores `value` under `key`, replacing a value stored before.
  void Add(std::u16string_view key, std::u16string_view value);
  // The value stored under `key` (compared unit by unit, no case folding), or nullptr. The pointer
  // stays valid until the next Add.
  const std::u16string_view* Find(std::u16string_view key) const { return Find(key, HashOf(key)); }
  // The same, with `hash` = HashOf(key) already computed by the caller.
  const std::u16string_view* Find(std::u16string_view key, uint32_t hash) const;
  size_t Count() const { return FEntries.size(); }
  // The length of the longest key; longer words need no look-up.
  size_t MaxKeyLength() const { return FMaxKeyLength; }

  // FNV-1a over the code units, which a caller can compute while it builds the key.
  static constexpr uint32_t kHashStart = 2166136261u;
  static constexpr uint32_t HashStep(uint32_t h, char16_t c) { return (h ^ c) * 16777619u; }
  static uint32_t HashOf(std::u16string_view key) {
    uint32_t h = kHashStart;
    for (char16_t c : key) h = HashStep(h, c);
    return h;
  }

 private:
  struct TEntry {
    std::u16string_view Key;
    std::u16string_view Value;
    uint32_t Hash;
  };
  void Rehash(size_t slotCount);

  std::vector<TEntry> FEntries;
  std::vector<uint32_t> FSlots;  // entry index + 1 per slot, 0 for a free slot; a power of two long
  size_t FMaxKeyLength = 0;
};

class TLemmatizer {
 public:
  // Uses the table of the built-in pairs and dropped words, built on the first construction in
  // the process (a few milliseconds) and shared, read-only, by every lemmatizer after that, so
  // constructing one per walker thread is cheap. Thread-safe.
  TLemmatizer();
  // Uses `table`, which must outlive the lemmatizer (for tests and measurements).
  explicit TLemmatizer(const TLemmaTable& table) : FData(&table) {}

  // The lemmatized form of `str`. Words end at white space and at every character that is neither
  // a hyphen nor a letter or digit; each word, trimmed and lower-cased, is replaced by its lemma
  // when it is a key (dropped words by nothing) and kept otherwise; every non-empty output is
  // followed by one space. 'The cats were running!' gives 'cat be run '; '' gives ''.
  std::u16string Process(std::u16string_view str) const;

  // The lemma of one word that is already trimmed and lower-cased, or nullptr when it is no key;
  // the pointer stays valid as long as the table.
  const std::u16string_view* Lookup(std::u16string_view word) const { return FData->Find(word); }
  // Number of keys: the built-in pairs plus the dropped words.
  size_t Count() const { return FData->Count(); }

  // The shared table of the built-in data (built on the first call, thread-safe, never freed).
  static const TLemmaTable& BuiltinTable();

 private:
  const TLemmaTable* FData;
};

}  // namespace lw
