/*
 * Keeps strings in the first FCount slots of FData. A list without duplicates starts sorted and
 * inserts by a lower-bound binary search in text order; a list with duplicates appends and counts
 * as unsorted. Put, Exchange, Insert and CustomSort clear FSorted when they may break the order,
 * and IndexOf then scans linearly. FLenArr marks each length up to 255 ever stored and only Clear
 * resets it, so Exists uses it to rule strings out, never to confirm them.
 */
#include "core/FastStringList.h"

#include <algorithm>

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {
inline char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
const std::u16string kEmpty;
}  // namespace

// On a common prefix the shorter string comes first, so "ab" < "abc", while "B" equals "b".
int CompareTextOrder(std::u16string_view a, std::u16string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = FoldAscii(a[i]);
    const char16_t y = FoldAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool TFastStringListEnumerator::MoveNext() {
  if (FIndex + 1 >= FList->Count()) return false;
  ++FIndex;
  return true;
}

const std::u16string& TFastStringListEnumerator::Current() const { return FList->Get(FIndex); }

TFastStringList::TFastStringList(bool allowDuplicates, int minLen, int forcedDataType)
    : FNoDuplicates(!allowDuplicates), FSorted(!allowDuplicates), FMinLen(minLen), FForcedDataType(forcedDataType) {}

void TFastStringList::Grow() {
  int next;
  // Capacity steps: 0 to 16, then +32 while at most 64 (16, 48, 80), then half again (80 to 120).
  if (FCapacity == 0) next = 16;
  else if (FCapacity <= 64) next = FCapacity + 32;
  else next = FCapacity * 3 / 2;
  FData.resize(static_cast<size_t>(next));
  FCapacity = next;
}

void TFastStringList::SuggestCapacity(int newCapacity) {
  if (FCapacity < newCapacity) {
    FData.resize(static_cast<size_t>(newCapacity) + 1);
    FCapacity = newCapacity + 1;
  }
}

bool TFastStringList::StoreAt(int idx, std::u16string_view str) {
  if (idx < 0 || idx > FCount || static_cast<int64_t>(str.size()) < FMinLen) return false;
  if (str.size() <= 255) FLenArr[str.size()] = true;
  // Growing before the shift keeps the slot at FCount inside FData for move_backward.
  if (FCount + 1 >= FCapacity) Grow();
  std::move_backward(FData.begin() + idx, FData.begin() + FCount, FData.begin() + FCount + 1);
  FData[static_cast<size_t>(idx)].assign(str);
  ++FCount;
  return true;
}

bool TFastStringList::Find(std::u16string_view str, int& pos) const {
  // Lower bound, so that among equal items (a sorted list with duplicates) the first is found.
  int lo = 0, hi = FCount;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (CompareTextOrder(FData[static_cast<size_t>(mid)], str) < 0) lo = mid + 1;
    else hi = mid;
  }
  // Example: in a, b, b, c a search for "B" ends at 1, the first b, and returns true; a search for
  // "bb" ends at 3, its insert position.
  pos = lo;
  return lo < FCount && CompareTextOrder(FData[static_cast<size_t>(lo)], str) == 0;
}

int TFastStringList::Add(std::u16string_view str) {
  if (static_cast<int64_t>(str.size()) < FMinLen) return -1;
  if (FNoDuplicates) {
    int pos;
    if (FSorted) {
      if (Find(str, pos)) return -1;
    } else {
      // Order was given up by Put or Exchange; stay free of duplicates the slow way.
      if (IndexOf(str) >= 0) return -1;
      pos = FCount;
    }
    return StoreAt(pos, str) ? pos : -1;
  }
  const int pos = FCount;
  if (!StoreAt(pos, str)) return -1;
  // Appending gives up a previous Sort, so IndexOf goes back to the linear scan.
  FSorted = false;
  return pos;
}

bool TFastStringList::Insert(int idx, std::u16string_view str) {
  if (FNoDuplicates) return false;
  if (!StoreAt(idx, str)) return false;
  FSorted = false;  // an insert anywhere breaks the order a later binary search would rely on
  return true;
}

void TFastStringList::AddStrings(std::span<const std::u16string> strings) {
  SuggestCapacity(FCount + static_cast<int>(strings.size()) + 1);
  for (const auto& s : strings) Add(s);
}

void TFastStringList::AddStrings(const TFastStringList& other) {
  if (&other == this) {
    // Adding a list to itself copies it first, because Add may resize FData and move the strings
    // that begin and end point to.
    const std::vector<std::u16string> copy(begin(), end());
    AddStrings(copy);
    return;
  }
  SuggestCapacity(FCount + other.Count() + 1);
  for (const auto& s : other) Add(s);
}

void TFastStringList::Delete(int index) {
  if (index < 0 || index >= FCount) return;
  // Items after index move down in order, so FSorted stays valid; the vacated slot is emptied and
  // its memory released, while FLenArr keeps the length flag.
  std::move(FData.begin() + index + 1, FData.begin() + FCount, FData.begin() + index);
  --FCount;
  FData[static_cast<size_t>(FCount)].clear();
  FData[static_cast<size_t>(FCount)].shrink_to_fit();
}

