/*
 * Tests the bit-set wrappers, the defaults of TSearchRequest and the shared TSearchGlobals run
 * state: abort levels, walker counters, the temp folder and the seconds-limit helper.
 */
#include "engine/SearchTypes.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace lw {
namespace {

TEST(SearchTypes, SetsKeepTheirStoredBits) {
  TSearchObjects target{soFile, soKey};
  // The asserted integers fix the bit layout, so reordering the enumerators breaks these checks.
  EXPECT_EQ(target.ToBits(), 0b101);
  target.Include(soEntry_REG_SZ).Exclude(soFile);
  EXPECT_TRUE(target.Has(soEntry_REG_SZ));
  EXPECT_FALSE(target.Has(soFile));
  EXPECT_EQ(TSearchObjects::FromBits(0x1FE0), kAllRegistryValueTypes);
  EXPECT_TRUE(target.Intersects(kAllRegistryValueTypes));
  EXPECT_EQ((TSearchInsideFiles{sifZip, sifText}).ToBits(), 0x81);
  EXPECT_EQ(TFileAttribMode::FromBits(2 | 256), (TFileAttribMode{amNoReadOnly, amOnlyHidden}));
}

TEST(SearchTypes, RequestDefaults) {
  const TSearchRequest r;
  EXPECT_EQ(r.SearchDepth, 99);
  EXPECT_TRUE(r.LogicModeOR);
  EXPECT_EQ(r.FileExts, u"*");
  EXPECT_EQ(r.FileAttribSearch.ToBits(), 1);
  EXPECT_EQ(r.FileSearchMode, fsmNone);
  EXPECT_TRUE(r.SearchInsideFiles.Empty());
}

TEST(SearchGlobals, FirstAbortLevelWins) {
  TSearchGlobals g;
  EXPECT_FALSE(g.Aborted());
  // Only the first raise to a nonzero level returns true and sticks. Raising to 0 does nothing,
  // and a later abTimeout leaves abStop in place until ResetRunState clears it.
  EXPECT_FALSE(g.RaiseAbortLevel(0));
  EXPECT_TRUE(g.RaiseAbortLevel(abStop));
  EXPECT_FALSE(g.RaiseAbortLevel(abTimeout));
  EXPECT_EQ(g.AbortLevel.load(), abStop);
  EXPECT_TRUE(g.Aborted());
  g.ResetRunState();
  EXPECT_EQ(g.AbortLevel.load(), 0);
}

TEST(SearchGlobals, WalkerCountsAndTheirMaximumAcrossThreads) {
  TSearchGlobals g;
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&g] {
      // Eight threads add 1000 walkers each; both counters must reach exactly 8000, so no
      // increment may be lost.
      for (int k = 0; k < 1000; ++k) g.WalkerStarted();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(g.RunningWalkers.load(), 8000);
  EXPECT_EQ(g.ThreadsMaxAct.load(), 8000);
  // WalkerDone lowers only the running count; the recorded maximum keeps its peak.
  for (int k = 0; k < 8000; ++k) g.WalkerDone();
  EXPECT_EQ(g.RunningWalkers.load(), 0);
  EXPECT_EQ(g.ThreadsMaxAct.load(), 8000);
  g.SetTempDir(u"c:\\tmp\\");
  EXPECT_EQ(g.TempDir(), u"c:\\tmp\\");
  // SearchGlobals returns one shared instance on every call.
  EXPECT_EQ(&SearchGlobals(), &SearchGlobals());
}

TEST(SearchGlobals, SecondsLimits) {
  struct Case {
    uint64_t start, now;
    int64_t limit;
    bool exceeded;
  };
  const Case cases[] = {
      {1000, 1999, 0, false}, {1000, 2000, 0, true},  {1000, 2999, 1, false}, {1000, 3000, 1, true},
      {1000, 1000, -1, true}, {5000, 1000, 0, false},  // a clock that went back counts as no time
  };
  for (const Case& c : cases)
    EXPECT_EQ(SecondsLimitExceeded(c.start, c.now, c.limit), c.exceeded) << c.start << " " << c.now << " " << c.limit;
}

}  // namespace
}  // namespace lw
