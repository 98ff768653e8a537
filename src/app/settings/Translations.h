// The interface language: the lookup every user-visible text goes through, the loading of a
// built-in language or of the tool suite's custom file, and the language list of the Settings page.
//
// Each call site carries its English text and a key "Lookwise.words-joined-by-dashes"; only the
// part after the first "." is looked up, as a 12-character short key (TranslationsFormat.h), in
// the map of the loaded language. A missing language, key or entry shows the English text.
//
// Threads: the main thread loads languages; any thread (walkers formatting log texts, for
// example) may call DeriveShortKey, Translate and TranslateN at any time. A load builds the new
// map off to the side and swaps it in under a writer lock, so a concurrent lookup sees either the
// old or the new language, never a half-filled map; lookups share a reader lock, and the key
// cache has its own lock. The change handler runs on the loading thread, outside every lock.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/settings/TranslationsFormat.h"

namespace lw::app {

class TSettingsFileSystem;

// What LoadLanguage did.
enum TLanguageLoad {
  llUnchanged,  // the name equals the current translation exactly: nothing happened
  llLoaded,     // the section was found; its entries are in the map
  llMissing,    // no such section, or the data could not be unpacked: English defaults
};

// The language list as the Settings page shows it at start-up.
struct TLanguageListSetup {
  std::vector<std::u16string> Entries;  // "English name - native name", in table order
  int SelectedIndex = -1;               // the stored language, else English; -1: hide the list
  bool Visible = false;                 // the list and its label are shown
  std::u16string Chosen;                // the stored language ("English" when empty)
};

// Steps 1 to 3 of the start-up list (no loading): entries, selection, visibility.
TLanguageListSetup LanguageList_Setup(std::u16string_view storedTranslation);

class TTranslations {
 public:
  // `builtinBase64`: the built-in data (Base64 of a zlib stream); the view must outlive the object.
  explicit TTranslations(std::string_view builtinBase64);
  TTranslations(const TTranslations&) = delete;
  TTranslations& operator=(const TTranslations&) = delete;

  // The short key of a text key (NormalizeKeyTail, then ComputeShortKey), cached per tail.
  std::u16string DeriveShortKey(std::u16string_view key);

  // The text in the current language: `english` unless `key` contains "." and the map holds its
  // short key; then FormatTranslation with the parameters ({1}.. in order, "<br>" in any case to
  // CR LF, an all-lower-case text gets a capital first letter). Never fails.
  std::u16string Translate(std::u16string_view english, std::u16string_view key);
  std::u16string Translate(std::u16string_view english, std::u16string_view key, std::u16string_view param);
  std::u16string TranslateN(std::u16string_view english, std::u16string_view key,
                            std::span<const std::u16string_view> params);
  std::u16string TranslateN(std::u16string_view english, std::u16string_view key,
                            std::initializer_list<std::u16string_view> params) {
    return TranslateN(english, key, std::span<const std::u16string_view>(params.begin(), params.size()));
  }

  // Loads a built-in section by name ("Chinese_Simplified"; found without regard to case). Same
  // name as the current one (exactly): llUnchanged, nothing else happens. Otherwise the current
  // name and the English flag follow `section`, the map is replaced (empty when the section is
  // missing or the data damaged) and the change handler runs.
  TLanguageLoad LoadLanguage(std::u16string_view section);

  // Start-up outside suite mode: sets up the list from the stored `Translation` value, records
  // the selected index as DefaultTranslationIdx and loads the selected language when the list
  // is visible. The caller shows the list and selects the entry.
  TLanguageListSetup StartLanguage(std::u16string_view storedTranslation);

  // The stored name of a list entry: text before the first "-", trimmed, spaces to "_".
  static std::u16string SectionOfListEntry(std::u16string_view entry);

  // Suite mode: when `suiteDir` has "Translations<sep>English.txt" and
  // "Settings<sep>Translation.dat", reads `File` of section "Settings" of the latter (default
  // "English.txt"; a name that is not a plain file name of that folder, or a file that does not
  // exist, gives "English.txt"), empties key cache and map and takes the custom section of that
  // file (LoadCustomTranslation). False when the two files are not there or reading fails.
  bool LoadSuiteTranslation(TSettingsFileSystem& fs, std::u16string_view suiteDir);

  // The custom file's bytes (UTF-8 with or without mark; other bytes as the system ANSI code
  // page): empties key cache and map, then, when the text has more than 100 lines, reads section
  // "[Custom_Strings_Lookwise]". Returns whether that section was read. `fileName` decides the
  // English flag ("English.txt" without regard to case). The change handler runs.
  bool LoadCustomTranslation(std::span<const uint8_t> bytes, std::u16string_view fileName);

  // Runs after every change of the map (the window applies all texts, refreshes the tab
  // captions with counts and redoes the layout). Set it from the main thread before loading.
  void SetChangeHandler(std::function<void()> handler);

  std::u16string CurrentTranslation() const;  // section name of the last load; empty at first
  bool CurTranslationIsEng() const;           // the current language is English
  int DefaultTranslationIdx() const;          // the list index selected at start-up; -1 none
  size_t EntryCount() const;                  // entries in the current map

 private:
  std::u16string Lookup(std::u16string_view english, std::u16string_view key);
  void ReplaceMap(std::shared_ptr<const TTranslationMap> map, std::u16string name, bool isEnglish);

  std::string_view FBuiltin;
  mutable std::shared_mutex FMapLock;  // guards the four fields below
  std::shared_ptr<const TTranslationMap> FMap;
  std::u16string FCurrentTranslation;
  bool FCurTranslationIsEng = false;
  int FDefaultTranslationIdx = -1;
  std::mutex FKeyCacheLock;
  std::unordered_map<std::u16string, std::u16string> FKeyCache;  // normalised tail -> short key
  std::function<void()> FOnChange;
};

// The process-wide instance over the built-in data, made on first use.
TTranslations& GlobalTranslations();

// The lookup of the process-wide instance: every user-visible text of the program.
std::u16string Translate(std::u16string_view english, std::u16string_view key);
std::u16string Translate(std::u16string_view english, std::u16string_view key, std::u16string_view param);
std::u16string TranslateN(std::u16string_view english, std::u16string_view key,
                          std::initializer_list<std::u16string_view> params);
std::u16string TranslateN(std::u16string_view english, std::u16string_view key,
                          std::span<const std::u16string_view> params);
TLanguageLoad LoadLanguage(std::u16string_view section);

}  // namespace lw::app
