// The program's folders and application mode, fixed once at start-up before any file is touched.
// The rules are portable (tested natively); only AppFolders_Init asks the operating system.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lw::app {

enum TAppMode { amPortable, amSetup, amToolnest };

// The folder separator of the build: "\" on Windows, "/" for the native test build.
#ifdef LW_PLATFORM_WINDOWS
inline constexpr char16_t kPathDelim = u'\\';
#else
inline constexpr char16_t kPathDelim = u'/';
#endif

// The settings file's name in every folder it may live in.
inline constexpr std::u16string_view kSettingsFileName = u"Lookwise.dat";

// The maker's suite folder used when the program does not run from inside it.
inline constexpr std::u16string_view kDefaultSuiteDir = u"C:\\Program Files (x86)\\Toolnest\\";

struct TAppFolders {
  std::u16string FExePath;   // full path of the executable
  std::u16string FAppDir;    // folder of the executable, with trailing separator
  std::u16string FTempDir;   // system temporary folder + "Lookwise" + separator, or the temporary folder itself
  std::u16string FSuiteDir;  // suite folder, with trailing separator
  TAppMode FAppMode = amSetup;
};

// `path` ending in a separator (a "\" or "/" already there is kept; an empty path stays empty).
std::u16string WithTrailingDelim(std::u16string_view path);

// The folder part of a file path, with trailing separator; empty when there is none.
std::u16string FolderOf(std::u16string_view filePath);

// FAppDir itself when it contains "Toolnest" (any case), else kDefaultSuiteDir.
std::u16string SuiteFolderFor(std::u16string_view appDir);

// amToolnest when the lower-cased appDir contains the lower-cased suite folder, else amPortable
// when the lower-cased executable path contains "portable", else amSetup.
TAppMode DetectAppMode(std::u16string_view appDir, std::u16string_view exePath, std::u16string_view suiteDir);

// FTempDir from the system temporary folder: temp + "Lookwise" + separator when that folder
// exists or `createDir` makes it, otherwise the temporary folder itself (with separator).
std::u16string MakeTempDir(std::u16string_view systemTemp, const std::function<bool(const std::u16string&)>& createDir);

// All of the above from the executable path and the system temporary folder.
TAppFolders ResolveAppFolders(std::u16string_view exePath, std::u16string_view systemTemp,
                              const std::function<bool(const std::u16string&)>& createDir);

// The drive letter of a folder ("X:" start), upper case; 0 for network and other paths.
char16_t DriveLetterOf(std::u16string_view folder);

// Asks the operating system for the executable path and the temporary folder (long form) and
// resolves the folders and mode; creates FTempDir. Failures fall back as ResolveAppFolders says.
TAppFolders AppFolders_Init();

}  // namespace lw::app
