// Drive type detection: whether the physical disk behind a drive letter is a hard disk, a SATA
// SSD, an NVMe SSD or a USB disk. Windows answers through WMI (disk drive -> partition -> logical
// disk associations, then the storage provider's physical disks); the native build knows no
// disks and answers "hdd" for every letter.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

struct TDriveTypeInfoEx {
  std::u16string DriveLetter;           // upper case; empty when the letter given was not A-Z
  int MediaType = -1;                   // storage provider media type (4 = SSD); -1 unknown
  int BusType = -1;                     // storage provider bus type (7 = USB, 17 = NVMe); -1 unknown
  std::u16string DriveTypeStr = u"hdd";   // "hdd", "ssd_sata", "ssd_nvme" or "usb"
  std::u16string DriveTypeStr2 = u"HDD";  // display name: "HDD", "SATA SSD", "NVMe SSD" or "USB"
};

// The classification of one drive letter. Only the first character of `letter` counts, in any
// case ("c", "C:", "C:\" are the same drive). The map behind it is built on the first call and
// kept for the run (drives attached later are "hdd"). Never fails: no WMI, access denied, a
// missing class or namespace, or an unknown letter all give MediaType -1, BusType -1, "hdd".
// Thread-safe; meant for the main thread during start-up (the first call may take a moment).
TDriveTypeInfoEx GetDriveTypeInfo(std::u16string_view letter);

// ---- The pieces behind GetDriveTypeInfo, public for tests ----------------------------------

// What the system reports: which drive letters lie on which disk (by disk index), and the
// storage provider's physical disks.
struct TDiskLetter {
  int DiskIndex = -1;
  char16_t Letter = 0;  // 'A'..'Z'
};
struct TPhysicalDiskRow {
  std::u16string DeviceID;         // the disk index as text, e.g. u"0"
  std::optional<int> MediaType;    // nullopt when the property was not a number
  std::optional<int> BusType;
};
struct TDriveTopology {
  std::vector<TDiskLetter> Letters;
  std::vector<TPhysicalDiskRow> PhysicalDisks;
};

// Upper-case drive letter -> record with MediaType/BusType filled (classification not applied).
using TDriveTypeMap = std::map<char16_t, TDriveTypeInfoEx>;

// Every letter of a disk gets that disk's record; a letter already in the map keeps its first
// record; physical disks whose DeviceID is not a known disk index are left out.
TDriveTypeMap BuildDriveTypeMap(const TDriveTopology& topology);

// Sets DriveTypeStr/DriveTypeStr2 from BusType and MediaType: bus 7 -> "usb"; else media 4 ->
// "ssd_nvme" on bus 17 and "ssd_sata" otherwise; anything else "hdd".
void ClassifyDriveType(TDriveTypeInfoEx& info);

// GetDriveTypeInfo over a given map (no system access).
TDriveTypeInfoEx DriveTypeInfoFromMap(const TDriveTypeMap& map, std::u16string_view letter);

// Asks the system (WMI on Windows; nothing natively). Fills what it could read before any
// failure and returns false on the first failure; never throws, never waits without bound.
struct TDriveQueries {
  std::u16string CimNamespace = u"root\\CIMV2";
  std::u16string StorageNamespace = u"Root/Microsoft/Windows/Storage";
  std::u16string DiskDriveQuery = u"SELECT DeviceID, Index FROM Win32_DiskDrive";
  std::u16string PhysicalDiskQuery = u"SELECT DeviceID,BusType,MediaType FROM MSFT_PhysicalDisk";
};
bool QueryDriveTopology(const TDriveQueries& queries, TDriveTopology& out);

}  // namespace lw
