// Both matchers and the proximity search against plain reference implementations, over random
// texts and term sets drawn from a small alphabet (so that terms overlap, nest and repeat) that
// mixes ASCII, Latin-1, characters whose low bytes coincide with ASCII ones, characters whose
// case forms leave the byte range, a surrogate pair and spaces. Seeds are fixed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "engine/ProximitySearch.h"
#include "engine/StringSearch.h"

namespace lw {
namespace {

const std::u16string kAlphabet = u"abcABC  xyäÄÿŸšŠ`ſKkİiµΜ\U0001F600.";
// Plain ASCII text takes the block-skipping paths of the scanners.
const std::u16string kAsciiAlphabet = u"abcABC xy.";

std::u16string RandomText(std::mt19937& rng, size_t maxLen, const std::u16string& alphabet = kAlphabet) {
  std::uniform_int_distribution<size_t> len(0, maxLen), pick(0, alphabet.size() - 1);
  std::u16string s;
  const size_t n = len(rng);
  for (size_t i = 0; i < n; ++i) s.push_back(alphabet[pick(rng)]);
  return s;
}

std::u16string Lower(std::u16string_view s) { return LowerCaseText(s); }

// Every position where `term` occurs, as the index just past its last character.
std::vector<size_t> Occurrences(std::u16string_view text, std::u16string_view term) {
  std::vector<size_t> ends;
  const std::u16string t = Lower(term);
  if (t.empty() || t.size() > text.size()) return ends;
  for (size_t i = 0; i + t.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < t.size() && LowerCaseMap[text[i + k]] == t[k]) ++k;
    if (k == t.size()) ends.push_back(i + t.size());
  }
  return ends;
}

TMatchKind Reference(const std::vector<std::u16string>& pos, const std::vector<std::u16string>& neg, bool orMode,
                     std::u16string_view text) {
  if (text.empty()) return Match_None;
  for (const auto& t : neg)
    if (!Occurrences(text, t).empty()) return Match_Ignore;
  size_t found = 0, wanted = 0;
  for (const auto& t : pos) {
    if (t.empty()) continue;
    ++wanted;
    if (!Occurrences(text, t).empty()) ++found;
  }
  if (wanted == 0) return Match_None;
  return (orMode ? found > 0 : found == wanted) ? Match_Search : Match_None;
}

TEST(MatcherDifferential, BothMachinesAgreeWithTheReference) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    const std::u16string& alphabet = seed <= 4 ? kAlphabet : kAsciiAlphabet;
    std::mt19937 rng(seed);
    for (int round = 0; round < 1500; ++round) {
      std::uniform_int_distribution<int> termCount(0, 12), coin(0, 1);
      std::vector<std::u16string> pos, neg;
      const int total = termCount(rng);
      for (int i = 0; i < total; ++i) {
        std::u16string term = RandomText(rng, 4, alphabet);
        if (term.empty()) term = u"a";
        (coin(rng) && i > 0 ? neg : pos).push_back(term);
      }
      const bool orMode = coin(rng);
      TQuickPosSearch quick(pos, neg, orMode);
      TSearchStateMachine automaton(pos, neg, orMode);
      TStringSearchEngine engine(pos, orMode, neg);
      for (int t = 0; t < 8; ++t) {
        const std::u16string text = RandomText(rng, t == 7 ? 3000 : 40, alphabet);
        const TMatchKind want = Reference(pos, neg, orMode, text);
        ASSERT_EQ(quick.Match(text), want) << "seed " << seed << " round " << round << " (quick search)";
        ASSERT_EQ(automaton.Match(text), want) << "seed " << seed << " round " << round << " (automaton)";
        ASSERT_EQ(engine.HasMatch(text), want) << "seed " << seed << " round " << round << " (engine)";
      }
    }
  }
}

