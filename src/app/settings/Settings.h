// The settings file "Lookwise.dat": where it lives, typed reads and writes of its keys, and the
// write-error messages. One store per process, owned by the main window and used on the main
// thread only. Every key of the file is listed in SettingsKeys.h.
//
// Writes never rewrite the file in place: the whole text goes to a new file beside it, which
// then replaces the old one in one step, so the file on disk is always a complete old or new
// version. What the file held and this program does not understand (other sections, unknown
// keys, damaged lines) is written back unchanged. A file that could not be read completely
// (larger than kMaxFileBytes) is not replaced with the part that was read unless the user saves
// (TUserSave); a file that exists but cannot be read is never replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings/AppFolders.h"
#include "app/settings/IniFile.h"
#include "app/settings/SettingsFiles.h"
#include "app/settings/SettingsTexts.h"

namespace lw::app {

// What the store asks of the window. Every member may be left empty.
struct TSettingsHooks {
  // Membership of the Administrators group (chooses the write-error message); empty: false.
  std::function<bool()> IsUserAdmin;
  // Shows an error box with the text (UI_Helper_MessageDlg); empty: nothing is shown.
  std::function<void(const std::u16string&)> ShowError;
  // The translated text; empty: the English text.
  std::function<std::u16string(const TUiText&)> Translate;
};

class TSettingsStore {
 public:
  // Files above this size are read only this far (see the header comment).
  static constexpr uint64_t kMaxFileBytes = 8u << 20;
  static constexpr std::u16string_view kSection = u"Settings";

  // `fs` must outlive the store.
  TSettingsStore(TAppFolders folders, TSettingsFileSystem& fs, TSettingsHooks hooks = {});

  const TAppFolders& Folders() const { return FFolders; }
  TAppMode Mode() const { return FFolders.FAppMode; }

  // Settings_Init: chooses the settings file unless one is chosen or shutdown has begun. Run
  // by the first read or write; may show the first write-error message (once per run, not
  // during an automated save) when even the fallback in FTempDir cannot be written.
  void Settings_Init();
  bool HasSettingsFile() const { return !FSettingsFile.empty(); }
  // The chosen file; empty when none is chosen yet.
  const std::u16string& SettingsFile() const { return FSettingsFile; }

  // Integer form: the stored decimal value (blanks around it ignored), or `def` when the key is
  // missing or not a number. A stored "-1" reads as -1.
  int Setting_Load(std::u16string_view key, int def);
  // Text form: the stored text unchanged, or `def` when the key is missing.
  std::u16string Setting_Load(std::u16string_view key, std::u16string_view def);
  // The stored text, or nullopt when the key is missing.
  std::optional<std::u16string> Setting_Find(std::u16string_view key);

  // Write one key ("1"/"0" for a flag, decimal for an integer, a text on one line: a line
  // break in it is stored as a space). true when written (or kept for the end of a batch, or
  // nothing to do because shutdown or a restore is under way); false on failure, after the
  // first failure of the run has shown its message.
  bool Setting_Save(std::u16string_view key, int value);
  bool Setting_Save(std::u16string_view key, bool value);
  bool Setting_Save(std::u16string_view key, std::u16string_view value);
  bool Setting_Save(std::u16string_view key, const char16_t* value) {
    return Setting_Save(key, std::u16string_view(value));
  }

  // Base64 blocks of UTF-8 text. Load: the decoded text, empty when the key is missing or its
  // value is not valid Base64. Save: with `trim`, characters below code 33 are first removed
  // from both ends.
  std::u16string Setting_LoadBlock(std::u16string_view key);
  bool Setting_SaveBlock(std::u16string_view key, std::u16string_view text, bool trim);

  // Shows a translated message through the ShowError hook (the duplicate-name error of saved
  // searches goes this way).
  void ShowError(const TUiText& text) const;
  // The translated text through the Translate hook (English without one).
  std::u16string Translated(const TUiText& text) const;

  // Shutdown has begun: nothing is chosen or written any more.
  void SetKilled() { FKilled = true; }
  bool Killed() const { return FKilled; }

