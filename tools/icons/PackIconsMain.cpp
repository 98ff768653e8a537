// Makes the glyph table and the .ico files from data/icons:
//   lw_pack_icons <data/icons> <src/widgets/GlyphData.cpp> <src/resources/icons>
#include <cstdio>
#include <fstream>

#include "IconSources.h"

namespace {

// Truncates and writes in binary mode; the stream state reports a failure to open and a failure to
// write alike.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace

// Exits with 2 for wrong usage and 1 for any read, parse, write or build failure.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: lw_pack_icons <source folder> <glyph table .cpp> <icon folder>\n");
    return 2;
  }
  std::string error;
  const auto sources = lw::icons::ReadIconSources(argv[1], error);
  // Any source error stops the run before any file is written.
  if (!error.empty()) {
    std::fprintf(stderr, "lw_pack_icons: %s\n", error.c_str());
    return 1;
  }
  if (!WriteFile(argv[2], lw::icons::GlyphDataSource(sources))) {
    std::fprintf(stderr, "lw_pack_icons: cannot write %s\n", argv[2]);
    return 1;
  }
  std::filesystem::create_directories(argv[3]);
  for (const auto& [file, desc] : lw::icons::IconFiles()) {
    const lw::icons::TIconSource* src = nullptr;
    // When several sources share the glyph name, the last one wins.
    for (const auto& s : sources)
      if (s.Name == desc.Glyph) src = &s;
    const std::string ico = src != nullptr ? lw::icons::BuildIco(*src, desc.Sizes) : std::string();
    // A missing glyph or an empty build counts as a failure, and the run stops there; files
    // written before it stay in place.
    if (ico.empty() || !WriteFile(std::filesystem::path(argv[3]) / file, ico)) {
      std::fprintf(stderr, "lw_pack_icons: cannot make %s\n", file.c_str());
      return 1;
    }
  }
  std::printf("lw_pack_icons: %zu glyphs, %zu icon files\n", sources.size(), lw::icons::IconFiles().size());
  return 0;
}
