#include "extract/ZipArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::U;

std::vector<uint8_t> Fixture(const char* name) {
  return test::ReadFileBytes(test::SourcePath(std::string("tests/fixtures/zip/") + name));
}

std::vector<std::u16string> Names(const TZipArchive& zip) {
  std::vector<std::u16string> out;
  for (const auto& e : zip.Entries()) out.push_back(e.Name);
  return out;
}

std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

struct TNamesCase {
  const char* File;
  std::vector<const char*> Names;
};

class ZipNames : public testing::TestWithParam<TNamesCase> {};

TEST_P(ZipNames, ListsDecodedNamesInArchiveOrder) {
  const auto bytes = Fixture(GetParam().File);
  ASSERT_FALSE(bytes.empty());
  TMemoryByteSource src(bytes);
  TReadBudget budget;
  TZipArchive zip(src, budget);
  ASSERT_TRUE(zip.Open());
  std::vector<std::u16string> want;
  for (const char* n : GetParam().Names) want.push_back(U(n));
  EXPECT_EQ(Names(zip), want);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ZipNames,
    testing::Values(TNamesCase{"stored.zip", {"docs/Invoice 2024.pdf", "readme.txt"}},
                    TNamesCase{"deflated.zip", {"notes/fox.txt", "notes/empty.txt"}},
                    TNamesCase{"data_descriptor.zip", {"streamed/report.txt", "streamed/stored.txt"}},
                    TNamesCase{"zip64.zip", {"big/first.txt", "big/second.txt"}},
                    // flag bit 11
                    TNamesCase{"utf8_names.zip", {"Berichte/Bericht_März.pdf", "日本/資料.txt"}},
                    // no flag, MS-DOS host: the bytes are CP437
                    TNamesCase{"cp437_names.zip", {"Übersicht/Bericht_März.pdf", "ñandú.txt"}},
                    // Info-ZIP Unicode path field; a field for another name is ignored
                    TNamesCase{"unicode_path_extra.zip", {"日本語の報告.txt", "stale.txt"}},
                    // Info-ZIP zip on Linux: raw UTF-8, no flag, Unix host
                    TNamesCase{"unix_utf8_names.zip", {"Berichte/", "Berichte/Bericht_März.pdf"}},
                    TNamesCase{"folders.zip", {"docs/", "docs/sub/", "docs/a.txt", "docs/sub/b.txt"}}));

TEST(ZipArchive, UnpacksStoredDeflatedStreamedAndZip64Members) {
  struct TCase {
    const char* File;
    const char* Member;
    std::string Text;
  };
  const std::string fox = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "The quick brown fox jumps over the lazy dog.\n";
    return s;
  }();
  const TCase cases[] = {
      {"stored.zip", "readme.txt", "plain words\n"},
      {"deflated.zip", "notes/fox.txt", fox},
      {"deflated.zip", "notes/empty.txt", ""},
      {"data_descriptor.zip", "streamed/stored.txt", "stored and streamed\n"},
      {"zip64.zip", "big/first.txt", "first member of a zip64 archive\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " " + c.Member);
    const auto bytes = Fixture(c.File);
    TMemoryByteSource src(bytes);
    TReadBudget budget;
    TZipArchive zip(src, budget);
    ASSERT_TRUE(zip.Open());
    const int i = zip.IndexOf(U(c.Member));
    ASSERT_GE(i, 0);
    std::vector<uint8_t> out;
    EXPECT_EQ(zip.Unpack(static_cast<size_t>(i), out), TZipUnpack::zuOk);
    EXPECT_EQ(Text(out), c.Text);
  }
}

TEST(ZipArchive, Zip64SizesAndOffsetsComeFromTheExtraField) {
  const auto bytes = Fixture("zip64.zip");
  TMemoryByteSource src(bytes);
  TReadBudget budget;
  TZipArchive zip(src, budget);
  ASSERT_TRUE(zip.Open());
  ASSERT_EQ(zip.Entries().size(), 2u);
  // Every 32-bit field of this archive holds 0xFFFFFFFF; the real values live in the ZIP64 field.
  EXPECT_EQ(zip.Entries()[1].UncompressedSize, 280u);
  EXPECT_GT(zip.Entries()[1].LocalHeaderOffset, 0u);
  EXPECT_LT(zip.Entries()[1].LocalHeaderOffset, bytes.size());
  std::vector<uint8_t> out;
  EXPECT_EQ(zip.Unpack(1, out), TZipUnpack::zuOk);
  EXPECT_EQ(out.size(), 280u);
}

