#include "app/settings/Translations.h"

#include <algorithm>
#include <optional>

#include "app/settings/AppFolders.h"
#include "app/settings/BuiltinTranslationDataUnit.h"
#include "app/settings/IniFile.h"
#include "app/settings/SettingsFiles.h"
#include "app/settings/SettingsModel.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Unicode.h"
#include "platform/Utf.h"

namespace lw::app {

namespace {

constexpr std::u16string_view kEnglish = u"English";
constexpr std::u16string_view kEnglishFile = u"English.txt";
// A custom file is a full translation when it has more lines than this; shorter ones are ignored.
constexpr size_t kCustomMinLines = 100;
// Far above any translation file; a larger file is not read at all.
constexpr uint64_t kMaxCustomFileBytes = 16u << 20;

// The custom file as UTF-8: a UTF-8 text as it is (mark dropped), a UTF-16 text with its mark
// converted, anything else read in the system's ANSI code page.
std::string CustomFileText(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    bytes = bytes.subspan(3);
  else if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    const bool le = bytes[0] == 0xFF;
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text += static_cast<char16_t>(le ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]);
    return Utf16ToUtf8(text);
  }
  if (IsValidUtf8(bytes)) return std::string(bytes.begin(), bytes.end());
  return Utf16ToUtf8(platform::DecodeAnsi(bytes));
}

// A value of "File" names a file of the Translations folder; anything that could lead elsewhere
// (a folder part, a drive, "..") is not taken.
bool IsPlainFileName(std::u16string_view name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  return name.find_first_of(u"\\/:") == std::u16string_view::npos;
}

}  // namespace

TLanguageListSetup LanguageList_Setup(std::u16string_view storedTranslation) {
  TLanguageListSetup s;
  for (const TLanguageInfo& language : TranslationLanguages()) s.Entries.push_back(LanguageListEntry(language));
  s.Chosen = storedTranslation.empty() ? std::u16string(kEnglish) : std::u16string(storedTranslation);
  s.SelectedIndex = FindLanguageBySection(s.Chosen);
  if (s.SelectedIndex < 0) s.SelectedIndex = FindLanguageBySection(kEnglish);
  s.Visible = s.SelectedIndex >= 0;
  return s;
}

TTranslations::TTranslations(std::string_view builtinBase64)
    : FBuiltin(builtinBase64), FMap(std::make_shared<const TTranslationMap>()) {}

std::u16string TTranslations::DeriveShortKey(std::u16string_view key) {
  std::u16string tail = NormalizeKeyTail(key);
  {
    std::lock_guard<std::mutex> lock(FKeyCacheLock);
    const auto it = FKeyCache.find(tail);
    if (it != FKeyCache.end() && !it->second.empty()) return it->second;
  }
  std::u16string shortKey = ComputeShortKey(tail);
  std::lock_guard<std::mutex> lock(FKeyCacheLock);
  FKeyCache.insert_or_assign(std::move(tail), shortKey);
  return shortKey;
}

std::u16string TTranslations::Lookup(std::u16string_view english, std::u16string_view key) {
  KeepResponsive("TranslateN");
  if (key.find(u'.') == std::u16string_view::npos) return std::u16string(english);
  std::shared_ptr<const TTranslationMap> map;
  {
    std::shared_lock<std::shared_mutex> lock(FMapLock);
    map = FMap;
  }
  if (map->empty()) return std::u16string(english);
  const auto it = map->find(DeriveShortKey(key));
  return it == map->end() ? std::u16string(english) : it->second;
}

std::u16string TTranslations::Translate(std::u16string_view english, std::u16string_view key) {
  return FormatTranslation(Lookup(english, key), {});
}

std::u16string TTranslations::Translate(std::u16string_view english, std::u16string_view key,
                                        std::u16string_view param) {
  return FormatTranslation(Lookup(english, key), std::span<const std::u16string_view>(&param, 1));
}

std::u16string TTranslations::TranslateN(std::u16string_view english, std::u16string_view key,
                                         std::span<const std::u16string_view> params) {
  return FormatTranslation(Lookup(english, key), params);
}

void TTranslations::ReplaceMap(std::shared_ptr<const TTranslationMap> map, std::u16string name, bool isEnglish) {
  {
    std::unique_lock<std::shared_mutex> lock(FMapLock);
    FMap = std::move(map);
    FCurrentTranslation = std::move(name);
    FCurTranslationIsEng = isEnglish;
  }
  // Also after a load that found nothing: the map went empty, so the controls must show the
  // English defaults rather than keep the texts of the language loaded before.
  if (FOnChange) FOnChange();
}

