#include "engine/Lemmatize.h"

#include <algorithm>
#include <bit>

#include "engine/FastStringCaseUtils.h"
#include "engine/LemmatizeData.h"

namespace lw {

// ---- TLemmaTable: open addressing with linear probing over a slot array of entry numbers. At most
// half the slots are used, so a miss ends after a probe or two, and the whole table is two flat
// arrays, built from the 48,300 built-in pairs in about a millisecond.

void TLemmaTable::Reserve(size_t count) {
  FEntries.reserve(count);
  if (count * 2 > FSlots.size()) Rehash(std::bit_ceil(count * 2));
}

void TLemmaTable::Rehash(size_t slotCount) {
  FSlots.assign(slotCount, 0);
  const size_t mask = slotCount - 1;
  for (size_t i = 0; i < FEntries.size(); ++i) {
    size_t s = FEntries[i].Hash & mask;
    while (FSlots[s] != 0) s = (s + 1) & mask;
    FSlots[s] = static_cast<uint32_t>(i + 1);
  }
}

void TLemmaTable::Add(std::u16string_view key, std::u16string_view value) {
  if ((FEntries.size() + 1) * 2 > FSlots.size()) Rehash(std::max<size_t>(16, FSlots.size() * 2));
  const uint32_t hash = HashOf(key);
  const size_t mask = FSlots.size() - 1;
  size_t s = hash & mask;
  while (FSlots[s] != 0) {
    TEntry& e = FEntries[FSlots[s] - 1];
    if (e.Hash == hash && e.Key == key) {
      e.Value = value;
      return;
    }
    s = (s + 1) & mask;
  }
  FEntries.push_back({key, value, hash});
  FSlots[s] = static_cast<uint32_t>(FEntries.size());
  FMaxKeyLength = std::max(FMaxKeyLength, key.size());
}

const std::u16string_view* TLemmaTable::Find(std::u16string_view key, uint32_t hash) const {
  if (FSlots.empty()) return nullptr;
  const size_t mask = FSlots.size() - 1;
  for (size_t s = hash & mask; FSlots[s] != 0; s = (s + 1) & mask) {
    const TEntry& e = FEntries[FSlots[s] - 1];
    if (e.Hash == hash && e.Key == key) return &e.Value;
  }
  return nullptr;
}

// ---- TLemmatizer

const TLemmaTable& TLemmatizer::BuiltinTable() {
  // Built once per process straight from the unpacked pairs (the arrays of BuiltinLemmaData are
  // never made for it), and never freed: walker threads may still be lemmatizing while the process
  // shuts down.
  struct TBuiltin {
    std::u16string Text;  // the pairs' texts, which the table's views point into
    TLemmaTable Table;
  };
  static const TBuiltin* const builtin = [] {
    auto* b = new TBuiltin;
    b->Table.Reserve(BuiltinLemmaCount() + LemDataDroppedArr.size());
    const bool ok = UnpackBuiltinLemmaPairs(
        b->Text, [b](std::u16string_view form, std::u16string_view lemma) { b->Table.Add(form, lemma); });
    if (!ok) b->Table = TLemmaTable();  // damaged built-in data (the data tests rule it out): no pairs
    for (std::u16string_view word : LemDataDroppedArr) b->Table.Add(word, std::u16string_view());
    return b;
  }();
  return builtin->Table;
}

TLemmatizer::TLemmatizer() : FData(&BuiltinTable()) {}

namespace {

// The same units LowerTrim drops at either end.
inline bool IsTrimmable(char16_t c) { return IsWhiteSpace(c) || LowerCaseMap[c] <= 0x20; }

inline bool EndsWord(char16_t c) { return IsWhiteSpace(c) || (c != u'-' && !IsLetterOrDigit(c)); }

}  // namespace

std::u16string TLemmatizer::Process(std::u16string_view str) const {
  std::u16string result;
  const size_t n = str.size();
  if (n == 0) return result;
  result.reserve(n + 16);
  const size_t maxKey = FData->MaxKeyLength();

  // Each word is lower-cased straight into the result, hashing as it goes; when it turns out to
  // be a key, it is replaced there by its lemma. Text is lemmatized for every candidate file, so
  // the word is neither copied nor hashed twice.
  const auto emit = [&](size_t b, size_t e) {
    while (b < e && IsTrimmable(str[b])) ++b;
    while (e > b && IsTrimmable(str[e - 1])) --e;
    if (b == e) return;  // an empty word is no key, and an empty output adds nothing
    const size_t mark = result.size();
    result.resize(mark + (e - b));
    char16_t* out = result.data() + mark;
    uint32_t hash = TLemmaTable::kHashStart;
    for (size_t k = b; k < e; ++k) {
      const char16_t c = LowerCaseMap[str[k]];
      *out++ = c;
      hash = TLemmaTable::HashStep(hash, c);
    }
    if (e - b <= maxKey) {
      if (const std::u16string_view* lemma = FData->Find(std::u16string_view(result).substr(mark), hash)) {
        result.resize(mark);
        if (lemma->empty()) return;  // a dropped word
        result.append(*lemma);
      }
    }
    result.push_back(u' ');
  };

  // A word ends before white space and before any character that is neither a hyphen nor a
  // letter or digit; the text's end ends the last word, whose last character then belongs to it.
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    if (EndsWord(str[i])) {
      emit(start, i);
      start = i + 1;
    }
  }
  emit(start, n);
  return result;
}

}  // namespace lw
