// Whole-file reads and random-access file sources for the readers. Paths are the program's
// UTF-16 paths (Windows paths in the Windows build, UTF-8 file names natively).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/ScratchBuffer.h"

namespace lw::platform {

// The whole file, or nullopt when it cannot be opened or read, or is larger than maxBytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::u16string& path, uint64_t maxBytes);
// The same into `buffer` (grown when needed; its old contents are lost): the number of bytes
// read, which start at buffer.Data(). One open, one size query and one read.
std::optional<size_t> ReadWholeFileInto(const std::u16string& path, uint64_t maxBytes, TScratchBuffer<uint8_t>& buffer);

// A file read from its start to its end in pieces, for readers that never hold all of it.
class ISequentialFile {
 public:
  virtual ~ISequentialFile() = default;
  // The size when the file was opened; the reader stops there even when the file grows.
  virtual uint64_t Size() const = 0;
  // The next bytes, up to out.size() of them: fewer only where the file ends (or its size as
  // opened is reached), 0 there; nullopt on a read error.
  virtual std::optional<size_t> Read(std::span<uint8_t> out) = 0;
  // Back to the first byte; false on failure.
  virtual bool Rewind() = 0;
};
// The file at `path` opened for reading in pieces (shared with other readers, writers and
// deleters, as every read here); nullptr when it cannot be opened, is no regular file or is
// larger than maxBytes.
std::unique_ptr<ISequentialFile> OpenSequentialFile(const std::u16string& path, uint64_t maxBytes);

enum class TFileReadStatus { Ok, Absent, Unreadable };
struct TFilePrefix {
  TFileReadStatus Status = TFileReadStatus::Absent;
  std::vector<uint8_t> Bytes;  // at most maxBytes from the start of the file
  uint64_t FileSize = 0;       // the whole file's size
};
// The start of a file, never holding more than maxBytes of it. Absent when no file of that name
// exists (or a folder of the path is missing); Unreadable when it exists but cannot be opened or
// read, or is no regular file (Bytes then empty).
TFilePrefix ReadFilePrefix(const std::u16string& path, uint64_t maxBytes);

// An open file as a byte source; nullptr when it cannot be opened. The file stays open (shared
// for reading and deleting by others) until the source is destroyed.
std::unique_ptr<IByteSource> OpenFileSource(const std::u16string& path);

// Writes the bytes to a file, replacing it; false on any failure.
bool WriteWholeFile(const std::u16string& path, std::span<const uint8_t> bytes);

}  // namespace lw::platform
