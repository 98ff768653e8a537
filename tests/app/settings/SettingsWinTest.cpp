// The settings against the real Win32 file system (under Wine in the test run): read-only and
// locked files, the probe that removes itself, the replacing write, the folders of the process.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsFakes.h"
#include "app/settings/AppFolders.h"
#include "app/settings/Settings.h"
#include "app/settings/SettingsDefaults.h"
#include "app/settings/SettingsKeys.h"
#include "platform/Handle.h"
#include "platform/WinText.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using platform::W;
using test::P;

// Lists the names of the entries directly inside dir. The list is sorted because
// directory_iterator gives no fixed order, and the tests compare it with an exact vector.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Builds folders under root/app and root/temp. Both are created first so the store can really
// write there. Each folder string ends in a backslash because the tests append file names to it
// directly.
TAppFolders ScratchFolders(const std::filesystem::path& root, TAppMode mode) {
  std::filesystem::create_directories(root / "app");
  std::filesystem::create_directories(root / "temp");
  TAppFolders f;
  f.FAppDir = P(root / "app") + u"\\";
  f.FExePath = f.FAppDir + u"Lookwise.exe";
  f.FTempDir = P(root / "temp") + u"\\";
  f.FSuiteDir = std::u16string(kDefaultSuiteDir);
  f.FAppMode = mode;
  return f;
}

// Compares AppFolders_Init with what Windows reports for the running test executable. The
// temporary folder must exist as a directory, end in a backslash and lie in a Lookwise subfolder.
TEST(SettingsWin, ProcessFoldersAreTheExecutablesAndAnExistingTemporaryFolder) {
  const TAppFolders f = AppFolders_Init();
  wchar_t exe[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  EXPECT_EQ(f.FExePath, platform::FromW(exe));
  EXPECT_EQ(f.FAppDir, FolderOf(f.FExePath));
  ASSERT_FALSE(f.FTempDir.empty());
  EXPECT_EQ(f.FTempDir.back(), u'\\');
  const DWORD attr = GetFileAttributesW(W(f.FTempDir));
  EXPECT_NE(attr, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attr & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_NE(f.FTempDir.find(u"Lookwise\\"), std::u16string::npos);
  EXPECT_EQ(f.FTempDir.find(u'~'), std::u16string::npos);  // long form
}

// ProbeWrite must report success for a two-byte write and leave nothing behind, so the scratch
// folder is empty afterwards.
TEST(SettingsWin, ProbeRemovesItselfAndReplacingWriteLeavesOnlyTheTarget) {
  test::ScratchDir dir("settings_win_probe");
  TSettingsFileSystem& fs = SystemSettingsFileSystem();
  const std::u16string probe = P(dir.Path()) + u"\\WriteTest_CanDelete_1.tmp";
  EXPECT_TRUE(fs.ProbeWrite(probe, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("42"), 2)));
  EXPECT_TRUE(Names(dir.Path()).empty());

  const std::u16string target = P(dir.Path()) + u"\\Lookwise.dat";
  const std::string first = "[Settings]\r\nA=1\r\n", second = "[Settings]\r\nA=2\r\nB=3\r\n";
  // Writes the target twice. The second write must replace the first completely, and no temporary
  // or leftover file may stay beside it.
  ASSERT_TRUE(WriteFileReplacing(
      fs, target, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(first.data()), first.size())));
  ASSERT_TRUE(WriteFileReplacing(
      fs, target, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(second.data()), second.size())));
  const std::vector<uint8_t> now = test::ReadFileBytes(dir.Path() / "Lookwise.dat");
  EXPECT_EQ(std::string(now.begin(), now.end()), second);
  // Only the target remains in the folder, so the replacing write cleaned up whatever it used in
  // between.
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Lookwise.dat"});
}

