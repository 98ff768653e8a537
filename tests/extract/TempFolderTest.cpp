/*
 * Tests for the temporary-folder helpers, judged by what each leaves on disk. MakeTempFolder
 * creates a folder under the given temporary directory whose name starts with lw_candelete_ and
 * ends with the path delimiter. DeleteTempFolder removes such a folder only when it lies strictly
 * inside the temporary directory. CleanUpTempLeftovers sweeps marked items at any depth and keeps
 * everything else. The writability probe and the number generator are checked on their own.
 */
#include "extract/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "extract/CommonCore.h"
#include "extract/ExtractTestSupport.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using test::P;

// Parent folders are created first so a file can be placed at any depth; the single byte keeps the
// file from being empty.
void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

TEST(TempFolder, MakeAndDeleteAFolderTree) {
  test::TTempDirScope temp("tempfolder");
  const std::u16string folder = MakeTempFolder(temp.TempDir());
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.rfind(temp.TempDir() + u"lw_candelete_", 0), 0u);
  EXPECT_EQ(folder.back(), extractfs::kPathDelim);
  ASSERT_TRUE(fs::is_directory(fs::path(folder)));
  Touch(fs::path(folder) / "a" / "b" / "c" / "deep.txt");
  Touch(fs::path(folder) / "top.txt");
  DeleteTempFolder(folder, temp.TempDir());
  EXPECT_FALSE(fs::exists(fs::path(folder)));
  EXPECT_TRUE(fs::is_directory(temp.Root() / "tmp"));
  // With no temporary directory there is nowhere to create a folder, so the result is empty.
  EXPECT_EQ(MakeTempFolder(u""), u"");
}

TEST(TempFolder, DeleteActsOnlyStrictlyInsideTheTemporaryFolder) {
  test::TTempDirScope temp("tempfolder_refuse");
  const std::u16string tempDir = temp.TempDir();
  Touch(temp.Root() / "tmp" / "keep.txt");
  Touch(temp.Root() / "outside" / "keep.txt");
  Touch(temp.Root() / "tmp" / "lw_candelete_1" / "x.txt");
  const std::u16string upper = P(temp.Root() / "TMP") + extractfs::kPathDelim;
  // Each path is refused: the temporary directory itself, the same directory without its trailing
  // delimiter, a sibling folder, a path that climbs back out through "..", and the directory
  // spelled in upper case.
  for (const std::u16string& path :
       {tempDir, tempDir.substr(0, tempDir.size() - 1), P(temp.Root() / "outside") + extractfs::kPathDelim,
        tempDir + u"lw_candelete_1" + extractfs::kPathDelim + u".." + extractfs::kPathDelim, upper}) {
    DeleteTempFolder(path, tempDir);
  }
  EXPECT_TRUE(fs::exists(temp.Root() / "tmp" / "keep.txt"));
  EXPECT_TRUE(fs::exists(temp.Root() / "outside" / "keep.txt"));
  EXPECT_TRUE(fs::exists(temp.Root() / "tmp" / "lw_candelete_1" / "x.txt"));
  // With an empty temporary directory nothing counts as inside it, so the call deletes nothing.
  DeleteTempFolder(tempDir + u"lw_candelete_1" + extractfs::kPathDelim, u"");  // no temporary folder
  EXPECT_TRUE(fs::exists(temp.Root() / "tmp" / "lw_candelete_1" / "x.txt"));
}

TEST(TempFolder, CleanUpRemovesOnlyMarkedItems) {
  test::TTempDirScope temp("cleanup");
  const fs::path t = temp.Root() / "tmp";
  Touch(t / "lw_candelete_123" / "word" / "document.xml");
  // The marker matches in any letter case, and a plain file is removed just like a folder.
  Touch(t / "LW_CANDELETE_55.tmp");
  Touch(t / "sub" / "lw_candelete_9" / "x.xml");
  Touch(t / "Lookwise.dat");
  Touch(t / "sub" / "keep.txt");
  CleanUpTempLeftovers(temp.TempDir());
  EXPECT_FALSE(fs::exists(t / "lw_candelete_123"));
  EXPECT_FALSE(fs::exists(t / "LW_CANDELETE_55.tmp"));
  EXPECT_FALSE(fs::exists(t / "sub" / "lw_candelete_9"));
  EXPECT_TRUE(fs::exists(t / "Lookwise.dat"));
  EXPECT_TRUE(fs::exists(t / "sub" / "keep.txt"));
  CleanUpTempLeftovers(u"");  // nothing to do, nothing thrown
}

TEST(TempFolder, MarkerInTheTemporaryFolderItselfDoesNotCount) {
  test::ScratchDir dir("cleanup_marker");
  // The temporary directory's own name carries the marker, yet only the items inside it are
  // judged, so Lookwise.dat survives.
  const fs::path t = dir.Path() / "lw_candelete_parent";
  Touch(t / "Lookwise.dat");
  Touch(t / "lw_candelete_7" / "x.xml");
  CleanUpTempLeftovers(P(t) + extractfs::kPathDelim);
  EXPECT_TRUE(fs::exists(t / "Lookwise.dat"));
  EXPECT_FALSE(fs::exists(t / "lw_candelete_7"));
}

#if !defined(LW_PLATFORM_WINDOWS)
TEST(TempFolder, LinksAreRemovedNotFollowed) {
  test::TTempDirScope temp("cleanup_links");
  Touch(temp.Root() / "precious" / "data.txt");
  const fs::path folder = temp.Root() / "tmp" / "lw_candelete_8";
  fs::create_directories(folder);
  // The link points outside the temporary tree; deletion must remove the link without entering its
  // target.
  fs::create_directory_symlink(temp.Root() / "precious", folder / "link");
  DeleteTempFolder(P(folder) + extractfs::kPathDelim, temp.TempDir());
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(temp.Root() / "precious" / "data.txt"));
}
#endif

TEST(TempFolder, WriteTest) {
  test::ScratchDir dir("writable");
  EXPECT_TRUE(TempFolderWritable(P(dir.Path()) + extractfs::kPathDelim));
  EXPECT_TRUE(fs::is_empty(dir.Path()));  // the probe file is gone
  EXPECT_FALSE(TempFolderWritable(P(dir.Path() / "missing") + extractfs::kPathDelim));
  EXPECT_FALSE(TempFolderWritable(u""));
}

TEST(TempFolder, NumbersStayInRange) {
  for (int i = 0; i < 1000; ++i) EXPECT_LE(NextTempNumber(), 2147483646u);
}

}  // namespace
}  // namespace lw
