// Windows paths and file-system behaviour of the temporary folders and of extraction, under the
// real Win32 API (Wine in the test run).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "extract/CommonCore.h"
#include "extract/ExtractTestSupport.h"
#include "extract/TempFolder.h"
#include "platform/WinText.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using test::P;

TEST(TempFolderWin, ReadOnlyItemsAreDeletedToo) {
  test::TTempDirScope temp("win_readonly");
  const std::u16string folder = MakeTempFolder(temp.TempDir());
  ASSERT_EQ(folder.back(), u'\\');
  const std::u16string file = folder + u"locked.xml";
  std::ofstream(fs::path(file)) << "x";
  ASSERT_TRUE(SetFileAttributesW(platform::W(file), FILE_ATTRIBUTE_READONLY));
  DeleteTempFolder(folder, temp.TempDir());
  EXPECT_EQ(GetFileAttributesW(platform::W(folder)), INVALID_FILE_ATTRIBUTES);
}

TEST(TempFolderWin, DrivePathsOnlyForTheLoader) {
  test::ScratchDir dir("win_loader");
  const std::u16string path = P(dir.Path() / "a.txt");
  std::ofstream(fs::path(path)) << "drive path";
  ClearTextFileCache();
  ASSERT_EQ(path[1], u':');
  EXPECT_EQ(LoadTextFileCached(path), u"drive path");
  // The same file through its long-path form is not a drive path to the loader.
  EXPECT_EQ(LoadTextFileCached(u"\\\\?\\" + path), u"");
  ClearTextFileCache();
}

TEST(TempFolderWin, ZipSlipDriveAndDeviceNamesWriteNothing) {
  test::TTempDirScope temp("win_slip");
  const std::u16string out = temp.TempDir();
  const auto files = ExtractZipToFolder(test::Fixture("zip/zip_slip.zip"), out, TReadBudget{});
  EXPECT_EQ(files.size(), 2u);  // good.txt and ok\inner.txt
  for (const std::u16string& f : files) EXPECT_EQ(f.rfind(out, 0), 0u);
  // "C:\x", "/etc/x" (the current drive's root) and "CON" were refused, not written.
  EXPECT_EQ(GetFileAttributesW(L"C:\\x"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(L"\\etc\\x"), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(fs::exists(temp.Root() / "evil.txt"));
  EXPECT_FALSE(fs::exists(temp.Root() / "evil2.txt"));
  EXPECT_FALSE(fs::exists(temp.Root() / "evil3.txt"));
}

}  // namespace
}  // namespace lw
