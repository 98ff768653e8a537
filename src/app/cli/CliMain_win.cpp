// lookwise-cli.exe: the console front end. Only the Windows side lives here: the argument vector,
// the standard handles, the output file and Ctrl+C. Everything else is RunCli (CliRun.cpp).
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/AppFolders.h"
#include "app/cli/CliRun.h"
#include "app/settings/SettingsDefaults.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchTypes.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"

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
  return lw::RunCli(args, env);
}
