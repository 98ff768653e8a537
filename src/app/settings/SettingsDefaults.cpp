/*
 * Builds the default include and exclude lists for a search from the machine's fixed drives and
 * fixed registry branches, and caches them as text joined with CRLF. Includes are each fixed drive
 * root followed by three registry hives. Excludes are folders found on each drive by name or
 * presence, sorted without regard to case, then registry class branches; the quick variant adds
 * kQuickExcludes after them. TDefaultLists builds each text from FMachine on first request and
 * keeps it. SplitLines turns such text back into lines, whatever line breaks it uses.
 */
#include "app/settings/SettingsDefaults.h"

#include <algorithm>

#include "engine/FastStringCaseUtils.h"

namespace lw::app {

namespace {

// The registry roots of the default includes, appended after the drive roots.
constexpr std::u16string_view kRegistryIncludes[] = {u"HKEY_CLASSES_ROOT\\", u"HKEY_LOCAL_MACHINE\\",
                                                     u"HKEY_CURRENT_USER\\"};

// Appended after the sort, so these always close the exclusion list in this order.
constexpr std::u16string_view kRegistryClassExcludes[] = {
    u"HKEY_LOCAL_MACHINE\\Software\\Classes\\", u"HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Classes\\",
    u"HKEY_CURRENT_USER\\Software\\Classes\\", u"HKEY_CURRENT_USER\\Software\\Wow6432Node\\Classes\\"};

// Heavy folders and registry branches a quick search skips. "HKEY_CLASSES_ROOT\Interface\"
// appears twice in the list the program has always used; kept, as a stored exclusion list may
// be compared with it line by line.
constexpr std::u16string_view kQuickExcludes[] = {
    u"C:\\Windows\\WinSxS\\",
    u"C:\\Windows\\Servicing\\",
    u"C:\\Windows\\Boot\\",
    u"C:\\Windows\\Microsoft.NET\\Assembly\\",
    u"C:\\Windows\\Assembly\\",
    u"C:\\Windows\\SystemResources\\",
    u"C:\\Windows\\syswow64\\",
    u"C:\\Windows\\system32\\DriverStore\\",
    u"C:\\Windows\\softwaredistribution\\",
    u"C:\\Windows\\serviceprofiles\\",
    u"C:\\Windows\\rescache\\",
    u"C:\\Windows\\Microsoft.NET\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SideBySide\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Perflib\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432NODE\\Microsoft\\Windows\\CurrentVersion\\Installer\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432NODE\\Microsoft\\Windows\\CurrentVersion\\SideBySide\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows NT\\CurrentVersion\\Perflib\\",
    u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\",
    u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SideBySide\\",
    u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Perflib\\",
    u"HKEY_CURRENT_USER\\SOFTWARE\\WOW6432NODE\\Microsoft\\Windows\\CurrentVersion\\Installer\\",
    u"HKEY_CURRENT_USER\\SOFTWARE\\WOW6432NODE\\Microsoft\\Windows\\CurrentVersion\\SideBySide\\",
    u"HKEY_CURRENT_USER\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows NT\\CurrentVersion\\Perflib\\",
    u"HKEY_LOCAL_MACHINE\\COMPONENTS\\",
    u"HKEY_LOCAL_MACHINE\\Schema\\",
    u"HKEY_CLASSES_ROOT\\Interface\\",
    u"HKEY_CURRENT_USER\\System\\",
    u"HKEY_LOCAL_MACHINE\\System\\",
    u"HKEY_CLASSES_ROOT\\Interface\\",
    u"HKEY_CLASSES_ROOT\\WOW6432NODE\\Interface\\",
    u"HKEY_CLASSES_ROOT\\LOCAL SETTINGS\\Software\\Microsoft\\",
    u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Shell\\BagMRU\\",
    u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Shell\\Bags\\",
};

// Upper-cases lower-case letters ('c' becomes 'C'), then drops anything that is not a letter or
// that IsFixedDrive rejects; the order is that of LogicalDrives.
std::vector<char16_t> FixedDrives(TMachineFolders& machine) {
  std::vector<char16_t> out;
  for (char16_t c : machine.LogicalDrives()) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c >= u'A' && c <= u'Z' && machine.IsFixedDrive(c)) out.push_back(c);
  }
  return out;
}

// 'D' gives "D:\".
std::u16string Root(char16_t letter) { return std::u16string{letter, u':', u'\\'}; }

}  // namespace

