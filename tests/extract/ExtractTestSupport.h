// Shared by the content-extraction tests: program paths of fixtures and scratch folders, and a
// temporary folder installed as the process-wide one for the length of a test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/SearchTypes.h"
#include "extract/CommonCoreFs.h"
#include "support/TestSupport.h"

namespace lw::test {

// A path in the program's form (UTF-16, native separators).
inline std::u16string P(const std::filesystem::path& p) { return p.u16string(); }
inline std::u16string Fixture(const std::string& rel) { return P(SourcePath("tests/fixtures/" + rel)); }

// A scratch folder with a "tmp" folder inside, set as the process temporary folder.
class TTempDirScope {
 public:
  explicit TTempDirScope(std::string_view name) : FScratch(name) {
    std::filesystem::create_directories(FScratch.Path() / "tmp");
    FTempDir = P(FScratch.Path() / "tmp") + extractfs::kPathDelim;
    FSaved = SearchGlobals().TempDir();
    SearchGlobals().SetTempDir(FTempDir);
  }
  ~TTempDirScope() { SearchGlobals().SetTempDir(FSaved); }
  const std::filesystem::path& Root() const { return FScratch.Path(); }
  const std::u16string& TempDir() const { return FTempDir; }
  // Everything left below the temporary folder.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(FScratch.Path() / "tmp"))
      out.push_back(e.path().filename().string());
    return out;
  }
  // A copy of a fixture under a new name (the readers go by the extension).
  std::u16string CopyFixture(const std::string& rel, const std::string& as) const {
    const auto to = FScratch.Path() / as;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(SourcePath("tests/fixtures/" + rel), to,
                               std::filesystem::copy_options::overwrite_existing);
    return P(to);
  }

 private:
  ScratchDir FScratch;
  std::u16string FTempDir;
  std::u16string FSaved;
};

}  // namespace lw::test
