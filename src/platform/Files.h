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
