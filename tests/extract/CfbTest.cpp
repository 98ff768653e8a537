// The compound-file reader: streams by name and index from regular sectors and the mini stream,
// and damaged files whose chains loop or point outside the file.
#include <gtest/gtest.h>

#include <numeric>

#include "CfbTestWriter.h"
#include "extract/cfb.h"
#include "extract/doc.h"
#include "support/TestSupport.h"

namespace lw {
namespace {

using test::GetU32;
using test::PutU32;
using test::TCfbWriter;

std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return v;
}

std::vector<uint8_t> StreamByName(const std::vector<uint8_t>& file, const char* name) {
  TMemoryByteSource src(file);
  TCFB cfb(src);
  if (!cfb.parse()) return {};
  return cfb.getStreamById(cfb.getStreamIdByName(name));
}

TEST(Cfb, StreamsFromRegularSectorsAndTheMiniStream) {
  for (int version : {3, 4}) {
    const std::vector<test::TCfbStream> streams = {
        {"Small", Pattern(100, 1)},      {"Cutoff", Pattern(4096, 2)}, {"Big", Pattern(10000, 3)}, {"Empty", {}},
        {"JustBelow", Pattern(4095, 4)},
    };
    const TCfbWriter w(streams, version);
    TMemoryByteSource src(w.Bytes);
    TCFB cfb(src);
    ASSERT_TRUE(cfb.parse()) << version;
    EXPECT_EQ(cfb.Version(), version);
    for (const auto& s : streams) {
      const int64_t id = cfb.getStreamIdByName(s.Name);
      ASSERT_GE(id, 0) << s.Name;
      EXPECT_EQ(cfb.getStreamById(id), s.Data) << s.Name << " v" << version;
    }
    // The cap on bytes returned.
    EXPECT_EQ(cfb.getStreamById(cfb.getStreamIdByName("Big"), false, 10).size(), 10u);
  }
}

TEST(Cfb, NameLookupIsTrimmedCaseInsensitivePrefixLargestFirst) {
  const TCfbWriter w({{"\x05SummaryInformation", Pattern(40, 1)},
                      {"Data", Pattern(10, 2)},
                      {"DataBig", Pattern(50, 3)},
                      {"DATA2", Pattern(50, 4)},
                      {"1Table", Pattern(5000, 5)}});
  TMemoryByteSource src(w.Bytes);
  TCFB cfb(src);
  ASSERT_TRUE(cfb.parse());
  EXPECT_EQ(cfb.getStreamIdByName("summaryinformation"), 1);  // the leading \x05 is trimmed
  EXPECT_EQ(cfb.getStreamIdByName(" data "), 3);              // largest; the first of equal sizes
  EXPECT_EQ(cfb.getStreamIdByName("DATA2"), 4);
  EXPECT_EQ(cfb.getStreamIdByName("1table"), 5);
  EXPECT_EQ(cfb.getStreamIdByName("Root"), 0);
  EXPECT_EQ(cfb.getStreamIdByName("0Table"), -1);
  EXPECT_TRUE(cfb.getStreamById(-1).empty());
  EXPECT_TRUE(cfb.getStreamById(99).empty());
}

TEST(Cfb, LibreOfficeDocumentDirectory) {
  const auto bytes = test::ReadFileBytes(test::SourcePath("tests/fixtures/doc/summary-info.doc"));
  TMemoryByteSource src(bytes);
  TCFB cfb(src);
  ASSERT_TRUE(cfb.parse());
  for (const char* name : {"WordDocument", "1Table", "SummaryInformation", "DocumentSummaryInformation", "CompObj"})
    EXPECT_GE(cfb.getStreamIdByName(name), 0) << name;
  const auto summary = cfb.getStreamById(cfb.getStreamIdByName("SummaryInformation"));
  ASSERT_GE(summary.size(), 48u);
  EXPECT_EQ(summary[0], 0xFE);  // property set byte-order mark
  EXPECT_EQ(summary[1], 0xFF);
}

// Damaged files: every case must end quietly with a bounded result.
TEST(Cfb, DamagedChainsEndQuietly) {
  const std::vector<uint8_t> big = Pattern(3000 + 4096, 9), small = Pattern(300, 8);
  struct Case {
    const char* Name;
    void (*Damage)(TCfbWriter&);
    size_t BigSize, SmallSize;  // expected sizes of the two streams afterwards
  };
  const Case cases[] = {
      {"intact", [](TCfbWriter&) {}, 7096, 300},
      {"FAT sector points to itself", [](TCfbWriter& w) { w.SetFat(w.StreamStart[0], w.StreamStart[0]); }, 512, 300},
      {"FAT chain loops back after two", [](TCfbWriter& w) { w.SetFat(w.StreamStart[0] + 1, w.StreamStart[0]); }, 1024,
       300},
      {"FAT entry out of range", [](TCfbWriter& w) { w.SetFat(w.StreamStart[0] + 2, 0x7FFFFFF0); }, 1536, 300},
      {"mini FAT loops", [](TCfbWriter& w) { w.SetMiniFat(w.StreamStart[1] + 1, w.StreamStart[1]); }, 7096, 128},
      {"stream start out of range", [](TCfbWriter& w) { PutU32(w.Bytes, w.DirEntryOffset(1) + 116, 0xFFFFFF00); }, 0,
       300},
      {"mini start beyond the mini stream",
       [](TCfbWriter& w) { PutU32(w.Bytes, w.DirEntryOffset(2) + 116, 0x00FFFFFF); }, 7096, 0},
      {"size of 4 GB", [](TCfbWriter& w) { PutU32(w.Bytes, w.DirEntryOffset(1) + 120, 0xFFFFFFFF); }, 7168, 300},
      // Version 3: the high half of a size is ignored, so this is a 300-byte mini stream.
      {"garbage in the high half of a size", [](TCfbWriter& w) { PutU32(w.Bytes, w.DirEntryOffset(2) + 124, 7); }, 7096,
       300},
      {"directory chain loops", [](TCfbWriter& w) { w.SetFat(w.DirStart, w.DirStart); }, 7096, 300},
      {"directory start out of range", [](TCfbWriter& w) { PutU32(w.Bytes, 48, 0x7FFFFFFF); }, 0, 0},
      {"mini FAT start out of range", [](TCfbWriter& w) { PutU32(w.Bytes, 60, 0xFFFFFFF0); }, 7096, 0},
      {"root stream loops", [](TCfbWriter& w) { w.SetFat(w.MiniStreamStart, w.MiniStreamStart); }, 7096, 300},
      // Every chain then ends after its first sector.
      {"allocation table sector out of range", [](TCfbWriter& w) { PutU32(w.Bytes, 76, 0x00FFFFFF); }, 512, 300},
      {"DIFAT chain points to itself with a huge count",
       [](TCfbWriter& w) {
         // An extra DIFAT sector at the end of the file whose next link is itself.
         const uint32_t s = static_cast<uint32_t>(w.Bytes.size() / 512 - 1);
         w.Bytes.resize(w.Bytes.size() + 512, 0xFF);
         PutU32(w.Bytes, 68, s);
         PutU32(w.Bytes, 72, 0xFFFFFFFF);
         PutU32(w.Bytes, w.SectorOffset(s) + 4 * 127, s);
       },
       7096, 300},
  };
  for (const Case& c : cases) {
    TCfbWriter w({{"Big", big}, {"Small", small}});
    c.Damage(w);
    TMemoryByteSource src(w.Bytes);
    TCFB cfb(src);
    cfb.parse();
    const auto b = cfb.getStreamById(cfb.getStreamIdByName("Big"));
    const auto s = cfb.getStreamById(cfb.getStreamIdByName("Small"));
    EXPECT_EQ(b.size(), c.BigSize) << c.Name;
    EXPECT_EQ(s.size(), c.SmallSize) << c.Name;
    // Whatever was read is the stream's own beginning, never bytes of something else.
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + std::min(b.size(), big.size()), big.begin())) << c.Name;
    EXPECT_TRUE(std::equal(s.begin(), s.end(), small.begin())) << c.Name;
  }
}

