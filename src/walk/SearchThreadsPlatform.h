// The operating-system operations of the walkers, one implementation per platform
// (SearchThreads_win.cpp, SearchThreads_posix.cpp). Paths are the program's UTF-16 paths.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "walk/SearchThreads.h"

namespace lw::walkplatform {

// Lists `folder` (ending in a backslash) and calls `onEntry` for each entry in the order the file
// system gives them ("." and ".." included); stops when it returns false. False when the folder
// cannot be listed.
bool EnumerateFolder(const std::u16string& folder, const std::function<bool(const TFindEntry&)>& onEntry);

// A file time (100-ns units since 1601 UTC) as a local date-time value; 0 when it cannot be
// converted.
double FileTimeToLocalDateTime(uint64_t fileTime);

// The attribute flags of the file at `path`, looked up again; nullopt when they cannot be read.
std::optional<uint32_t> ReadFileAttributes(const std::u16string& path);
// The size of the file at `path`, looked up again; 0 when it cannot be read.
uint64_t ReadFileSize(const std::u16string& path);

// Prepares the calling thread for the metadata reader (the component model on Windows); the
// returned object undoes it when released. Failures are ignored.
std::shared_ptr<void> InitThreadForMetadata();

}  // namespace lw::walkplatform
