// Turning a walker's result record into a row item: the type text, the size text, the icon name
// and the tooltip, with the words of the interface language. Portable; runs on the window thread.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "resultlist/LookwiseListTypes.h"
#include "walk/SearchResult.h"

namespace lw {

// The words a row item is made of, in the current interface language. The four labels end in
// ": " (LabelWord); the tooltip templates keep their "{1}".."{3}" and have "<br>" as CR LF.
struct TListItemTexts {
  std::u16string FileType, FolderType, KeyType, EntryType;
  std::u16string ItemTypeLabel, CreatedLabel, LastModifiedLabel, AttributesLabel;
  std::u16string AttrArchive, AttrReadOnly, AttrSystem, AttrHidden, AttrNone;
  std::u16string FileTip, FolderTip, KeyTip, EntryValueTip, EntryTip;
};

// The English words, without any lookup.
TListItemTexts EnglishListItemTexts();
// The words through the process-wide translation lookup (call again after a language change).
TListItemTexts TranslatedListItemTexts();

// A label word: ":" and spaces removed at both ends, then ": " appended ("Created " -> "Created: ").
std::u16string LabelWord(std::u16string_view word);

// The type text of a result: by its TSearchObject member; files add ": " + FileTypeExtension.
// An unknown member gives an empty text.
std::u16string ItemTypeText(uint8_t resultType, std::u16string_view fullPath, const TListItemTexts& texts);

// The attribute words of a result's flag list, in its order (1 read-only, 2 hidden, 4 system,
// 32 archive; other flags add nothing), joined by ", "; the no-attribute word when none.
std::u16string AttributeText(std::span<const uint32_t> attributes, const TListItemTexts& texts);

// Formats a date-time value (days since 1899-12-30) for the tooltip.
using TListDateFormatter = std::u16string (*)(double value);

// The user's short date and long time of a date-time value, "date time" (the patterns are read
// once and kept). Empty for a value that is no valid date. Defined per platform.
std::u16string FormatListDateTime(double value);

// The tooltip of a result, escaped (EscapeListText), lines joined by CR LF. `showValue`: the
// entry line with the value is used (the detailed list is shown and shows values).
std::u16string ItemTooltipText(const TThreadSearchResult& r, std::u16string_view itemTypeStr, bool showValue,
                               const TListItemTexts& texts, TListDateFormatter formatDate);

// Everything that is not in the result record itself.
struct TListItemBuildContext {
  const TListItemTexts* Texts = nullptr;  // required
  TListDateFormatter FormatDate = FormatListDateTime;
  uint64_t RowsInList = 0;         // rows the list holds now (for the row identifier)
  uint32_t Random = 0;             // 0..999 (for the row identifier)
  uint64_t Tick = 0;               // millisecond tick (for the row identifier)
  bool ShowValueInTooltip = true;  // the detailed list is visible and shows registry values
};

// The row item of a result record.
TLookwiseListItem BuildListItem(const TThreadSearchResult& r, const TListItemBuildContext& ctx);

// Keeps the words and a random source, and builds items with the current tick.
class TListItemBuilder {
 public:
  // Takes the words of the current language (TranslatedListItemTexts).
  TListItemBuilder();
  explicit TListItemBuilder(TListItemTexts texts);

  // Re-reads the words (after a language change).
  void ReloadTexts();
  const TListItemTexts& Texts() const { return FTexts; }

  TLookwiseListItem Build(const TThreadSearchResult& r, uint64_t rowsInList, bool showValueInTooltip);

 private:
  TListItemTexts FTexts;
  std::minstd_rand FRandom;
};

}  // namespace lw