void TFastStringList::DeleteMatching(std::u16string_view subStr) {
  if (subStr.empty()) return;
  const std::u16string needle = LowerCaseText(subStr);
  int kept = 0;
  for (int i = 0; i < FCount; ++i) {
    std::u16string& item = FData[static_cast<size_t>(i)];
    // Matching uses LowerCaseText, not text order. The single pass moves the kept items down in
    // their original order, so the list's sortedness is unchanged.
    if (LowerCaseText(item).find(needle) != std::u16string::npos) continue;
    if (kept != i) FData[static_cast<size_t>(kept)] = std::move(item);
    ++kept;
  }
  // Resetting the slots past the new count frees the removed strings.
  for (int i = kept; i < FCount; ++i) FData[static_cast<size_t>(i)] = std::u16string();
  FCount = kept;
}

int TFastStringList::IndexOf(std::u16string_view str) const {
  if (FSorted) {
    int pos;
    return Find(str, pos) ? pos : -1;
  }
  for (int i = 0; i < FCount; ++i) {
    if (CompareTextOrder(FData[static_cast<size_t>(i)], str) == 0) return i;
  }
  return -1;
}

bool TFastStringList::Exists(std::u16string_view str) const {
  if (static_cast<int64_t>(str.size()) < FMinLen) return false;
  if (str.size() <= 255 && !FLenArr[str.size()]) return false;
  return IndexOf(str) >= 0;
}

const std::u16string& TFastStringList::Get(int index) const {
  if (index < 0 || index >= FCount) return kEmpty;
  return FData[static_cast<size_t>(index)];
}

void TFastStringList::Put(int index, std::u16string_view value) {
  if (index < 0 || index >= FCount) return;
  if (FNoDuplicates) {
    const int existing = IndexOf(value);
    if (existing >= 0 && existing != index) return;  // would make a duplicate
  }
  if (value.size() <= 255) FLenArr[value.size()] = true;
  FData[static_cast<size_t>(index)].assign(value);
  if (FSorted) {
    // Only the neighbours are checked: in a, c, e, putting d at 1 keeps the list sorted, but
    // putting f there clears FSorted.
    const bool afterPrev = index == 0 || CompareTextOrder(FData[static_cast<size_t>(index - 1)], value) <= 0;
    const bool beforeNext = index == FCount - 1 || CompareTextOrder(value, FData[static_cast<size_t>(index + 1)]) <= 0;
    if (!afterPrev || !beforeNext) FSorted = false;
  }
}

void TFastStringList::Exchange(int idx1, int idx2) {
  if (idx1 < 0 || idx1 >= FCount || idx2 < 0 || idx2 >= FCount || idx1 == idx2) return;
  std::swap(FData[static_cast<size_t>(idx1)], FData[static_cast<size_t>(idx2)]);
  // In a sorted list, swapping two items that compare equal keeps the order; any other swap breaks
  // it.
  if (FSorted && CompareTextOrder(FData[static_cast<size_t>(idx1)], FData[static_cast<size_t>(idx2)]) != 0)
    FSorted = false;
}

void TFastStringList::Clear() {
  for (int i = 0; i < FCount; ++i) FData[static_cast<size_t>(i)] = std::u16string();
  FCount = 0;
  FLenArr.fill(false);
  // A list with duplicates keeps whatever FSorted it had.
  if (FNoDuplicates) FSorted = true;  // an empty list is in order
}

void TFastStringList::Sort() {
  std::sort(FData.begin(), FData.begin() + FCount,
            [](const std::u16string& a, const std::u16string& b) { return CompareTextOrder(a, b) < 0; });
  // Also brings back binary search in a list without duplicates whose order Put or Exchange had
  // broken.
  FSorted = true;
}

void TFastStringList::CustomSort(const std::function<int(const std::u16string&, const std::u16string&)>& compare) {
  if (FNoDuplicates || !compare) return;
  std::sort(FData.begin(), FData.begin() + FCount,
            [&](const std::u16string& a, const std::u16string& b) { return compare(a, b) < 0; });
  // A custom order is not text order, so from here on IndexOf scans linearly.
  FSorted = false;
}

std::u16string TFastStringList::Text() const {
  std::u16string out;
  for (int i = 0; i < FCount; ++i) {
    if (i > 0) out += u"\r\n";
    out += FData[static_cast<size_t>(i)];
  }
  return out;
}

void TFastStringList::SetText(std::u16string_view text) {
  Clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    Add(text.substr(start, end - start));
    // A CR directly followed by LF is one break: "a\r\nb" gives a and b, while "a\n\rb" gives a,
    // an empty line and b, and the empty line is stored only when the minimum length allows. A
    // final break adds no empty item.
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
}

}  // namespace lw
