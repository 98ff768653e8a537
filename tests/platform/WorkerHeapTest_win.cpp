// The workers' heap: what a worker thread allocates comes from it, what any other thread allocates
// does not, and every block goes back to the heap it came from whichever thread frees it.
#include "platform/WorkerHeap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lw::platform {
namespace {

TEST(WorkerHeap, WorkerBlocksComeFromItAndAreFreedByAnyThread) {
  auto here = std::make_unique<std::u16string>(200, u'x');
  EXPECT_FALSE(InWorkerHeap(here->data()));
  EXPECT_FALSE(InWorkerHeap(nullptr));

  std::vector<std::unique_ptr<std::u16string>> fromWorker;
  std::unique_ptr<std::vector<char>> large;
  bool beforeWasInside = true;
  std::thread worker([&] {
    auto before = std::make_unique<std::u16string>(100, u'b');
    beforeWasInside = InWorkerHeap(before->data());  // allocated before the call: not moved
    UseWorkerHeap();
    for (int i = 0; i < 1000; ++i) fromWorker.push_back(std::make_unique<std::u16string>(64 + i % 50, u'w'));
    // Larger than a fixed-size heap hands out: it still works, from wherever it came.
    large = std::make_unique<std::vector<char>>(8u << 20, 'L');
    // Main-thread memory freed here goes back where it came from.
    here.reset();
  });
  worker.join();
  EXPECT_FALSE(beforeWasInside);
  ASSERT_EQ(fromWorker.size(), 1000u);
  for (const auto& s : fromWorker) {
    ASSERT_TRUE(InWorkerHeap(s.get()));
    ASSERT_TRUE(InWorkerHeap(s->data()));
  }
  EXPECT_EQ((*large)[(8u << 20) - 1], 'L');
  // Freed on this thread, into the workers' heap; then the heap serves a new worker again.
  fromWorker.clear();
  large.reset();
  bool again = false;
  std::thread second([&] {
    UseWorkerHeap();
    auto s = std::make_unique<std::u16string>(300, u'z');
    again = InWorkerHeap(s->data()) && (*s)[299] == u'z';
  });
  second.join();
  EXPECT_TRUE(again);
  auto after = std::make_unique<std::u16string>(200, u'y');
  EXPECT_FALSE(InWorkerHeap(after->data()));
}

// Walkers and the window's thread allocate and free at once, each other's blocks too.
TEST(WorkerHeap, ThreadsAllocatingAndFreeingTogetherKeepEveryBlockIntact) {
  constexpr int kRounds = 20000;
  std::vector<std::unique_ptr<std::u16string>> handedOver(kRounds);
  std::thread worker([&] {
    UseWorkerHeap();
    std::vector<std::u16string> own;
    for (int i = 0; i < kRounds; ++i) {
      handedOver[i] = std::make_unique<std::u16string>(20 + i % 90, static_cast<char16_t>(u'a' + i % 26));
      own.emplace_back(30, u'o');
      if (own.size() > 64) own.clear();
    }
  });
  std::vector<std::u16string> mine;
  for (int i = 0; i < kRounds; ++i) {
    mine.emplace_back(40 + i % 70, u'm');
    if (mine.size() > 64) mine.clear();
  }
  worker.join();
  for (int i = 0; i < kRounds; ++i) {
    ASSERT_EQ(handedOver[i]->size(), static_cast<size_t>(20 + i % 90));
    ASSERT_EQ(handedOver[i]->back(), static_cast<char16_t>(u'a' + i % 26));
    handedOver[i].reset();  // freed on this thread
  }
}

}  // namespace
}  // namespace lw::platform
