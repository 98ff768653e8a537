// What every Windows program carries, read back from the built executables: the manifest
// (per-monitor DPI awareness, common controls 6, supported systems), the version block and
// the icons.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/Handle.h"
#include "resources/ResourceIds.h"

namespace lw {
namespace {

// Widens the path one byte per character, so the wide path matches the narrow one only for ASCII
// characters.
std::wstring ExePath(const char* relative) {
  const std::string p = std::string(LW_TEST_BINARY_DIR) + "/" + relative;
  return std::wstring(p.begin(), p.end());
}

// Window marks the windowed program: it alone must declare DPI awareness and common controls 6 and
// carry the row icons, while the command-line tool must not.
struct TExe {
  const char* Path;
  bool Window;
};
const TExe kExes[] = {{"src/app/window/lookwise.exe", true}, {"src/app/cli/lookwise-cli.exe", false}};

// Returns the text of manifest resource 1, or an empty string when it is missing or cannot be
// locked; the length comes from SizeofResource because resource bytes need not end in a NUL.
std::string Manifest(HMODULE m) {
  HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  if (r == nullptr) return {};
  HGLOBAL g = LoadResource(m, r);
  const char* p = static_cast<const char*>(LockResource(g));
  return p != nullptr ? std::string(p, SizeofResource(m, r)) : std::string();
}

TEST(ProgramResources, ManifestsDeclareDpiAwarenessControlsAndSystems) {
  for (const TExe& exe : kExes) {
    SCOPED_TRACE(exe.Path);
    // Loading as a data file and image resource maps the built executable only to read its
    // resources, without running any of its code.
    platform::UniqueModule m(
        LoadLibraryExW(ExePath(exe.Path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(m) << "cannot open the executable";
    const std::string manifest = Manifest(m.Get());
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("asInvoker"), std::string::npos);
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);  // Windows 10 and 11
    const bool dpi = manifest.find("PerMonitorV2") != std::string::npos;
    const bool controls6 = manifest.find("Microsoft.Windows.Common-Controls") != std::string::npos;
    // Comparing with Window checks both ways: the windowed program must have these entries, and
    // the command-line tool must lack them.
    EXPECT_EQ(dpi, exe.Window);
    EXPECT_EQ(controls6, exe.Window);
  }
}

TEST(ProgramResources, VersionBlockSaysOnePointEight) {
  for (const TExe& exe : kExes) {
    SCOPED_TRACE(exe.Path);
    const std::wstring path = ExePath(exe.Path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    // A std::string serves as the byte buffer that GetFileVersionInfoW fills, sized by the
    // preceding size query.
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    // The root query "\\" yields the fixed binary version block.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
    // MAKELONG puts the minor number in the low word and the major number in the high word; major
    // 1 and minor 8 give 0x00010008.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(LW_VERSION_MINOR, LW_VERSION_MAJOR)));
    wchar_t* text = nullptr;
    // The string values are read from the table keyed 040904B0, so a table under any other key
    // fails these asserts.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\FileVersion",
                               reinterpret_cast<void**>(&text), &len));
    EXPECT_STREQ(text, L"1.8");
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductName",
                               reinterpret_cast<void**>(&text), &len));
    EXPECT_STREQ(text, L"Lookwise");
  }
}

TEST(ProgramResources, IconsAtEverySize) {
  for (const TExe& exe : kExes) {
    SCOPED_TRACE(exe.Path);
    platform::UniqueModule m(
        LoadLibraryExW(ExePath(exe.Path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(m);
    std::vector<int> ids = {IDI_LOOKWISE};
    // Every executable carries the program icon, and only the windowed one also carries the four
    // row icons.
    if (exe.Window) ids.insert(ids.end(), {IDI_ROW_FILE, IDI_ROW_FOLDER, IDI_ROW_KEY, IDI_ROW_VALUE});
    for (int id : ids) {
      for (int size : {16, 24, 32, 48}) {
        // Each icon is loaded at every listed size and destroyed at once, since the test only
        // checks that a handle comes back.
        HICON icon = static_cast<HICON>(LoadImageW(m.Get(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
        EXPECT_NE(icon, nullptr) << id << " at " << size;
        if (icon != nullptr) DestroyIcon(icon);
      }
    }
  }
}

}  // namespace
}  // namespace lw
