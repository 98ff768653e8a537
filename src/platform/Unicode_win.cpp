// Windows build: the Unicode services from the Win32 API.
#include <windows.h>

#include <vector>

#include "platform/CodePages.h"
#include "platform/Unicode.h"

namespace lw::platform {

namespace {

// The code units LCMapStringEx and GetStringTypeW may see: everything but NUL and the surrogates
// (an unpaired surrogate in the input makes some of these calls fail).
std::vector<wchar_t> MappableUnits() {
  std::vector<wchar_t> units;
  units.reserve(0x10000 - 0x800);
  for (uint32_t c = 1; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) units.push_back(static_cast<wchar_t>(c));
  }
  return units;
}

void MapCase(const std::vector<wchar_t>& units, DWORD flag, char16_t* map) {
  for (uint32_t c = 0; c < 0x10000; ++c) map[c] = static_cast<char16_t>(c);
  std::vector<wchar_t> mapped(units.size());
  const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, flag, units.data(), static_cast<int>(units.size()), mapped.data(),
                              static_cast<int>(mapped.size()), nullptr, nullptr, 0);
  if (n == static_cast<int>(units.size())) {
    for (size_t i = 0; i < units.size(); ++i) map[static_cast<uint16_t>(units[i])] = static_cast<char16_t>(mapped[i]);
    return;
  }
  // The simple mapping is one unit to one unit; should the bulk call ever change the length,
  // fall back to mapping unit by unit.
  for (wchar_t u : units) {
    wchar_t out[4] = {};
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, flag, &u, 1, out, 4, nullptr, nullptr, 0) == 1)
      map[static_cast<uint16_t>(u)] = static_cast<char16_t>(out[0]);
  }
}

}  // namespace

void FillCaseMaps(char16_t* lower, char16_t* upper) {
  const std::vector<wchar_t> units = MappableUnits();
  MapCase(units, LCMAP_LOWERCASE, lower);
  MapCase(units, LCMAP_UPPERCASE, upper);
}

void FillCharCategories(uint8_t* categories) {
  const std::vector<wchar_t> units = MappableUnits();
  std::vector<WORD> t1(units.size()), t3(units.size());
  for (uint32_t c = 0; c < 0x10000; ++c) categories[c] = 0;
  if (!GetStringTypeW(CT_CTYPE1, units.data(), static_cast<int>(units.size()), t1.data()) ||
      !GetStringTypeW(CT_CTYPE3, units.data(), static_cast<int>(units.size()), t3.data()))
    return;
  categories[0] = kCatControl;
  for (size_t i = 0; i < units.size(); ++i) {
    const WORD a = t1[i];
    const WORD b = t3[i];
    const uint16_t c = static_cast<uint16_t>(units[i]);
    // GetStringTypeW has no general categories; these rules reproduce them for every category
    // but Nl (reported as letters) and most of No (reported as nothing). Superscript digits carry
    // both the digit and the punctuation bit.
    uint8_t bits = 0;
    if (a & C1_CNTRL) {
      bits = c <= 0x9F ? kCatControl : 0;  // format characters (Cf) are not controls
    } else if (a & C1_ALPHA) {
      bits = kCatLetter;
    } else if (a & C1_DIGIT) {
      bits = (a & C1_PUNCT) ? kCatOtherNumber : kCatDecimal;
    } else if (a & C1_SPACE) {
      bits = kCatSpaceSep;
    } else if ((a & C1_PUNCT) && !(b & C3_SYMBOL)) {
      bits = kCatPunctuation;
    }
    categories[static_cast<uint16_t>(units[i])] = bits;
  }
}

bool BestFitAscii(std::u16string_view text, std::u16string& out) {
  out.clear();
  if (text.empty()) return true;
  const auto* src = reinterpret_cast<const wchar_t*>(text.data());
  const int srcLen = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(20127, 0, src, srcLen, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  std::string ascii(static_cast<size_t>(bytes), '\0');
  if (WideCharToMultiByte(20127, 0, src, srcLen, ascii.data(), bytes, nullptr, nullptr) != bytes) return false;
  const int units = MultiByteToWideChar(20127, 0, ascii.data(), bytes, nullptr, 0);
  if (units <= 0) return false;
  out.resize(static_cast<size_t>(units));
  if (MultiByteToWideChar(20127, 0, ascii.data(), bytes, reinterpret_cast<wchar_t*>(out.data()), units) != units) {
    out.clear();
    return false;
  }
  return true;
}

namespace {

struct TAnsiTable {
  bool SingleByte = false;
  char16_t Units[256] = {};
};

// A single-byte code page maps every byte on its own, so converting the 256 byte values once
// gives the same text as converting any file through the platform.
TAnsiTable BuildAnsiTable() {
  TAnsiTable t;
  CPINFO info{};
  if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize != 1) return t;
  char bytes[256];
  for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
  wchar_t units[256];
  if (MultiByteToWideChar(CP_ACP, 0, bytes, 256, units, 256) != 256) return t;
  for (int b = 0; b < 256; ++b) t.Units[b] = static_cast<char16_t>(units[b]);
  for (int b = 0; b < 0x80; ++b)
    if (t.Units[b] != b) return t;
  t.SingleByte = true;
  return t;
}

const TAnsiTable& AnsiTable() {
  static const TAnsiTable table = BuildAnsiTable();
  return table;
}

}  // namespace

const char16_t* AnsiByteTable() {
  const TAnsiTable& t = AnsiTable();
  return t.SingleByte ? t.Units : nullptr;
}

size_t DecodeAnsiInto(std::span<const uint8_t> bytes, char16_t* out) {
  if (bytes.empty()) return 0;
  if (const char16_t* table = AnsiByteTable()) {
    DecodeSingleByteInto(bytes, table, out);
    return bytes.size();
  }
  // The platform counts in int; the readers never hand over that much (their cap is 256 MB).
  if (bytes.size() > 0x7FFFFFFF) return 0;
  const auto* src = reinterpret_cast<const char*>(bytes.data());
  const int srcLen = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, src, srcLen, reinterpret_cast<wchar_t*>(out), srcLen);
  return units > 0 ? static_cast<size_t>(units) : 0;
}

std::u16string DecodeAnsi(std::span<const uint8_t> bytes) {
  std::u16string out(bytes.size(), u'\0');
  out.resize(DecodeAnsiInto(bytes, out.data()));
  return out;
}

}  // namespace lw::platform
