/*
 * Turns a user-given key path into the registry editor's own spelling and builds the LastKey value
 * from it. RegistryEditorLastKey runs the path through RegistryEditorKeyPath first, so a path
 * without a known root gives empty from both.
 */
#include "app/results/RegistryEditor.h"

#include "engine/FastStringCaseUtils.h"

namespace lw::app {

namespace {

constexpr std::u16string_view kRoots[] = {u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER", u"HKEY_LOCAL_MACHINE",
                                          u"HKEY_USERS", u"HKEY_CURRENT_CONFIG"};

}  // namespace

std::u16string RegistryEditorKeyPath(std::u16string_view keyPath) {
  std::u16string_view p = TrimView(keyPath);
  // Only the part before the first " : " is kept, which drops a value name.
  if (const size_t value = p.find(u" : "); value != std::u16string_view::npos) p = p.substr(0, value);
  while (!p.empty() && p.back() == u'\\') p.remove_suffix(1);
  const size_t bs = p.find(u'\\');
  const std::u16string_view root = p.substr(0, bs);
  for (std::u16string_view r : kRoots) {
    // The root is matched without case and written as kRoots has it, so "hkey_users\X" gives
    // "HKEY_USERS\X".
    if (!EqualsNoCase(root, r)) continue;
    std::u16string out(r);
    if (bs != std::u16string_view::npos) out += p.substr(bs);
    return out;
  }
  return {};
}

std::u16string RegistryEditorLastKey(std::u16string_view keyPath, std::u16string_view previousValue, bool underWine) {
  const std::u16string key = RegistryEditorKeyPath(keyPath);
  if (key.empty()) return {};
  std::u16string prefix;
  if (const size_t at = FindNoCase(previousValue, u"HKEY_"); at != std::u16string::npos)
    prefix = previousValue.substr(0, at);
  else if (!underWine)
    prefix = u"Computer\\";
  return prefix + key;
}

}  // namespace lw::app
