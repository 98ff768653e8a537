// The system description as this Windows (here: Wine's 64-bit prefix) reports it.
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf.h"
#include "sysinfo/WinVer.h"

namespace lw::sysinfo {
namespace {

TEST(WindowsInfo, A64BitSystemIsNamedX64WhateverTheProcess) {
  // This program is 64-bit, so IsWow64Process would say false here; the name must still say x64.
  EXPECT_TRUE(IsNative64BitWindows());
  const std::string name = Utf16ToUtf8(GetWindowsInfo(false).WindowsString);
  EXPECT_TRUE(name.starts_with("Windows ")) << name;
  EXPECT_TRUE(name.ends_with(" (x64)")) << name;
}

TEST(WindowsInfo, MemoryOnlyWhenAskedAndCached) {
  EXPECT_EQ(GetWindowsInfo(false).MemoryGB, -1);
  const TWindowsInfo2& with = GetWindowsInfo(true);
  EXPECT_GT(with.TotalPhysicalMemory, 0);
  EXPECT_GE(with.MemoryGB, 0);
  EXPECT_EQ(&GetWindowsInfo(true), &with);
  EXPECT_GE(with.Major, 6u);
}

TEST(WindowsInfo, ComputerNameIsRead) {
  const std::u16string name = GetComputerNameText();
  EXPECT_FALSE(name.empty());
  EXPECT_NE(name, u"[n/a]");
}

}  // namespace
}  // namespace lw::sysinfo
