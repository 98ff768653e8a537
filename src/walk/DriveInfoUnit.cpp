#include "walk/DriveInfoUnit.h"

#include <map>
#include <mutex>
#include <set>

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

constexpr int kBusTypeUsb = 7;
constexpr int kBusTypeNvme = 17;
constexpr int kMediaTypeSsd = 4;

char16_t UpperLetter(std::u16string_view letter) {
  if (letter.empty()) return 0;
  char16_t c = letter[0];
  if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return (c >= u'A' && c <= u'Z') ? c : 0;
}

// The storage provider gives the disk number as text; anything but plain digits is no index.
std::optional<int> ParseDiskIndex(std::u16string_view text) {
  const std::u16string_view digits = TrimView(text);
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int v = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c - u'0');
  }
  return v;
}

}  // namespace

TDriveTypeMap BuildDriveTypeMap(const TDriveTopology& topology) {
  // A disk with several partitions has several letters; every one of them lies on the same
  // physical disk, so each gets the disk's record (keeping only the last letter would call the
  // system drive of a two-partition SSD a hard disk).
  std::map<int, std::set<char16_t>> lettersOfDisk;
  for (const TDiskLetter& dl : topology.Letters) {
    const char16_t c = UpperLetter(std::u16string_view(&dl.Letter, 1));
    if (c != 0 && dl.DiskIndex >= 0) lettersOfDisk[dl.DiskIndex].insert(c);
  }
  TDriveTypeMap map;
  for (const TPhysicalDiskRow& row : topology.PhysicalDisks) {
    const std::optional<int> index = ParseDiskIndex(row.DeviceID);
    if (!index) continue;
    const auto it = lettersOfDisk.find(*index);
    if (it == lettersOfDisk.end()) continue;
    for (char16_t c : it->second) {
      if (map.count(c)) continue;
      TDriveTypeInfoEx info;
      info.DriveLetter = std::u16string(1, c);
      info.MediaType = row.MediaType.value_or(-1);
      info.BusType = row.BusType.value_or(-1);
      map.emplace(c, std::move(info));
    }
  }
  return map;
}

void ClassifyDriveType(TDriveTypeInfoEx& info) {
  if (info.BusType == kBusTypeUsb) {
    info.DriveTypeStr = u"usb";
    info.DriveTypeStr2 = u"USB";
  } else if (info.MediaType == kMediaTypeSsd) {
    if (info.BusType == kBusTypeNvme) {
      info.DriveTypeStr = u"ssd_nvme";
      info.DriveTypeStr2 = u"NVMe SSD";
    } else {
      info.DriveTypeStr = u"ssd_sata";
      info.DriveTypeStr2 = u"SATA SSD";
    }
  } else {
    info.DriveTypeStr = u"hdd";
    info.DriveTypeStr2 = u"HDD";
  }
}

TDriveTypeInfoEx DriveTypeInfoFromMap(const TDriveTypeMap& map, std::u16string_view letter) {
  TDriveTypeInfoEx result;
  const char16_t c = UpperLetter(letter);
  if (c == 0) return result;
  result.DriveLetter = std::u16string(1, c);
  const auto it = map.find(c);
  if (it == map.end()) return result;
  result = it->second;
  ClassifyDriveType(result);
  return result;
}

TDriveTypeInfoEx GetDriveTypeInfo(std::u16string_view letter) {
  // Built once per run by whichever thread asks first; later callers wait for it and then read
  // the map without a lock (it is never changed again).
  static std::once_flag once;
  static TDriveTypeMap map;
  try {
    std::call_once(once, [] {
      TDriveTopology topology;
      QueryDriveTopology(TDriveQueries{}, topology);  // what was read before a failure counts
      map = BuildDriveTypeMap(topology);
    });
    return DriveTypeInfoFromMap(map, letter);
  } catch (...) {
    TDriveTypeInfoEx fallback;
    const char16_t c = UpperLetter(letter);
    if (c != 0) fallback.DriveLetter = std::u16string(1, c);
    return fallback;
  }
}

}  // namespace lw
