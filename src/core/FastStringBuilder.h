// A character buffer of fixed capacity for building short strings one character at a time.
// It never grows: size it to the longest string it will build. Not thread-safe.
#pragma once

#include <string>
#include <vector>

namespace lw {

class TFastStringBuilder {
 public:
  explicit TFastStringBuilder(int maxLen);

  // Throws std::out_of_range "TFastStringBuilder capacity exceeded (MaxLen=<capacity>)" when full.
  void Append(char16_t c);
  // Same capacity check (it throws even when nothing would be appended); then appends c unless
  // the last stored character equals x.
  void AppendIfLastNot(char16_t c, char16_t x);
  std::u16string ToString() const { return std::u16string(FChars.data(), static_cast<size_t>(FCount)); }
  int Count() const { return FCount; }
  int Capacity() const { return FCapacity; }
  void Clear() { FCount = 0; }

 private:
  void CheckRoom() const;

  std::vector<char16_t> FChars;
  int FCapacity;
  int FCount = 0;
};

}  // namespace lw
