/*
 * Turns a version record into the About page texts without touching the system. WindowsName gets
 * the edition text from EditionText and passes it to WorkstationName or ServerName, depending on
 * the product type. It then collapses doubled spaces, trims the ends and appends the bitness.
 * Table texts carry padding spaces because pieces are joined blindly and cleaned only at the end.
 * DescribeWindows gathers this, the service pack, the version numbers and an optional memory
 * figure into one TWindowsInfo2.
 */
#include "sysinfo/WinVer.h"

#include <array>
#include <cmath>
#include <string_view>

namespace lw::sysinfo {

namespace {

// Widens each byte to one char16_t, so only ASCII input keeps its meaning.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::u16string Decimal(uint64_t n) { return Ascii(std::to_string(n)); }

// Edition texts of the product types, in value order from 0; gaps are types without a text.
constexpr std::array<std::u16string_view, 72> kEditions = {
    u" An unknown product ",  // 0
    u"Ultimate ",
    u"Home Basic ",
    u"Home Premium ",
    u"Enterprise ",
    u"Home Basic N ",
    u"Business ",
    u"Standard (full installation) ",
    u"Server Datacenter (full installation) ",
    u"Small Business ",
    u"Server Enterprise (full installation) ",  // 10
    u"Starter ",
    u"Server Datacenter (core installation) ",
    u"Standard (core installation) ",
    u"Server Enterprise (core installation) ",
    u"Server Enterprise for Itanium-based Systems ",
    u"Business N ",
    u"Web Edition (full installation) ",
    u"HPC Edition ",
    u"Storage Essentials ",
    u"Storage Express ",  // 20
    u"Storage Standard ",
    u"Storage Workgroup ",
    u"Storage Enterprise ",
    u" for Windows Essential Server Solutions ",
    u"",
    u"Home Premium N ",
    u"Enterprise N ",
    u"Ultimate N ",
    u"Web Server (core installation) ",
    u"Essential Business Server Management Server",  // 30
    u"Essential Business Server Security Server ",
    u"Essential Business Server Messaging Server ",
    u"Foundation ",
    u" Home Server 2011 ",
    u"without Hyper-V for Windows Essential Server Solutions ",
    u"Standard without Hyper-V (full installation) ",
    u"Server Datacenter without Hyper-V (full installation) ",
    u"Server Enterprise without Hyper-V (full installation) ",
    u"Server Datacenter without Hyper-V (core installation) ",
    u"Standard without Hyper-V (core installation) ",  // 40
    u"Server Enterprise without Hyper-V (core installation) ",
    u"Microsoft Hyper-V Server ",
    u"",
    u"",
    u"",
    u"",
    u"Starter N ",  // 47
    u"Professional ",
    u"Professional N ",
    u" Small Business Server 2011 Essentials ",  // 50
    u"",
    u"",
    u"",
    u"",
    u"",
    u"MultiPoint ",  // 56
    u"",
    u"",
    u"",
    u"",  // 60
    u"",
    u"",
    u"",
    u"",
    u"",
    u"Starter E ",  // 66
    u"Home Basic E ",
    u"Home Premium E ",
    u"Professional E ",
    u"Enterprise E ",  // 70
    u"Ultimate E ",
};

// Product types of today's Windows that the table above predates. Windows 10 and 11 report
// their Home, Education and workstation editions with these values; without them the About
// page would name no edition on most home computers.
struct TLaterEdition {
  uint32_t Type;
  std::u16string_view Text;
};
constexpr TLaterEdition kLaterEditions[] = {
    {72, u"Enterprise Evaluation "},
    {98, u"Home N "},
    {99, u"Home China "},
    {100, u"Home Single Language "},
    {101, u"Home "},
    {121, u"Education "},
    {122, u"Education N "},
    {125, u"Enterprise LTSC "},
    {126, u"Enterprise LTSC N "},
    {161, u"Pro for Workstations "},
    {162, u"Pro for Workstations N "},
    {164, u"Pro Education "},
    {165, u"Pro Education N "},
    {175, u"Enterprise multi-session "},
};

std::u16string CollapseAndTrim(std::u16string s) {
  // Each pass removes one space of the first pair found; e.g. "  Windows 10  Pro " collapses to "
  // Windows 10 Pro " and trims to "Windows 10 Pro".
  size_t at;
  while ((at = s.find(u"  ")) != std::u16string::npos) s.erase(at, 1);
  while (!s.empty() && s.front() == u' ') s.erase(s.begin());
  while (!s.empty() && s.back() == u' ') s.pop_back();
  return s;
}

std::u16string WorkstationName(const TVersionRecord& v, const std::u16string& edition) {
  // Major and minor are packed into one number, 10.0 giving 0xA0000, so versions compare as plain
  // integers.
  const uint32_t ver = (v.Major << 16) + v.Minor;
  // Order matters: Windows 11 still reports version 10.0, so only a build of 20000 or above sets
  // it apart, and this test must come before the 0x60004 one that would call it Windows 10.
  if (v.Build >= 20000) return u"Windows 11 " + edition;
  if (ver == 0x60002) return u"Windows 8 " + edition;
  if (ver == 0x60003) return u"Windows 8.1 " + edition;
  if (ver >= 0x60004) return u"Windows 10 " + edition;
  if (ver == 0x60001) return u"Windows 7 " + edition;
  if (ver == 0x50000) return u"Windows 2000 Professional";
  // XP (5.1, or 5.2 on a workstation) is named from the system metrics and suite bits, not the
  // edition text; with none of them set it is called Professional Edition.
  if (ver == 0x50001 || ver == 0x50002) {
    std::u16string name = u"Windows XP ";
    std::u16string added;
    if (v.TabletPC) added += u"Tablet PC Edition ";
    if (v.MediaCenter) added += u"Media Center Edition ";
    if (v.Starter) added += u"Starter Edition ";
    if (v.SuiteMask & kSuitePersonal) added += u" Home Edition";
    if (v.SuiteMask & kSuiteEmbeddedNT) added += u" Embedded Edition";
    if (added.empty()) added = u" Professional Edition";
    return name + added;
  }
  if (ver == 0x60000) return u"Windows Vista " + edition;
  if (v.Major > 9) return u"Windows 10 " + edition;
  // A version no test matches gives an empty name, so WindowsName returns only the bitness text.
  return {};
}

std::u16string ServerName(const TVersionRecord& v, const std::u16string& edition) {
  const uint32_t ver = (v.Major << 16) + v.Minor;
  std::u16string name;
  if (ver == 0x50000) {
    name = (v.SuiteMask & kSuiteEnterprise) ? u" Windows 2000 Advanced Server" : u" Windows 2000 Server";
  } else if (ver == 0x50002) {
    name = u"Windows Server 2003 ";
    if (v.ServerR2) name += u"R2 ";
    if (v.SuiteMask & kSuiteSmallBusiness) name += u" Small Business Server Edition";
    if (v.SuiteMask & kSuiteEnterprise) name += u" Enterprise Edition";
    if (v.SuiteMask & kSuiteBlade) name += u" Web Edition";
    if (v.SuiteMask & kSuiteComputeServer) name += u" Computer Cluster Edition";
  } else if (ver == 0x60000) {
    name = u"Windows Server 2008 " + edition;
  } else if (ver == 0x60001) {
    name = u"Windows Server 2008 R2 " + edition;
  } else if (ver == 0x70000) {
    name = u"Windows 8 Server " + edition;
  }
  // These build tests run after the version branches and overwrite their result; e.g. build 17763
  // gives "Windows Server 2019 " plus the edition, whatever the branch chose.
  if (v.Build == 9200) name = u"Windows Server 2012 " + edition;
  if (v.Build == 9600) name = u"Windows Server 2012 R2 " + edition;
  if (v.Build >= 14390 && v.Build <= 17134) name = u"Windows Server 2016 " + edition;
  if (v.Build >= 17763 && v.Build <= 17780) name = u"Windows Server 2019 " + edition;
  // Servers newer than the list above: Server 2022 has build 20348; anything else still gets a
  // name that says what it is rather than none at all.
  if (v.Major >= 10 && v.Build == 20348) name = u"Windows Server 2022 " + edition;
  if (name.empty() && v.Major >= 10) name = u"Windows Server " + edition;
  // The suffix is appended to whatever name was built, even an empty one.
  if (v.SuiteMask & kSuiteDatacenter) name += u" Datacenter Edition";
  return name;
}

}  // namespace

std::u16string EditionText(uint32_t productInfo) {
  // Types below 72 index the table directly, so a gap returns its empty text without a search;
  // only larger types are looked up in the later list, one by one.
  if (productInfo < kEditions.size()) return std::u16string(kEditions[productInfo]);
  for (const TLaterEdition& e : kLaterEditions)
    if (e.Type == productInfo) return std::u16string(e.Text);
  return {};
}

std::u16string WindowsName(const TVersionRecord& v) {
  const std::u16string edition = v.ProductInfo ? EditionText(*v.ProductInfo) : std::u16string();
  const std::u16string name =
      v.ProductType == kProductWorkstation ? WorkstationName(v, edition) : ServerName(v, edition);
  // E.g. 10.0 build 19045 with product type 0x30 gives "Windows 10 " + "Professional ", trimmed to
  // "Windows 10 Professional", plus " (x64)" on 64-bit Windows.
  return CollapseAndTrim(name) + (v.Native64 ? u" (x64)" : u" (x32)");
}

std::u16string ServicePackText(uint16_t major, uint16_t minor) {
  // Only both numbers being zero means no service pack; (2, 1) gives "SP2.1" and (0, 1) "SP0.1".
  if (major == 0 && minor == 0) return {};
  std::u16string s = u"SP" + Decimal(major);
  if (minor != 0) s += u"." + Decimal(minor);
  return s;
}

std::u16string VersionDetail(const TVersionRecord& v) {
  const uint32_t ver = (v.Major << 16) + v.Minor;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string hex(8, u'0');
  // Digits are written from the right: position 7 takes the lowest nibble and position 0 the
  // highest, so 10.0 (0xA0000) becomes "000A0000".
  for (int i = 7, n = 0; i >= 0; --i, n += 4) hex[i] = static_cast<char16_t>(kHex[(ver >> n) & 0xF]);
  return hex + u" / " + Decimal(ver) + u" = " + Decimal(v.Major) + u"." + Decimal(v.Minor) + u"." + Decimal(v.Build) +
         u" (" + Decimal(v.ProductType) + u")";
}

TWindowsInfo2 DescribeWindows(const TVersionRecord& v, std::optional<uint64_t> memoryBytes) {
  TWindowsInfo2 info;
  info.WindowsString = WindowsName(v);
  info.ServicePack = ServicePackText(v.ServicePackMajor, v.ServicePackMinor);
  info.Major = v.Major;
  info.Minor = v.Minor;
  info.Build = v.Build;
  info.VersionDetail = VersionDetail(v);
  if (memoryBytes) {
    info.TotalPhysicalMemory = static_cast<int64_t>(*memoryBytes);
    // Rounded to the nearest whole GiB; e.g. 17,000,000,000 bytes are 15.83 GiB and give 16.
    info.MemoryGB = static_cast<int64_t>(std::llround(static_cast<double>(*memoryBytes) / (1024.0 * 1024.0 * 1024.0)));
  }
  return info;
}

}  // namespace lw::sysinfo
