/*
 * Turns an executable path and a system temporary folder into the program's folders and mode, with
 * folder creation passed in as a callback so these rules run without the operating system.
 * ResolveAppFolders applies the helpers in a fixed order: the temporary folder, the executable's
 * folder, the suite folder taken from that folder, and last the mode, which compares the suite
 * folder with the executable's folder.
 */
#include "app/settings/AppFolders.h"

#include "engine/FastStringCaseUtils.h"

namespace lw::app {

std::u16string WithTrailingDelim(std::u16string_view path) {
  std::u16string out(path);
  // Either separator ends a folder: Windows accepts "/" as well, and made-up test paths use "\".
  if (!out.empty() && out.back() != u'\\' && out.back() != u'/') out += kPathDelim;
  return out;
}

std::u16string FolderOf(std::u16string_view filePath) {
  // Either separator counts: Windows accepts "/" too, and paths may arrive in either form.
  const size_t cut = filePath.find_last_of(u"\\/");
  // A bare file name such as "a.exe" has no separator and gives an empty folder; "C:\A\b.exe" cuts
  // at index 4 and gives "C:\A\".
  if (cut == std::u16string_view::npos) return {};
  return std::u16string(filePath.substr(0, cut + 1));
}

std::u16string SuiteFolderFor(std::u16string_view appDir) {
  if (LowerCaseText(appDir).find(u"toolnest") != std::u16string::npos) return std::u16string(appDir);
  return std::u16string(kDefaultSuiteDir);
}

TAppMode DetectAppMode(std::u16string_view appDir, std::u16string_view exePath, std::u16string_view suiteDir) {
  const std::u16string suite = LowerCaseText(suiteDir);
  // The emptiness check is needed because finding an empty string returns 0, which would make
  // every folder match.
  if (!suite.empty() && LowerCaseText(appDir).find(suite) != std::u16string::npos) return amToolnest;
  if (LowerCaseText(exePath).find(u"portable") != std::u16string::npos) return amPortable;
  return amSetup;
}

std::u16string MakeTempDir(std::u16string_view systemTemp,
                           const std::function<bool(const std::u16string&)>& createDir) {
  const std::u16string temp = WithTrailingDelim(systemTemp);
  if (temp.empty()) return temp;
  std::u16string own = temp + u"Lookwise" + kPathDelim;
  if (createDir && createDir(own)) return own;
  return temp;
}

TAppFolders ResolveAppFolders(std::u16string_view exePath, std::u16string_view systemTemp,
                              const std::function<bool(const std::u16string&)>& createDir) {
  TAppFolders f;
  f.FExePath = std::u16string(exePath);
  f.FTempDir = MakeTempDir(systemTemp, createDir);
  f.FAppDir = FolderOf(exePath);
  f.FSuiteDir = SuiteFolderFor(f.FAppDir);
  // The mode is set last because it needs FSuiteDir. When SuiteFolderFor returned FAppDir itself,
  // FAppDir contains the suite folder, so the mode is amToolnest.
  f.FAppMode = DetectAppMode(f.FAppDir, f.FExePath, f.FSuiteDir);
  return f;
}

char16_t DriveLetterOf(std::u16string_view folder) {
  // Only an "X:" start counts: "c:\x" gives 'C', while "\\server\share" and "1:" give 0.
  if (folder.size() < 2 || folder[1] != u':') return 0;
  const char16_t c = folder[0];
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  if (c >= u'A' && c <= u'Z') return c;
  return 0;
}

}  // namespace lw::app
