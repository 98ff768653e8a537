// The Windows edge of the UTF-16 text: wchar_t is 16 bits there, so the program's u16strings
// pass to and from the Win32 API without conversion.
#pragma once

#include <string>
#include <string_view>

namespace lw::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows builds only");

inline const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
inline std::u16string FromW(const wchar_t* s) {
  return s ? std::u16string(reinterpret_cast<const char16_t*>(s)) : std::u16string();
}
inline std::u16string FromW(const wchar_t* s, size_t n) {
  return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}

// An absolute path as the file functions must get it. The ordinary form strips a trailing dot
// or space from every name, so 'x\apache.\' would open the sibling 'x\apache\', and stops at 260
// units; the "\\?\" form keeps names as they are and has no such limit. So a drive or network
// path that is long, or has a name ending in a dot or a space, gets that form (network paths as
// "\\?\UNC\..."); any other path is returned unchanged. A path holding "/" or a "." or ".." name
// is never turned verbatim for its names, as the "\\?\" form would not resolve those.
inline std::u16string SystemPath(const std::u16string& path) {
  if (path.starts_with(u"\\\\?\\")) return path;
  const bool unc = path.starts_with(u"\\\\");
  const bool drive = path.size() >= 3 && path[1] == u':' && path[2] == u'\\';
  if (!unc && !drive) return path;
  bool strippedName = false, relativeName = path.find(u'/') != std::u16string::npos;
  for (size_t start = unc ? 2 : 3; start < path.size();) {
    size_t end = path.find(u'\\', start);
    if (end == std::u16string::npos) end = path.size();
    const std::u16string_view name = std::u16string_view(path).substr(start, end - start);
    if (name == u"." || name == u"..")
      relativeName = true;
    else if (!name.empty() && (name.back() == u'.' || name.back() == u' '))
      strippedName = true;
    start = end + 1;
  }
  if (path.size() < 260 - 12 && (!strippedName || relativeName)) return path;
  return unc ? u"\\\\?\\UNC\\" + path.substr(2) : u"\\\\?\\" + path;
}

}  // namespace lw::platform
