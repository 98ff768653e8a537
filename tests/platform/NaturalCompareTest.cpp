#include "platform/NaturalCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/U16.h"

namespace lw {
namespace {

using test::N;
using test::U;

int Sign(int v) { return (v > 0) - (v < 0); }

// One table for both builds: under Wine it holds the system's comparison, natively the portable one.
struct NaturalCase {
  const char* a;
  const char* b;
  int sign;
};
const NaturalCase kNaturalCases[] = {
    {"file2.txt", "file10.txt", -1},
    {"report9.pdf", "report10.pdf", -1},
    {"a1", "a01", 0},  // equal values compare equal
    {"a0", "a00", 0},
    {"a", "a1", -1},
    {"a1b", "a1", 1},
    {"x9", "x 9", -1},  // a digit before any other character
    {"1a", "a", -1},
    {"-1", "1", 1},
    {"1.5", "1.10", -1},
    {"file2147483646", "file2147483647", -1},
    {"abc", "ABC", 0},
    {"C:\\Docs\\File10.txt", "c:\\docs\\file2.txt", 1},
    {"a-b", "ab", -1},  // punctuation before letters, character by character
    {"co-op", "coop", -1},
    {"a b", "ab", -1},
    {"a_b", "a-b", 1},
    {"a.b", "a_b", -1},
    {"c:\\a\\b", "c:\\a b", 1},
    {"c:\\a\\", "c:\\a.txt", 1},
    {"", "a", -1},
    {"a", "", 1},
    {"", "", 0},
    {"é", "e", 1},  // an accent counts, after its base letter and before the next one
    {"é", "É", 0},
    {"é", "f", -1},
    {"éa", "eb", 1},
    {"ss", "ß", -1},
    {"ae", "æ", -1},
    {"z", "е", -1},  // Cyrillic after Latin
    {"Résumé 2", "résumé 10", -1},
};

TEST(NaturalCompare, Table) {
  for (const auto& c : kNaturalCases) {
    EXPECT_EQ(Sign(platform::NaturalCompare(U(c.a), U(c.b))), c.sign) << c.a << " | " << c.b;
    EXPECT_EQ(Sign(platform::NaturalCompare(U(c.b), U(c.a))), -c.sign) << c.b << " | " << c.a;
  }
}

TEST(NaturalCompare, PortableKeepsComparingNumbersBeyondThirtyTwoBits) {
  EXPECT_LT(platform::PortableNaturalCompare(u"file99999999999", u"file100000000000"), 0);
  EXPECT_GT(platform::PortableNaturalCompare(u"file4294967297", u"file1"), 0);
  EXPECT_GT(platform::PortableNaturalCompare(u"v2147483648", u"v2147483647"), 0);
  EXPECT_EQ(platform::PortableNaturalCompare(u"n00000000000000000000007", u"n7"), 0);
}

TEST(LocaleCompareNoCase, CaseIgnoredAccentsAndOrderKept) {
  std::vector<std::u16string> lines = {u"c:\\b", u"C:\\a", u"c:\\c"};
  std::sort(lines.begin(), lines.end(),
            [](const auto& x, const auto& y) { return platform::LocaleCompareNoCase(x, y) < 0; });
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"C:\\a", u"c:\\b", u"c:\\c"}));
  EXPECT_EQ(platform::LocaleCompareNoCase(u"REPORT.TXT", u"report.txt"), 0);
  EXPECT_LT(platform::LocaleCompareNoCase(U("cote"), U("côte")), 0);
  EXPECT_LT(platform::LocaleCompareNoCase(U("côte"), U("cpte")), 0);
  EXPECT_LT(platform::LocaleCompareNoCase(u"apple", u"Banana"), 0);
}

#ifdef _WIN32
// The portable comparison answers as the system's for texts of the characters paths are made of
// (numbers kept below 2^31, where the system's reading overflows).
TEST(NaturalCompare, PortableAgreesWithTheSystem) {
  const std::u16string alphabet = U("aAbBzZ019 -_.\\'~éÉèàßæñü€中е");
  std::mt19937 gen(12345);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), len(0, 8);
  auto randomText = [&] {
    std::u16string s;
    for (size_t n = len(gen); n > 0; --n) s.push_back(alphabet[pick(gen)]);
    return s;
  };
  int disagreements = 0;
  for (int i = 0; i < 20000 && disagreements < 10; ++i) {
    const std::u16string a = randomText(), b = i % 3 == 0 ? a.substr(0, a.size() / 2) + randomText() : randomText();
    const int sys = Sign(platform::NaturalCompare(a, b)), own = Sign(platform::PortableNaturalCompare(a, b));
    if (sys != own) {
      ++disagreements;
      ADD_FAILURE() << "[" << N(a) << "] [" << N(b) << "] system " << sys << ", portable " << own;
    }
  }
}
#endif

}  // namespace
}  // namespace lw
