// Metadata of real files from ffmpeg, exiftool and LibreOffice: display names and value texts
// exactly, in order; then the same files cut short and damaged.
#include <gtest/gtest.h>

#include <utility>

#include "extract/FileMetaData.h"
#include "extract/MetaCommon.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::U;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Turns names and values into UTF-8 pairs, so EXPECT_EQ compares whole ordered lists and a failure
// prints readable text.
Pairs AsPairs(const TMetaDataEntries& entries) {
  Pairs out;
  for (const TMetaDataEntry& e : entries) out.emplace_back(test::N(e.Name), test::N(e.Value));
  return out;
}

// A bare name is looked up in the meta fixture folder. A name with a slash, such as
// doc/summary-info.doc, is taken relative to the fixture root.
std::string Fixture(const std::string& name) {
  return (name.find('/') == std::string::npos ? "tests/fixtures/meta/" : "tests/fixtures/") + name;
}

// Reads from memory rather than from a path, so the extension is handed over with the bytes. This
// lets the truncation test pass cut copies that exist only in memory.
Pairs FromBytes(const std::vector<uint8_t>& bytes, const char* ext) {
  TMemoryByteSource src(bytes);
  return AsPairs(GetMetaDataFromSource(src, U(ext)));
}

// The tags every ffmpeg fixture was written with; the formats differ in which they keep.
const Pairs kFfmpegId3 = {
    {"Title", "Grüße mp3 Титул"},        {"Artist", "[\"Test Artist\"]"},   {"Album Title", "Test Album"},
    {"Album Artist", "Album Artist"},    {"Genre", "[\"Rock\"]"},           {"Year", "2021"},
    {"Composer", "[\"Some Composer\"]"}, {"Copyright", "(c) 2021 Someone"}, {"Publisher", "Pub House"}};

// Expected entries for the formats that share this set and order. kind is the word inside each
// fixture's title, so VorbisLike("flac") expects Title "Grüße flac Титул".
Pairs VorbisLike(const std::string& kind) {
  return {{"Title", "Grüße " + kind + " Титул"},
          {"Artist", "[\"Test Artist\"]"},
          {"Album Title", "Test Album"},
          {"Album Artist", "Album Artist"},
          {"Genre", "[\"Rock\"]"},
          {"Year", "2021"},
          {"Comment", "A comment"},
          {"Composer", "[\"Some Composer\"]"},
          {"Copyright", "(c) 2021 Someone"},
          {"Publisher", "Pub House"}};
}

// No album artist, composer or publisher, and Artist comes first: the list follows the order in
// which entries come out for these files.
Pairs RiffInfo(const std::string& kind) {
  return {{"Artist", "[\"Test Artist\"]"},   {"Comment", "A comment"},
          {"Copyright", "(c) 2021 Someone"}, {"Year", "2021"},
          {"Genre", "[\"Rock\"]"},           {"Title", "Grüße " + kind + " Титул"},
          {"Album Title", "Test Album"}};
}

// Same names as VorbisLike minus Publisher, in this format's own output order.
Pairs ItemList(const std::string& kind) {
  return {{"Title", "Grüße " + kind + " Титул"},
          {"Artist", "[\"Test Artist\"]"},
          {"Album Artist", "Album Artist"},
          {"Composer", "[\"Some Composer\"]"},
          {"Album Title", "Test Album"},
          {"Year", "2021"},
          {"Comment", "A comment"},
          {"Genre", "[\"Rock\"]"},
          {"Copyright", "(c) 2021 Someone"}};
}

const Pairs kExif = {{"Title", "Harbour at dusk"},
                     {"Author", "[\"Photo Grapher\"]"},
                     {"Copyright", "(c) 2022 Photo Grapher"},
                     {"Camera Manufacturer", "Acme Cameras"},
                     {"Camera Model", "Model X100"},
                     {"Photo Orientation", "6"}};

struct FixtureCase {
  const char* File;
  const char* Ext;
  Pairs Want;
};

