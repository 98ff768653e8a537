// Made-up file systems and machines for the settings tests: folders that cannot be written,
// files that cannot be read or replaced, removable drives, and a write that stops half-way.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/settings/SettingsDefaults.h"
#include "app/settings/SettingsFiles.h"
#include "platform/Utf.h"

namespace lw::test {

// Paths are compared with "/" turned into "\", so the native build's separator does not matter.
inline std::u16string NormPath(std::u16string p) {
  std::replace(p.begin(), p.end(), u'/', u'\\');
  return p;
}

class TFakeFileSystem : public app::TSettingsFileSystem {
 public:
  std::map<std::u16string, std::vector<uint8_t>> Files;
  std::set<std::u16string> Folders;          // existing folders, ending in "\"
  std::set<std::u16string> ReadOnlyFolders;  // no file can be created in them
  std::set<std::u16string> ReadOnlyFiles;    // cannot be opened for writing or replaced
  std::set<std::u16string> UnreadableFiles;  // exist but cannot be read
  std::set<char16_t> RemovableLetters;
  int ProbeCount = 0, ReplaceCount = 0;

  void AddFolder(const std::u16string& f) { Folders.insert(NormPath(f)); }
  void AddFile(const std::u16string& path, std::string_view bytes) {
    Files[NormPath(path)] = std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  std::string Content(const std::u16string& path) const {
    const auto it = Files.find(NormPath(path));
    return it == Files.end() ? std::string() : std::string(it->second.begin(), it->second.end());
  }

  TReadResult ReadPrefix(const std::u16string& path, uint64_t maxBytes) override {
    TReadResult r;
    const std::u16string p = NormPath(path);
    const auto it = Files.find(p);
    if (it == Files.end()) return r;
    if (UnreadableFiles.count(p)) {
      r.Status = rsUnreadable;
      return r;
    }
    r.Status = rsOk;
    r.FileSize = it->second.size();
    r.Bytes.assign(it->second.begin(), it->second.begin() + std::min<size_t>(it->second.size(), maxBytes));
    return r;
  }
  bool FileExists(const std::u16string& path) override { return Files.count(NormPath(path)) != 0; }
  bool WriteNewFile(const std::u16string& path, std::span<const uint8_t> bytes) override {
    const std::u16string p = NormPath(path);
    if (!CanCreateIn(p) || Files.count(p)) return false;
    Files[p].assign(bytes.begin(), bytes.end());
    return true;
  }
  bool ReplaceFile(const std::u16string& from, const std::u16string& to) override {
    const std::u16string f = NormPath(from), t = NormPath(to);
    if (!Files.count(f) || ReadOnlyFiles.count(t) || !CanCreateIn(t)) return false;
    ++ReplaceCount;
    Files[t] = std::move(Files[f]);
    Files.erase(f);
    return true;
  }
  bool DeleteFile(const std::u16string& path) override {
    const std::u16string p = NormPath(path);
    if (ReadOnlyFiles.count(p)) return false;
    Files.erase(p);
    return true;
  }
  bool ProbeWrite(const std::u16string& path, std::span<const uint8_t>) override {
    ++ProbeCount;
    return CanCreateIn(NormPath(path));
  }
  bool CanOpenForReplace(const std::u16string& path) override {
    const std::u16string p = NormPath(path);
    return Files.count(p) && !ReadOnlyFiles.count(p) && CanCreateIn(p);
  }
  uint64_t TickCount() override { return ++FTick; }
  bool IsRemovableDrive(char16_t letter) override { return RemovableLetters.count(letter) != 0; }

 private:
  bool CanCreateIn(const std::u16string& p) const {
    const std::u16string folder = p.substr(0, p.find_last_of(u'\\') + 1);
    return Folders.count(folder) && !ReadOnlyFolders.count(folder);
  }
  uint64_t FTick = 1000;
};

// The operating system's files with a write that stops after the temporary file is complete
// (as if the process ended before the replacement): nothing is replaced or cleaned up.
class TStopBeforeReplace : public app::TSettingsFileSystem {
 public:
  explicit TStopBeforeReplace(app::TSettingsFileSystem& real) : FReal(real) {}
  bool Stop = false;
  bool Stopped = false;
  int Replaces = 0;
  uint64_t LargestRead = 0;

  TReadResult ReadPrefix(const std::u16string& p, uint64_t maxBytes) override {
    TReadResult r = FReal.ReadPrefix(p, maxBytes);
    LargestRead = std::max<uint64_t>(LargestRead, r.Bytes.size());
    return r;
  }
  bool FileExists(const std::u16string& p) override { return FReal.FileExists(p); }
  bool WriteNewFile(const std::u16string& p, std::span<const uint8_t> b) override { return FReal.WriteNewFile(p, b); }
  bool ReplaceFile(const std::u16string& from, const std::u16string& to) override {
    if (Stop) {
      Stopped = true;
      return false;
    }
    ++Replaces;
    return FReal.ReplaceFile(from, to);
  }
  bool DeleteFile(const std::u16string& p) override { return Stopped ? false : FReal.DeleteFile(p); }
  bool ProbeWrite(const std::u16string& p, std::span<const uint8_t> b) override { return FReal.ProbeWrite(p, b); }
  bool CanOpenForReplace(const std::u16string& p) override { return FReal.CanOpenForReplace(p); }
  uint64_t TickCount() override { return FReal.TickCount(); }
  bool IsRemovableDrive(char16_t letter) override { return FReal.IsRemovableDrive(letter); }

 private:
  app::TSettingsFileSystem& FReal;
};

class TFakeMachine : public app::TMachineFolders {
 public:
  std::vector<char16_t> Drives;
  std::set<char16_t> Fixed;
  std::map<char16_t, std::vector<std::u16string>> Top;
  std::set<std::u16string> Existing;

  std::vector<char16_t> LogicalDrives() override { return Drives; }
  bool IsFixedDrive(char16_t letter) override { return Fixed.count(letter) != 0; }
  std::vector<std::u16string> TopLevelFolders(char16_t letter) override { return Top[letter]; }
  bool FolderExists(const std::u16string& path) override { return Existing.count(path) != 0; }
};

// The program folder of the made-up machine and the settings file in it.
inline const std::u16string kApp = u"C:\\App\\";
inline const std::u16string kFile = kApp + u"Lookwise.dat";

// A made-up machine with one fixed drive C: whose program folder holds the settings file with
// `content`, and the default lists of that machine.
struct TFakeSettingsDisk {
  TFakeFileSystem Fs;
  TFakeMachine Machine;
  app::TDefaultLists Defaults{Machine};

  explicit TFakeSettingsDisk(std::string_view content) {
    Fs.AddFolder(kApp);
    Fs.AddFile(kFile, content);
    Machine.Drives = {u'C'};
    Machine.Fixed = {u'C'};
  }
};

// A path of the scratch folder as the program's UTF-16 text.
inline std::u16string P(const std::filesystem::path& p) {
  const auto s = p.u8string();
  return Utf8ToUtf16(std::string(s.begin(), s.end()));
}

}  // namespace lw::test
