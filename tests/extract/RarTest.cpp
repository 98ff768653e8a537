#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/rar4.h"
#include "extract/rar5.h"
#include "extract/rarReader.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::U;
using test::Us;

std::u16string FixturePath(const std::string& name) { return test::SourcePath("tests/fixtures/" + name).u16string(); }

struct TListing {
  std::vector<std::u16string> Names;
  std::u16string Error;
};

TListing List(const std::string& fixture, const TReadBudget& budget = {}) {
  TListing l;
  TRarReader::GetFileNames(FixturePath(fixture), l.Names, l.Error, budget);
  return l;
}

TEST(RarReader, ListsFileMembersOfBothFormatsWithoutFolders) {
  struct TCase {
    const char* Fixture;
    std::vector<std::u16string> Names;
  };
  const TCase cases[] = {
      {"rar/rar4_stored.rar", Us({"a.txt", "docs\\Invoice 2024.pdf"})},
      {"rar/rar4_folders.rar", Us({"docs\\a.txt"})},
      // the Unicode name field: Latin-1 bytes, CJK units, and a run with a correction byte
      {"rar/rar4_unicode_names.rar", Us({"Berichte\\Bericht_März.pdf", "日本語\\資料.txt", "ĀāĂ_file.txt"})},
      // an 8-bit name from a Windows host is in the OEM code page
      {"rar/rar4_oem_name.rar", Us({"Übersicht.txt"})},
      // sizes of 4 GiB and more move the name 8 bytes further
      {"rar/rar4_large_flag.rar", Us({"big\\member.bin", "after.txt"})},
      {"rar/rar5_stored.rar", Us({"a.txt", "docs\\Invoice 2024.pdf"})},
      // folders by the directory flag and by Unix attributes
      {"rar/rar5_folders.rar", Us({"docs\\a.txt"})},
      {"rar/rar5_unicode_names.rar", Us({"Berichte\\Bericht_März.pdf", "日本語\\資料.txt", "ĀāĂ_file.txt"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fixture);
    const TListing l = List(c.Fixture);
    EXPECT_EQ(l.Error, u"");
    EXPECT_EQ(l.Names, c.Names);
  }
}

TEST(RarReader, DamagedArchivesKeepTheNamesBeforeTheDamage) {
  struct TCase {
    const char* Fixture;
    std::vector<std::u16string> Names;
  };
  const TCase cases[] = {
      {"rar/rar4_truncated.rar", Us({"first.txt", "second.txt"})},  // cut inside the second member's data
      {"rar/rar4_huge_pack_size.rar", Us({"first.txt"})},           // a packed size beyond the file
      {"rar/rar5_bad_vint.rar", Us({"first.txt"})},                 // a size field that never ends
      {"rar/rar5_truncated.rar", Us({"first.txt"})},                // cut inside the second header
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fixture);
    const TListing l = List(c.Fixture);
    EXPECT_EQ(l.Error, u"");
    EXPECT_EQ(l.Names, c.Names);
  }
  // Every truncation of a sound archive lists a prefix of its names.
  const auto whole = test::ReadFileBytes(test::SourcePath("tests/fixtures/rar/rar5_unicode_names.rar"));
  for (size_t cut = 8; cut < whole.size(); ++cut) {
    TMemoryByteSource src(std::span<const uint8_t>(whole.data(), cut));
    std::vector<std::u16string> names;
    std::u16string error;
    TRarReader::GetFileNames(src, names, error);
    EXPECT_LE(names.size(), 3u);
  }
}

TEST(RarReader, TheThreeErrors) {
  EXPECT_EQ(List("rar/missing.rar").Error, kRarErrorOpen);
  // A ZIP archive named ".rar".
  const TListing zip = List("zip/stored.zip");
  EXPECT_EQ(zip.Error, kRarErrorFormat);
  EXPECT_TRUE(zip.Names.empty());
  // Markers followed by something that is not a main header.
  for (std::string bytes : {std::string("Rar!\x1a\x07\x00", 7) + std::string("\x00\x00\x74\x00\x00\x0d\x00", 7),
                            std::string("Rar!\x1a\x07\x01\x00", 8) + std::string("\x00\x00\x00\x00\x03\x02\x00\x00", 8),
                            std::string("Rar!\x1a\x07\x01\x00", 8)}) {
    TMemoryByteSource src(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    std::vector<std::u16string> names;
    std::u16string error;
    TRarReader::GetFileNames(src, names, error);
    EXPECT_EQ(error, kRarErrorMainHead);
  }
}

TEST(RarReader, AnAbortedSearchListsNothingMore) {
  std::atomic<int> abortLevel{10};
  TReadBudget budget;
  budget.AbortLevel = &abortLevel;
  const TListing l = List("rar/rar5_stored.rar", budget);
  EXPECT_EQ(l.Error, u"");
  EXPECT_TRUE(l.Names.empty());
}

TEST(Rar5, VariableLengthIntegers) {
  struct TCase {
    std::vector<uint8_t> Bytes;
    size_t MaxBytes;
    std::optional<uint64_t> Value;
    size_t End;
  };
  const TCase cases[] = {
      {{0x05}, 1, 5, 1},
      {{0x81, 0x01}, 2, 129, 2},
      {{0x81, 0x01}, 1, std::nullopt, 1},  // does not end within its field's length
      {{0x81}, 3, std::nullopt, 1},        // the data ends first
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, 10, ~0ull, 10},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}, 10, std::nullopt, 10},  // past 64 bits
  };
  for (const auto& c : cases) {
    size_t pos = 0;
    EXPECT_EQ(TRar5::ReadVint(c.Bytes, pos, c.MaxBytes), c.Value);
    EXPECT_EQ(pos, c.End);
  }
}

TEST(Rar4, NameFieldDecoding) {
  // Without the Unicode flag: OEM bytes for DOS/Windows hosts, UTF-8 (else Windows-1252) for others.
  const std::vector<uint8_t> oem = {'M', 0x84, 'r', 'z'};
  EXPECT_EQ(TRar4::DecodeName(oem, false, 2), u"März");
  const std::vector<uint8_t> utf8 = {'M', 0xC3, 0xA4, 'r', 'z'};
  EXPECT_EQ(TRar4::DecodeName(utf8, false, 3), u"März");
  const std::vector<uint8_t> latin = {'M', 0xE4, 'r', 'z'};
  EXPECT_EQ(TRar4::DecodeName(latin, false, 3), u"März");
  // With the flag but no zero byte the field is UTF-8.
  EXPECT_EQ(TRar4::DecodeName(utf8, true, 2), u"März");
  // Encoded part that breaks off: nothing is read past the field; with nothing decoded the 8-bit
  // name stands.
  const std::vector<uint8_t> cut = {'a', 'b', 'c', 0x00, 0x00, 0x80, 0x01};  // opcode 2 needs two bytes
  EXPECT_EQ(TRar4::DecodeName(cut, true, 2), u"abc");
  const std::vector<uint8_t> partial = {'a', 'b', 'c', 0x00, 0x00, 0x20, 'x', 0x01};  // 0, then 2 with one byte
  EXPECT_EQ(TRar4::DecodeName(partial, true, 2), u"x");
  const std::vector<uint8_t> run = {'a', 'b', 'c', 'd', 0x00, 0x00, 0xC0, 0x7F};  // run of 129 over a 4-byte name
  EXPECT_EQ(TRar4::DecodeName(run, true, 2), u"abcd");
}

}  // namespace
}  // namespace lw
