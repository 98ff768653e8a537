// Drive classification rules and the letter map, on made-up WMI answers.
#include <gtest/gtest.h>

#include "support/U16.h"
#include "walk/DriveInfoUnit.h"

namespace lw {
namespace {

using test::N;

TEST(ClassifyDriveType, BusTypeThenMediaTypeDecide) {
  // In these cases bus 7 gives usb whatever the media. Bus 17 gives NVMe only with media 4. Media
  // 4 on any other bus gives SATA SSD. Everything else, unknown values (-1) included, gives hdd.
  const struct {
    int media, bus;
    const char* str;
    const char* str2;
  } cases[] = {
      {-1, -1, "hdd", "HDD"},      {3, 11, "hdd", "HDD"},     {4, 11, "ssd_sata", "SATA SSD"},
      {4, 17, "ssd_nvme", "NVMe SSD"}, {0, 17, "hdd", "HDD"},  // NVMe bus, media not reported
      {4, 7, "usb", "USB"},        {3, 7, "usb", "USB"},      {-1, 7, "usb", "USB"},
      {4, -1, "ssd_sata", "SATA SSD"},
  };
  for (const auto& c : cases) {
    TDriveTypeInfoEx info;
    info.MediaType = c.media;
    info.BusType = c.bus;
    ClassifyDriveType(info);
    EXPECT_EQ(N(info.DriveTypeStr), c.str) << c.media << "/" << c.bus;
    EXPECT_EQ(N(info.DriveTypeStr2), c.str2) << c.media << "/" << c.bus;
  }
}

TDriveTopology MakeTopology() {
  TDriveTopology t;
  // Pairs of disk index and letter: disk 0 carries two letters, one of them lower-case.
  t.Letters = {{0, u'C'}, {0, u'd'}, {1, u'E'}, {2, u'G'}};
  // Rows of disk id text, media and bus. " 1 " checks that ids are trimmed, disk 0 appears twice,
  // 7 has no letter, "abc" is not a number, and disk 2 has no properties.
  t.PhysicalDisks = {{u"0", 4, 17}, {u" 1 ", 3, 7}, {u"0", 3, 11}, {u"7", 4, 17}, {u"abc", 4, 7},
                     {u"2", std::nullopt, std::nullopt}};
  return t;
}

TEST(BuildDriveTypeMap, EveryLetterOfADiskGetsThatDisk) {
  const TDriveTypeMap map = BuildDriveTypeMap(MakeTopology());
  const struct {
    const char16_t* letter;
    const char* str;
    int media, bus;
  } cases[] = {
      {u"C", "ssd_nvme", 4, 17},  // a two-partition disk: both letters, the first row of disk 0
      {u"d:", "ssd_nvme", 4, 17},
      {u"E:\\", "usb", 3, 7},
      {u"G", "hdd", -1, -1},   // properties that were no numbers
      {u"F", "hdd", -1, -1},   // no disk: a network or subst letter
      {u"", "hdd", -1, -1},
      {u"1", "hdd", -1, -1},
  };
  // Lookup takes a bare letter, a letter with a colon or a root path, in either case. A letter
  // with no disk, or an empty one, gives hdd with -1 for both numbers.
  for (const auto& c : cases) {
    const TDriveTypeInfoEx info = DriveTypeInfoFromMap(map, c.letter);
    EXPECT_EQ(N(info.DriveTypeStr), c.str) << N(c.letter);
    EXPECT_EQ(info.MediaType, c.media) << N(c.letter);
    EXPECT_EQ(info.BusType, c.bus) << N(c.letter);
  }
  // The returned letter is upper-case even when no disk matched.
  EXPECT_EQ(DriveTypeInfoFromMap(map, u"d").DriveLetter, u"D");
  EXPECT_EQ(DriveTypeInfoFromMap(map, u"f").DriveLetter, u"F");
  EXPECT_EQ(DriveTypeInfoFromMap(map, u"").DriveLetter, u"");
  // Only C, D, E and G have a disk, so the map holds four entries; F and the disks 7 and abc add
  // none.
  EXPECT_EQ(map.size(), 4u);
}

TEST(BuildDriveTypeMap, NothingReadGivesAnEmptyMap) {
  TDriveTopology lettersOnly = MakeTopology();
  lettersOnly.PhysicalDisks.clear();
  // The map needs both lists: with either one empty, no letter can be classified.
  EXPECT_TRUE(BuildDriveTypeMap(lettersOnly).empty());
  TDriveTopology disksOnly = MakeTopology();
  disksOnly.Letters.clear();
  EXPECT_TRUE(BuildDriveTypeMap(disksOnly).empty());
}

TEST(GetDriveTypeInfo, AlwaysAnswersWithOneOfTheFourClasses) {
  for (const char16_t* letter : {u"C", u"c:\\", u"Z", u"Q", u"", u"?"}) {
    const TDriveTypeInfoEx a = GetDriveTypeInfo(letter);
    const TDriveTypeInfoEx b = GetDriveTypeInfo(letter);  // the map is built once
    EXPECT_TRUE(a.DriveTypeStr == u"hdd" || a.DriveTypeStr == u"ssd_sata" || a.DriveTypeStr == u"ssd_nvme" ||
                a.DriveTypeStr == u"usb")
        << N(a.DriveTypeStr);
    // Two calls for one letter must agree, since both read the same map.
    EXPECT_EQ(a.DriveTypeStr, b.DriveTypeStr);
    EXPECT_EQ(a.DriveTypeStr2, b.DriveTypeStr2);
  }
  EXPECT_EQ(GetDriveTypeInfo(u"c:\\").DriveLetter, u"C");
  EXPECT_EQ(GetDriveTypeInfo(u"?").DriveTypeStr, u"hdd");
#ifndef LW_PLATFORM_WINDOWS
  EXPECT_EQ(GetDriveTypeInfo(u"C").DriveTypeStr, u"hdd");  // no disks to ask natively
#endif
}

}  // namespace
}  // namespace lw