TEST(Cfb, UnusableHeadersAreNotParsed) {
  struct Case {
    const char* Name;
    size_t Offset;
    uint16_t Value;
  };
  const Case cases[] = {{"sector shift 31", 30, 31},
                        {"sector shift 6", 30, 6},
                        {"mini shift above sector shift", 32, 10},
                        {"mini shift 0", 32, 0}};
  for (const Case& c : cases) {
    TCfbWriter w({{"S", Pattern(100, 1)}});
    test::PutU16(w.Bytes, c.Offset, c.Value);
    TMemoryByteSource src(w.Bytes);
    TCFB cfb(src);
    EXPECT_FALSE(cfb.parse()) << c.Name;
    EXPECT_EQ(cfb.getStreamIdByName("S"), -1) << c.Name;
  }
  for (const std::string& bad : {std::string("1234567"), std::string("{\\rtf1 not a compound file}")}) {
    const std::vector<uint8_t> bytes(bad.begin(), bad.end());
    TMemoryByteSource src(bytes);
    TCFB cfb(src);
    EXPECT_FALSE(cfb.parse());
  }
  // The pre-release signature is accepted.
  TCfbWriter old({{"S", Pattern(100, 1)}});
  const uint8_t sig[8] = {0x0E, 0x11, 0xFC, 0x0D, 0xD0, 0xCF, 0x11, 0xE0};
  std::copy(sig, sig + 8, old.Bytes.begin());
  EXPECT_EQ(StreamByName(old.Bytes, "S"), Pattern(100, 1));
}

TEST(Cfb, TruncatedDocumentsEndQuietly) {
  const auto full = test::ReadFileBytes(test::SourcePath("tests/fixtures/doc/large-text.doc"));
  ASSERT_GT(full.size(), 20000u);
  const std::u16string whole = GetDocTextFromBytes(full, {});
  for (size_t cut = 0; cut < full.size(); cut += 509) {
    const std::vector<uint8_t> part(full.begin(), full.begin() + cut);
    const std::u16string text = GetDocTextFromBytes(part, {});
    EXPECT_LE(text.size(), whole.size()) << cut;
  }
}

}  // namespace
}  // namespace lw
