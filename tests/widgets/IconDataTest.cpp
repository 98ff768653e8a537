// The glyph table and the .ico files are made from data/icons by tools/icons; these tests fail
// when a committed file no longer matches its sources.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "IconSources.h"
#include "support/TestSupport.h"
#include "widgets/GlyphData.h"
#include "widgets/VectorImage.h"

namespace lw::icons {
namespace {

// A parse error fails the calling test, but whatever was parsed is still returned so the test can
// go on.
std::vector<TIconSource> Sources() {
  std::string error;
  std::vector<TIconSource> s = ReadIconSources(test::SourcePath("data/icons"), error);
  EXPECT_EQ(error, "");
  return s;
}

TEST(IconData, EverySourceParsesAndTheNamedGlyphsExist) {
  const std::vector<TIconSource> sources = Sources();
  std::set<std::string> names;
  for (const TIconSource& s : sources) names.insert(s.Name);
  // Each name must be among the parsed sources and must also resolve through FindGlyphSource, the
  // lookup the drawing code uses.
  for (const char* name : {"start",  "stop", "close",   "save",     "load",       "load-start", "browse",   "restore",
                           "filter", "sort", "menu",    "search",   "settings",   "add",        "delete",   "copy",
                           "info",   "logo", "program", "row-file", "row-folder", "row-key",    "row-value"}) {
    EXPECT_TRUE(names.count(name)) << name;
    EXPECT_NE(widgets::FindGlyphSource(name), nullptr) << name;
  }
  // An unknown name gives nullptr.
  EXPECT_EQ(widgets::FindGlyphSource("no-such-glyph"), nullptr);
  // Monochrome glyphs take the caller's colour; the icons keep theirs.
  EXPECT_FALSE(widgets::FindGlyphSource("start")->Coloured);
  EXPECT_TRUE(widgets::FindGlyphSource("program")->Coloured);
}

TEST(IconData, CommittedGlyphTableIsFresh) {
  const auto committed = test::ReadFileBytes(test::SourcePath("src/widgets/GlyphData.cpp"));
  // The committed file must equal the freshly generated text byte for byte, so any difference,
  // even in whitespace or line endings, fails.
  const std::string expected = GlyphDataSource(Sources());
  EXPECT_TRUE(std::string(committed.begin(), committed.end()) == expected)
      << "src/widgets/GlyphData.cpp is stale: run the lw_regenerate_icons target";
}

TEST(IconData, CommittedIconsAreFresh) {
  const std::vector<TIconSource> sources = Sources();
  // For each icon file, decode the committed copy, find its glyph source by name, build a fresh
  // icon from it, decode that too, and compare the two pixel by pixel for each listed size.
  for (const auto& [file, desc] : IconFiles()) {
    SCOPED_TRACE(file);
    const auto bytes = test::ReadFileBytes(test::SourcePath("src/resources/icons/" + file));
    std::map<int, std::vector<uint32_t>> committed;
    ASSERT_TRUE(DecodeIco(bytes, committed)) << "unreadable; run the lw_regenerate_icons target";
    const TIconSource* src = nullptr;
    for (const TIconSource& s : sources)
      if (s.Name == desc.Glyph) src = &s;
    ASSERT_NE(src, nullptr);
    // Compared by pixels (a channel may differ by rounding between compilers), not by bytes.
    std::map<int, std::vector<uint32_t>> fresh;
    const std::string built = BuildIco(*src, desc.Sizes);
    ASSERT_TRUE(DecodeIco(std::vector<uint8_t>(built.begin(), built.end()), fresh));
    // The committed file must hold exactly as many images as sizes are listed.
    ASSERT_EQ(committed.size(), desc.Sizes.size());
    for (int size : desc.Sizes) {
      ASSERT_TRUE(committed.count(size)) << size;
      // Counts 8-bit channel values, of the four in each 32-bit pixel, that differ by more than 2.
      // A channel of 0x80 against 0x83 counts; against 0x82 it does not.
      int off = 0;
      for (size_t i = 0; i < fresh[size].size(); ++i)
        for (int shift : {0, 8, 16, 24})
          if (std::abs(static_cast<int>((fresh[size][i] >> shift) & 0xFF) -
                       static_cast<int>((committed[size][i] >> shift) & 0xFF)) > 2)
            ++off;
      EXPECT_EQ(off, 0) << size << " px is stale: run the lw_regenerate_icons target";
    }
  }
}

TEST(IconData, IcoHoldsEverySizeAndTransparentCorners) {
  std::map<int, std::vector<uint32_t>> images;
  ASSERT_TRUE(DecodeIco(test::ReadFileBytes(test::SourcePath("src/resources/icons/lookwise.ico")), images));
  std::set<int> sizes;
  for (const auto& [size, px] : images) {
    sizes.insert(size);
    EXPECT_EQ(px[0] >> 24, 0u) << size;  // the top-left corner is see-through
  }
  // The sizes come from the map's keys, so a size stored twice would count only once here.
  EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
  // This six-byte buffer must not decode. The images map is reused, and its contents are not
  // checked afterwards.
  EXPECT_FALSE(DecodeIco(std::vector<uint8_t>{0, 0, 1, 0, 5, 0}, images));
}

}  // namespace
}  // namespace lw::icons
