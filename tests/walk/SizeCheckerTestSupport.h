// What the size checker tests share: a collector of the totals handed over, and a fixture that
// clears the caches and the stop flags around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "walk/DirSizeChecker.h"
#include "walk/KeySizeChecker.h"

namespace lw::test {

// Collects the totals handed over, and on which thread.
struct TSizeResults {
  std::mutex Lock;
  std::vector<std::tuple<std::u16string, std::u16string, uint64_t>> Items;  // session, path, size
  std::vector<std::thread::id> Threads;

  TOnDoneEvent Handler() {
    return [this](const std::u16string& session, const std::u16string& path, uint64_t size) {
      std::lock_guard<std::mutex> lock(Lock);
      Items.emplace_back(session, path, size);
      Threads.push_back(std::this_thread::get_id());
    };
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(Lock);
    return Items.size();
  }
  // The size of the i-th total handed over.
  uint64_t Size(size_t i) {
    std::lock_guard<std::mutex> lock(Lock);
    return std::get<2>(Items.at(i));
  }
};

class SizeCheckerFixture : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    DirSizeCache().Clear();
    KeySizeCache().Clear();
    SetDirSizeCheckersStopped(false);
    SetKeySizeCheckersStopped(false);
  }

  // Starts one checker on `m` (a key's when `key`, else a folder's), waits for it and returns the
  // one total it handed over; fails the test and returns ~0 unless exactly one came.
  static uint64_t MeasureOne(TSizeCheckerManager& m, bool key, const std::u16string& path) {
    TSizeResults r;
    if (key)
      m.StartKeySizeChecker(u"S1", path, r.Handler());
    else
      m.StartDirSizeChecker(u"S1", path, r.Handler());
    m.WaitIdle();
    EXPECT_EQ(r.Count(), 1u);
    return r.Items.empty() ? ~0ull : std::get<2>(r.Items[0]);
  }
};

}  // namespace lw::test
