// The few file-system operations content extraction needs (sizes, existence, folders, deletion,
// tree listing), one implementation per platform. Paths are the program's UTF-16 paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lw::extractfs {

// "\" on Windows, "/" in the native build: what folder paths end with.
extern const char16_t kPathDelim;

// Size in bytes of the file as the directory lists it; 0 when it cannot be read.
uint64_t FileSizeOf(const std::u16string& path);
// A regular file (not a folder) exists at `path`.
bool FileExists(const std::u16string& path);
// A folder exists at `path` (a trailing delimiter is allowed).
bool DirectoryExists(const std::u16string& path);
// Creates one folder level; true when the folder exists afterwards.
bool MakeDirectory(const std::u16string& path);
// Deletes one file (or a link to anything); false on failure.
bool DeleteFileAt(const std::u16string& path);
// Removes one empty folder (or a folder link, never its target); false on failure.
bool RemoveFolder(const std::u16string& path);

// Everything below `folder` (which ends with kPathDelim), all depths, in listing order: files
// (and file links) into `files`; folders, each with a trailing delimiter, into `folders`, every
// folder before its contents. Links to folders are listed as folders but never entered, so a
// deletion walk cannot leave the tree.
void ListTree(const std::u16string& folder, std::vector<std::u16string>& files, std::vector<std::u16string>& folders);

// Whether the text loader may read `path`: a drive path ("C:...") on Windows, an absolute path
// that is not a network-style "//" path natively.
bool IsLoaderPath(const std::u16string& path);

}  // namespace lw::extractfs