// One to three terms take the anchored block scan: texts long enough for it, with occurrences
// placed at the very start and end (the last block overlaps the one before it), and letters with
// several case forms (the Kelvin sign and U+0130 lower-case to "k" and "i").
TEST(MatcherDifferential, FewTermsAgreeWithTheReferenceOnLongTexts) {
  const std::u16string alphabet = u"kKiIİ\u212Aab ä.";
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> count(1, 3), coin(0, 1), where(0, 2);
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::u16string> pos, neg;
    const int total = count(rng);
    for (int i = 0; i < total; ++i) {
      std::u16string term = RandomText(rng, 6, alphabet);
      if (term.empty()) term = u"k";
      (coin(rng) && i > 0 ? neg : pos).push_back(term);
    }
    const bool orMode = coin(rng);
    TQuickPosSearch quick(pos, neg, orMode);
    for (int t = 0; t < 6; ++t) {
      std::u16string text = RandomText(rng, 120, alphabet);
      const std::u16string& planted = (coin(rng) || neg.empty()) ? pos[0] : neg[0];
      const int at = where(rng);
      if (at == 0) text = planted + text;
      if (at == 1) text += planted;
      const TMatchKind want = Reference(pos, neg, orMode, text);
      ASSERT_EQ(quick.Match(text), want) << "round " << round;
      ASSERT_EQ(quick.Judge(text), want) << "round " << round;
    }
  }
}

// The word of each text position: words are counted from 1 at every non-space character that
// follows a space or the start; a space belongs to the word before it.
std::vector<uint64_t> WordAt(std::u16string_view text) {
  std::vector<uint64_t> word(text.size() + 1, 0);
  uint64_t w = 0;
  bool previousSpace = true;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u' ') {
      previousSpace = true;
    } else if (previousSpace) {
      previousSpace = false;
      ++w;
    }
    word[i + 1] = w;  // indexed by the end of an occurrence
  }
  return word;
}

bool ReferenceProximity(const std::vector<std::u16string>& rawTerms, int maxDist, int minDist,
                        std::u16string_view text) {
  std::vector<std::u16string> terms;
  for (const auto& t : rawTerms) {
    const std::u16string l = Lower(t);
    if (!l.empty() && std::find(terms.begin(), terms.end(), l) == terms.end()) terms.push_back(l);
  }
  if (text.empty() || terms.empty()) return false;
  const auto word = WordAt(text);
  std::vector<std::vector<uint64_t>> words(terms.size());
  for (size_t i = 0; i < terms.size(); ++i)
    for (size_t end : Occurrences(text, terms[i])) words[i].push_back(word[end]);
  if (terms.size() == 1) return !words[0].empty();
  const int64_t lo = int64_t{minDist} + 1, hi = int64_t{maxDist} + 1;
  for (size_t a = 0; a < terms.size(); ++a)
    for (size_t b = a + 1; b < terms.size(); ++b) {
      bool ok = false;
      for (uint64_t wa : words[a])
        for (uint64_t wb : words[b]) {
          const int64_t d = wa > wb ? int64_t(wa - wb) : int64_t(wb - wa);
          ok = ok || (d >= lo && d <= hi);
        }
      if (!ok) return false;
    }
  return true;
}

TEST(MatcherDifferential, ProximityRingAndHistoryAgreeWithTheReference) {
  using S = TProximitySearch::TStrategy;
  for (uint32_t seed : {11u, 12u, 13u}) {
    std::mt19937 rng(seed);
    for (int round = 0; round < 1500; ++round) {
      std::uniform_int_distribution<int> termCount(0, 4), dist(0, 4), coin(0, 3);
      std::vector<std::u16string> terms;
      const int count = termCount(rng);
      for (int i = 0; i < count; ++i) {
        std::u16string term = RandomText(rng, 2);
        if (term.empty() || term == u" ") term = u"b";
        terms.push_back(term);
      }
      const int maxDist = dist(rng);
      const int minDist = coin(rng) == 0 ? std::min(maxDist, dist(rng)) : 0;
      TProximitySearch ring(terms, maxDist, minDist, S::Ring);
      TProximitySearch history(terms, maxDist, minDist, S::History);
      ASSERT_TRUE(ring.UsesRing());
      ASSERT_FALSE(history.UsesRing());
      for (int t = 0; t < 6; ++t) {
        const std::u16string text = RandomText(rng, t == 5 ? 400 : 30);
        const bool want = ReferenceProximity(terms, maxDist, minDist, text);
        ASSERT_EQ(ring.HasMatch(text), want) << "seed " << seed << " round " << round << " (ring)";
        ASSERT_EQ(history.HasMatch(text), want) << "seed " << seed << " round " << round << " (history)";
      }
    }
  }
}

}  // namespace
}  // namespace lw
