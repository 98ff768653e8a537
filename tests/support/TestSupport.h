// Helpers shared by the tests: fixture paths, whole-file reads and writes, scratch folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lw::test {

// Absolute path of a file in the source tree, e.g. SourcePath("tests/fixtures/pdf/simple.pdf").
// Under Wine the path starts with "Z:".
std::filesystem::path SourcePath(std::string_view relative);

// The whole file, or an empty vector when it cannot be read (the test then fails on content).
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// A fresh, empty folder for one test, removed with everything in it when the object goes.
class ScratchDir {
 public:
  explicit ScratchDir(std::string_view name);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};

}  // namespace lw::test