TLanguageLoad TTranslations::LoadLanguage(std::u16string_view section) {
  {
    std::shared_lock<std::shared_mutex> lock(FMapLock);
    if (FCurrentTranslation == section) return llUnchanged;
  }
  // The data is unpacked anew on each change and dropped afterwards: a language change is rare,
  // and the unpacked text of all languages is several times the size of one language's map.
  auto map = std::make_shared<TTranslationMap>();
  bool found = false;
  if (std::optional<std::string> text = InflateTranslationData(FBuiltin)) {
    found = ReadTranslationSection(*text, section, *map);
  }
  ReplaceMap(std::move(map), std::u16string(section), EqualsNoCase(section, kEnglish));
  return found ? llLoaded : llMissing;
}

TLanguageListSetup TTranslations::StartLanguage(std::u16string_view storedTranslation) {
  TLanguageListSetup s = LanguageList_Setup(storedTranslation);
  {
    std::unique_lock<std::shared_mutex> lock(FMapLock);
    FDefaultTranslationIdx = s.SelectedIndex;
    FCurTranslationIsEng = EqualsNoCase(s.Chosen, kEnglish);
  }
  // The selected entry's section rather than the stored text: a stored name that is no language
  // selects English, and loading "English" (not the unknown name) keeps the English flag true,
  // so the English-only tips show with the English texts the list says are in use.
  if (s.Visible) LoadLanguage(TranslationLanguages()[s.SelectedIndex].Section);
  return s;
}

std::u16string TTranslations::SectionOfListEntry(std::u16string_view entry) { return TranslationNameOfEntry(entry); }

bool TTranslations::LoadCustomTranslation(std::span<const uint8_t> bytes, std::u16string_view fileName) {
  {
    std::lock_guard<std::mutex> lock(FKeyCacheLock);
    FKeyCache.clear();
  }
  auto map = std::make_shared<TTranslationMap>();
  const std::string text = CustomFileText(bytes);
  bool found = false;
  if (CountTextLines(text) > kCustomMinLines) found = ReadTranslationSection(text, kCustomTranslationSection, *map);
  ReplaceMap(std::move(map), std::u16string(), EqualsNoCase(fileName, kEnglishFile));
  return found;
}

bool TTranslations::LoadSuiteTranslation(TSettingsFileSystem& fs, std::u16string_view suiteDir) {
  const std::u16string base = WithTrailingDelim(suiteDir);
  const std::u16string translations = base + u"Translations" + kPathDelim;
  const std::u16string settingsFile = base + u"Settings" + kPathDelim + u"Translation.dat";
  if (!fs.FileExists(translations + std::u16string(kEnglishFile)) || !fs.FileExists(settingsFile)) return false;

  std::u16string fileName(kEnglishFile);
  const TSettingsFileSystem::TReadResult ini = fs.ReadPrefix(settingsFile, kMaxCustomFileBytes);
  if (ini.Status == TSettingsFileSystem::rsOk) {
    const std::optional<std::u16string> value = TIniFile::Parse(ini.Bytes).ReadString(u"Settings", u"File");
    if (value) {
      const std::u16string name = TrimText(*value);
      if (IsPlainFileName(name) && fs.FileExists(translations + name)) fileName = name;
    }
  }
  const TSettingsFileSystem::TReadResult file = fs.ReadPrefix(translations + fileName, kMaxCustomFileBytes);
  if (file.Status != TSettingsFileSystem::rsOk || file.FileSize > kMaxCustomFileBytes) return false;
  return LoadCustomTranslation(file.Bytes, fileName);
}

void TTranslations::SetChangeHandler(std::function<void()> handler) { FOnChange = std::move(handler); }

std::u16string TTranslations::CurrentTranslation() const {
  std::shared_lock<std::shared_mutex> lock(FMapLock);
  return FCurrentTranslation;
}

bool TTranslations::CurTranslationIsEng() const {
  std::shared_lock<std::shared_mutex> lock(FMapLock);
  return FCurTranslationIsEng;
}

int TTranslations::DefaultTranslationIdx() const {
  std::shared_lock<std::shared_mutex> lock(FMapLock);
  return FDefaultTranslationIdx;
}

size_t TTranslations::EntryCount() const {
  std::shared_lock<std::shared_mutex> lock(FMapLock);
  return FMap->size();
}

TTranslations& GlobalTranslations() {
  static TTranslations instance(BuiltinTranslationData());
  return instance;
}

std::u16string Translate(std::u16string_view english, std::u16string_view key) {
  return GlobalTranslations().Translate(english, key);
}

std::u16string Translate(std::u16string_view english, std::u16string_view key, std::u16string_view param) {
  return GlobalTranslations().Translate(english, key, param);
}

std::u16string TranslateN(std::u16string_view english, std::u16string_view key,
                          std::initializer_list<std::u16string_view> params) {
  return GlobalTranslations().TranslateN(english, key, params);
}

std::u16string TranslateN(std::u16string_view english, std::u16string_view key,
                          std::span<const std::u16string_view> params) {
  return GlobalTranslations().TranslateN(english, key, params);
}

TLanguageLoad LoadLanguage(std::u16string_view section) { return GlobalTranslations().LoadLanguage(section); }

}  // namespace lw::app
