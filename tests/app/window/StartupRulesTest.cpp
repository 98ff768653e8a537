// Start switches, show signals, priorities, screen readers and the display fingerprint.
#include <gtest/gtest.h>

#include <set>

#include "app/window/StartupRules.h"
#include "support/U16.h"

namespace lw::app {
namespace {

TEST(StartupRules, ArgumentsFollowTheProgramPath) {
  // The program path is removed whether or not it is quoted. The rest is returned with its leading
  // space, and it is empty when the path stands alone, even after leading blanks.
  EXPECT_EQ(ArgumentsOf(u"\"C:\\Program Files\\lookwise.exe\" /tray"), u" /tray");
  EXPECT_EQ(ArgumentsOf(u"lookwise.exe zanzibar /F"), u" zanzibar /F");
  EXPECT_EQ(ArgumentsOf(u"\"lookwise.exe\""), u"");
  EXPECT_EQ(ArgumentsOf(u"  Z:\\a\\lookwise.exe"), u"");
}

// The switches are case-insensitive and repeating one changes nothing. /admin also counts as a
// command-line start, while /tray alone and a bare term do not.
TEST(StartupRules, StartSwitches) {
  struct Case {
    const char16_t* args;
    bool tray, commandLine, admin;
  } cases[] = {
      {u"", false, false, false},
      {u" /tray", true, false, false},
      {u" /TRAY", true, false, false},
      {u" /tray /tray", true, false, false},
      {u" \"foo\" /F", false, true, false},
      {u" /tray \"foo\" /NOSTART", true, true, false},
      {u" /admin", false, true, true},
      {u" zanzibar", false, false, false},  // terms alone start the search but keep the single-instance rule
  };
  for (const Case& c : cases) {
    const TStartSwitches s = ReadStartSwitches(c.args);
    EXPECT_EQ(s.Tray, c.tray) << test::N(c.args);
    EXPECT_EQ(s.CommandLineStart, c.commandLine) << test::N(c.args);
    EXPECT_EQ(s.Admin, c.admin) << test::N(c.args);
  }
}

TEST(StartupRules, ShowSignalSearchSkipsTheLastOneActedUpon) {
  // The index goes into the name as shown, with no padding.
  EXPECT_EQ(ShowMutexName(42), u"Global\\Lookwise_Show1.842");
  std::set<int> present{17, 42};
  auto exists = [&](int i) { return present.count(i) > 0; };
  // FindShowSignal returns a present index other than the one last acted upon, or -1 when none is
  // left. This stops one lingering signal from being answered again and again.
  EXPECT_EQ(FindShowSignal(-1, exists), 17);
  EXPECT_EQ(FindShowSignal(17, exists), 42);
  present = {17};
  EXPECT_EQ(FindShowSignal(17, exists), -1);
  present = {99};
  EXPECT_EQ(FindShowSignal(-1, exists), 99);
}

TEST(StartupRules, Priority) {
  // When the first flag is set, the priority is always low. Otherwise the second flag chooses
  // between high and normal.
  EXPECT_EQ(PriorityFor(true, true), ppLow);
  EXPECT_EQ(PriorityFor(true, false), ppLow);
  EXPECT_EQ(PriorityFor(false, false), ppNormal);
  EXPECT_EQ(PriorityFor(false, true), ppHigh);
}

TEST(StartupRules, ScreenReaderNames) {
  // Only the file name of a path is compared, case-insensitively and as a whole name, so
  // "nvda.exe.bak" does not match. The list holds 9 names.
  EXPECT_TRUE(IsScreenReaderProcess(u"NVDA.EXE"));
  EXPECT_TRUE(IsScreenReaderProcess(u"C:\\Program Files\\Freedom Scientific\\jfw.exe"));
  EXPECT_TRUE(IsScreenReaderProcess(u"supernova.exe"));
  EXPECT_FALSE(IsScreenReaderProcess(u"notepad.exe"));
  EXPECT_FALSE(IsScreenReaderProcess(u"nvda.exe.bak"));
  EXPECT_EQ(ScreenReaderProcessNames().size(), 9u);
}

TEST(StartupRules, EnvironmentFingerprint) {
  // The seven numbers are joined with colons in argument order, so a change in any one of them
  // gives a different string.
  EXPECT_EQ(EnvironmentFingerprint(96, 96, 1280, 1024, 0, 1280, 1024), u"96:96:1280:1024:0:1280:1024");
  EXPECT_NE(EnvironmentFingerprint(120, 96, 1280, 1024, 0, 1280, 1024),
            EnvironmentFingerprint(96, 96, 1280, 1024, 0, 1280, 1024));
}

}  // namespace
}  // namespace lw::app
