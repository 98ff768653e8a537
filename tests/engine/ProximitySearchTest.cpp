#include "engine/ProximitySearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;
using S = TProximitySearch::TStrategy;

std::vector<std::u16string> List(std::initializer_list<const char*> items) {
  std::vector<std::u16string> out;
  for (const char* item : items) out.push_back(U(item));
  return out;
}

TEST(ProximitySearch, WordWindows) {
  struct Case {
    std::vector<std::u16string> terms;
    int maxDist;
    const char* text;
    bool expected;
  };
  const Case cases[] = {
      {List({"red", "car"}), 0, "red car", true},
      {List({"red", "car"}), 0, "red fast car", false},
      {List({"red", "car"}), 0, "car red", true},
      {List({"red", "car"}), 0, "redcar", false},    // same word
      {List({"red", "car"}), 0, "RED   CAR", true},  // a run of spaces is one gap
      {List({"red", "car"}), 1, "red fast car", true},
      {List({"red", "car"}), 1, "red very fast car", false},
      {List({"red", "car"}), 1, "red very fast car red", true},  // the later pair counts
      {List({"a1", "b2", "c3"}), 2, "a1 b2 x x x c3", false},
      {List({"a1", "b2", "c3"}), 2, "a1 b2 c3", true},
      {List({"red", "car"}), 5, "red\ncar", false},  // only U+0020 separates words
      {List({"red", "car"}), 5, "red\tcar", false},
      {List({"red"}), 0, "a red", true},  // a single term: any occurrence
      {List({"red"}), 3, "blue", false},
      {{}, 3, "red car", false},
      {List({"red", "car"}), 3, "", false},
      {List({"red", "red"}), 0, "red", true},  // equal terms are one
      {List({"Red", "rED"}), 0, "a RED", true},
      {List({"red car", "blue"}), 0, "red car blue", true},  // an occurrence belongs to its last word
      {List({"red car", "blue"}), 0, "red car x blue", false},
      {List({"äpfel", "birnen"}), 1, "ÄPFEL und BIRNEN", true},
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
    TProximitySearch p(List({"red", "car"}), 2, 1, strategy);
    EXPECT_FALSE(p.HasMatch(u"red car"));
    EXPECT_TRUE(p.HasMatch(u"red x car"));
    EXPECT_TRUE(p.HasMatch(u"red x y car"));
    EXPECT_FALSE(p.HasMatch(u"red x y z car"));
  }
}

TEST(ProximitySearch, WideWindowsDoNotAllocateByWindow) {
  // A window of a billion words: no ring of that size, and still exact.
  TProximitySearch p(List({"red", "car"}), 1'000'000'000, 0);
  EXPECT_FALSE(p.UsesRing());
  std::u16string text = u"red";
  for (int i = 0; i < 5000; ++i) text += u" x";
  EXPECT_TRUE(p.HasMatch(text + u" car"));
  EXPECT_FALSE(p.HasMatch(text + u" bus"));
  EXPECT_FALSE(TProximitySearch(List({"red", "car"}), 4999, 0).HasMatch(text + u" car"));
  EXPECT_TRUE(TProximitySearch(List({"red", "car"}), 5000, 0).HasMatch(text + u" car"));
  EXPECT_TRUE(TProximitySearch(List({"red", "car"}), TProximitySearch::kMaxRingWindow, 0).UsesRing());
}

TEST(ProximitySearch, RepeatedTermInOneLongWordStaysSmall) {
  // One 'word' of two million characters in which one term occurs at every position: each
  // ring slot holds a term once, however often it occurs.
  TProximitySearch p(List({"a", "zz"}), 3, 0, S::Ring);
  EXPECT_FALSE(p.HasMatch(std::u16string(2'000'000, u'a')));
  EXPECT_TRUE(p.HasMatch(std::u16string(2'000'000, u'a') + u" zz"));
}

}  // namespace
}  // namespace lw