  // Restore settings: Begin frees the in-memory file, deletes the settings file and forgets the
  // choice (the next read chooses afresh, by the mode's rules); until End every write is
  // suppressed. Begin returns false when a restore is already running.
  bool RestoreSettings_Begin();
  void RestoreSettings_End() { FRestoring = false; }
  bool Restoring() const { return FRestoring; }

  // While one exists, writes of a failed choice do not show the message of Settings_Init
  // (FCanShowWriteError2 is clear); used by the automated save at each search start.
  class TAutomatedSave {
   public:
    explicit TAutomatedSave(TSettingsStore& s) : FStore(s) { FStore.FCanShowWriteError2 = false; }
    ~TAutomatedSave() { FStore.FCanShowWriteError2 = true; }
    TAutomatedSave(const TAutomatedSave&) = delete;
    TAutomatedSave& operator=(const TAutomatedSave&) = delete;

   private:
    TSettingsStore& FStore;
  };

  // While one exists, writes change only the in-memory file; the last one to end rewrites the
  // file once (a Save-all writes about a hundred keys) and reports a failure as a single write
  // would. Flush() ends nothing but writes now.
  class TWriteBatch {
   public:
    explicit TWriteBatch(TSettingsStore& s) : FStore(s) { ++FStore.FBatchDepth; }
    ~TWriteBatch() { Commit(); }
    TWriteBatch(const TWriteBatch&) = delete;
    TWriteBatch& operator=(const TWriteBatch&) = delete;
    // Ends the batch now: false when this was the outermost batch and its rewrite failed.
    bool Commit() {
      if (FDone) return true;
      FDone = true;
      return --FStore.FBatchDepth == 0 ? FStore.FlushPending() : true;
    }

   private:
    TSettingsStore& FStore;
    bool FDone = false;
  };

  // While one exists, a file that was read only in part may be replaced by what was read plus
  // the new values: the user asked to save (the Save settings button).
  class TUserSave {
   public:
    explicit TUserSave(TSettingsStore& s) : FStore(s) { ++FStore.FUserSaveDepth; }
    ~TUserSave() { --FStore.FUserSaveDepth; }
    TUserSave(const TUserSave&) = delete;
    TUserSave& operator=(const TUserSave&) = delete;

   private:
    TSettingsStore& FStore;
  };

  enum TFileState {
    fsNotLoaded,   // nothing read yet
    fsLoaded,      // the whole file is in memory (or it did not exist)
    fsPartial,     // larger than kMaxFileBytes: the first part is in memory; not replaced automatically
    fsUnreadable,  // it exists but could not be read: reads give defaults, writes fail
  };
  TFileState FileState() const { return FState; }
  // Values written but not yet on disk (inside a batch, or held back for a partial file).
  bool HasUnsavedChanges() const { return FDirty; }

  // The warning of the settings-file information: the path of FAppDir + "Lookwise.dat" when
  // that file exists and the file in use is not inside FAppDir (compared without case).
  std::optional<std::u16string> SettingsFileWarningPath();

  // The folder and file write tests (Settings_Init_CanWriteDir / _CanWriteFile), public for the
  // settings-file information and tests. The folder test writes a probe file that is removed
  // again. The file test changes nothing in an existing file: it must be readable and open for
  // writing and replacement; a missing file is created empty through the same replacing write
  // that every later write uses.
  bool Settings_Init_CanWriteDir(const std::u16string& folder);
  bool Settings_Init_CanWriteFile(const std::u16string& file);

 private:
  bool EnsureLoaded();
  bool WriteValue(std::u16string_view key, std::u16string_view value);
  bool FlushPending();
  void ReportWriteError();
  bool Candidate(const std::u16string& file);

  TAppFolders FFolders;
  TSettingsFileSystem& FFs;
  TSettingsHooks FHooks;

  std::u16string FSettingsFile;
  bool FStartupChoiceDone = false;  // the "existing file wins" rule runs once per process
  std::unique_ptr<TIniFile> FSettingsIni;
  TFileState FState = fsNotLoaded;
  bool FDirty = false;

  bool FKilled = false;
  bool FRestoring = false;  // FLock_RestoreSettings
  bool FCanShowWriteError1 = true;
  bool FCanShowWriteError2 = true;
  int FBatchDepth = 0;
  int FUserSaveDepth = 0;
};

}  // namespace lw::app
