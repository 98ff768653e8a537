// What the size checkers read from the system: the entries of a folder and the counts, value
// sizes and subkey names of a registry key (64-bit view). Windows reads the real file system and
// registry; the native build has neither (every folder and key fails to open). Tests pass fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lw {

struct TFolderEntry {
  std::u16string Name;  // without the folder; never "." or ".."
  bool IsFolder = false;  // reparse points to folders count as folders
  uint64_t Size = 0;      // bytes, files only
};

// One open registry key, closed when the object goes. Used by one thread.
class IRegistryKeyReader {
 public:
  virtual ~IRegistryKeyReader() = default;
  // Numbers of direct subkeys and values; false when they cannot be read.
  virtual bool QueryCounts(uint32_t& subKeys, uint32_t& values) = 0;
  // Length of the value's name in characters and of its data in bytes; false on failure.
  virtual bool ValueSizes(uint32_t index, uint64_t& nameChars, uint64_t& dataBytes) = 0;
  // The subkey's name; false on failure.
  virtual bool SubKeyName(uint32_t index, std::u16string& name) = 0;
};

class ISizeSource {
 public:
  virtual ~ISizeSource() = default;
  // Calls onEntry for every entry of the folder (any attribute); stops early when onEntry returns
  // false. False when the folder cannot be listed. May be called from any thread.
  virtual bool EnumerateFolder(const std::u16string& folder,
                               const std::function<bool(const TFolderEntry&)>& onEntry) const = 0;
  // Opens a registry path ("hkey_..." with or without a trailing backslash) for reading in the
  // 64-bit view; nullptr when it cannot be opened. May be called from any thread.
  virtual std::unique_ptr<IRegistryKeyReader> OpenKey(const std::u16string& keyPath) const = 0;
};

// The platform's file system and registry.
const ISizeSource& PlatformSizeSource();

// Puts the calling thread one step below normal priority, so that size checking never competes
// with the walkers or the window. Does nothing natively.
void LowerCurrentThreadPriority();

}  // namespace lw
