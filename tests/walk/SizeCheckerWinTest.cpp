// Size checkers on the real file system and registry under the Win32 API.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "support/TestSupport.h"
#include "support/U16.h"
#include "walk/DirSizeChecker.h"
#include "walk/KeySizeChecker.h"
#include "walk/SizeCheckerTestSupport.h"

namespace lw {
namespace {

using platform::W;
using TTotals = test::TSizeResults;

// Each test starts and ends with empty caches and cleared stop flags through the fixture. Measure
// builds a fresh manager for every call, so no queue or worker thread carries over from one
// measurement to the next.
class SizeCheckerWinTest : public test::SizeCheckerFixture {
 protected:
  static uint64_t Measure(bool key, const std::u16string& path) {
    TSizeCheckerManager m;
    return MeasureOne(m, key, path);
  }
};

// Appends a backslash unless one is already there, giving the folder form that the checkers and
// DirSizeCache are keyed by. back() needs a non-empty path, which every caller here supplies.
std::u16string Dir(const std::filesystem::path& p) {
  std::u16string s = p.u16string();
  if (s.back() != u'\\') s += u'\\';
  return s;
}

TEST_F(SizeCheckerWinTest, FolderTotalOfARealTreeAndTheCacheReusedLater) {
  test::ScratchDir d("dirsize");
  test::WriteFileBytes(d.Path() / "a.bin", std::string(1000, 'a'));
  test::WriteFileBytes(d.Path() / "empty.txt", "");
  test::WriteFileBytes(d.Path() / "sub" / "b.bin", std::string(234, 'b'));
  test::WriteFileBytes(d.Path() / "sub" / "deeper" / "c.bin", std::string(66, 'c'));
  test::WriteFileBytes(d.Path() / "hidden" / "h.bin", std::string(500, 'h'));
  // The folder is marked hidden and system and its file hidden, yet the expected root total still
  // includes those 500 bytes, so such entries are measured.
  SetFileAttributesW((d.Path() / "hidden").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  SetFileAttributesW((d.Path() / "hidden" / "h.bin").c_str(), FILE_ATTRIBUTE_HIDDEN);

  const std::u16string sub = Dir(d.Path() / "sub");
  // 234 bytes in sub plus 66 in sub\deeper, since nested folders count.
  EXPECT_EQ(Measure(false, sub), 300u);
  // These 4000 bytes are missing from the next expected total. That is what shows the 300 measured
  // above was reused for sub.
  test::WriteFileBytes(d.Path() / "sub" / "later.bin", std::string(4000, 'l'));
  // A second checker: the subfolder's size comes from the cache, the rest from the disk.
  EXPECT_EQ(Measure(false, Dir(d.Path())), 1000u + 300u + 500u);
  // A folder that does not exist still hands over exactly one total, and that total is 0.
  EXPECT_EQ(Measure(false, Dir(d.Path() / "nosuchfolder")), 0u);
}

// The platform's file system, telling when the first folder is listed: a checker stopped before
// its measurement began hands nothing over, so the stop must come after that.
class TListingSeenSource : public ISizeSource {
 public:
  // The flag is set before delegating, so it turns true as soon as the first listing begins rather
  // than when it ends.
  bool EnumerateFolder(const std::u16string& folder,
                       const std::function<bool(const TFolderEntry&)>& onEntry) const override {
    FListed.store(true);
    return PlatformSizeSource().EnumerateFolder(folder, onEntry);
  }
  std::unique_ptr<IRegistryKeyReader> OpenKey(const std::u16string& keyPath) const override {
    return PlatformSizeSource().OpenKey(keyPath);
  }
  bool Listed() const { return FListed.load(); }

 private:
  // Mutable so the const override can set it; atomic because the checker's thread writes it while
  // the test thread polls Listed.
  mutable std::atomic<bool> FListed{false};
};

TEST_F(SizeCheckerWinTest, StopFlagEndsARealMeasurementEarly) {
  test::ScratchDir d("dirstop");
  // 300 subfolders of one 10-byte file each, so a complete total would be 3000.
  for (int i = 0; i < 300; ++i)
    test::WriteFileBytes(d.Path() / ("f" + std::to_string(i)) / "x.bin", std::string(10, 'x'));
  TTotals t;
  TListingSeenSource source;
  {
    // The source is declared outside this scope, so it outlives the manager that uses it.
    TSizeCheckerManager m(nullptr, source);
    m.StartDirSizeChecker(u"S", Dir(d.Path()), t.Handler());
    // Polls at 1 ms for up to 10000 rounds until the checker has begun listing.
    for (int waited = 0; !source.Listed() && waited < 10000; ++waited) platform::SleepMs(1);
    ASSERT_TRUE(source.Listed());
    // Stopping only after the listing began is what makes the checker still hand over one partial
    // total.
    SetDirSizeCheckersStopped(true);
    m.WaitIdle();
  }
  ASSERT_EQ(t.Count(), 1u);
  EXPECT_LT(t.Size(0), 3000u);  // 300 folders at 10 ms each cannot all be done
  uint64_t cached = 0;
  // A stopped measurement leaves no cache entry for the root, so a later checker cannot pick up
  // the partial total.
  EXPECT_FALSE(DirSizeCache().TryGetValue(Dir(d.Path()), cached));
}

TEST_F(SizeCheckerWinTest, ClosingWithManyCheckersLeavesNoThread) {
  test::ScratchDir d("dirclose");
  for (int i = 0; i < 40; ++i)
    test::WriteFileBytes(d.Path() / ("f" + std::to_string(i)) / "a" / "b" / "x.bin", "12345");
  TTotals t;
  {
    // The manager gets 4 here, and ThreadCount is checked against that value right after the 40
    // checkers are queued.
    TSizeCheckerManager m(nullptr, PlatformSizeSource(), 4);
    for (int i = 0; i < 40; ++i) m.StartDirSizeChecker(u"S", Dir(d.Path() / ("f" + std::to_string(i))), t.Handler());
    EXPECT_LE(m.ThreadCount(), 4u);
  }  // the manager goes: running checkers end, queued ones never start, every thread is joined
  // Counted after the manager is gone: at most 4 totals, one for each thread that could have been
  // running.
  const size_t handed = t.Count();
  EXPECT_LE(handed, 4u);
  // Waiting and counting again shows that no thread outlives the manager to hand over a late
  // total.
  platform::SleepMs(100);
  EXPECT_EQ(t.Count(), handed);
}

// A key of this test under HKCU\Software, removed with everything below it.
class TTestKey {
 public:
  // The process id and tick count make the key name differ between runs and between concurrent
  // processes.
  TTestKey() {
    FPath = u"Software\\LookwiseSizeTest_" +
            test::U(std::to_string(GetCurrentProcessId()) + "_" + std::to_string(platform::TickCount64()));
  }
  // Deletes the whole tree, subkeys included, whenever the object goes, even if an assertion ended
  // the test early.
  ~TTestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, W(FPath)); }
  // An empty rel writes to the test key itself. A failed ASSERT returns from SetValue only, and
  // the test goes on.
  void SetValue(const std::u16string& rel, const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
    platform::UniqueRegKey k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, W(rel.empty() ? FPath : FPath + u"\\" + rel), 0, nullptr, 0,
                              KEY_WRITE | KEY_WOW64_64KEY, nullptr, k.Put(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(k.Get(), name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
  }
  // Spells out the root as HKEY_CURRENT_USER and ends with a backslash, the form the key checker
  // and KeySizeCache use.
  std::u16string Full(const std::u16string& rel = u"") const {
    return u"HKEY_CURRENT_USER\\" + FPath + u"\\" + (rel.empty() ? u"" : rel + u"\\");
  }

 private:
  std::u16string FPath;
};

TEST_F(SizeCheckerWinTest, KeyTotalOfRealValuesAndSubkeys) {
  TTestKey key;
  const wchar_t text[] = L"abcdefghi";  // 10 characters with the terminator: 20 bytes
  key.SetValue(u"", L"Path", REG_SZ, text, sizeof(text));
  const DWORD n = 7;
  key.SetValue(u"", L"N", REG_DWORD, &n, sizeof(n));
  const wchar_t x[] = L"x";
  key.SetValue(u"", nullptr, REG_SZ, x, sizeof(x));  // the default value: no name, 4 bytes
  const BYTE bin[3] = {1, 2, 3};
  key.SetValue(u"Sub", L"B", REG_BINARY, bin, sizeof(bin));
  // Each value counts its name's characters plus its data bytes: "Path" 4 + 20, "N" 1 + 4, the
  // unnamed default 0 + 4, and Sub's "B" 1 + 3, for 37 in all.
  EXPECT_EQ(Measure(true, key.Full()), (4u + 20u) + (1u + 4u) + (0u + 4u) + (1u + 3u));
  uint64_t cached = 0;
  // Measuring the parent also caches the subkey's own total of 1 + 3 = 4.
  EXPECT_TRUE(KeySizeCache().TryGetValue(key.Full(u"Sub"), cached));
  EXPECT_EQ(cached, 4u);
  // A missing key hands over 0.
  EXPECT_EQ(Measure(true, key.Full(u"NoSuchKey")), 0u);
}

TEST_F(SizeCheckerWinTest, AKeyWithTwoThousandValuesCountsNothing) {
  TTestKey key;
  for (int i = 0; i < 2000; ++i) {
    const std::wstring name = L"v" + std::to_wstring(i);
    const DWORD v = i;
    key.SetValue(u"Big", name.c_str(), REG_DWORD, &v, sizeof(v));
  }
  // Only the 4-byte length matters to the totals, so any 4 bytes will do as data.
  key.SetValue(u"Big\\Below", L"B", REG_DWORD, &key, 4);
  key.SetValue(u"Small", L"S", REG_DWORD, &key, 4);
  // With 2000 values the key totals 0, and its subkey Below adds nothing either.
  EXPECT_EQ(Measure(true, key.Full(u"Big")), 0u);
  // Big contributes 0 and Small's "S" 1 + 4, so the root totals 5.
  EXPECT_EQ(Measure(true, key.Full()), 5u);
}

}  // namespace
}  // namespace lw
