// Search sources and path normalisation: cleaning the user's source and exclude lists, splitting
// sources into start paths (one walker each) so that large trees are searched by several walkers
// at once, covering both registry views, pruning start paths by the request, and each walker's
// skip list. Paths here are compared and stored in lower case with a trailing backslash.
//
// A drive path begins with a letter and ":", a network path with two backslashes; a registry path
// begins with "hkey_" and a root name ("hkey_classes_root", "hkey_current_user",
// "hkey_local_machine", "hkey_users"), then a backslash and the key path.
//
// Everything runs on the main thread during the search start and keeps no state. What needs the
// system (environment, folder and key listings) goes through ISourceSystem, so the rules can be
// tested with a fake; the defaults use the platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

using TPathList = std::vector<std::u16string>;

// The system services the sources need.
class ISourceSystem {
 public:
  virtual ~ISourceSystem() = default;
  // The variable's value (untrimmed), or nullopt when it is not set (an empty name is never set).
  virtual std::optional<std::u16string> EnvironmentVariable(std::u16string_view name) const = 0;
  // Full paths of the folder's direct subfolders (reparse points included), each with a trailing
  // backslash, in listing order; at most `limit` of them when limit > 0. Empty on any error.
  virtual TPathList Subfolders(const std::u16string& folder, size_t limit) const = 0;
  // keyPath + name + "\" for each direct subkey of the registry key, read in the 64-bit view; at
  // most `limit` when limit > 0. Empty when the key cannot be opened.
  virtual TPathList Subkeys(const std::u16string& keyPath, size_t limit) const = 0;
};

// The platform's services: the process environment, FindFirstFileExW and the registry on
// Windows. The native build reads the environment and lists no folders and no keys.
const ISourceSystem& PlatformSourceSystem();

// Registry roots by name. The registry walker can walk only the first three.
enum TRegRoot : uint8_t { rrNone = 0, rrClassesRoot, rrCurrentUser, rrLocalMachine, rrUsers };

struct TRegistryPath {
  TRegRoot Root = rrNone;
  std::u16string KeyPath;  // below the root, trimmed, with a trailing backslash; empty for the root
};

// Which kinds of start path a search wants (file paths for files and folders, registry paths for
// keys, value names and value data).
struct TSourceKinds {
  bool FilePaths = true;
  bool RegistryPaths = true;
};

// ---- Small helpers ---------------------------------------------------------------------------

// The first "%NAME%" of the text replaced by the variable's trimmed value; the text unchanged
// when there is no such pair or the variable is not set. Only the first pair is expanded.
std::u16string ExpandEnvVar(std::u16string_view text, const ISourceSystem& sys = PlatformSourceSystem());

// For a path ending in a backslash: the text up to and including the backslash before the last
// segment (a backslash followed by white space does not count), trimmed; empty when none.
// 'c:\windows\system32\' gives 'c:\windows\', 'c:\' gives ''.
std::u16string ParentPath(std::u16string_view path);

// True when the path begins with some entry of the list, ignoring case (an empty entry never
// counts).
bool StartsWithAny(std::u16string_view path, const TPathList& list);

// A local drive path a folder could have: "x:\" and then no control characters, none of
// " * / : ? |, no "\\", no "\" after a space, and no "\.\" or "\..\".
bool IsValidLocalPath(std::u16string_view text);

// Root and key path of a registry path, by its beginning (ignoring case); rrNone when it names
// no root. The key path is empty when the path has no backslash or names the root itself.
TRegistryPath SplitRegistryPath(std::u16string_view path);

// Direct subfolders / subkeys as full paths with a trailing backslash; empty on any error.
TPathList ListSubfolders(const std::u16string& path, const ISourceSystem& sys = PlatformSourceSystem());
TPathList ListSubkeys(const std::u16string& path, const ISourceSystem& sys = PlatformSourceSystem());

// The 52 fixed paths under which work is split, and their parents (the split parents).
const TPathList& LargeLocations();
const TPathList& SplitParents();

// ---- The list operations ---------------------------------------------------------------------

// In place, keeping order and duplicates: each entry environment-expanded, trimmed, lower-cased,
// stripped of leading and trailing double quotes and given a trailing backslash (an empty entry
// becomes a lone backslash).
void NormalizePathList(TPathList& list, const ISourceSystem& sys = PlatformSourceSystem());

// In place: entries trimmed, lower-cased, expanded and with doubled backslashes made single
// (except a leading "\\"); entries of 2 characters or fewer dropped; then every entry that
// begins with another entry (or repeats it) dropped. The kept entries keep their order; of equal
// entries the first stays.
void ReducePathList(TPathList& list, const ISourceSystem& sys = PlatformSourceSystem());

// Entries that look like file paths (second character ":" or "\", longer than 2), and entries
// that begin with "hkey_" (ignoring case).
int CountFilePaths(const TPathList& list);
int CountRegistryPaths(const TPathList& list);

// The start paths of a search: the sources, split into their direct children when they have
// fewer than 51 (not below depth 5, not split parents), the large locations below every split
// parent, every user's folder, AppData and AppData\Local when 'c:\users\' is covered, and the
// 'wow6432node' twin of every registry path; excludes of each kind dropped. Each start path
// appears once. A child that cannot be listed adds nothing; never fails.
TPathList ExpandSources(int depth, const TPathList& sources, const TPathList& excludes, TSourceKinds kinds,
                        const ISourceSystem& sys = PlatformSourceSystem());

// Removes start paths in place: those holding a plain ignore term; all file paths when the one
// search term cannot name a file; the file paths outside the folder of a one-term path search
// (adding that folder when only an ancestor start path covered it); those beginning with an
// exclude. searchTerms and ignoreTerms are the prepared term lists.
void PruneStartPaths(TPathList& startPaths, const TPathList& searchTerms, const TPathList& ignoreTerms,
                     const TPathList& excludes);

// The depth left to the walker of `startPath`: the search depth less the levels between the
// start path and the source it lies in (the nearest source it begins with; ignoring case). A
// 'wow6432node' twin counts as the path it is the twin of (the same key in the other view) unless
// its source names the 32-bit view itself. A start path outside every source keeps the whole
// depth. Negative when the start path lies deeper than the search goes.
int StartPathDepth(std::u16string_view startPath, const TPathList& sources, int depth);

// The skip list of the walker of `startPath`: the excludes below it and the other start paths
// below it, reduced (ReducePathList). Every folder is thus walked by exactly one walker.
TPathList SkipListFor(std::u16string_view startPath, const TPathList& excludes, const TPathList& startPaths,
                      const ISourceSystem& sys = PlatformSourceSystem());

}  // namespace lw