TEST(SettingsWin, ReadOnlySettingsFileIsNotReplacedAndTheTemporaryFolderIsUsed) {
  test::ScratchDir dir("settings_win_readonly");
  const TAppFolders folders = ScratchFolders(dir.Path(), amSetup);
  const std::filesystem::path beside = dir.Path() / "app" / "Lookwise.dat";
  test::WriteFileBytes(beside, "[Settings]\r\nHideCounts=1\r\n");
  // With the read-only attribute set, CanOpenForReplace refuses the file and a direct
  // WriteFileReplacing fails. The store below meets the same refusal.
  ASSERT_TRUE(SetFileAttributesW(beside.c_str(), FILE_ATTRIBUTE_READONLY));

  TSettingsFileSystem& fs = SystemSettingsFileSystem();
  EXPECT_FALSE(fs.CanOpenForReplace(P(beside)));
  const std::string bytes = "x";
  EXPECT_FALSE(
      WriteFileReplacing(fs, P(beside), std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), 1)));

  std::vector<std::u16string> shown;
  TSettingsHooks hooks;
  hooks.ShowError = [&](const std::u16string& t) { shown.push_back(t); };
  // In setup mode the store cannot write beside the executable, so Setting_Save falls back to the
  // temporary folder and still succeeds. SettingsFileWarningPath keeps naming the read-only file,
  // and ShowError is never called.
  TSettingsStore store(folders, fs, hooks);
  EXPECT_TRUE(store.Setting_Save(u"CompactTabs", true));
  EXPECT_EQ(store.SettingsFile(), folders.FTempDir + u"Lookwise.dat");
  EXPECT_EQ(store.SettingsFileWarningPath(), folders.FAppDir + u"Lookwise.dat");
  EXPECT_TRUE(shown.empty());
  // The read-only file keeps its old bytes, and no extra file appears in the app folder.
  const std::vector<uint8_t> after = test::ReadFileBytes(beside);
  EXPECT_EQ(std::string(after.begin(), after.end()), "[Settings]\r\nHideCounts=1\r\n");
  EXPECT_EQ(Names(dir.Path() / "app"), std::vector<std::string>{"Lookwise.dat"});
  // Windows does not delete read-only files, so the attribute is cleared before the scratch folder
  // is removed.
  SetFileAttributesW(beside.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(SettingsWin, FileLockedByAnotherProgramIsLeftAlone) {
  test::ScratchDir dir("settings_win_locked");
  const TAppFolders folders = ScratchFolders(dir.Path(), amSetup);
  const std::filesystem::path file = dir.Path() / "app" / "Lookwise.dat";
  test::WriteFileBytes(file, "[Settings]\r\nSaveSettings=1\r\nHideCounts=1\r\n");
  TSettingsStore store(folders, SystemSettingsFileSystem());
  // SaveSettings=1 in the file beside the executable makes Settings_Init choose that file.
  store.Settings_Init();
  ASSERT_EQ(store.SettingsFile(), folders.FAppDir + u"Lookwise.dat");
  {
    // Another program holds the file open without sharing.
    platform::UniqueFileHandle lock(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // Share mode 0 makes every other open of the file fail while this handle lives. The store then
    // can neither read nor write it.
    ASSERT_TRUE(lock.Valid());
    // HideCounts=1 is in the file but cannot be read, so the flag loads as false. The save is
    // refused, and the state is fsUnreadable rather than a silent overwrite.
    EXPECT_FALSE(LoadFlag(store, keys::HideCounts));
    EXPECT_FALSE(store.Setting_Save(u"CompactTabs", true));
    EXPECT_EQ(store.FileState(), TSettingsStore::fsUnreadable);
  }
  // The lock is released at the end of the block, and the file still holds exactly its original
  // text.
  const std::vector<uint8_t> after = test::ReadFileBytes(file);
  EXPECT_EQ(std::string(after.begin(), after.end()), "[Settings]\r\nSaveSettings=1\r\nHideCounts=1\r\n");
  EXPECT_TRUE(store.Setting_Save(u"CompactTabs", true));  // readable again: read, then written
  // Both the value already in the file and the newly saved one are present, so the save merged
  // into the existing content.
  EXPECT_TRUE(LoadFlag(store, keys::HideCounts));
  EXPECT_TRUE(LoadFlag(store, keys::CompactTabs));
}

TEST(SettingsWin, SystemDriveIsNotRemovable) {
  // Asks the drive type and then the drive-type service (USB bus); neither says removable here.
  EXPECT_FALSE(SystemSettingsFileSystem().IsRemovableDrive(u'C'));
  // A drive letter of 0 also yields false.
  EXPECT_FALSE(SystemSettingsFileSystem().IsRemovableDrive(0));
}

TEST(SettingsWin, DefaultListsComeFromTheFixedDrives) {
  // The includes are the fixed-drive roots followed by three more entries, the first of which is
  // HKEY_CLASSES_ROOT\.
  const std::vector<std::u16string> includes = BuildDefaultIncludes();
  ASSERT_GE(includes.size(), 3u);
  EXPECT_EQ(includes[includes.size() - 3], u"HKEY_CLASSES_ROOT\\");
  // Every entry before the last three must be a three-character root such as "C:\" that
  // GetDriveTypeW reports as fixed.
  for (size_t i = 0; i + 3 < includes.size(); ++i) {
    ASSERT_EQ(includes[i].size(), 3u);
    EXPECT_EQ(GetDriveTypeW(W(includes[i])), static_cast<UINT>(DRIVE_FIXED)) << test::N(includes[i]);
  }
  EXPECT_NE(std::find(includes.begin(), includes.end(), u"C:\\"), includes.end());
  const std::vector<std::u16string> quick = BuildDefaultExcludesQuick();
  // The quick excludes have at least 38 entries and end with the shell Bags registry key.
  ASSERT_GE(quick.size(), 38u);
  EXPECT_EQ(quick.back(), u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Shell\\Bags\\");
}

}  // namespace
}  // namespace lw::app
