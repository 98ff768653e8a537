/*
 * Tests how registry value data becomes text to match and to show. ValueToText takes a value type,
 * the raw bytes, the set of searched object kinds, a query callable and, for expandable strings,
 * an expander. It returns a verdict and a cleaned text. FakeQuery records every text and data kind
 * it is asked about, so the tests can see which form of the value was matched and how often. The
 * tests also cover CleanValueText's trimming and its cut at 128 units, and how
 * SearchObjectOfValueType maps value types to search bits.
 */
#include "walk/RegistryValueText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::U;

// A stand-in for the engine: case-insensitive substring, "ignore:" terms veto. Records the kinds.
struct FakeQuery {
  FakeQuery(std::vector<std::u16string> t, std::vector<std::u16string> i)
      : terms(std::move(t)), ignores(std::move(i)) {}
  std::vector<std::u16string> terms, ignores;
  std::vector<std::pair<std::u16string, TQueryDataType>> asked;
  // Ignore terms are checked before search terms, so a text holding both gives Match_Ignore. Terms
  // are searched in the lower-cased text, so they must be written in lower case.
  TMatchKind operator()(const std::u16string& text, TQueryDataType kind) {
    asked.emplace_back(text, kind);
    const std::u16string lower = LowerCaseText(text);
    for (const auto& i : ignores)
      if (lower.find(i) != std::u16string::npos) return Match_Ignore;
    for (const auto& t : terms)
      if (lower.find(t) != std::u16string::npos) return Match_Search;
    return Match_None;
  }
};

// Little-endian UTF-16: the low byte comes first, so u'A' (0x0041) gives 0x41, 0x00. With
// terminate set, a null unit (two zero bytes) follows.
std::vector<uint8_t> Utf16Bytes(std::u16string_view s, bool terminate = true) {
  std::vector<uint8_t> out;
  for (char16_t c : s) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  if (terminate) out.insert(out.end(), {0, 0});
  return out;
}

// Entries, data and every value-type bit, so no type is filtered out by this set.
const TSearchObjects kAll = TSearchObjects{soEntry, soData} | kAllRegistryValueTypes;

TEST(CleanValueText, TrimsDropsControlsAndCutsAt128) {
  // Spaces at both ends are trimmed; CR, LF, tab, DEL (0x7F) and U+0085 are removed wherever they
  // stand.
  EXPECT_EQ(CleanValueText(U("  a\r\nb\tc\x7f"
                             "d\xc2\x85"
                             "e  ")),
            U("abcde"));
  const std::u16string long200(200, u'x');
  // 200 units are cut to the first 128 followed by "...", 131 units in all. Exactly 128 units stay
  // uncut.
  EXPECT_EQ(CleanValueText(long200), std::u16string(128, u'x') + u"...");
  EXPECT_EQ(CleanValueText(std::u16string(128, u'y')), std::u16string(128, u'y'));
  EXPECT_EQ(CleanValueText(u""), u"");
}

TEST(ValueToText, StringTypesAreMatchedAsValueTextUpToTheFirstNull) {
  FakeQuery q{{u"needle"}, {}};
  auto bytes = Utf16Bytes(u"a needle here");
  // These bytes spell "no" after the terminating null.
  bytes.insert(bytes.end(), {'n', 0, 'o', 0});  // data after the null is not part of the text
  auto r = ValueToText(rvtSz, bytes, kAll, std::ref(q));
  EXPECT_EQ(r.Verdict, Match_Search);
  EXPECT_EQ(r.Text, u"a needle here");
  ASSERT_EQ(q.asked.size(), 1u);
  // A string value is asked as qdtRegEntryValue, while a DWORD below is asked as qdtText.
  EXPECT_EQ(q.asked[0].second, qdtRegEntryValue);

  // Without a terminating null the text runs to the end of the data; an odd last byte is dropped.
  auto open = Utf16Bytes(u"needle", false);
  // 12 bytes of "needle" plus one odd byte, which cannot form a UTF-16 unit.
  open.push_back('x');
  r = ValueToText(rvtSz, open, kAll, std::ref(q));
  EXPECT_EQ(r.Text, u"needle");
}

TEST(ValueToText, OnlyTypesWhoseBitIsSearched) {
  FakeQuery q{{u"needle"}, {}};
  const auto bytes = Utf16Bytes(u"needle");
  // The set lacks soEntry_REG_SZ, so a REG_SZ value is rejected before the query is ever called.
  const TSearchObjects noSz = TSearchObjects{soData, soEntry_REG_EXPAND_SZ};
  EXPECT_EQ(ValueToText(rvtSz, bytes, noSz, std::ref(q)).Verdict, Match_None);
  EXPECT_TRUE(q.asked.empty());
}

TEST(ValueToText, DwordInUnsignedDecimalAsText) {
  FakeQuery q{{u"4294967295"}, {}};
  // Read as an unsigned little-endian 32-bit number, four 0xFF bytes give 4294967295, not -1.
  const std::vector<uint8_t> max = {0xFF, 0xFF, 0xFF, 0xFF};
  auto r = ValueToText(rvtDword, max, kAll, std::ref(q));
  EXPECT_EQ(r.Verdict, Match_Search);
  EXPECT_EQ(r.Text, u"4294967295");
  EXPECT_EQ(q.asked.back().second, qdtText);
  // Fewer than four bytes: no number and no read past the data.
  const std::vector<uint8_t> shortData = {0xFF, 0xFF};
  // Two bytes cannot hold a DWORD.
  EXPECT_EQ(ValueToText(rvtDword, shortData, kAll, std::ref(q)).Verdict, Match_None);
}

