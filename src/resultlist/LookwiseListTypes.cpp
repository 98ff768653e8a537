/*
 * Formats the small texts a row carries: byte counts as size text, row identifiers, markup
 * escaping and the upper-cased extension of a file path. Number formatting goes through snprintf
 * into a local buffer, and Ascii widens that ASCII to UTF-16.
 */
#include "resultlist/LookwiseListTypes.h"

#include <cmath>
#include <cstdio>

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

// Widens each byte to one char16_t as it stands, which is enough for the ASCII that the snprintf
// formats here produce.
std::u16string Ascii(const char* s) {
  std::u16string out;
  for (; *s; ++s) out += static_cast<char16_t>(static_cast<unsigned char>(*s));
  return out;
}

// nearest(bytes / unit) with ties to the even neighbour: the default rounding mode of rint.
std::u16string Scaled(uint64_t bytes, double unit, const char* suffix) {
  // Example: 1536 bytes over 1024 is 1.5 and rounds to 2 ("2 KB"); 2560 bytes is 2.5 and rounds to
  // 2 as well, the even neighbour.
  const double n = std::rint(static_cast<double>(bytes) / unit);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f %s", n, suffix);
  return Ascii(buf);
}

}  // namespace

std::u16string UI_Helper_FormatFilesize(uint64_t FileSizeInB) {
  constexpr uint64_t kKB = 1024, kMB = 1048576, kGB = 1073741824;
  if (FileSizeInB < kKB) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llu B", static_cast<unsigned long long>(FileSizeInB));
    return Ascii(buf);
  }
  // The bounds are inclusive, so 1048576 bytes gives "1024 KB", not "1 MB".
  if (FileSizeInB <= kMB) return Scaled(FileSizeInB, static_cast<double>(kKB), "KB");
  if (FileSizeInB <= kGB) return Scaled(FileSizeInB, static_cast<double>(kMB), "MB");
  return Scaled(FileSizeInB, static_cast<double>(kGB), "GB");
}

std::u16string MakeRowID(uint32_t random, uint64_t rowsInList, uint64_t tick) {
  char buf[64];
  // random % 1000 can need three hex digits (999 gives "3E7"), so the ID's length varies;
  // rowsInList % 99 is at most 98, two digits; tick takes more than 8 digits above 32 bits.
  std::snprintf(buf, sizeof buf, "%02X%02X%08llX", random % 1000u, static_cast<unsigned>(rowsInList % 99u),
                static_cast<unsigned long long>(tick));
  return Ascii(buf);
}

std::u16string EscapeListText(std::u16string_view text) {
  std::u16string out(text);
  EscapeListTextInPlace(out);
  return out;
}

void EscapeListTextInPlace(std::u16string& text) {
  // Each replacement is one UTF-16 unit, so the text keeps its length.
  for (char16_t& c : text) {
    if (c == u'|')
      c = u'\u2758';
    else if (c == u'<')
      c = u'\u02C2';
    else if (c == u'>')
      c = u'\u02C3';
  }
}

std::u16string FileTypeExtension(std::u16string_view fullPath) {
  std::u16string_view name = fullPath;
  // Drops the folder part first, so a dot in a folder name is never taken: "C:\a.b\file" yields an
  // empty result.
  if (const size_t slash = name.find_last_of(u"\\/"); slash != std::u16string_view::npos) name.remove_prefix(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) return {};
  // Example: "report.pdf old" gives ".pdf old", cut at the space to ".pdf", the dot stripped to
  // "pdf", upper-cased to "PDF".
  std::u16string_view ext = TrimView(name.substr(dot));
  if (const size_t space = ext.find(u' '); space != std::u16string_view::npos) ext = ext.substr(0, space);
  while (!ext.empty() && (ext.front() == u' ' || ext.front() == u'.')) ext.remove_prefix(1);
  while (!ext.empty() && (ext.back() == u' ' || ext.back() == u'.')) ext.remove_suffix(1);
  return UpperCaseText(ext);
}

}  // namespace lw
