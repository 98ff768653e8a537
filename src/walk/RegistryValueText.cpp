#include "walk/RegistryValueText.h"

#include "engine/FastStringCaseUtils.h"
#include "walk/SearchResult.h"

namespace lw {

TSearchObject SearchObjectOfValueType(uint32_t type) {
  switch (type) {
    case rvtSz:
      return soEntry_REG_SZ;
    case rvtExpandSz:
      return soEntry_REG_EXPAND_SZ;
    case rvtBinary:
      return soEntry_REG_BINARY;
    case rvtDword:
      return soEntry_REG_DWORD;
    case rvtLink:
      return soEntry_REG_LINK;
    case rvtMultiSz:
      return soEntry_REG_MULTI_SZ;
    case rvtQword:
      return soEntry_REG_QWORD;
    default:
      return soEntry_REG_NONE;
  }
}

std::u16string CleanValueText(std::u16string_view text) {
  const std::u16string trimmed = TrimText(text);
  std::u16string out;
  out.reserve(trimmed.size());
  for (char16_t c : trimmed)
    if (c >= 0x20 && !IsControl(c)) out.push_back(c);
  if (out.size() > 128) {
    out.resize(128);
    out += u"...";
  }
  return out;
}

namespace {

// UTF-16LE units from `off` up to the first null unit or the end of the data; `next` is the
// offset after the terminating null (or the end). A trailing odd byte is not part of any unit.
std::u16string ReadString(std::span<const uint8_t> data, size_t off, size_t& next) {
  std::u16string s;
  const size_t units = data.size() / 2;
  size_t i = off / 2;
  for (; i < units; ++i) {
    const char16_t c = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    if (c == 0) {
      next = 2 * (i + 1);
      return s;
    }
    s.push_back(c);
  }
  next = data.size();
  return s;
}

}  // namespace

TValueText ValueToText(uint32_t type, std::span<const uint8_t> data, TSearchObjects searchFor, const TValueQuery& query,
                       const TValueExpand& expand) {
  TValueText r;
  std::u16string text;
  switch (type) {
    case rvtSz:
      if (!searchFor.Has(soEntry_REG_SZ)) return r;
      {
        size_t next = 0;
        text = ReadString(data, 0, next);
      }
      r.Verdict = query(text, qdtRegEntryValue);
      break;
    case rvtExpandSz:
      if (!searchFor.Has(soEntry_REG_EXPAND_SZ)) return r;
      {
        size_t next = 0;
        text = ReadString(data, 0, next);
      }
      r.Verdict = query(text, qdtRegEntryValue);
      if (r.Verdict == Match_None && expand) {
        std::u16string expanded = expand(text);
        if (!expanded.empty() && expanded != text) {
          r.Verdict = query(expanded, qdtRegEntryValue);
          text = std::move(expanded);
        }
      }
      break;
    case rvtDword:
      if (!searchFor.Has(soEntry_REG_DWORD)) return r;
      // The walker's buffer is sized by the key's longest value, so a short DWORD would be read
      // past its own data; such a value has no number.
      if (data.size() < 4) return r;
      {
        const uint32_t v = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                           (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
        const std::string digits = std::to_string(v);
        text.assign(digits.begin(), digits.end());
      }
      r.Verdict = query(text, qdtText);
      break;
    case rvtMultiSz:
      if (!searchFor.Has(soEntry_REG_MULTI_SZ)) return r;
      {
        size_t off = 0;
        for (int n = 0; n < 100 && off + 1 < data.size(); ++n) {
          size_t next = 0;
          std::u16string s = ReadString(data, off, next);
          if (s.empty()) break;
          const TMatchKind v = query(s, qdtRegEntryValue);
          if (v != Match_None) {
            r.Verdict = v;
            text = std::move(s);
            break;
          }
          off = next;
        }
      }
      break;
    default:
      return r;
  }
  r.Text = CleanValueText(text);
  return r;
}

}  // namespace lw