TEST(ValueToText, ExpandSzMatchesThroughItsExpandedFormAndShowsIt) {
  FakeQuery q{{u"windows"}, {}};
  auto expand = [](const std::u16string& t) {
    const std::u16string var = u"%SystemRoot%";
    std::u16string out = t;
    const size_t p = out.find(var);
    if (p != std::u16string::npos) out.replace(p, var.size(), u"C:\\Windows");
    return out;
  };
  // "%SystemRoot%\system32" does not hold "windows", so the expanded form "C:\Windows\system32" is
  // queried. The expanded form is also the one shown.
  auto r = ValueToText(rvtExpandSz, Utf16Bytes(u"%SystemRoot%\\system32"), kAll, std::ref(q), expand);
  EXPECT_EQ(r.Verdict, Match_Search);
  EXPECT_EQ(r.Text, u"C:\\Windows\\system32");
  // A text that already matches is not expanded.
  q.asked.clear();
  r = ValueToText(rvtExpandSz, Utf16Bytes(u"%windows%"), kAll, std::ref(q), expand);
  EXPECT_EQ(r.Text, u"%windows%");
  // "%windows%" already holds "windows", so the expander is never needed and the query is asked
  // once.
  EXPECT_EQ(q.asked.size(), 1u);
}

TEST(ValueToText, MultiSzStopsAtTheFirstDecidingStringAnEmptyStringOrAfter100) {
  FakeQuery q{{u"needle"}, {u"veto"}};
  std::u16string multi = u"alpha";
  multi.push_back(0);
  multi += u"the needle";
  multi.push_back(0);
  multi += u"needle veto";
  multi.push_back(0);
  // "alpha" gives none and "the needle" hits, which ends the walk. The vetoed third string is
  // never asked.
  auto r = ValueToText(rvtMultiSz, Utf16Bytes(multi), kAll, std::ref(q));
  EXPECT_EQ(r.Verdict, Match_Search);
  EXPECT_EQ(r.Text, u"the needle");

  // An ignore verdict decides as well.
  std::u16string vetoFirst = u"veto";
  vetoFirst.push_back(0);
  vetoFirst += u"needle";
  // The first string gives Match_Ignore, which decides before "needle" is reached.
  EXPECT_EQ(ValueToText(rvtMultiSz, Utf16Bytes(vetoFirst), kAll, std::ref(q)).Verdict, Match_Ignore);

  // An empty string ends the list.
  std::u16string gap = u"x";
  gap.push_back(0);
  // Two nulls in a row make an empty string, which ends the list before "needle".
  gap.push_back(0);
  gap += u"needle";
  EXPECT_EQ(ValueToText(rvtMultiSz, Utf16Bytes(gap), kAll, std::ref(q)).Verdict, Match_None);

  // Only the first 100 strings count.
  std::u16string many;
  for (int i = 0; i < 100; ++i) {
    many += u"s";
    many.push_back(0);
  }
  many += u"needle";
  // 100 strings "s" use up the limit, so "needle" is string 101 and is never asked.
  EXPECT_EQ(ValueToText(rvtMultiSz, Utf16Bytes(many), kAll, std::ref(q)).Verdict, Match_None);
  many.erase(0, 2);  // now the match is string 100
  EXPECT_EQ(ValueToText(rvtMultiSz, Utf16Bytes(many), kAll, std::ref(q)).Verdict, Match_Search);
}

TEST(ValueToText, NameOnlyTypesAreNeverMatchedByData) {
  FakeQuery q{{u"needle"}, {}};
  const auto bytes = Utf16Bytes(u"needle");
  // For each of these types the data is neither queried nor shown, whatever the bytes hold.
  for (uint32_t type : {0u, 3u, 6u, 11u, 5u, 42u}) {
    const auto r = ValueToText(type, bytes, kAll, std::ref(q));
    EXPECT_EQ(r.Verdict, Match_None) << type;
    EXPECT_TRUE(r.Text.empty());
  }
  EXPECT_TRUE(q.asked.empty());
}

TEST(ValueToText, ShownTextIsCleaned) {
  FakeQuery q{{u"needle"}, {}};
  std::u16string text = u"needle\r\n" + std::u16string(200, u'z');
  const auto r = ValueToText(rvtSz, Utf16Bytes(text), kAll, std::ref(q));
  // "\r\n" is removed, so the z's follow "needle" directly; 128 kept units plus "..." give 131.
  EXPECT_EQ(r.Text.size(), 131u);
  EXPECT_TRUE(r.Text.starts_with(u"needlezz"));
  EXPECT_TRUE(r.Text.ends_with(u"..."));
}

TEST(ValueTypes, TargetBits) {
  EXPECT_EQ(SearchObjectOfValueType(rvtSz), soEntry_REG_SZ);
  EXPECT_EQ(SearchObjectOfValueType(rvtQword), soEntry_REG_QWORD);
  // A big-endian DWORD shares the REG_NONE bit with REG_NONE itself.
  EXPECT_EQ(SearchObjectOfValueType(rvtDwordBigEndian), soEntry_REG_NONE);
  EXPECT_EQ(SearchObjectOfValueType(rvtNone), soEntry_REG_NONE);
}

}  // namespace
}  // namespace lw
