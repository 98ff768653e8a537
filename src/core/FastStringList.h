// A string list that can stay sorted and free of duplicates, with a quick test, before any
// comparison, of whether a string of that length was ever stored. Not thread-safe.
//
// "Text order" below is ordinal comparison after folding only the ASCII letters A-Z to lower case.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// Ordinal comparison with only A-Z folded to a-z: <0, 0 or >0.
int CompareTextOrder(std::u16string_view a, std::u16string_view b);

class TFastStringList;

// Walks a list's items in order; Current is valid after MoveNext returned true.
class TFastStringListEnumerator {
 public:
  explicit TFastStringListEnumerator(const TFastStringList& list) : FList(&list) {}
  bool MoveNext();
  const std::u16string& Current() const;

 private:
  const TFastStringList* FList;
  int FIndex = -1;
};

class TFastStringList {
 public:
  // A list without duplicates is also kept sorted; a list with duplicates appends.
  // Strings shorter than minLen are never stored. forcedDataType is only kept.
  explicit TFastStringList(bool allowDuplicates = false, int minLen = 0, int forcedDataType = 0);

  // Sorted list without duplicates: inserts at the sorted position and returns it, or -1 when an
  // equal item (text order) exists. List with duplicates: appends and returns the position.
  // -1 when the string is shorter than the minimum length.
  int Add(std::u16string_view str);
  // Only in a list that allows duplicates (false otherwise, or for a bad index / too-short string).
  bool Insert(int idx, std::u16string_view str);
  // Each string with the rules of Add, after making room for all of them.
  void AddStrings(std::span<const std::u16string> strings);
  void AddStrings(const TFastStringList& other);
  // Out-of-range indexes are ignored.
  void Delete(int index);
  // Removes every item that contains subStr (compared in lower case); an empty subStr does nothing.
  void DeleteMatching(std::u16string_view subStr);
  // Position of the first item equal (text order) to str, or -1.
  int IndexOf(std::u16string_view str) const;
  // False at once for too-short strings and for lengths never stored since the last Clear.
  bool Exists(std::u16string_view str) const;
  // Out-of-range reads give an empty string; out-of-range writes are ignored.
  const std::u16string& Get(int index) const;
  void Put(int index, std::u16string_view value);
  void Exchange(int idx1, int idx2);
  // Count 0, strings released, length flags cleared; the slots stay allocated.
  void Clear();
  // Grows to newCapacity + 1 slots when the capacity is below newCapacity.
  void SuggestCapacity(int newCapacity);
  void Sort();
  // Only in a list that allows duplicates; the order of equal items is not kept.
  void CustomSort(const std::function<int(const std::u16string&, const std::u16string&)>& compare);

  // The items joined by CR LF (none after the last).
  std::u16string Text() const;
  // Clear, then each line with the rules of Add (CR LF, LF and CR all end a line).
  void SetText(std::u16string_view text);

  int Count() const { return FCount; }
  int Capacity() const { return FCapacity; }
  bool Sorted() const { return FSorted; }
  bool NoDuplicates() const { return FNoDuplicates; }
  int ForcedDataType() const { return FForcedDataType; }
  const std::u16string& operator[](int index) const { return Get(index); }

  TFastStringListEnumerator GetEnumerator() const { return TFastStringListEnumerator(*this); }
  const std::u16string* begin() const { return FData.data(); }
  const std::u16string* end() const { return FData.data() + FCount; }

 private:
  bool StoreAt(int idx, std::u16string_view str);
  void Grow();
  // Binary search in text order: true and the position when found, else the insert position.
  bool Find(std::u16string_view str, int& pos) const;

  std::vector<std::u16string> FData;
  int FCount = 0;
  int FCapacity = 0;
  bool FNoDuplicates;
  bool FSorted;
  int FMinLen;
  int FForcedDataType;
  std::array<bool, 256> FLenArr{};
};

}  // namespace lw
