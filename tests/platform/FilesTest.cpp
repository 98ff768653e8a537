/*
 * Checks that whole files are written and read back under a size cap, and that a file byte source
 * reads from any offset but stops at the end of the file. Prefix reads report the full file size
 * alongside the bytes they return, and they tell a missing path from one that exists but cannot be
 * read. A memory byte source keeps to the same bounds for huge lengths and offsets.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include "platform/ByteSource.h"
#include "support/TestSupport.h"

namespace lw {
namespace {

// The file functions take UTF-16 paths, so every test path goes through generic_u16string, which
// also writes forward slashes.
std::u16string U16Path(const std::filesystem::path& p) { return p.generic_u16string(); }

TEST(Files, WriteReadAndRandomAccess) {
  test::ScratchDir dir("files");
  const std::u16string path = U16Path(dir.Path() / "data.bin");
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_TRUE(platform::WriteWholeFile(path, bytes));
  EXPECT_EQ(platform::ReadWholeFile(path, 100), bytes);
  // The 10-byte file is one byte over the cap of 9, and the result is nullopt rather than the
  // first 9 bytes.
  EXPECT_EQ(platform::ReadWholeFile(path, 9), std::nullopt);  // larger than allowed
  EXPECT_EQ(platform::ReadWholeFile(U16Path(dir.Path() / "missing.bin"), 100), std::nullopt);

  auto source = platform::OpenFileSource(path);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Size(), 10u);
  // From offset 7 only 3 of the 10 bytes remain, so asking for 100 gives back just those 3.
  EXPECT_EQ(source->Read(7, 100), (std::vector<uint8_t>{8, 9, 10}));
  // An offset equal to the size is past the last byte and gives an empty result, not a failure.
  EXPECT_TRUE(source->Read(10, 4).empty());
  uint8_t two[2];
  EXPECT_TRUE(source->ReadExact(3, two));
  EXPECT_EQ(two[0], 4);
  // At offset 9 only one byte is left for a two-byte buffer, so ReadExact reports false.
  EXPECT_FALSE(source->ReadExact(9, two));
  EXPECT_EQ(platform::OpenFileSource(U16Path(dir.Path() / "missing.bin")), nullptr);
}

TEST(Files, PrefixReadsTellAbsentFromUnreadable) {
  test::ScratchDir dir("files-prefix");
  const std::u16string path = U16Path(dir.Path() / "data.bin");
  ASSERT_TRUE(platform::WriteWholeFile(path, std::vector<uint8_t>{1, 2, 3, 4, 5}));

  platform::TFilePrefix p = platform::ReadFilePrefix(path, 3);  // never more than asked for
  EXPECT_EQ(p.Status, platform::TFileReadStatus::Ok);
  EXPECT_EQ(p.Bytes, (std::vector<uint8_t>{1, 2, 3}));
  // FileSize is the whole file's 5 bytes even though only 3 were read.
  EXPECT_EQ(p.FileSize, 5u);
  p = platform::ReadFilePrefix(path, 100);
  EXPECT_EQ(p.Bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5}));

  const struct {
    std::filesystem::path path;
    platform::TFileReadStatus status;
  } cases[] = {
      {dir.Path() / "missing.bin", platform::TFileReadStatus::Absent},
      {dir.Path() / "no-folder" / "x.bin", platform::TFileReadStatus::Absent},
      {dir.Path(), platform::TFileReadStatus::Unreadable},  // a folder
  };
  // A missing file and a file in a missing folder both come back Absent, while an existing folder
  // is Unreadable. Each case leaves Bytes empty.
  for (const auto& c : cases) {
    p = platform::ReadFilePrefix(U16Path(c.path), 100);
    EXPECT_EQ(p.Status, c.status) << c.path;
    EXPECT_TRUE(p.Bytes.empty());
  }
}

TEST(ByteSource, MemorySourceNeverReadsPastTheEnd) {
  const uint8_t data[] = {10, 20, 30};
  TMemoryByteSource src(data);
  EXPECT_EQ(src.Read(1, 1ull << 40), (std::vector<uint8_t>{20, 30}));  // a huge length allocates nothing huge
  EXPECT_TRUE(src.Read(3, 1).empty());
  // At the largest 64-bit offset, adding even a length of 1 would overflow, and the read still
  // comes back empty.
  EXPECT_TRUE(src.Read(~0ull, 1).empty());
}

}  // namespace
}  // namespace lw
