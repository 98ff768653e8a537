// Stored path counts: per search source, how many folders or registry keys a finished search
// entered, kept in the settings file under "StoredPathCount_" + PathKeyHash of the normalised
// source, so that the next search over the same sources can show a realistic progress estimate.
//
// How a search uses them:
//   1. The search start, before it creates the walkers, calls StoredPathCounts_Load with the
//      source lines it searches and keeps the result as FMaxCount_Dirs / FMaxCount_Keys; it
//      empties its TPathCountTable once (Clear) for the new search.
//   2. Each walker, when it finishes without an abort, stores its count of entered paths
//      (FDirsDone, else FKeysDone, 1 when both are 0) with Store(FPath_LC, count). This runs on
//      the main thread (the walker's done step), so the table needs no lock.
//   3. The completion step calls StoredPathCounts_Save with the same source lines, the abort
//      level and the totals of folders and keys searched.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "app/settings/Settings.h"

namespace lw::app {

// The walkers' counts of one search, keyed by start path. Main thread only.
class TPathCountTable {
 public:
  void Clear() { FItems.clear(); }
  // Replaces any earlier count of the start path (lower case, ending in "\").
  void Store(std::u16string_view startPathLC, uint64_t count);
  // The count stored for the start path whose PathKeyHash(path, 255) is `digest`; 0 for none.
  uint64_t CountOfDigest(std::u16string_view digest) const;
  uint64_t CountOf(std::u16string_view startPathLC) const;
  // The counts of every start path that begins with `normalisedSource` added up (a source is
  // split into several start paths, one walker each, and every folder is walked by one walker).
  uint64_t SumUnder(std::u16string_view normalisedSource) const;
  size_t Size() const { return FItems.size(); }

 private:
  struct TItem {
    std::u16string Path;
    uint64_t Count;
  };
  std::map<std::u16string, TItem> FItems;  // by digest
};

// One line of the source list as its count is stored: characters up to the space trimmed from
// both ends, lower-cased, ending in "\". Lines shorter than 3 characters then are not sources.
std::u16string NormalisePathCountSource(std::u16string_view line);
// "StoredPathCount_" + PathKeyHash(normalised source, 255).
std::u16string StoredPathCountKey(std::u16string_view normalisedSource);

struct TExpectedCounts {
  uint64_t Dirs = 0;  // FMaxCount_Dirs: file-system sources
  uint64_t Keys = 0;  // FMaxCount_Keys: registry sources ("hkey_...")
};

// StoredPathCounts_Load: the stored counts of the sources added up by kind; sources without a
// stored count (missing, 0 or negative) add nothing.
TExpectedCounts StoredPathCounts_Load(TSettingsStore& store, std::span<const std::u16string> sourceLines);

// StoredPathCounts_Save: nothing when the search was stopped (abortLevel > 0) or settings saving
// is off (SaveSettings not 1). A single source stores searchedDirs + searchedKeys; several
// sources store each its walkers' counts added up (sources with nothing counted are skipped).
// Counts are capped at the largest signed 32-bit value. One rewrite of the file.
void StoredPathCounts_Save(TSettingsStore& store, const TPathCountTable& table,
                           std::span<const std::u16string> sourceLines, int abortLevel, uint64_t searchedDirs,
                           uint64_t searchedKeys);

}  // namespace lw::app
