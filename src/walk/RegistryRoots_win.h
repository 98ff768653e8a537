// The Win32 handle of a registry root named by SplitRegistryPath. Windows builds only.
#pragma once

#include <windows.h>

#include <string>

#include "walk/SearchSources.h"

namespace lw {

// HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS; nullptr for rrNone.
// The predefined handles need no closing.
inline HKEY RegistryRootHandle(TRegRoot root) {
  switch (root) {
    case rrClassesRoot: return HKEY_CLASSES_ROOT;
    case rrCurrentUser: return HKEY_CURRENT_USER;
    case rrLocalMachine: return HKEY_LOCAL_MACHINE;
    case rrUsers: return HKEY_USERS;
    default: return nullptr;
  }
}

// The key path as RegOpenKeyExW wants it: without the trailing backslash ("" opens the root).
inline std::u16string RegistryKeyPathForOpen(const std::u16string& keyPath) {
  std::u16string k = keyPath;
  while (!k.empty() && k.back() == u'\\') k.pop_back();
  return k;
}

}  // namespace lw
