// The WMI side under the real COM runtime: every failure ends as "hdd", nothing hangs.
#include <gtest/gtest.h>

#include "support/U16.h"
#include "walk/DriveInfoUnit.h"

namespace lw {
namespace {

using test::N;

TEST(QueryDriveTopology, AMissingNamespaceOrClassFailsCleanly) {
  // Each case spoils a different one of the query fields, with the fields before it valid, so
  // every step of the WMI walk gets its own failure.
  const struct {
    const char* name;
    TDriveQueries queries;
  } cases[] = {
      {"no such CIM namespace", {u"root\\NoSuchNamespace"}},
      {"no such class", {u"root\\CIMV2", u"Root/Microsoft/Windows/Storage", u"SELECT DeviceID, Index FROM NoSuchClass"}},
      {"broken query", {u"root\\CIMV2", u"Root/Microsoft/Windows/Storage", u"SELEKT nothing"}},
      {"no storage namespace", {u"root\\CIMV2", u"Root/No/Such/Storage"}},
      {"no physical disk class",
       {u"root\\CIMV2", u"Root/Microsoft/Windows/Storage", u"SELECT DeviceID, Index FROM Win32_DiskDrive",
        u"SELECT DeviceID,BusType,MediaType FROM NoSuchDisk"}},
  };
  for (const auto& c : cases) {
    TDriveTopology t;
    // A failure leaves PhysicalDisks empty even when letters were already read.
    EXPECT_FALSE(QueryDriveTopology(c.queries, t)) << c.name;
    EXPECT_TRUE(t.PhysicalDisks.empty()) << c.name;
    // Whatever was read before the failure cannot classify any letter without physical disks.
    const TDriveTypeMap map = BuildDriveTypeMap(t);
    EXPECT_TRUE(map.empty()) << c.name;
    EXPECT_EQ(DriveTypeInfoFromMap(map, u"C").DriveTypeStr, u"hdd") << c.name;
    EXPECT_EQ(DriveTypeInfoFromMap(map, u"C").DriveTypeStr2, u"HDD") << c.name;
  }
}

TEST(QueryDriveTopology, TheRealQueryEndsAndTheSystemDriveGetsAClass) {
  TDriveTopology t;
  // Uses the default queries. A partial answer is only reported in the printed summary and does
  // not fail the test.
  const bool ok = QueryDriveTopology(TDriveQueries{}, t);
  std::string seen;
  for (const auto& l : t.Letters) seen += N(std::u16string(1, l.Letter)) + "@" + std::to_string(l.DiskIndex) + " ";
  std::cout << "[ info     ] WMI answered " << (ok ? "fully" : "partly") << "; letters: " << seen
            << "; physical disks: " << t.PhysicalDisks.size() << "\n";
  const TDriveTypeInfoEx c = GetDriveTypeInfo(u"C");
  EXPECT_EQ(c.DriveLetter, u"C");
  EXPECT_FALSE(c.DriveTypeStr.empty());
  // When this query found no disks, drive C is expected to be hdd too; otherwise any class is
  // accepted.
  if (t.PhysicalDisks.empty()) {
    EXPECT_EQ(c.DriveTypeStr, u"hdd");
  }
}

}  // namespace
}  // namespace lw
