// The system description of the About page: the Windows name, edition and bitness, the service
// pack, the version numbers and the installed memory. The name is a pure function of a version
// record (portable, tested with tables of cases); WinVer_win.cpp fills the record from the system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lw::sysinfo {

// Product types of the version record.
inline constexpr uint8_t kProductWorkstation = 1;
inline constexpr uint8_t kProductDomainController = 2;
inline constexpr uint8_t kProductServer = 3;

// Suite bits of the version record (the values of the Windows headers).
inline constexpr uint16_t kSuiteSmallBusiness = 0x0001;
inline constexpr uint16_t kSuiteEnterprise = 0x0002;
inline constexpr uint16_t kSuiteEmbeddedNT = 0x0040;
inline constexpr uint16_t kSuiteDatacenter = 0x0080;
inline constexpr uint16_t kSuitePersonal = 0x0200;
inline constexpr uint16_t kSuiteBlade = 0x0400;
inline constexpr uint16_t kSuiteComputeServer = 0x4000;

// What the system reports about itself.
struct TVersionRecord {
  uint32_t Major = 0, Minor = 0, Build = 0;
  uint8_t ProductType = kProductWorkstation;
  uint16_t SuiteMask = 0;
  uint16_t ServicePackMajor = 0, ServicePackMinor = 0;
  // The product type value of GetProductInfo; nullopt when the query is not available.
  std::optional<uint32_t> ProductInfo;
  // System metrics of the Windows XP and Server 2003 editions.
  bool TabletPC = false, MediaCenter = false, Starter = false, ServerR2 = false;
  // The system itself is 64-bit (its native architecture, not this process's).
  bool Native64 = false;
};

// The edition text of a GetProductInfo product type ("Professional " for 0x30); empty for a
// type the program does not know.
std::u16string EditionText(uint32_t productInfo);

// The readable name with edition and bitness: "Windows 10 Professional (x64)". Double spaces
// become one and the ends are trimmed before the bitness is appended.
std::u16string WindowsName(const TVersionRecord& v);

// "SP2", or "SP2.1" when the minor number is not 0; empty without a service pack.
std::u16string ServicePackText(uint16_t major, uint16_t minor);

// "000A0000 / 655360 = 10.0.19045 (1)": (major << 16 + minor) in 8 hexadecimal digits, the same
// in decimal, the three numbers and the product type.
std::u16string VersionDetail(const TVersionRecord& v);

// TWindowsInfo2: the description of one run.
struct TWindowsInfo2 {
  std::u16string WindowsString;
  std::u16string ServicePack;
  int64_t TotalPhysicalMemory = -1;  // bytes; -1 when not asked for, 0 when the query failed
  int64_t MemoryGB = -1;             // total / 1024^3, rounded; -1 when not asked for
  uint32_t Major = 0, Minor = 0, Build = 0;
  std::u16string VersionDetail;
};

// The record described. `memoryBytes`: nullopt leaves the memory fields at -1; 0 (a failed
// query) gives 0 GB.
TWindowsInfo2 DescribeWindows(const TVersionRecord& v, std::optional<uint64_t> memoryBytes);

// The system's own record and description (Windows build only). GetWindowsInfo keeps one
// result per flag value for the whole run; call it on the main thread.
TVersionRecord QueryVersionRecord();
const TWindowsInfo2& GetWindowsInfo(bool withMemory);
// The computer's name, trimmed, or "[n/a]" when it cannot be read.
std::u16string GetComputerNameText();
// Whether Windows itself is 64-bit, from its native architecture (IsWow64Process2, else
// GetNativeSystemInfo); false when neither answers.
bool IsNative64BitWindows();

}  // namespace lw::sysinfo
