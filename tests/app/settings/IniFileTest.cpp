/*
 * Tests TIniFile, which parses raw bytes into sections and keys, reads and writes values by
 * case-insensitive section and key names, and serialises back to bytes. Lines it cannot interpret,
 * including garbage, duplicates and keys outside a section, are kept byte for byte through a
 * rewrite. The helpers turn strings into byte spans for Parse and turn Serialize's bytes back into
 * a string for comparison.
 */
#include "app/settings/IniFile.h"

#include <gtest/gtest.h>

#include <string>

namespace lw::app {
namespace {

using namespace std::string_literals;

// Each code unit is written low byte first after the FF FE mark, so u'é' (0x00E9) becomes E9 00.
std::string Utf16Le(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TIniFile ParseText(std::string_view text) {
  // The span views the string's own bytes, so the string must outlive the Parse call.
  return TIniFile::Parse(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Text(const TIniFile& ini) {
  const std::vector<uint8_t> b = ini.Serialize();
  return std::string(b.begin(), b.end());
}

TEST(IniFile, ReadsKeysWithoutRegardToCaseAndKeepsValuesUntrimmed) {
  // The key is matched after trimming its blanks, while the value keeps its blanks, giving "
  // Deutsch ".
  const TIniFile ini = ParseText("[SETTINGS]\r\nShowSummary=1\r\n  Translation = Deutsch \r\n");
  EXPECT_EQ(ini.ReadString(u"Settings", u"showsummary"), u"1");
  EXPECT_EQ(ini.ReadString(u"settings", u"TRANSLATION"), u" Deutsch ");
  EXPECT_EQ(ini.ReadString(u"Settings", u"Missing"), std::nullopt);
  EXPECT_EQ(ini.ReadString(u"Other", u"ShowSummary"), std::nullopt);
}

TEST(IniFile, AcceptsEveryByteOrderMarkAndLineBreak) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"utf8 with mark", "\xEF\xBB\xBF[Settings]\r\nA=caf\xC3\xA9\r\n"},
      {"utf8 without mark", "[Settings]\nA=caf\xC3\xA9\n"},
      {"cr only", "[Settings]\rA=caf\xC3\xA9\r"},
      {"utf16le with mark", Utf16Le(u"[Settings]\nA=café")},
  };
  for (const Case& c : cases) {
    const TIniFile ini = ParseText(c.bytes);
    // UTF-8 with or without a mark, CR-only breaks and UTF-16LE all decode to the same text.
    EXPECT_EQ(ini.ReadString(u"Settings", u"A"), u"café") << c.name;
  }
  EXPECT_TRUE(ParseText(cases[0].bytes).HasByteOrderMark());
  EXPECT_FALSE(ParseText(cases[1].bytes).HasByteOrderMark());
  // Empty input counts as having a mark, so a file built from nothing is written with the UTF-8
  // mark, as the empty-file case below shows.
  EXPECT_TRUE(ParseText("").HasByteOrderMark());  // a new file gets the mark
}

TEST(IniFile, RewriteKeepsEverythingItDoesNotUnderstandByteForByte) {
  // Comments, blank lines, a line without "=", invalid UTF-8, NUL bytes,
  // another section, a key before any section and a duplicate key all survive a write.
  const std::string original =
      "stray=before any section\r\n"
      "; a comment\r\n"
      "[Settings]\r\n"
      "ShowSummary=0\r\n"
      "garbage line without equals \xFF\xFE\x01\r\n"
      "\r\n"
      "UnknownKey=keep me\r\n"
      "showsummary=duplicate stays\r\n"
      "bin=\x00\x01\x02\r\n"
      "[Other]\r\n"
      "ShowSummary=other section\r\n"s;
  TIniFile ini = ParseText(original);
  // Only the value changes; the line keeps the spelling "ShowSummary" found in the file, not the
  // "SHOWSUMMARY" passed in.
  ini.WriteString(u"Settings", u"SHOWSUMMARY", u"1");
  std::string expected = original;
  // 13 is the length of "ShowSummary=0", so exactly that text is swapped.
  expected.replace(expected.find("ShowSummary=0"), 13, "ShowSummary=1");
  EXPECT_EQ(Text(ini), expected);
  EXPECT_EQ(ini.ReadString(u"Settings", u"ShowSummary"), u"1");
  EXPECT_EQ(ini.ReadString(u"Other", u"ShowSummary"), u"other section");
}

TEST(IniFile, FirstOfDuplicateKeysIsReadAndWritten) {
  TIniFile ini = ParseText("[Settings]\r\nA=first\r\na=second\r\n");
  EXPECT_EQ(ini.ReadString(u"Settings", u"A"), u"first");
  ini.WriteString(u"Settings", u"A", u"new");
  // The second, differently cased duplicate is left untouched.
  EXPECT_EQ(Text(ini), "[Settings]\r\nA=new\r\na=second\r\n");
}

TEST(IniFile, NewKeysGoToTheEndOfTheirSectionAndNewSectionsToTheEnd) {
  TIniFile ini = ParseText("[Settings]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n");
  ini.WriteString(u"Settings", u"C", u"3");
  ini.WriteString(u"Third", u"D", u"4");
  // C=3 goes straight after the section's last key, before the blank line. The new section is
  // appended after the last line with no blank line in between.
  EXPECT_EQ(Text(ini), "[Settings]\r\nA=1\r\nC=3\r\n\r\n[Other]\r\nB=2\r\n[Third]\r\nD=4\r\n");

  TIniFile empty;
  empty.WriteString(u"Settings", u"K", u"ü");
  // ü is written as its UTF-8 bytes C3 BC after the mark.
  EXPECT_EQ(Text(empty), "\xEF\xBB\xBF[Settings]\r\nK=\xC3\xBC\r\n");
}

TEST(IniFile, ValueWithLineBreaksCannotSplitTheFile) {
  TIniFile ini;
  ini.WriteString(u"Settings", u"Ext", u"txt\r\n[Evil]\nInjected=1\rx");
  // Each CR LF pair, lone LF and lone CR becomes one space: "txt\r\n[Evil]" turns into "txt
  // [Evil]".
  EXPECT_EQ(ini.ReadString(u"Settings", u"Ext"), u"txt [Evil] Injected=1 x");
  const TIniFile again = ParseText(Text(ini));
  // After a round trip, no section named Evil exists.
  EXPECT_EQ(again.ReadString(u"Evil", u"Injected"), std::nullopt);
  EXPECT_EQ(again.ReadString(u"Settings", u"Ext"), u"txt [Evil] Injected=1 x");
}

TEST(IniFile, EmptyValueStaysPresent) {
  TIniFile ini;
  ini.WriteString(u"Settings", u"Empty", u"");
  const TIniFile again = ParseText(Text(ini));
  // An empty value reads back as an empty string, not as a missing key.
  EXPECT_EQ(again.ReadString(u"Settings", u"Empty"), u"");
}

TEST(IniFile, GarbageGivesNoKeysButSurvives) {
  std::string garbage;
  // A fixed sequence of 5000 bytes, so any failure can be repeated.
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  TIniFile ini = ParseText(garbage);
  ini.WriteString(u"Settings", u"New", u"v");
  const std::string out = Text(ini);
  // The garbage is still there (line breaks come back as CR LF); the new key reads back.
  auto withoutBreaks = [](std::string s) {
    // Line breaks inside the garbage may be rewritten as CR LF, so both sides are compared with
    // all breaks removed.
    std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; });
    return s;
  };
  EXPECT_NE(withoutBreaks(out).find(withoutBreaks(garbage)), std::string::npos);
  EXPECT_EQ(ParseText(out).ReadString(u"Settings", u"New"), u"v");
}

TEST(IniFile, KeyNamesListsASectionInFileOrder) {
  const TIniFile ini = ParseText("[Settings]\r\nB=1\r\nnoequals\r\nA=2\r\nb=3\r\n[X]\r\nC=4\r\n");
  // The line without "=" and the other section's key are skipped. B and b are listed separately,
  // in the order they appear.
  EXPECT_EQ(ini.KeyNames(u"settings"), (std::vector<std::u16string>{u"B", u"A", u"b"}));
}

}  // namespace
}  // namespace lw::app
