// The user-visible texts of the settings, saved searches and settings-file information: each
// with its translation key and English default in one place, so that the window passes them
// through the translation lookup (the store's Translate hook) and nothing else spells them.
#pragma once

#include <string_view>

namespace lw::app {

struct TUiText {
  std::u16string_view Key;
  std::u16string_view English;
};

inline constexpr TUiText kTextCannotWrite{
    u"Lookwise.error-cannot-write",
    u"Error: Failed to write settings to disk. Please ensure nothing is blocking disk write access, such as an "
    u"antivirus program."};
inline constexpr TUiText kTextCannotWriteNoAdmin{
    u"Lookwise.error-cannot-write-noadmin",
    u"Error: Failed to write settings to disk. Please start the program with Right Click > Run As Administrator and "
    u"try again."};
inline constexpr TUiText kTextSettingsFileWarning{
    u"Lookwise.options-settings-file-warning",
    u"Warning: Cannot use \"{1}\" settings file, because the program does not currently have access to write to that "
    u"file. You can probably fix this by running this program via Right-Click > \"Run As Administrator\"."};

inline constexpr TUiText kTextDuplicateSavedSearch{
    u"Lookwise.error-duplicate-saved-search",
    u"Error: A saved search with this name already exists! Please choose another name."};
inline constexpr TUiText kTextSavedSearches{u"Lookwise.button-saved", u"Saved searches"};
inline constexpr TUiText kTextSavedSearchesX{u"Lookwise.button-saved-x", u"Saved searches ({1})"};
inline constexpr TUiText kTextEnterSavedName{u"Lookwise.please-enter-saved-name",
                                             u"Please enter a name for this saved search."};
inline constexpr TUiText kTextTipSavedSearch{
    u"Lookwise.tip-saved-search",
    u"Tip: A saved search allows you to quickly repeat a search of specific search terms from specific search "
    u"locations."};
inline constexpr TUiText kTextNoSavedSearches{
    u"Lookwise.no-saved-searches",
    u"You don't have any saved searches. To save a search, run a search and the click the Save Search button."};
inline constexpr TUiText kTextDelete{u"Lookwise.button-delete", u"Delete"};

}  // namespace lw::app
