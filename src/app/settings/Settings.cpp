#include "app/settings/Settings.h"

#include <limits>
#include <random>

#include "core/Base64.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Utf.h"

namespace lw::app {

namespace {

// A decimal 32-bit integer with an optional sign and nothing else.
std::optional<int> ParseInt(std::u16string_view s) {
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
    neg = s[i] == u'-';
    ++i;
  }
  if (i == s.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
    v = v * 10 + (s[i] - u'0');
    if (v > int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

std::u16string DecimalText(int64_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

int RandomBelow(int n) {
  static std::mt19937 gen{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, n - 1)(gen);
}

}  // namespace

TSettingsStore::TSettingsStore(TAppFolders folders, TSettingsFileSystem& fs, TSettingsHooks hooks)
    : FFolders(std::move(folders)), FFs(fs), FHooks(std::move(hooks)) {}

std::u16string TSettingsStore::Translated(const TUiText& text) const {
  if (FHooks.Translate) return FHooks.Translate(text);
  return std::u16string(text.English);
}

void TSettingsStore::ShowError(const TUiText& text) const {
  try {
    if (FHooks.ShowError) FHooks.ShowError(Translated(text));
  } catch (...) {
  }
}

// ---------------------------------------------------------------------------------------------
// Choosing the file

bool TSettingsStore::Settings_Init_CanWriteDir(const std::u16string& folder) {
  try {
    const std::u16string probe = WithTrailingDelim(folder) + u"WriteTest_CanDelete_" +
                                 DecimalText(static_cast<int64_t>(FFs.TickCount())) + u".tmp";
    const std::string number = std::to_string(RandomBelow(9999));
    return FFs.ProbeWrite(probe,
                          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(number.data()), number.size()));
  } catch (...) {
    return false;
  }
}

bool TSettingsStore::Settings_Init_CanWriteFile(const std::u16string& file) {
  // The old test appended a line to the real file and removed it again: a stop in between left
  // that line in the settings. This test leaves an existing file untouched.
  try {
    const TSettingsFileSystem::TReadResult r = FFs.ReadPrefix(file, 0);
    switch (r.Status) {
      case TSettingsFileSystem::rsUnreadable:
        return false;
      case TSettingsFileSystem::rsOk:
        return FFs.CanOpenForReplace(file);
      case TSettingsFileSystem::rsAbsent:
        break;
    }
    if (!WriteFileReplacing(FFs, file, {})) return false;
    return FFs.ReadPrefix(file, 0).Status == TSettingsFileSystem::rsOk;
  } catch (...) {
    return false;
  }
}

bool TSettingsStore::Candidate(const std::u16string& file) {
  return Settings_Init_CanWriteDir(FolderOf(file)) && Settings_Init_CanWriteFile(file);
}

void TSettingsStore::Settings_Init() {
  if (HasSettingsFile() || FKilled) return;
  const std::u16string name(kSettingsFileName);

  // An existing file wins (once per process: after Restore settings the mode decides). It must
  // pass the write tests too, or a file beside the program that cannot be written would make
  // every write of the run fail; it is then skipped like a missing one.
  if (!FStartupChoiceDone) {
    FStartupChoiceDone = true;
    for (const std::u16string& f : {FFolders.FAppDir + name, FFolders.FTempDir + name}) {
      if (FolderOf(f).empty()) continue;  // no folder known: never a file in the working folder
      if (FFs.FileExists(f) && Candidate(f)) {
        FSettingsFile = f;
        return;
      }
    }
  }

  std::u16string candidate;
  switch (FFolders.FAppMode) {
    case amPortable:
      candidate =
          FFs.IsRemovableDrive(DriveLetterOf(FFolders.FAppDir)) ? FFolders.FAppDir + name : FFolders.FTempDir + name;
      break;
    case amSetup:
      candidate = FFolders.FAppDir + name;
      break;
    case amToolnest:
      candidate = WithTrailingDelim(FFolders.FSuiteDir) + u"Settings" + kPathDelim + name;
      break;
  }
  if (Candidate(candidate)) {
    FSettingsFile = candidate;
    return;
  }
  FSettingsFile = FFolders.FTempDir + name;
  if (!Settings_Init_CanWriteFile(FSettingsFile) && FCanShowWriteError1 && FCanShowWriteError2) {
    FCanShowWriteError1 = false;
    try {
      if (FHooks.ShowError) FHooks.ShowError(Translated(kTextCannotWrite));
    } catch (...) {
    }
  }
}

std::optional<std::u16string> TSettingsStore::SettingsFileWarningPath() {
  const std::u16string beside = FFolders.FAppDir + std::u16string(kSettingsFileName);
  if (!HasSettingsFile() || FFolders.FAppDir.empty() || !FFs.FileExists(beside)) return std::nullopt;
  if (LowerCaseText(FSettingsFile).starts_with(LowerCaseText(FFolders.FAppDir))) return std::nullopt;
  return beside;
}

// ---------------------------------------------------------------------------------------------
// The in-memory file

bool TSettingsStore::EnsureLoaded() {
  if (FSettingsIni && FState != fsUnreadable) return true;
  TSettingsFileSystem::TReadResult r;
  try {
    r = FFs.ReadPrefix(FSettingsFile, kMaxFileBytes);
  } catch (...) {
    r.Status = TSettingsFileSystem::rsUnreadable;
  }
  switch (r.Status) {
    case TSettingsFileSystem::rsAbsent:
      FSettingsIni = std::make_unique<TIniFile>();
      FState = fsLoaded;
      return true;
    case TSettingsFileSystem::rsUnreadable:
      // Reads see an empty file; writes are refused so that the file, which may hold
      // everything the user ever saved, is not replaced by a file of one key.
      if (!FSettingsIni) FSettingsIni = std::make_unique<TIniFile>();
      FState = fsUnreadable;
      return false;
    case TSettingsFileSystem::rsOk:
      break;
  }
  std::span<const uint8_t> bytes(r.Bytes);
  FState = fsLoaded;
  if (r.FileSize > r.Bytes.size()) {
    // Only the start fits: parse the complete lines of it and keep the file as it is on disk.
    size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r') --end;
    bytes = bytes.first(end);
    FState = fsPartial;
  }
  FSettingsIni = std::make_unique<TIniFile>(TIniFile::Parse(bytes));
  return true;
}

std::optional<std::u16string> TSettingsStore::Setting_Find(std::u16string_view key) {
  try {
    if (!HasSettingsFile()) Settings_Init();
    if (!HasSettingsFile()) return std::nullopt;
    EnsureLoaded();
    return FSettingsIni->ReadString(kSection, key);
  } catch (...) {
    return std::nullopt;
  }
}

int TSettingsStore::Setting_Load(std::u16string_view key, int def) {
  // First as an integer with -1 marking "missing or malformed", then, for -1, once more from
  // the trimmed text, so that a stored "-1" reads as -1 and " 5 " as 5.
  const std::optional<std::u16string> raw = Setting_Find(key);
  const int v = raw ? ParseInt(*raw).value_or(-1) : -1;
  if (v != -1) return v;
  return ParseInt(TrimView(raw.value_or(u"x"))).value_or(def);
}

std::u16string TSettingsStore::Setting_Load(std::u16string_view key, std::u16string_view def) {
  std::optional<std::u16string> raw = Setting_Find(key);
  return raw ? std::move(*raw) : std::u16string(def);
}

std::u16string TSettingsStore::Setting_LoadBlock(std::u16string_view key) {
  const std::optional<std::u16string> raw = Setting_Find(key);
  if (!raw) return {};
  const std::string ascii = Utf16ToUtf8(*raw);
  const std::optional<std::vector<uint8_t>> bytes = Base64Decode(ascii);
  if (!bytes) return {};
  return Utf8ToUtf16(std::span<const uint8_t>(*bytes));
}

bool TSettingsStore::Setting_Save(std::u16string_view key, int value) { return WriteValue(key, DecimalText(value)); }

bool TSettingsStore::Setting_Save(std::u16string_view key, bool value) { return WriteValue(key, value ? u"1" : u"0"); }

bool TSettingsStore::Setting_Save(std::u16string_view key, std::u16string_view value) { return WriteValue(key, value); }

bool TSettingsStore::Setting_SaveBlock(std::u16string_view key, std::u16string_view text, bool trim) {
  const std::string encoded = Base64Encode(Utf16ToUtf8(trim ? TrimView(text) : text));
  return WriteValue(key, Latin1ToUtf16(encoded));
}

bool TSettingsStore::WriteValue(std::u16string_view key, std::u16string_view value) {
  if (FKilled || FRestoring) return true;
  bool ok = false;
  try {
    if (!HasSettingsFile()) Settings_Init();
    if (HasSettingsFile() && EnsureLoaded()) {
      FSettingsIni->WriteString(kSection, key, value);
      FDirty = true;
      if (FBatchDepth > 0) return true;
      return FlushPending();
    }
  } catch (...) {
    ok = false;
  }
  if (!ok) ReportWriteError();
  return ok;
}

bool TSettingsStore::FlushPending() {
  if (!FDirty || !FSettingsIni || FKilled || FRestoring) return true;
  // A file read only in part is left as it is on disk until the user saves; the values stay
  // in memory and are read back from there.
  if (FState == fsPartial && FUserSaveDepth == 0) return true;
  bool ok = false;
  try {
    const std::vector<uint8_t> bytes = FSettingsIni->Serialize();
    ok = WriteFileReplacing(FFs, FSettingsFile, bytes);
  } catch (...) {
    ok = false;
  }
  if (ok) {
    FDirty = false;
    FState = fsLoaded;
  } else {
    ReportWriteError();
  }
  return ok;
}

void TSettingsStore::ReportWriteError() {
  if (!FCanShowWriteError1) return;
  FCanShowWriteError1 = false;
  bool admin = false;
  try {
    admin = FHooks.IsUserAdmin && FHooks.IsUserAdmin();
  } catch (...) {
  }
  try {
    if (FHooks.ShowError) FHooks.ShowError(Translated(admin ? kTextCannotWrite : kTextCannotWriteNoAdmin));
  } catch (...) {
    // The message is a courtesy; failing to show it must not end a batch's destructor.
  }
}

bool TSettingsStore::RestoreSettings_Begin() {
  if (FRestoring) return false;
  FRestoring = true;
  FSettingsIni.reset();
  FState = fsNotLoaded;
  FDirty = false;
  if (HasSettingsFile()) {
    try {
      FFs.DeleteFile(FSettingsFile);
    } catch (...) {
    }
  }
  FSettingsFile.clear();
  return true;
}

}  // namespace lw::app
