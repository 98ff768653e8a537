/*
 * Writes characters into a vector sized once at construction, at position FCount and after
 * CheckRoom; ToString copies the first FCount of them. With a maxLen of 0 or less, every append
 * throws.
 */
#include "core/FastStringBuilder.h"

#include <stdexcept>

namespace lw {

TFastStringBuilder::TFastStringBuilder(int maxLen)
    : FChars(static_cast<size_t>(maxLen > 0 ? maxLen : 0)), FCapacity(maxLen > 0 ? maxLen : 0) {}

void TFastStringBuilder::CheckRoom() const {
  if (FCount >= FCapacity)
    throw std::out_of_range("TFastStringBuilder capacity exceeded (MaxLen=" + std::to_string(FCapacity) + ")");
}

void TFastStringBuilder::Append(char16_t c) {
  CheckRoom();
  FChars[static_cast<size_t>(FCount++)] = c;
}

void TFastStringBuilder::AppendIfLastNot(char16_t c, char16_t x) {
  CheckRoom();
  if (FCount > 0 && FChars[static_cast<size_t>(FCount - 1)] == x) return;
  FChars[static_cast<size_t>(FCount++)] = c;
}

}  // namespace lw