std::vector<std::u16string> BuildDefaultIncludes(TMachineFolders& machine) {
  std::vector<std::u16string> out;
  for (char16_t d : FixedDrives(machine)) out.push_back(Root(d));
  for (std::u16string_view r : kRegistryIncludes) out.emplace_back(r);
  return out;
}

std::vector<std::u16string> BuildDefaultExcludes(TMachineFolders& machine) {
  std::vector<std::u16string> out;
  for (char16_t d : FixedDrives(machine)) {
    const std::u16string root = Root(d);
    for (const std::u16string& name : machine.TopLevelFolders(d)) {
      const std::u16string lname = LowerCaseText(name);
      // The name match ignores case, so "Recovery" or "MyQuarantine" is taken; the '$' test looks
      // at the name as stored. The path keeps the folder's own case and gets a trailing backslash.
      if (lname.find(u"sandbox") != std::u16string::npos || lname.find(u"quarantine") != std::u16string::npos ||
          lname.find(u"recover") != std::u16string::npos || (!name.empty() && name[0] == u'$'))
        out.push_back(root + name + u"\\");
    }
    // The Boot folder is looked for on drive C only.
    if (d == u'C' && machine.FolderExists(root + u"Boot\\")) out.push_back(root + u"Boot\\");
    for (std::u16string_view sub : {u"ProgramData\\", u"PerfLogs\\", u"System Volume Information\\"}) {
      std::u16string path = root + std::u16string(sub);
      if (machine.FolderExists(path)) out.push_back(std::move(path));
    }
  }
  // Compares lower-cased copies, so "C:\$Recycle.Bin\" and "C:\ProgramData\" order without regard
  // to case; the stable sort keeps paths that differ only in case in the order they were found.
  std::stable_sort(out.begin(), out.end(), [](const std::u16string& a, const std::u16string& b) {
    return LowerCaseText(a) < LowerCaseText(b);
  });
  for (std::u16string_view r : kRegistryClassExcludes) out.emplace_back(r);
  return out;
}

std::vector<std::u16string> BuildDefaultExcludesQuick(TMachineFolders& machine) {
  // Same content as the FExcludesQuick text that TDefaultLists::Excludes builds.
  std::vector<std::u16string> out = BuildDefaultExcludes(machine);
  for (std::u16string_view q : kQuickExcludes) out.emplace_back(q);
  return out;
}

// Forms that ask the system's own machine folders.
std::vector<std::u16string> BuildDefaultIncludes() { return BuildDefaultIncludes(SystemMachineFolders()); }
std::vector<std::u16string> BuildDefaultExcludes() { return BuildDefaultExcludes(SystemMachineFolders()); }
std::vector<std::u16string> BuildDefaultExcludesQuick() { return BuildDefaultExcludesQuick(SystemMachineFolders()); }

// No line break after the last line: {"A","B"} gives "A\r\nB", an empty list gives empty text.
std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  std::u16string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += u"\r\n";
    out += lines[i];
  }
  return out;
}

// CR, LF and CRLF each end one line. "A\r\nB\n" gives {"A","B"}: a final break adds no empty line.
// "A\n\nB" gives {"A","","B"}, and empty text gives no lines.
std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = pos;
    while (eol < text.size() && text[eol] != u'\r' && text[eol] != u'\n') ++eol;
    out.emplace_back(text.substr(pos, eol - pos));
    // Steps over CRLF as one break, but over a lone CR or LF as one.
    if (eol < text.size()) eol += (text[eol] == u'\r' && eol + 1 < text.size() && text[eol + 1] == u'\n') ? 2 : 1;
    pos = eol;
  }
  return out;
}

// Built once per TDefaultLists; drives that change later are not seen.
const std::u16string& TDefaultLists::Includes() {
  if (!FIncludes) FIncludes = JoinLines(BuildDefaultIncludes(FMachine));
  return *FIncludes;
}

// One drive scan fills both texts, so the quick text is the normal list with kQuickExcludes after
// it.
const std::u16string& TDefaultLists::Excludes() {
  if (!FExcludes) {
    std::vector<std::u16string> ex = BuildDefaultExcludes(FMachine);
    FExcludes = JoinLines(ex);
    for (std::u16string_view q : kQuickExcludes) ex.emplace_back(q);
    FExcludesQuick = JoinLines(ex);
  }
  return *FExcludes;
}

// Calling Excludes first ensures FExcludesQuick holds a value before it is read.
const std::u16string& TDefaultLists::ExcludesQuick() {
  Excludes();
  return *FExcludesQuick;
}

}  // namespace lw::app
