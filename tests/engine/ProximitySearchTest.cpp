#include "engine/ProximitySearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;
using test::Us;
using S = TProximitySearch::TStrategy;

TEST(ProximitySearch, WordWindows) {
  struct Case {
    std::vector<std::u16string> terms;
    int maxDist;
    const char* text;
    bool expected;
  };
  const Case cases[] = {
      {Us({"red", "car"}), 0, "red car", true},
      {Us({"red", "car"}), 0, "red fast car", false},
      {Us({"red", "car"}), 0, "car red", true},
      {Us({"red", "car"}), 0, "redcar", false},    // same word
      {Us({"red", "car"}), 0, "RED   CAR", true},  // a run of spaces is one gap
      {Us({"red", "car"}), 1, "red fast car", true},
      {Us({"red", "car"}), 1, "red very fast car", false},
      {Us({"red", "car"}), 1, "red very fast car red", true},  // the later pair counts
      {Us({"a1", "b2", "c3"}), 2, "a1 b2 x x x c3", false},
      {Us({"a1", "b2", "c3"}), 2, "a1 b2 c3", true},
      {Us({"red", "car"}), 5, "red\ncar", false},  // only U+0020 separates words
      {Us({"red", "car"}), 5, "red\tcar", false},
      {Us({"red"}), 0, "a red", true},  // a single term: any occurrence
      {Us({"red"}), 3, "blue", false},
      {{}, 3, "red car", false},
      {Us({"red", "car"}), 3, "", false},
      {Us({"red", "red"}), 0, "red", true},  // equal terms are one
      {Us({"Red", "rED"}), 0, "a RED", true},
      {Us({"red car", "blue"}), 0, "red car blue", true},  // an occurrence belongs to its last word
      {Us({"red car", "blue"}), 0, "red car x blue", false},
      {Us({"äpfel", "birnen"}), 1, "ÄPFEL und BIRNEN", true},
  };
  for (const Case& c : cases) {
    for (S strategy : {S::Auto, S::Ring, S::History}) {
      TProximitySearch p(c.terms, c.maxDist, 0, strategy);
      EXPECT_EQ(p.HasMatch(U(c.text)), c.expected) << c.text << " window " << c.maxDist;
      EXPECT_EQ(p.HasMatch(U(c.text)), c.expected) << "second call: " << c.text;
    }
  }
}

TEST(ProximitySearch, MinimumDistanceKeepsNearTermsApart) {
  // An occurrence reaches words MinDist + 1 to MaxDist + 1 ahead.
  for (S strategy : {S::Ring, S::History}) {
    TProximitySearch p(Us({"red", "car"}), 2, 1, strategy);
    EXPECT_FALSE(p.HasMatch(u"red car"));
    EXPECT_TRUE(p.HasMatch(u"red x car"));
    EXPECT_TRUE(p.HasMatch(u"red x y car"));
    EXPECT_FALSE(p.HasMatch(u"red x y z car"));
  }
}

TEST(ProximitySearch, WideWindowsDoNotAllocateByWindow) {
  // A window of a billion words: no ring of that size, and still exact.
  TProximitySearch p(Us({"red", "car"}), 1'000'000'000, 0);
  EXPECT_FALSE(p.UsesRing());
  std::u16string text = u"red";
  for (int i = 0; i < 5000; ++i) text += u" x";
  EXPECT_TRUE(p.HasMatch(text + u" car"));
  EXPECT_FALSE(p.HasMatch(text + u" bus"));
  EXPECT_FALSE(TProximitySearch(Us({"red", "car"}), 4999, 0).HasMatch(text + u" car"));
  EXPECT_TRUE(TProximitySearch(Us({"red", "car"}), 5000, 0).HasMatch(text + u" car"));
  EXPECT_TRUE(TProximitySearch(Us({"red", "car"}), TProximitySearch::kMaxRingWindow, 0).UsesRing());
}

TEST(ProximitySearch, RepeatedTermInOneLongWordStaysSmall) {
  // One 'word' of two million characters in which one term occurs at every position: each
  // ring slot holds a term once, however often it occurs.
  TProximitySearch p(Us({"a", "zz"}), 3, 0, S::Ring);
  EXPECT_FALSE(p.HasMatch(std::u16string(2'000'000, u'a')));
  EXPECT_TRUE(p.HasMatch(std::u16string(2'000'000, u'a') + u" zz"));
}

}  // namespace
}  // namespace lw