// Returned from a function so that both fixture tests walk the same list. The last entry lies
// outside the meta folder and exercises a DOC's property sets.
std::vector<FixtureCase> Cases() {
  return {
      {"id3v23.mp3", "mp3", kFfmpegId3},
      {"id3v24.mp3", "mp3", kFfmpegId3},
      {"id3v22.mp3",
       "mp3",
       {{"Title", "Grüße ID3v2.2 Титул"},
        {"Artist", "[\"Old Artist\"]"},
        {"Album Title", "Old Album"},
        {"Genre", "[\"Rock\"]"},
        {"Year", "1998"},
        {"Comment", "Old comment"}}},
      {"id3v1.mp3",
       "mp3",
       {{"Title", "V1 Title Café"},
        {"Artist", "[\"V1 Artist\"]"},
        {"Album Title", "V1 Album"},
        {"Year", "1999"},
        {"Comment", "V1 comment"},
        {"Genre", "[\"Jazz\"]"}}},
      {"tags.flac", "flac", VorbisLike("flac")},
      {"info.wav", "wav", RiffInfo("wav")},
      {"info.avi", "avi", RiffInfo("avi")},
      {"ilst.mp4", "mp4", ItemList("mp4")},
      {"ilst.m4a", "m4a", ItemList("m4a")},
      {"tags.mkv", "mkv", VorbisLike("mkv")},
      {"tags.webm", "webm", VorbisLike("webm")},
      {"asf.wmv",
       "wmv",
       {{"Title", "Grüße wmv Титул"},
        {"Artist", "[\"Test Artist\"]"},
        {"Copyright", "(c) 2021 Someone"},
        {"Album Title", "Test Album"},
        {"Album Artist", "Album Artist"},
        {"Genre", "[\"Rock\"]"},
        {"Comment", "A comment"},
        {"Composer", "[\"Some Composer\"]"},
        {"Publisher", "Pub House"}}},
      {"exif.jpg", "jpg", kExif},
      {"exif.webp", "webp", kExif},
      {"doc/summary-info.doc",
       "doc",
       {{"Title", "Quarterly Report Title"},
        {"Subject", "Finance Subject"},
        {"Author", "[\"Jane Author\"]"},
        {"Keywords", "[\"budget, forecast\"]"},
        {"Comment", "Some comments here"}}},
  };
}

// Asserts on empty bytes so that a missing fixture fails here, instead of passing an empty
// comparison.
TEST(MetaFixtures, EntriesOfEachFormat) {
  for (const FixtureCase& c : Cases()) {
    const auto bytes = test::ReadFileBytes(test::SourcePath(Fixture(c.File)));
    ASSERT_FALSE(bytes.empty()) << c.File;
    EXPECT_EQ(FromBytes(bytes, c.Ext), c.Want) << c.File;
  }
}

TEST(MetaFixtures, ByPathOnceTheNamesAreBuilt) {
  const std::u16string path = test::SourcePath(Fixture("tags.flac")).u16string();
  // Before BuildMetaDataNames has run, a lookup by path gives nothing. The check is skipped when
  // an earlier test in the process has already built the names.
  if (!meta::MetaDataNamesBuilt()) {
    EXPECT_TRUE(GetFileMetaData(path).empty());
  }
  BuildMetaDataNames();
  // Under Wine the shell's property store lists nothing, so our readers answer there too.
  EXPECT_EQ(AsPairs(GetFileMetaData(path)), VorbisLike("flac"));
  // A path that does not exist gives an empty list, not an error.
  EXPECT_TRUE(GetFileMetaData(test::SourcePath(Fixture("no-such-file.mp3")).u16string()).empty());
  // A text file with a media extension has nothing to give.
  EXPECT_TRUE(GetFileMetaData(test::SourcePath(Fixture("make_fixtures.sh")).u16string()).empty());
}

// A file cut anywhere gives some of its entries (those stored before the cut, whole) and never
// anything else; a damaged one gives whatever it gives without crashing.
TEST(MetaFixtures, TruncatedAndDamagedFilesEndQuietly) {
  for (const FixtureCase& c : Cases()) {
    const auto full = test::ReadFileBytes(test::SourcePath(Fixture(c.File)));
    // About 200 cut points per file. For a 10,000-byte file the step is 50, so the cuts are 0, 50,
    // …, 9950. Files under 200 bytes are cut at every byte.
    const size_t step = std::max<size_t>(1, full.size() / 200);
    for (size_t cut = 0; cut < full.size(); cut += step) {
      const std::vector<uint8_t> part(full.begin(), full.begin() + cut);
      // Each entry from a cut copy must equal, in both name and value, some entry of the full
      // file's expected list. A value cut in half fails this check.
      for (const auto& entry : FromBytes(part, c.Ext)) {
        EXPECT_NE(std::find(c.Want.begin(), c.Want.end(), entry), c.Want.end())
            << c.File << " cut at " << cut << ": " << entry.first << " = " << entry.second;
      }
    }
    // The first eight bytes of any fixture are too few to give an entry.
    EXPECT_TRUE(
        FromBytes(std::vector<uint8_t>(full.begin(), full.begin() + std::min<size_t>(8, full.size())), c.Ext).empty())
        << c.File;
    // A fixed seed for a xorshift32 generator, so every run damages the same bytes and a failure
    // can be repeated.
    uint32_t x = 2463534242u;
    for (int round = 0; round < 200; ++round) {
      std::vector<uint8_t> bad = full;
      for (int k = 0; k < 8; ++k) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Each round overwrites eight positions with the generator's top byte. Only the absence of
        // a crash is tested, so the result is discarded.
        bad[x % bad.size()] = static_cast<uint8_t>(x >> 24);
      }
      (void)FromBytes(bad, c.Ext);
    }
  }
}

}  // namespace
}  // namespace lw
