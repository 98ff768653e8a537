/*
 * Pure start-up rules. These functions split the command line, read the start switches, name the
 * show-signal mutexes and poll them through a probe the caller supplies. They also choose the
 * process priority, recognise screen-reader processes and build the display fingerprint as
 * colon-joined numbers.
 */
#include "app/window/StartupRules.h"

#include <array>
#include <string>

#include "engine/FastStringCaseUtils.h"

namespace lw::app {

namespace {

// std::to_string yields only ASCII digits and a minus sign, so widening each char gives the same
// text in UTF-16.
std::u16string Decimal(long long n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

constexpr std::array<std::u16string_view, 9> kScreenReaders = {
    u"nvda.exe", u"narrator.exe", u"jaws.exe",      u"jfw.exe",    u"gwmicro.exe",
    u"eyes.exe", u"sprnova.exe",  u"supernova.exe", u"ztexec.exe",
};

}  // namespace

std::u16string_view ArgumentsOf(std::u16string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
  // A quoted path ends at its closing quote, and with no closing quote nothing counts as
  // arguments. The rest keeps its leading blank, so "\"C:\lw.exe\" /tray" gives " /tray".
  if (i < line.size() && line[i] == u'"') {
    const size_t close = line.find(u'"', i + 1);
    if (close == std::u16string_view::npos) return {};
    i = close + 1;
  } else {
    while (i < line.size() && line[i] != u' ' && line[i] != u'\t') ++i;
  }
  return line.substr(i);
}

TStartSwitches ReadStartSwitches(std::u16string_view arguments) {
  TStartSwitches s;
  std::u16string rest(arguments);
  size_t at;
  // Every "/tray" is removed before the slash test, so "/tray" alone is not a command-line start,
  // while "/tray /admin" still is through the slash of "/admin".
  while ((at = FindNoCase(rest, u"/tray")) != std::u16string::npos) {
    s.Tray = true;
    rest.erase(at, 5);
  }
  s.Admin = FindNoCase(rest, u"/admin") != std::u16string::npos;
  s.CommandLineStart = rest.find(u'/') != std::u16string::npos;
  return s;
}

std::u16string ShowMutexName(int index) { return std::u16string(kShowMutexPrefix) + Decimal(index); }

int FindShowSignal(int lastIndex, const std::function<bool(int)>& exists) {
  // Skipping lastIndex passes over the signal found by the previous poll when it still exists.
  for (int i = 0; i <= 99; ++i)
    if (i != lastIndex && exists(i)) return i;
  return -1;
}

TProcPriority PriorityFor(bool hidden, bool searching) {
  if (hidden) return ppLow;
  return searching ? ppHigh : ppNormal;
}

std::span<const std::u16string_view> ScreenReaderProcessNames() { return kScreenReaders; }

bool IsScreenReaderProcess(std::u16string_view exeName) {
  for (std::u16string_view n : kScreenReaders)
    if (EndsWithNoCase(exeName, n)) return true;
  return false;
}

std::u16string EnvironmentFingerprint(int windowPpi, int screenPpi, int screenWidth, int screenHeight,
                                      int monitorNumber, int monitorWidth, int monitorHeight) {
  std::u16string out;
  for (int v : {windowPpi, screenPpi, screenWidth, screenHeight, monitorNumber, monitorWidth, monitorHeight}) {
    if (!out.empty()) out += u':';
    out += Decimal(v);
  }
  return out;
}

}  // namespace lw::app
