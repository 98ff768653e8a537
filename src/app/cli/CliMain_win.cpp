// lookwise-cli.exe: the console front end. Only the Windows side lives here: the argument vector,
// the standard handles, the output file and Ctrl+C. Everything else is RunCli (CliRun.cpp).
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "app/settings/AppFolders.h"
#include "app/settings/SettingsDefaults.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchTypes.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "walk/RegistryRoots_win.h"
#include "walk/SearchSources.h"

namespace {

std::atomic<bool> gInterrupted{false};

// Ctrl+C and Ctrl+Break stop the search the way the Stop button does; the run then writes what
// it found and its summary and returns normally.
BOOL WINAPI OnConsoleControl(DWORD type) {
  if (type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT) {
    gInterrupted = true;
    lw::SearchGlobals().RaiseAbortLevel(lw::abStop);
    return TRUE;
  }
  return FALSE;
}

// Writes all bytes to a handle, in pieces a pipe accepts.
void WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

lw::TCliWriter StdWriter(DWORD which) {
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return [](std::string_view) {};
  return [h](std::string_view bytes) { WriteAll(h, bytes); };
}

lw::TCliWriter OpenOutFile(const std::u16string& path) {
  auto file = std::make_shared<lw::platform::UniqueFileHandle>(CreateFileW(
      lw::platform::W(path), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file->Valid()) return {};
  return [file](std::string_view bytes) { WriteAll(file->Get(), bytes); };
}

lw::TCliPathKind PathKind(const std::u16string& path) {
  if (lw::StartsWithNoCase(path, u"hkey_")) {
    const lw::TRegistryPath rp = lw::SplitRegistryPath(path);
    const HKEY root = lw::RegistryRootHandle(rp.Root);
    if (!root) return lw::TCliPathKind::Missing;
    lw::platform::UniqueRegKey key;
    const LONG rc = RegOpenKeyExW(root, lw::platform::W(lw::RegistryKeyPathForOpen(rp.KeyPath)), 0,
                                  KEY_READ | KEY_WOW64_64KEY, key.Put());
    // A key the user may not read is there all the same.
    return rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND ? lw::TCliPathKind::Missing
                                                                    : lw::TCliPathKind::Folder;
  }
  std::u16string p = path;
  // "c:\dir\" names the folder; only a drive's root keeps its backslash.
  while (p.size() > 3 && p.back() == u'\\') p.pop_back();
  const DWORD a = GetFileAttributesW(lw::platform::W(lw::platform::SystemPath(p)));
  if (a == INVALID_FILE_ATTRIBUTES) return lw::TCliPathKind::Missing;
  return (a & FILE_ATTRIBUTE_DIRECTORY) ? lw::TCliPathKind::Folder : lw::TCliPathKind::File;
}

std::u16string FullPath(const std::u16string& path) {
  const DWORD n = GetFullPathNameW(lw::platform::W(path), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  const DWORD m = GetFullPathNameW(lw::platform::W(path), n, full.data(), nullptr);
  if (m == 0 || m >= n) return path;
  full.resize(m);
  return lw::platform::FromW(full.c_str());
}

lw::TDefaultSourceLists DefaultLists() {
  lw::TDefaultSourceLists d;
  d.Includes = lw::app::BuildDefaultIncludes();
  d.Excludes = lw::app::BuildDefaultExcludes(lw::app::SystemMachineFolders());
  d.ExcludesQuick = lw::app::BuildDefaultExcludesQuick();
  return d;
}

}  // namespace

int wmain(int, wchar_t**) {
  lw::platform::MarkMainThread();
  lw::InitCaseMaps();
  // Shells and Wine strip or escape quotes, so the raw command line is not parsed here: the
  // system's argument vector is what the user meant.
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::u16string> args;
  for (int i = 1; argv && i < argc; ++i) args.push_back(lw::platform::FromW(argv[i]));
  if (argv) LocalFree(argv);

  // A console shows the UTF-8 bytes as text; pipes and files get them unchanged.
  DWORD mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) SetConsoleOutputCP(CP_UTF8);
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);

  lw::SearchGlobals().SetTempDir(lw::app::AppFolders_Init().FTempDir);
  // For the shell's property stores of /Extract; the walkers set up their own threads.
  lw::platform::ComScope com(COINIT_APARTMENTTHREADED);

  lw::TCliEnvironment env;
  env.Out = StdWriter(STD_OUTPUT_HANDLE);
  env.Err = StdWriter(STD_ERROR_HANDLE);
  env.OpenOutFile = OpenOutFile;
  env.DefaultLists = DefaultLists;
  env.Interrupted = &gInterrupted;
  env.PathKind = PathKind;
  env.FullPath = FullPath;
  // A console or a terminal (a character device); pipes and files are disk or pipe handles.
  env.OutIsTerminal = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR;
  return lw::RunCli(args, env);
}