TEST(ZipArchive, CorruptMemberIsSkippedAndTheOthersStillUnpack) {
  const auto bytes = Fixture("corrupt_member.zip");
  TMemoryByteSource src(bytes);
  TReadBudget budget;
  TZipArchive zip(src, budget);
  ASSERT_TRUE(zip.Open());
  ASSERT_EQ(zip.Entries().size(), 3u);
  std::vector<uint8_t> out;
  EXPECT_EQ(zip.Unpack(0, out), TZipUnpack::zuOk);
  EXPECT_EQ(zip.Unpack(1, out), TZipUnpack::zuCorrupt);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(zip.Unpack(2, out), TZipUnpack::zuOk);
  EXPECT_EQ(Text(out).substr(0, 17), "third good member");
}

TEST(ZipArchive, OverlappingBombStopsAtTheUnpackCap) {
  // 64 directory entries share one 8 MiB member: 512 MiB from 12 KB.
  const auto bytes = Fixture("zip_bomb_overlapping.zip");
  ASSERT_LT(bytes.size(), 16000u);
  TMemoryByteSource src(bytes);
  TReadBudget budget;  // the default cap, 256 MiB
  TZipArchive zip(src, budget);
  ASSERT_TRUE(zip.Open());
  ASSERT_EQ(zip.Entries().size(), 64u);
  std::vector<uint8_t> out;
  size_t ok = 0, over = 0;
  for (size_t i = 0; i < zip.Entries().size(); ++i) {
    const TZipUnpack r = zip.Unpack(i, out);
    if (r == TZipUnpack::zuOk) ++ok;
    if (r == TZipUnpack::zuOverLimit) ++over;
  }
  EXPECT_EQ(ok, 32u);  // 32 x 8 MiB = the cap
  EXPECT_EQ(over, 32u);
  EXPECT_LE(zip.UnpackedTotal(), TReadBudget::kDefaultMaxUnpackedBytes);
}

TEST(ZipArchive, MemberInflatingPastItsDeclaredSizeIsStopped) {
  const auto bytes = Fixture("zip_bomb_lying_size.zip");
  TMemoryByteSource src(bytes);
  TReadBudget budget;
  TZipArchive zip(src, budget);
  ASSERT_TRUE(zip.Open());
  std::vector<uint8_t> out;
  EXPECT_EQ(zip.Unpack(0, out), TZipUnpack::zuOverLimit);
  EXPECT_TRUE(out.empty());
  // It stopped within one inflate step of the declared 100 bytes, not after 4 MiB.
  EXPECT_LT(zip.UnpackedTotal(), 200000u);
}

TEST(ZipArchive, TheUnpackedTotalNeverPassesTheCap) {
  // The member declares 100 bytes, which fit; its first inflate step gives far more than the
  // cap, and none of that step may count.
  const auto bytes = Fixture("zip_bomb_lying_size.zip");
  TMemoryByteSource src(bytes);
  TReadBudget budget;
  budget.MaxUnpackedBytes = 1000;
  TZipArchive zip(src, budget);
  ASSERT_TRUE(zip.Open());
  std::vector<uint8_t> out;
  EXPECT_EQ(zip.Unpack(0, out), TZipUnpack::zuOverLimit);
  EXPECT_LE(zip.UnpackedTotal(), 1000u);
}

TEST(ZipArchive, SmallCapAndAbortStopUnpacking) {
  const auto bytes = Fixture("deflated.zip");
  TMemoryByteSource src(bytes);
  TReadBudget small;
  small.MaxUnpackedBytes = 100;  // the member holds 1,800 bytes
  TZipArchive zip(src, small);
  ASSERT_TRUE(zip.Open());
  std::vector<uint8_t> out;
  EXPECT_EQ(zip.Unpack(0, out), TZipUnpack::zuOverLimit);

  std::atomic<int> abortLevel{10};
  TReadBudget aborted;
  aborted.AbortLevel = &abortLevel;
  TZipArchive zip2(src, aborted);
  ASSERT_TRUE(zip2.Open());
  EXPECT_EQ(zip2.Unpack(0, out), TZipUnpack::zuStopped);
}

