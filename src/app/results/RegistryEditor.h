// Opening a registry key in the system's registry editor. The editor remembers the key it showed
// last (its "LastKey" value) and opens there when it starts; so a key of any length opens exactly
// by setting that value before the editor is started. An editor that already runs is driven by key
// presses along the whole path (its tree selects a child by typing its name). Portable rules here;
// RegistryEditor_win.cpp does it.
#pragma once

#include <string>
#include <string_view>

namespace lw::app {

// The key as the editor names it: the root in capitals ("HKEY_LOCAL_MACHINE"), the rest as given,
// without a trailing backslash and without a " : value" part. Empty when `keyPath` is no key path
// below one of the roots.
std::u16string RegistryEditorKeyPath(std::u16string_view keyPath);

// The "LastKey" value that makes the editor open at `keyPath`. The editor writes the name of its
// tree's top node in front of the key ("Computer\HKEY_..." on Windows, in the system's language;
// nothing under Wine), so the part before "HKEY_" in the value it left (`previousValue`) is kept;
// without such a value the system's own form is used: nothing under Wine, "Computer\" otherwise.
std::u16string RegistryEditorLastKey(std::u16string_view keyPath, std::u16string_view previousValue, bool underWine);

// Opens the key in the registry editor (Windows only; nothing elsewhere). Returns false when the
// path is no key path or the editor could not be started.
bool OpenRegEditAtKey(std::u16string_view keyPath);

}  // namespace lw::app
