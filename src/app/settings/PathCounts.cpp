/*
 * Keeps one search's walker counts per start path in memory and moves per-source totals between
 * that table and the settings file. Source lines are normalised to lower case with a trailing
 * backslash before they are hashed into a key, so Load and Save arrive at the same key for the
 * same source however its line is spelled.
 */
#include "app/settings/PathCounts.h"

#include <algorithm>
#include <limits>

#include "app/settings/SettingsKeys.h"
#include "app/settings/SettingsModel.h"
#include "core/Sha1.h"
#include "engine/FastStringCaseUtils.h"

namespace lw::app {

namespace {

std::u16string Digest(std::u16string_view path) { return PathKeyHash(path, 255); }

int CappedCount(uint64_t v) {
  // Clamps to the largest signed 32-bit value before Setting_Save: a count of 3,000,000,000 is
  // stored as 2147483647.
  return static_cast<int>(std::min<uint64_t>(v, static_cast<uint64_t>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

void TPathCountTable::Store(std::u16string_view startPathLC, uint64_t count) {
  FItems[Digest(startPathLC)] = TItem{std::u16string(startPathLC), count};
}

uint64_t TPathCountTable::CountOfDigest(std::u16string_view digest) const {
  const auto it = FItems.find(std::u16string(digest));
  return it == FItems.end() ? 0 : it->second.Count;
}

uint64_t TPathCountTable::CountOf(std::u16string_view startPathLC) const { return CountOfDigest(Digest(startPathLC)); }

uint64_t TPathCountTable::SumUnder(std::u16string_view normalisedSource) const {
  const std::u16string source = LowerCaseText(normalisedSource);
  uint64_t sum = 0;
  // Both sides are lower-cased and the source ends in a backslash, so "c:\data\" adds "c:\data\"
  // and "c:\data\sub\" but not "c:\database\".
  for (const auto& [digest, item] : FItems)
    if (LowerCaseText(item.Path).starts_with(source)) sum += item.Count;
  return sum;
}

std::u16string NormalisePathCountSource(std::u16string_view line) {
  std::u16string out = LowerCaseText(TrimView(line));
  // An empty line becomes "\" alone, one character long, which the length checks of Load and Save
  // then drop.
  if (out.empty() || out.back() != u'\\') out += u'\\';
  return out;
}

std::u16string StoredPathCountKey(std::u16string_view normalisedSource) {
  return std::u16string(keys::StoredPathCount.Name) + Digest(normalisedSource);
}

TExpectedCounts StoredPathCounts_Load(TSettingsStore& store, std::span<const std::u16string> sourceLines) {
  // Read straight from the settings: the table holds the walkers' counts of the last search per
  // start path, and a source searched alone stores its whole total, which the table's entry of
  // its first walker would understate.
  TExpectedCounts out;
  for (const std::u16string& line : sourceLines) {
    const std::u16string source = NormalisePathCountSource(line);
    if (source.size() < 3) continue;
    const int stored = store.Setting_Load(StoredPathCountKey(source), 0);
    if (stored <= 0) continue;
    // The source is already lower case, so lines written as "HKEY_..." count as registry keys too.
    if (source.starts_with(u"hkey_"))
      out.Keys += static_cast<uint64_t>(stored);
    else
      out.Dirs += static_cast<uint64_t>(stored);
  }
  return out;
}

void StoredPathCounts_Save(TSettingsStore& store, const TPathCountTable& table,
                           std::span<const std::u16string> sourceLines, int abortLevel, uint64_t searchedDirs,
                           uint64_t searchedKeys) {
  // Returns before any write when the search was stopped or Settings_LoadData returns false.
  if (abortLevel > 0 || !Settings_LoadData(store)) return;
  TSettingsStore::TWriteBatch batch(store);
  // A lone source takes the search's own totals instead of the table's entries.
  if (sourceLines.size() == 1) {
    const std::u16string source = NormalisePathCountSource(sourceLines[0]);
    if (source.size() > 2) store.Setting_Save(StoredPathCountKey(source), CappedCount(searchedDirs + searchedKeys));
    return;
  }
  for (const std::u16string& line : sourceLines) {
    const std::u16string source = NormalisePathCountSource(line);
    if (source.size() <= 2) continue;
    const uint64_t count = table.SumUnder(source);
    // A source whose start paths counted nothing is not written, so its earlier stored value
    // stays.
    if (count != 0) store.Setting_Save(StoredPathCountKey(source), CappedCount(count));
  }
}

}  // namespace lw::app
