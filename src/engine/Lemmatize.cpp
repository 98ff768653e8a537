#include "engine/Lemmatize.h"

#include <algorithm>
#include <bit>

#include "engine/FastStringCaseUtils.h"
#include "engine/LemmatizeData.h"

namespace lw {

// ---- TLemmaTable: open addressing with linear probing over a slot array of entry numbers. At most
// half the slots are used, so a miss ends after a probe or two, and the whole table is two flat
// arrays, built from the 41,000-odd built-in pairs in about a millisecond.

uint32_t TLemmaTable::HashOf(std::u16string_view key) {
  uint32_t h = 2166136261u;  // FNV-1a over the code units
  for (char16_t c : key) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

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
}

const std::u16string_view* TLemmaTable::Find(std::u16string_view key) const {
  if (FSlots.empty()) return nullptr;
  const uint32_t hash = HashOf(key);
  const size_t mask = FSlots.size() - 1;
  for (size_t s = hash & mask; FSlots[s] != 0; s = (s + 1) & mask) {
    const TEntry& e = FEntries[FSlots[s] - 1];
    if (e.Hash == hash && e.Key == key) return &e.Value;
  }
  return nullptr;
}

// ---- TLemmatizer

const TLemmaTable& TLemmatizer::BuiltinTable() {
  // Built once per process and never freed: the table only points into the built-in data, which
  // lives until exit, and walker threads may still be lemmatizing while the process shuts down.
  static const TLemmaTable* const table = [] {
    auto* t = new TLemmaTable;
    AddLemmaData(*t, BuiltinLemmaData());
    return t;
  }();
  return *table;
}

void AddLemmaData(TLemmaTable& table, const TLemmaData& data) {
  table.Reserve(table.Count() + data.Input.size() + LemDataDroppedArr.size());
  for (size_t i = 0; i < data.Input.size(); ++i) table.Add(data.Input[i], data.Output[i]);
  for (std::u16string_view word : LemDataDroppedArr) table.Add(word, std::u16string_view());
}

TLemmatizer::TLemmatizer() : FData(&BuiltinTable()) {}

namespace {

// The same units LowerTrim drops at either end.
inline bool IsTrimmable(char16_t c) { return IsWhiteSpace(c) || LowerCaseMap[c] <= 0x20; }

}  // namespace

std::u16string TLemmatizer::Process(std::u16string_view str) const {
  std::u16string result;
  if (str.empty()) return result;
  result.reserve(str.size() + 8);
  std::u16string word;  // the current word, trimmed and lower-cased; reused to spare allocations

  const auto emit = [&](std::u16string_view raw) {
    size_t b = 0, e = raw.size();
    while (b < e && IsTrimmable(raw[b])) ++b;
    while (e > b && IsTrimmable(raw[e - 1])) --e;
    if (b == e) return;  // an empty word is no key, and an empty output adds nothing
    word.assign(raw.substr(b, e - b));
    for (char16_t& c : word) c = LowerCaseMap[c];
    const std::u16string_view* lemma = FData->Find(word);
    const std::u16string_view out = lemma != nullptr ? *lemma : std::u16string_view(word);
    if (out.empty()) return;
    result.append(out);
    result.push_back(u' ');
  };

  const size_t n = str.size();
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = str[i];
    const bool endsWord = IsWhiteSpace(c) || (c != u'-' && !IsLetterOrDigit(c));
    if (endsWord) {
      emit(str.substr(start, i - start));
      start = i + 1;
    } else if (i + 1 == n) {
      emit(str.substr(start));  // the last character belongs to the word
    }
  }
  return result;
}

}  // namespace lw
