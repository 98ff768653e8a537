/*
 * Builds paths into the source tree, reads and writes whole files as raw bytes, and makes scratch
 * folders under the system temp folder. A ScratchDir creates its folder in the constructor and
 * deletes it, with everything inside, in the destructor, so the folder lasts as long as the
 * object.
 */
#include "support/TestSupport.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/Platform.h"

namespace lw::test {

std::filesystem::path SourcePath(std::string_view relative) {
  return std::filesystem::path(LW_TEST_SOURCE_DIR) / std::filesystem::path(relative);
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, the same as an empty file.
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ScratchDir::ScratchDir(std::string_view name) {
  // Process id, millisecond tick and a counter shared by all ScratchDirs in the process keep names
  // apart between programs running at once and between two folders made in the same tick.
  static std::atomic<unsigned> counter{0};
  FPath = std::filesystem::temp_directory_path() /
          ("lwtest_" + std::string(name) + "_" + std::to_string(platform::CurrentProcessId()) + "_" +
           std::to_string(platform::TickCount64()) + "_" + std::to_string(counter.fetch_add(1)));
  // Anything left under that name is cleared, so the folder always starts empty.
  std::filesystem::remove_all(FPath);
  std::filesystem::create_directories(FPath);
}

ScratchDir::~ScratchDir() {
  // Uses the error-code form so a failed removal does not throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(FPath, ec);
}

}  // namespace lw::test
