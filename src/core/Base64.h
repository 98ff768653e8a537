// Base64 (RFC 4648, standard alphabet with "=" padding).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

std::string Base64Encode(std::span<const uint8_t> data);
inline std::string Base64Encode(std::string_view data) {
  return Base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

// Decodes; white space anywhere is skipped, and missing padding at the end is accepted.
// nullopt for any other character outside the alphabet or a misplaced "=".
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace lw
