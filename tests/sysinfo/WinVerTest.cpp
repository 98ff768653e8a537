// The Windows name, edition and version texts as pure functions of the version record.
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf.h"
#include "sysinfo/WinVer.h"

namespace lw::sysinfo {
namespace {

// Compared as UTF-8 so failures print readable text.
std::string U8(const std::u16string& s) { return Utf16ToUtf8(s); }

// One WindowsName case: a label printed on failure, the version record, and the exact expected
// name.
struct NameCase {
  const char* what;
  TVersionRecord v;
  const char* expected;
};

// A workstation record with only these fields set; the rest keep TVersionRecord's defaults.
// native64 decides between the (x64) and (x32) suffix in the cases below.
TVersionRecord Ws(uint32_t major, uint32_t minor, uint32_t build, std::optional<uint32_t> product,
                  bool native64 = true) {
  TVersionRecord v;
  v.Major = major;
  v.Minor = minor;
  v.Build = build;
  v.ProductType = kProductWorkstation;
  v.ProductInfo = product;
  v.Native64 = native64;
  return v;
}

// Built on Ws, so the record stays 64-bit; only the product type and suite mask change.
TVersionRecord Srv(uint32_t major, uint32_t minor, uint32_t build, std::optional<uint32_t> product,
                   uint16_t suite = 0) {
  TVersionRecord v = Ws(major, minor, build, product);
  v.ProductType = kProductServer;
  v.SuiteMask = suite;
  return v;
}

// Applies one change to a copy of the record, letting a table entry set a field Ws and Srv take no
// argument for, such as SuiteMask or MediaCenter; the capture-less lambdas in the table convert to
// this function pointer.
TVersionRecord With(TVersionRecord v, void (*f)(TVersionRecord&)) {
  f(v);
  return v;
}

TEST(WindowsName, FollowsVersionEditionAndBitness) {
  // The version number alone does not fix the name. 10.0 becomes Windows 11 from build 20000 up;
  // 6.4 and 11.0 are named Windows 10; for 10.0 servers the build picks the year (14393 gives
  // 2016, 17763 gives 2019, 20348 gives 2022, 26100 gives none). Product 0x30 is 48, which
  // EditionText turns into "Professional ".
  const NameCase cases[] = {
      {"Windows 10 Pro", Ws(10, 0, 19045, 0x30), "Windows 10 Professional (x64)"},
      {"Windows 11 reports 10.0 with build 22000+", Ws(10, 0, 22631, 0x30), "Windows 11 Professional (x64)"},
      {"build 20000 is already Windows 11", Ws(10, 0, 20000, 4), "Windows 11 Enterprise (x64)"},
      {"a 32-bit Windows", Ws(10, 0, 19045, 0x30, false), "Windows 10 Professional (x32)"},
      {"6.4 counts as Windows 10", Ws(6, 4, 9841, 0x30), "Windows 10 Professional (x64)"},
      {"Windows 8", Ws(6, 2, 9200, 0x30), "Windows 8 Professional (x64)"},
      {"Windows 8.1", Ws(6, 3, 9600, 0x30), "Windows 8.1 Professional (x64)"},
      {"Windows 7 Ultimate", Ws(6, 1, 7601, 1), "Windows 7 Ultimate (x64)"},
      {"Vista Home Premium", Ws(6, 0, 6002, 3, false), "Windows Vista Home Premium (x32)"},
      {"Windows 2000", Ws(5, 0, 2195, std::nullopt, false), "Windows 2000 Professional (x32)"},
      {"XP without additions", Ws(5, 1, 2600, std::nullopt, false), "Windows XP Professional Edition (x32)"},
      {"XP Home", With(Ws(5, 1, 2600, std::nullopt, false), [](TVersionRecord& v) { v.SuiteMask = kSuitePersonal; }),
       "Windows XP Home Edition (x32)"},
      {"XP Media Center", With(Ws(5, 1, 2600, std::nullopt, false), [](TVersionRecord& v) { v.MediaCenter = true; }),
       "Windows XP Media Center Edition (x32)"},
      {"XP x64 is 5.2", Ws(5, 2, 3790, std::nullopt), "Windows XP Professional Edition (x64)"},
      {"no edition known", Ws(10, 0, 19045, std::nullopt), "Windows 10 (x64)"},
      {"a product type without a text", Ws(10, 0, 19045, 0x9999), "Windows 10 (x64)"},
      {"Windows 10 Home (a later product type)", Ws(10, 0, 19045, 101), "Windows 10 Home (x64)"},
      {"unknown product (0) collapses its spaces", Ws(10, 0, 19045, 0), "Windows 10 An unknown product (x64)"},
      {"major above 9 without a rule", Ws(11, 0, 100, 0x30), "Windows 10 Professional (x64)"},
      {"Server 2003 R2 Enterprise",
       With(Srv(5, 2, 3790, std::nullopt, kSuiteEnterprise), [](TVersionRecord& v) { v.ServerR2 = true; }),
       "Windows Server 2003 R2 Enterprise Edition (x64)"},
      {"Server 2000 Advanced", Srv(5, 0, 2195, std::nullopt, kSuiteEnterprise), "Windows 2000 Advanced Server (x64)"},
      {"Server 2008", Srv(6, 0, 6001, 7), "Windows Server 2008 Standard (full installation) (x64)"},
      {"Server 2008 R2", Srv(6, 1, 7601, 7), "Windows Server 2008 R2 Standard (full installation) (x64)"},
      {"Server 2012 by build", Srv(6, 2, 9200, 7), "Windows Server 2012 Standard (full installation) (x64)"},
      {"Server 2012 R2 by build", Srv(6, 3, 9600, 7), "Windows Server 2012 R2 Standard (full installation) (x64)"},
      {"Server 2016", Srv(10, 0, 14393, 7), "Windows Server 2016 Standard (full installation) (x64)"},
      {"Server 2019", Srv(10, 0, 17763, 8, kSuiteDatacenter),
       "Windows Server 2019 Server Datacenter (full installation) Datacenter Edition (x64)"},
      {"Server 2022", Srv(10, 0, 20348, 7), "Windows Server 2022 Standard (full installation) (x64)"},
      {"a later server still says what it is", Srv(10, 0, 26100, 7),
       "Windows Server Standard (full installation) (x64)"},
      {"a domain controller is a server", With(Srv(10, 0, 17763, 7), [](TVersionRecord& v) { v.ProductType = 2; }),
       "Windows Server 2019 Standard (full installation) (x64)"},
  };
  // All cases share one EXPECT, so the label tells which one failed.
  for (const NameCase& c : cases) EXPECT_EQ(U8(WindowsName(c.v)), c.expected) << c.what;
}

TEST(WindowsName, EditionTableHasTheListedValuesAndGaps) {
  // Entries keep their own leading and trailing spaces. 25 and 57 are gaps that give empty text,
  // even though their neighbours (24, 26, 56) have entries.
  EXPECT_EQ(U8(EditionText(1)), "Ultimate ");
  EXPECT_EQ(U8(EditionText(24)), " for Windows Essential Server Solutions ");
  EXPECT_EQ(U8(EditionText(25)), "");
  EXPECT_EQ(U8(EditionText(26)), "Home Premium N ");
  EXPECT_EQ(U8(EditionText(42)), "Microsoft Hyper-V Server ");
  EXPECT_EQ(U8(EditionText(47)), "Starter N ");
  EXPECT_EQ(U8(EditionText(48)), "Professional ");
  EXPECT_EQ(U8(EditionText(50)), " Small Business Server 2011 Essentials ");
  EXPECT_EQ(U8(EditionText(56)), "MultiPoint ");
  EXPECT_EQ(U8(EditionText(66)), "Starter E ");
  EXPECT_EQ(U8(EditionText(71)), "Ultimate E ");
  EXPECT_EQ(U8(EditionText(57)), "");
}

TEST(WindowsName, ServicePackAndVersionDetail) {
  // (3, 0) gives SP3 without a dot, while (1, 1) gives SP1.1.
  EXPECT_EQ(U8(ServicePackText(0, 0)), "");
  EXPECT_EQ(U8(ServicePackText(3, 0)), "SP3");
  EXPECT_EQ(U8(ServicePackText(1, 1)), "SP1.1");
  // The leading numbers are major × 65536 + minor, in hex and then decimal: 10.0 gives 0x000A0000
  // = 655360, and 6.3 gives 0x00060003 = 393219. The number in parentheses is 1 for the
  // workstation record and 3 for the server one.
  EXPECT_EQ(U8(VersionDetail(Ws(10, 0, 19045, 0x30))), "000A0000 / 655360 = 10.0.19045 (1)");
  EXPECT_EQ(U8(VersionDetail(Srv(6, 3, 9600, 7))), "00060003 / 393219 = 6.3.9600 (3)");
}

TEST(WindowsName, DescriptionWithAndWithoutMemory) {
  const TVersionRecord v = Ws(10, 0, 19045, 0x30);
  // With std::nullopt for memory, both memory fields read -1 while the name is still filled in.
  const TWindowsInfo2 without = DescribeWindows(v, std::nullopt);
  EXPECT_EQ(without.TotalPhysicalMemory, -1);
  EXPECT_EQ(without.MemoryGB, -1);
  EXPECT_EQ(U8(without.WindowsString), "Windows 10 Professional (x64)");
  // 17,179,869,184 bytes is exactly 16 × 2^30, so MemoryGB counts in units of 2^30 bytes.
  EXPECT_EQ(DescribeWindows(v, uint64_t{17'179'869'184}).MemoryGB, 16);
  EXPECT_EQ(DescribeWindows(v, uint64_t{8'321'499'136}).MemoryGB, 8);  // 7.75 GB rounds up
  // Zero gives 0, not -1, so a failed query stays distinct from no query at all.
  EXPECT_EQ(DescribeWindows(v, uint64_t{0}).MemoryGB, 0);              // a failed query
}

}  // namespace
}  // namespace lw::sysinfo
