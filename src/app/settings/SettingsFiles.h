// The few file operations the settings need, behind one interface so that tests can fake a
// drive that cannot be written, a removable drive or a write that stops half-way.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lw::app {

class TSettingsFileSystem {
 public:
  virtual ~TSettingsFileSystem() = default;

  enum TReadStatus { rsOk, rsAbsent, rsUnreadable };
  struct TReadResult {
    TReadStatus Status = rsAbsent;
    std::vector<uint8_t> Bytes;  // at most maxBytes from the start of the file
    uint64_t FileSize = 0;       // the whole file's size
  };
  // Reads the start of a file without ever holding more than maxBytes. rsAbsent when no file
  // of that name exists, rsUnreadable when it exists but cannot be opened or read.
  virtual TReadResult ReadPrefix(const std::u16string& path, uint64_t maxBytes) = 0;

  virtual bool FileExists(const std::u16string& path) = 0;

  // Creates a file that must not exist yet, writes the bytes and flushes them to the disk
  // before returning true. On false the file may be left partly written; the caller deletes it.
  virtual bool WriteNewFile(const std::u16string& path, std::span<const uint8_t> bytes) = 0;

  // Puts `from` in place of `to` in one step (`to` may be absent); afterwards `to` holds either
  // its old or its new content, never a mix. Both paths are in the same folder.
  virtual bool ReplaceFile(const std::u16string& from, const std::u16string& to) = 0;

  // true when the file is gone afterwards (also when it never existed).
  virtual bool DeleteFile(const std::u16string& path) = 0;

  // The folder write test: creates `path` holding `bytes` and answers whether it then exists;
  // the file is removed again, by the system even if the process ends in between where the
  // platform allows it.
  virtual bool ProbeWrite(const std::u16string& path, std::span<const uint8_t> bytes) = 0;

  // For an existing file: can it be opened for writing and for replacement (delete access)?
  // Nothing in the file changes.
  virtual bool CanOpenForReplace(const std::u16string& path) = 0;

  // The system tick count in milliseconds (names of the probe files).
  virtual uint64_t TickCount() = 0;

  // The drive is removable: the system drive type of letter + ":\" is removable, or the
  // drive's bus is USB. false for 0 (no drive letter).
  virtual bool IsRemovableDrive(char16_t letter) = 0;

 protected:
  // ReadPrefix of the operating system's files (platform::ReadFilePrefix).
  static TReadResult ReadPrefixFromDisk(const std::u16string& path, uint64_t maxBytes);
};

// The operating system's files. One object for the process; safe to use from the main thread.
TSettingsFileSystem& SystemSettingsFileSystem();

// Writes `bytes` to `target` so that the file on disk is always either the old or the new
// version: into a new file beside the target ("<target>.lw_candelete_<n>.tmp", flushed), which
// then replaces the target in one step. The temporary file is deleted when a step fails.
bool WriteFileReplacing(TSettingsFileSystem& fs, const std::u16string& target, std::span<const uint8_t> bytes);

}  // namespace lw::app
