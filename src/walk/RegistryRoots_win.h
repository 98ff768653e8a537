// The Win32 handle of a registry root named by SplitRegistryPath, and keys opened by their full
// path. Windows builds only.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Handle.h"
#include "platform/WinText.h"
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

// A key named by its full path ("HKEY_CURRENT_USER\Software\"), opened for reading in the 64-bit
// view; an empty handle when the root is unknown or the key cannot be opened.
inline platform::UniqueRegKey OpenRegistryKeyForRead(const std::u16string& keyPath) {
  platform::UniqueRegKey key;
  const TRegistryPath rp = SplitRegistryPath(keyPath);
  const HKEY root = RegistryRootHandle(rp.Root);
  if (root && RegOpenKeyExW(root, platform::W(RegistryKeyPathForOpen(rp.KeyPath)), 0, KEY_READ | KEY_WOW64_64KEY,
                            key.Put()) != ERROR_SUCCESS)
    key.Reset();
  return key;
}

}  // namespace lw
