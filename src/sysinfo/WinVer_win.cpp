/*
 * Fills the version record from the running system and keeps the resulting description.
 * QueryVersionRecord reads the version through SystemVersion, the product type through
 * GetProductInfo, the XP-era flags from system metrics and the bitness from IsNative64BitWindows.
 * GetWindowsInfo passes that record to DescribeWindows. Optional entry points are found at run
 * time through Lookup, so a missing one only leaves its part empty.
 */
#include <windows.h>

#include "platform/Handle.h"
#include "platform/WinText.h"
#include "sysinfo/WinVer.h"

namespace lw::sysinfo {

namespace {

template <typename F>
F Lookup(const wchar_t* module, const char* name) {
  // GetModuleHandleW finds only modules already loaded and loads nothing; a missing module or
  // export gives nullptr.
  HMODULE m = GetModuleHandleW(module);
  return m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

OSVERSIONINFOEXW SystemVersion() {
  OSVERSIONINFOEXW vi{};
  vi.dwOSVersionInfoSize = sizeof(vi);
  // GetVersionExW answers with the version the program's manifest declares support for, not
  // the system's; the kernel's own RtlGetVersion always tells the truth. It fills the same record.
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  if (auto rtl = Lookup<RtlGetVersionFn>(L"ntdll.dll", "RtlGetVersion"); rtl && rtl(&vi) == 0) return vi;
  // Reset before the fallback so nothing from a failed RtlGetVersion call remains; if
  // GetVersionExW fails too, every field is zero.
  vi = {};
  vi.dwOSVersionInfoSize = sizeof(vi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&vi))) vi = {};
#pragma GCC diagnostic pop
  return vi;
}

bool IsArch64(USHORT machineOrArch, bool isMachine) {
  // The sources use different constants: IsWow64Process2 reports IMAGE_FILE_MACHINE values and
  // GetNativeSystemInfo PROCESSOR_ARCHITECTURE values.
  if (isMachine)
    return machineOrArch == IMAGE_FILE_MACHINE_AMD64 || machineOrArch == IMAGE_FILE_MACHINE_ARM64 ||
           machineOrArch == IMAGE_FILE_MACHINE_IA64;
  return machineOrArch == PROCESSOR_ARCHITECTURE_AMD64 || machineOrArch == PROCESSOR_ARCHITECTURE_ARM64 ||
         machineOrArch == PROCESSOR_ARCHITECTURE_IA64;
}

}  // namespace

bool IsNative64BitWindows() {
  // The bitness of Windows, never of this process: IsWow64Process is false for every 64-bit
  // program and would call a 64-bit Windows 32-bit.
  using IsWow64Process2Fn = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
  if (auto f = Lookup<IsWow64Process2Fn>(L"kernel32.dll", "IsWow64Process2")) {
    USHORT process = 0, native = 0;
    if (f(GetCurrentProcess(), &process, &native)) return IsArch64(native, true);
  }
  SYSTEM_INFO si{};
  GetNativeSystemInfo(&si);
  return IsArch64(si.wProcessorArchitecture, false);
}

TVersionRecord QueryVersionRecord() {
  const OSVERSIONINFOEXW vi = SystemVersion();
  TVersionRecord v;
  v.Major = vi.dwMajorVersion;
  v.Minor = vi.dwMinorVersion;
  v.Build = vi.dwBuildNumber;
  v.ProductType = vi.wProductType;
  v.SuiteMask = vi.wSuiteMask;
  v.ServicePackMajor = vi.wServicePackMajor;
  v.ServicePackMinor = vi.wServicePackMinor;
  using GetProductInfoFn = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, DWORD*);
  if (auto gpi = Lookup<GetProductInfoFn>(L"kernel32.dll", "GetProductInfo")) {
    DWORD type = 0;
    if (gpi(v.Major, v.Minor, v.ServicePackMajor, v.ServicePackMinor, &type)) v.ProductInfo = type;
  }
  v.TabletPC = GetSystemMetrics(SM_TABLETPC) != 0;
  v.MediaCenter = GetSystemMetrics(SM_MEDIACENTER) != 0;
  v.Starter = GetSystemMetrics(SM_STARTER) != 0;
  v.ServerR2 = GetSystemMetrics(SM_SERVERR2) != 0;
  v.Native64 = IsNative64BitWindows();
  return v;
}

const TWindowsInfo2& GetWindowsInfo(bool withMemory) {
  // The first call initialises both statics whatever the flag, since control passes both
  // declarations, so it queries the version twice; later calls only return one of them.
  static const TWindowsInfo2 without = DescribeWindows(QueryVersionRecord(), std::nullopt);
  static const TWindowsInfo2 with = [] {
    MEMORYSTATUSEX ms{};
    ms.dwLength = sizeof(ms);
    // A failed query passes 0, not nullopt, so the memory fields become 0 rather than -1.
    const uint64_t total = GlobalMemoryStatusEx(&ms) ? ms.ullTotalPhys : 0;
    return DescribeWindows(QueryVersionRecord(), total);
  }();
  return withMemory ? with : without;
}

std::u16string GetComputerNameText() {
  wchar_t buf[MAX_COMPUTERNAME_LENGTH + 1]{};
  DWORD n = MAX_COMPUTERNAME_LENGTH + 1;
  if (!GetComputerNameW(buf, &n)) return u"[n/a]";
  std::u16string name = platform::FromW(buf, n);
  while (!name.empty() && name.back() <= u' ') name.pop_back();
  while (!name.empty() && name.front() <= u' ') name.erase(name.begin());
  return name.empty() ? u"[n/a]" : name;
}

}  // namespace lw::sysinfo