TEST(ZipArchive, NotAZipAndDamagedDirectories) {
  TReadBudget budget;
  // No end record at all.
  const std::string text = "just some text, no archive here";
  TMemoryByteSource plain(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  TZipArchive notZip(plain, budget);
  EXPECT_FALSE(notZip.Open());
  EXPECT_TRUE(notZip.Entries().empty());

  // Every truncation of a real archive opens or not, but never reads past the data or lists
  // more than the archive holds.
  const auto bytes = Fixture("folders.zip");
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TMemoryByteSource src(std::span<const uint8_t>(bytes.data(), cut));
    TZipArchive zip(src, budget);
    zip.Open();
    EXPECT_LE(zip.Entries().size(), 4u);
    std::vector<uint8_t> out;
    for (size_t i = 0; i < zip.Entries().size(); ++i) zip.Unpack(i, out);
  }

  // A directory that breaks off after two entries keeps the two.
  std::vector<uint8_t> broken = bytes;
  const std::string sig = "PK\x01\x02";
  const std::string all(broken.begin(), broken.end());
  const size_t third = all.find(sig, all.find(sig, all.find(sig) + 1) + 1);
  ASSERT_NE(third, std::string::npos);
  broken[third] = 'X';
  TMemoryByteSource src(broken);
  TZipArchive zip(src, budget);
  EXPECT_TRUE(zip.Open());
  EXPECT_EQ(Names(zip), (std::vector<std::u16string>{u"docs/", u"docs/sub/"}));
}

TEST(ZipArchive, EndRecordIsLookedForOnlyInTheLastBytes) {
  // A valid archive followed by more than 64 KiB of other data: its end record lies beyond the
  // search span, so the file is not taken for an archive (and the search stays small).
  auto bytes = Fixture("stored.zip");
  bytes.resize(bytes.size() + TZipArchive::kEndSearchSpan, 0);
  TMemoryByteSource src(bytes);
  TReadBudget budget;
  TZipArchive zip(src, budget);
  EXPECT_FALSE(zip.Open());
  // With data in front instead (a self-extractor stub), the offsets are corrected.
  std::vector<uint8_t> prefixed(1000, 'M');
  const auto orig = Fixture("stored.zip");
  prefixed.insert(prefixed.end(), orig.begin(), orig.end());
  TMemoryByteSource src2(prefixed);
  TZipArchive zip2(src2, budget);
  ASSERT_TRUE(zip2.Open());
  std::vector<uint8_t> out;
  EXPECT_EQ(zip2.Unpack(1, out), TZipUnpack::zuOk);
  EXPECT_EQ(Text(out), "plain words\n");
}

TEST(SplitSafeMemberPath, RefusesEveryNameThatCouldLeaveTheFolder) {
  struct TCase {
    const char* Name;
    bool Ok;
    std::vector<const char*> Parts;
  };
  const TCase cases[] = {
      {"word/document.xml", true, {"word", "document.xml"}},
      {"a\\b\\c.txt", true, {"a", "b", "c.txt"}},
      {"./x//y.txt", true, {"x", "y.txt"}},
      {"docs/", true, {"docs"}},
      {"../evil.txt", false, {}},
      {"sub/../../evil2.txt", false, {}},
      {"/etc/x", false, {}},
      {"\\server\\share\\x", false, {}},
      {"C:\\x", false, {}},
      {"C:x", false, {}},
      {"file.txt:stream", false, {}},
      {".. /evil3.txt", false, {}},  // Windows drops the trailing space: ".."
      {"a/.../b", false, {}},
      {"name.", false, {}},
      {"CON", false, {}},
      {"dir/nul.txt", false, {}},
      {"com1", false, {}},
      {"console.txt", true, {"console.txt"}},
      {"a?b", false, {}},
      {"", false, {}},
      {"./", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::u16string> parts;
    EXPECT_EQ(SplitSafeMemberPath(U(c.Name), parts), c.Ok);
    if (c.Ok) {
      std::vector<std::u16string> want;
      for (const char* p : c.Parts) want.push_back(U(p));
      EXPECT_EQ(parts, want);
    }
  }
}

}  // namespace
}  // namespace lw
