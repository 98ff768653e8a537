/*
 * Tests how ResolveAppFolders picks the application mode from the executable's path and fills the
 * folder fields, along with the helpers SuiteFolderFor, FolderOf, MakeTempDir and DriveLetterOf.
 * Each folder-making step is given as a callback, so nothing touches the disk. The callback's
 * answers decide whether MakeTempDir returns its own subfolder or falls back to the folder it was
 * given.
 */
#include "app/settings/AppFolders.h"

#include <gtest/gtest.h>

#include "support/U16.h"

namespace lw::app {
namespace {

TEST(AppFolders, ModeFollowsTheSuiteFolderAndThePortableName) {
  struct Case {
    std::u16string Exe;
    TAppMode Mode;
  };
  // The suite's folder name and the word "portable" are matched regardless of case (TOOLNEST,
  // PORTABLE). A path containing both still gives amToolnest.
  const Case cases[] = {
      {u"C:\\Program Files\\Lookwise\\Lookwise.exe", amSetup},
      {u"D:\\Tools\\TOOLNEST\\Lookwise\\Lookwise.exe", amToolnest},
      {u"C:\\Program Files (x86)\\Toolnest\\Apps\\Lookwise.exe", amToolnest},
      {u"E:\\LookwisePortable\\Lookwise.exe", amPortable},
      {u"E:\\Tools\\Lookwise-PORTABLE.exe", amPortable},
      {u"E:\\Toolnest Portable\\Lookwise.exe", amToolnest},  // the suite wins
      {u"\\\\server\\share\\portable\\Lookwise.exe", amPortable},
  };
  for (const Case& c : cases) {
    // The callback reports every folder as made, so the mode depends on the path alone.
    const TAppFolders f = ResolveAppFolders(c.Exe, u"C:\\Temp", [](const std::u16string&) { return true; });
    EXPECT_EQ(f.FAppMode, c.Mode) << test::N(c.Exe);
  }
}

TEST(AppFolders, FoldersOfTheExecutableAndTheSuite) {
  const TAppFolders f =
      ResolveAppFolders(u"D:\\Tools\\Toolnest\\Lookwise.exe", u"C:\\Temp", [](const std::u16string&) { return true; });
  EXPECT_EQ(f.FAppDir, u"D:\\Tools\\Toolnest\\");
  // An executable already inside a folder named Toolnest uses that same folder as the suite
  // folder.
  EXPECT_EQ(f.FSuiteDir, u"D:\\Tools\\Toolnest\\");
  EXPECT_EQ(SuiteFolderFor(u"C:\\Program Files\\Lookwise\\"), u"C:\\Program Files (x86)\\Toolnest\\");
  // A bare file name has no folder part and gives an empty string, while forward slashes split a
  // path as backslashes do.
  EXPECT_EQ(FolderOf(u"Lookwise.exe"), u"");
  EXPECT_EQ(FolderOf(u"/opt/lw/lookwise"), u"/opt/lw/");
}

TEST(AppFolders, TemporaryFolderFallsBackWhenItsOwnFolderCannotBeMade) {
  std::vector<std::u16string> asked;
  auto ok = [&](const std::u16string& d) {
    asked.push_back(d);
    return true;
  };
  auto fails = [](const std::u16string&) { return false; };
  const std::u16string own = std::u16string(u"C:\\Temp\\Lookwise") + kPathDelim;
  EXPECT_EQ(MakeTempDir(u"C:\\Temp\\", ok), own);
  const std::u16string added = std::u16string(u"C:\\Temp") + kPathDelim + u"Lookwise" + kPathDelim;
  // The base here has no trailing separator, so "Lookwise" comes after an added kPathDelim.
  EXPECT_EQ(MakeTempDir(u"C:\\Temp", ok), added);  // the separator of the build is added
  // Both attempts reach the callback, in call order, with the full folder path it is asked to
  // make.
  EXPECT_EQ(asked, (std::vector<std::u16string>{own, added}));
  // When the own folder cannot be made, the base is returned as given.
  EXPECT_EQ(MakeTempDir(u"C:\\Temp\\", fails), u"C:\\Temp\\");
  EXPECT_EQ(MakeTempDir(u"", ok), u"");
}

TEST(AppFolders, DriveLetters) {
  // A lower-case letter comes back upper-case; UNC paths, a digit before the colon and empty input
  // all give 0.
  EXPECT_EQ(DriveLetterOf(u"e:\\Tools\\"), u'E');
  EXPECT_EQ(DriveLetterOf(u"C:"), u'C');
  EXPECT_EQ(DriveLetterOf(u"\\\\server\\share\\"), 0);
  EXPECT_EQ(DriveLetterOf(u"1:\\"), 0);
  EXPECT_EQ(DriveLetterOf(u""), 0);
}

}  // namespace
}  // namespace lw::app
