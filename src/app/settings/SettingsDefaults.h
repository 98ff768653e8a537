// The default source list and the default exclusion lists, built from the machine's drives and
// their top-level folders. The console program uses the same builders for its quick sources.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw::app {

// What the builders ask of the machine; tests give a made-up one.
class TMachineFolders {
 public:
  virtual ~TMachineFolders() = default;
  // Drive letters ("A".."Z", upper case) in the order the system lists the logical drives.
  virtual std::vector<char16_t> LogicalDrives() = 0;
  // The system drive type of letter + ":\" is fixed.
  virtual bool IsFixedDrive(char16_t letter) = 0;
  // Names of the folders directly in the root of the drive, hidden and system ones included;
  // empty when the root cannot be listed.
  virtual std::vector<std::u16string> TopLevelFolders(char16_t letter) = 0;
  // `path` (ending in "\") is an existing folder.
  virtual bool FolderExists(const std::u16string& path) = 0;
};

// The operating system's drives (on the native build: no drives at all).
TMachineFolders& SystemMachineFolders();

// FDefaultIncludes: every fixed drive as "X:\", then "HKEY_CLASSES_ROOT\", "HKEY_LOCAL_MACHINE\",
// "HKEY_CURRENT_USER\".
std::vector<std::u16string> BuildDefaultIncludes(TMachineFolders& machine);
// FDefaultExcludes (for custom sources): per fixed drive the top-level folders named like
// "sandbox", "quarantine", "recover" or beginning with "$", "C:\Boot\", and "ProgramData\",
// "PerfLogs\", "System Volume Information\" where they exist; sorted without regard to case;
// then the four registry class branches.
std::vector<std::u16string> BuildDefaultExcludes(TMachineFolders& machine);
// FDefaultExcludesQuick (for the quick sources): FDefaultExcludes followed by the fixed list of
// heavy Windows folders and registry branches.
std::vector<std::u16string> BuildDefaultExcludesQuick(TMachineFolders& machine);
// The same from the operating system.
std::vector<std::u16string> BuildDefaultIncludes();
std::vector<std::u16string> BuildDefaultExcludes();
std::vector<std::u16string> BuildDefaultExcludesQuick();

// Lines joined with CR LF (a memo's text) and back (CR LF, LF or CR; no trailing empty line).
std::u16string JoinLines(const std::vector<std::u16string>& lines);
std::vector<std::u16string> SplitLines(std::u16string_view text);

// The three default lists of one run, each built on first use and kept (as memo texts).
class TDefaultLists {
 public:
  // `machine` must outlive the object.
  explicit TDefaultLists(TMachineFolders& machine = SystemMachineFolders()) : FMachine(machine) {}

  const std::u16string& Includes();
  const std::u16string& Excludes();
  const std::u16string& ExcludesQuick();
  bool IncludesBuilt() const { return FIncludes.has_value(); }
  bool ExcludesBuilt() const { return FExcludes.has_value(); }

  // Set by Init_DefaultSources / Init_DefaultExcludes once they have filled the memo this run,
  // from the stored list or from the defaults.
  void NoteSourcesInitialised() { FSourcesInitialised = true; }
  void NoteExcludesInitialised() { FExcludesInitialised = true; }
  // Both memos hold real lists, so the minimal save may store them: an exclusion list stored
  // before its memo was filled would be empty, and an empty stored exclusion list stays empty.
  bool ListsInitialised() const {
    return (FSourcesInitialised || IncludesBuilt()) && (FExcludesInitialised || ExcludesBuilt());
  }

 private:
  TMachineFolders& FMachine;
  std::optional<std::u16string> FIncludes, FExcludes, FExcludesQuick;
  bool FSourcesInitialised = false, FExcludesInitialised = false;
};

}  // namespace lw::app
