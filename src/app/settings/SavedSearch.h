// Saved searches: named snapshots of every search input, kept in numbered slots of the settings
// file ("SavedSearch_Data_<n>_..." keys, slot keys in SettingsKeys.h). Slots are never compacted:
// deleting empties the slot's name, and the next save reuses the lowest empty slot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/settings/Settings.h"
#include "app/settings/SettingsDefaults.h"
#include "app/settings/SettingsModel.h"

namespace lw::app {

inline constexpr int kSavedSearchNameMin = 4;
inline constexpr int kSavedSearchNameMax = 99;

// The name box's proposal: the first line of the search terms, trimmed.
std::u16string SavedSearch_ProposedName(std::u16string_view searchTerms);
// An answer of the name box is accepted when it has 4 to 99 characters once trimmed (a name
// of blanks would be stored as a free slot and vanish).
bool SavedSearch_NameAccepted(std::u16string_view answer);

// SavedSearch_Count: the number of slots the list and the lookups scan.
int SavedSearch_Count(TSettingsStore& store);

// The name of a slot (decoded `_Desc`, trimmed); empty for a free slot or an invalid value.
std::u16string SavedSearch_Name(TSettingsStore& store, int slot);

struct TSavedSearchEntry {
  int Slot;
  std::u16string Name;
};
// The list of lbSaved: every slot in use from 0 to count-1, in slot order.
std::vector<TSavedSearchEntry> SavedSearch_List(TSettingsStore& store);

// SavedSearch_Search: the first slot in use whose name equals `name` (both trimmed) without
// regard to case; -1 when there is none.
int SavedSearch_Search(TSettingsStore& store, std::u16string_view name);

enum TSavedSearchResult {
  ssSaved,        // written; `slot` tells where
  ssDuplicate,    // a saved search of that name exists: the error box was shown, nothing written
  ssInvalidName,  // not 4 to 99 characters once trimmed: nothing written
  ssWriteFailed,  // the file could not be written (the write-error message rules apply)
};
// SavedSearch_Save: the name (trimmed) and every slot key in table order into the lowest free
// slot, then SavedSearch_Count raised to cover it; one rewrite of the file.
TSavedSearchResult SavedSearch_Save(TSettingsStore& store, std::u16string_view name, const TSearchInputs& in,
                                    int* slot = nullptr);

// Loading a slot into the inputs (btnLoad / btnLoadRun). Keys read only under a condition (the
// size text, the inside-file boxes, ...) leave their inputs as they were when the condition
// fails; an empty source or exclusion list gives the default list. false (nothing changed)
// when the slot is not in use.
bool SavedSearch_Apply(TSettingsStore& store, int slot, TSearchInputs& io, TDefaultLists& defaults);

// Deleting (mnuDelete): the slot's name becomes empty; its other keys and the count stay.
bool SavedSearch_Delete(TSettingsStore& store, int slot);

// Texts of the Saved page: the tab caption ("Saved searches" or "Saved searches (n)"), the tip
// (with the no-saved-searches line when the list is empty) and the delete menu item.
std::u16string SavedSearch_TabCaption(const TSettingsStore& store, int entries, bool hideCounts);
std::u16string SavedSearch_TipText(const TSettingsStore& store, int entries);
std::u16string SavedSearch_DeleteCaption(const TSettingsStore& store, std::u16string_view name);

}  // namespace lw::app
