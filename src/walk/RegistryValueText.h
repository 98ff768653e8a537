// Registry value data as text: which value types are matched by their data, how the data turn
// into the text that is matched and shown. Portable: works on the raw data bytes, so it is tested
// without a registry.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/SearchTypes.h"

namespace lw {

// The registry's value type numbers.
enum TRegValueType : uint32_t {
  rvtNone = 0,
  rvtSz = 1,
  rvtExpandSz = 2,
  rvtBinary = 3,
  rvtDword = 4,
  rvtDwordBigEndian = 5,
  rvtLink = 6,
  rvtMultiSz = 7,
  rvtQword = 11,
};

// The target bit of a value type: soEntry_REG_SZ for 1 ... soEntry_REG_NONE for 0 and every
// type without a member of its own.
TSearchObject SearchObjectOfValueType(uint32_t type);

// The shown form of a value's data: trimmed, every control character and every unit below
// U+0020 removed, cut to 128 units followed by "..." when longer.
std::u16string CleanValueText(std::u16string_view text);

struct TValueText {
  std::u16string Text;  // CleanValueText of the deciding text; empty unless matched as data
  TMatchKind Verdict = Match_None;
};

// Judges one text; a walker passes its engine's Query.
using TValueQuery = std::function<TMatchKind(const std::u16string& text, TQueryDataType kind)>;
// Expands one %NAME% reference of a REG_EXPAND_SZ text; null leaves the text unexpanded.
using TValueExpand = std::function<std::u16string(const std::u16string& text)>;

// The data test of one value. `data` are the value's bytes as the registry returned them
// (strings as UTF-16LE). Only REG_SZ, REG_EXPAND_SZ, REG_DWORD and REG_MULTI_SZ are matched, and
// only when their bit is in `searchFor`; every other case gives Match_None and an empty text.
// A REG_DWORD of fewer than four bytes gives Match_None. Never reads outside `data`.
TValueText ValueToText(uint32_t type, std::span<const uint8_t> data, TSearchObjects searchFor, const TValueQuery& query,
                       const TValueExpand& expand = nullptr);

}  // namespace lw
