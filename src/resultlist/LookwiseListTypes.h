// The record one row of the result list shows, the kinds of rows, the statistics record and the
// two callbacks the list works with (sort comparison, owner's row filter), plus the small texts
// every row carries: size text, row identifier, escaping. Portable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lw {

// Kind of a row (one byte). "Entry" is a registry value.
enum TListItemType : uint8_t {
  itNone = 0,
  itFile = 1,
  itFolder = 2,
  itKey = 3,
  itEntry = 4,
};

// What a row shows; a value record, copied freely (the list keeps its own copy, events and
// lookups hand out copies or const references).
struct TLookwiseListItem {
  std::u16string RowID;        // see MakeRowID; empty marks "no item" in lookups
  std::u16string Name;         // file, folder, key or value name
  std::u16string Path;         // the folder or key that holds the item
  std::u16string FullPath;     // the item's complete path; a value: key path + " : " + value name
  std::u16string EntryValue;   // a value's data (escaped), empty for other kinds
  std::u16string ItemTypeStr;  // type text shown on the row ("File: PDF")
  TListItemType ItemType = itNone;
  std::u16string SizeStr;   // size text; empty until known for folders and keys
  uint64_t SizeInt = 0;     // bytes; 0 until known for folders and keys
  double LastModified = 0;  // days since 1899-12-30, local time; 0 = unknown
  double Created = 0;       // likewise
  std::u16string IconID;    // "new_file", "new_folder", "new_key" or "new_entry"
  std::u16string HintStr;   // tooltip text (escaped)
};

// Counts over the rows that no filter hides (TLookwiseListModel::GetStatistics).
struct TLookwiseStats {
  int32_t Count_Entries = 0;
  int32_t Count_Keys = 0;
  int32_t Count_Files = 0;
  int32_t Count_Dirs = 0;
  int32_t Count_All = 0;
  uint64_t SizeSum = 0;
};

// Sort comparison: a negative Compare puts Item1 first, a positive one Item2, 0 leaves them equal.
using TLookwiseListCompareEvent =
    std::function<void(const TLookwiseListItem& Item1, const TLookwiseListItem& Item2, int32_t& Compare)>;

// The owner's row filter: whether the row may be shown.
using TResultsListFilter = std::function<bool(const TLookwiseListItem& ListItem)>;

// Names of the four row icons in the image collection.
inline constexpr std::u16string_view kIconFile = u"new_file";
inline constexpr std::u16string_view kIconFolder = u"new_folder";
inline constexpr std::u16string_view kIconKey = u"new_key";
inline constexpr std::u16string_view kIconEntry = u"new_entry";

// Size text of a byte count: "1023 B", "1 KB" (1024 up to 1048576 inclusive), "MB" up to
// 1073741824 inclusive, "GB" above; the number rounded to the nearest integer, ties to even.
std::u16string UI_Helper_FormatFilesize(uint64_t FileSizeInB);

// Row identifier: upper-case hex of `random` (0..999, at least 2 digits), of rowsInList mod 99
// (2 digits) and of `tick` (at least 8 digits), concatenated. Not unique by construction.
std::u16string MakeRowID(uint32_t random, uint64_t rowsInList, uint64_t tick);

// "|" to U+2758, "<" to U+02C2, ">" to U+02C3, so markup painters and tooltips show them as text.
std::u16string EscapeListText(std::u16string_view text);
void EscapeListTextInPlace(std::u16string& text);

// The type-text extension of a file path: the part after the last dot of the file name,
// trimmed, cut at its first space, without spaces and dots at both ends, upper-cased ("GZ" for
// "archive.tar.gz"); empty when the name has no dot.
std::u16string FileTypeExtension(std::u16string_view fullPath);

}  // namespace lw
