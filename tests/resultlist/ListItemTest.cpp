// Row items built from result records: size texts, type texts, tooltips, escaping, identifiers.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/settings/Translations.h"
#include "resultlist/ListItemBuild.h"
#include "resultlist/RowHint.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::N;
using test::U;

// A unit is used only once the value passes 1024 of the next smaller unit, so exactly 1048576
// bytes still shows "1024 KB". Halves round to the even neighbour. The largest 64-bit value gives
// 2^34 GB, with no overflow.
TEST(ListItemSize, SizeTextsRoundToTheEvenNeighbourWithInclusiveBounds) {
  const struct {
    uint64_t Bytes;
    const char* Text;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1 KB"},
      {1536, "2 KB"},  // 1.5 rounds to the even 2
      {2560, "2 KB"},  // 2.5 rounds to the even 2
      {3584, "4 KB"},  // 3.5 rounds to the even 4
      {1048576, "1024 KB"},
      {1048577, "1 MB"},
      {1073741824, "1024 MB"},
      {1073741825, "1 GB"},
      {2684354560ull, "2 GB"},  // 2.5 GB
      {18446744073709551615ull, "17179869184 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(N(UI_Helper_FormatFilesize(c.Bytes)), c.Text) << c.Bytes;
}

TEST(ListItemType, TypeTextByResultKindAndExtension) {
  // The extension is taken after the last dot of the name alone, cut at the first space and
  // upper-cased. A name starting with a dot counts it as an extension, a trailing dot gives a
  // plain "File", and registry kinds append the value type.
  const TListItemTexts texts = EnglishListItemTexts();
  const struct {
    uint8_t ResultType;
    const char* FullPath;
    const char* Text;
  } cases[] = {
      {soFile, "C:\\data\\archive.tar.gz", "File: GZ"},
      {soFile, "C:\\data\\report.final.PDF", "File: PDF"},
      {soFile, "C:\\data\\README", "File"},
      {soFile, "C:\\dir.with.dots\\README", "File"},    // the dot belongs to a folder
      {soFile, "C:\\data\\notes.tar gz", "File: TAR"},  // cut at the first space
      {soFile, "C:\\data\\odd.", "File"},
      {soFile, "C:\\data\\.bashrc", "File: BASHRC"},
      {soFile, "C:\\data\\x.txt ", "File: TXT"},
      {soFolder, "C:\\data\\x.y\\", "Folder"},
      {soKey, "HKEY_CURRENT_USER\\Software\\", "Registry key"},
      {soEntry, "", "Registry entry"},
      {soData, "", "Registry entry"},
      {soEntry_REG_BINARY, "", "Registry entry: REG_BINARY"},
      {soEntry_REG_DWORD, "", "Registry entry: REG_DWORD"},
      {soEntry_REG_QWORD, "", "Registry entry: REG_QWORD"},
      {soEntry_REG_EXPAND_SZ, "", "Registry entry: REG_EXPAND_SZ"},
      {soEntry_REG_MULTI_SZ, "", "Registry entry: REG_MULTI_SZ"},
      {soEntry_REG_SZ, "", "Registry entry: REG_SZ"},
      {soEntry_REG_LINK, "", "Registry entry: REG_LINK"},
      {soEntry_REG_NONE, "", "Registry entry: REG_NONE"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(N(ItemTypeText(c.ResultType, U(c.FullPath), texts)), c.Text) << c.FullPath << " " << int(c.ResultType);
}

TEST(ListItemTexts, LabelWordsEndInOneColonAndSpace) {
  // LabelWord trims surrounding spaces and colons, then appends exactly one ": ", so an empty word
  // gives just ": ".
  EXPECT_EQ(N(LabelWord(u"Created")), "Created: ");
  EXPECT_EQ(N(LabelWord(u" : Item type :  ")), "Item type: ");
  EXPECT_EQ(N(LabelWord(u"")), ": ");
}

TEST(ListItemTexts, WordsComeFromTheInterfaceLanguage) {
  ASSERT_EQ(app::LoadLanguage(u"German"), app::llLoaded);
  const TListItemTexts german = TranslatedListItemTexts();
  // English is restored as soon as the texts are taken, and the captured struct keeps the German
  // words.
  app::LoadLanguage(u"English");
  EXPECT_EQ(N(german.FileType), "Datei");
  EXPECT_EQ(N(german.ItemTypeLabel), "Elementtyp: ");
  // "<br>" became a line break when the template was looked up; the placeholders stay.
  EXPECT_NE(german.EntryValueTip.find(u"{3}"), std::u16string::npos);
  EXPECT_NE(german.EntryValueTip.find(u"\r\n"), std::u16string::npos);
  EXPECT_EQ(german.EntryValueTip.find(u"<br>"), std::u16string::npos);
}

TEST(ListItemIdentifier, ThreeUpperCaseHexNumbers) {
  // Each field is upper-case hex: 5 becomes "05", 100 mod 99 = 1 becomes "01", and 0x1234 is
  // padded to "00001234". Larger values widen their field, as in 999 = "3E7".
  EXPECT_EQ(N(MakeRowID(5, 100, 0x1234)), "050100001234");  // 100 mod 99 = 1
  EXPECT_EQ(N(MakeRowID(999, 98, 0xABCDEF0123ull)), "3E762ABCDEF0123");
  EXPECT_EQ(N(MakeRowID(0, 0, 0)), "000000000000");
}

TEST(ListItemEscaping, BarAndAngleBracketsBecomeLookAlikes) {
  // '<' becomes U+02C2, '>' becomes U+02C3 and '|' becomes U+2758.
  EXPECT_EQ(EscapeListText(u"<b>a|b</b>"), u"\u02C2b\u02C3a\u2758b\u02C2/b\u02C3");
  EXPECT_EQ(EscapeListText(u"plain"), u"plain");
}

TThreadSearchResult FileResult() {
  TThreadSearchResult r;
  r.ResultType = soFile;
  r.ItemType = itFile;
  r.Name = u"notes.txt";
  r.Path = u"C:\\Work\\";
  r.FullPath = u"C:\\Work\\notes.txt";
  // 1536 bytes is 1.5 KB, which the size rules round to the even 2 KB.
  r.Size = 1536;
  return r;
}

// Only 45000.5 gets a real date; any other value shows "?", so an unexpected date line would be
// visible in the hint.
std::u16string FakeDate(double value) { return value == 45000.5 ? u"2023-03-15 12:00" : u"?"; }

TEST(ListItemBuild, FileRowWithoutDatesHasNoDateLines) {
  const TListItemTexts texts = EnglishListItemTexts();
  TListItemBuildContext ctx;
  ctx.Texts = &texts;
  ctx.FormatDate = FakeDate;
  ctx.RowsInList = 3;
  ctx.Random = 17;
  ctx.Tick = 0x10;
  const TLookwiseListItem item = BuildListItem(FileResult(), ctx);
  // Random 17 gives "11", RowsInList 3 gives "03", and Tick 0x10 gives "00000010".
  EXPECT_EQ(N(item.RowID), "110300000010");
  EXPECT_EQ(item.ItemType, itFile);
  EXPECT_EQ(N(item.ItemTypeStr), "File: TXT");
  EXPECT_EQ(N(item.SizeStr), "2 KB");
  // SizeInt keeps the exact byte count, while SizeStr is rounded.
  EXPECT_EQ(item.SizeInt, 1536u);
  EXPECT_EQ(N(item.IconID), "new_file");
  // With no dates there are no date lines, and an empty attribute list reads "No attributes".
  EXPECT_EQ(N(item.HintStr), "Filename: C:\\Work\\notes.txt\r\nItem type: File: TXT\r\nFile attributes: No attributes");
}

TEST(ListItemBuild, DatesAndAttributesInTheResultsOrder) {
  const TListItemTexts texts = EnglishListItemTexts();
  TListItemBuildContext ctx;
  ctx.Texts = &texts;
  ctx.FormatDate = FakeDate;
  TThreadSearchResult r = FileResult();
  r.Size = 0;
  r.Created = 45000.5;
  r.LastModified = 10.0;     // not above 10: no line
  r.Attributes = {2, 1, 8};  // hidden, read-only, and a flag without a word
  const TLookwiseListItem item = BuildListItem(r, ctx);
  EXPECT_EQ(N(item.SizeStr), "0 B");
  // The attribute words follow the record's order, Hidden before Read only, and the flag 8 adds no
  // word.
  EXPECT_EQ(N(item.HintStr),
            "Filename: C:\\Work\\notes.txt\r\nItem type: File: TXT\r\nCreated: 2023-03-15 12:00\r\n"
            "File attributes: Hidden, Read only");
}

TEST(ListItemBuild, FolderHasNoSizeUntilItArrives) {
  const TListItemTexts texts = EnglishListItemTexts();
  TListItemBuildContext ctx;
  ctx.Texts = &texts;
  ctx.FormatDate = FakeDate;
  TThreadSearchResult r;
  r.ResultType = soFolder;
  r.ItemType = itFolder;
  r.Name = u"Work";
  r.Path = u"C:\\";
  r.FullPath = u"C:\\Work\\";
  r.Size = 500;
  r.LastModified = 45000.5;
  r.Attributes = {32};
  const TLookwiseListItem item = BuildListItem(r, ctx);
  EXPECT_TRUE(item.SizeStr.empty());
  // A folder gets an empty size text and a SizeInt of 0 even when the record carries 500 bytes.
  EXPECT_EQ(item.SizeInt, 0u);
  EXPECT_EQ(N(item.IconID), "new_folder");
  // Attribute 32 is the archive flag, and a folder's hint starts with "Directory" instead of
  // "Filename".
  EXPECT_EQ(
      N(item.HintStr),
      "Directory: C:\\Work\\\r\nItem type: Folder\r\nLast Modified: 2023-03-15 12:00\r\nFile attributes: Archive file");
}

// A REG_SZ value hit: key path (ending in a backslash), value name and data.
TThreadSearchResult RegistryValueHit(const std::u16string& path, const std::u16string& name,
                                     const std::u16string& data) {
  TThreadSearchResult r;
  r.ResultType = soEntry_REG_SZ;
  r.ItemType = itEntry;
  r.Name = name;
  r.Path = path;
  // The full path joins the key path and the value name with " : ".
  r.FullPath = path + u" : " + name;
  r.EntryValue = data;
  return r;
}

TEST(ListItemBuild, RegistryValueShowsMarkupLiterallyAndEndsWithNoAttributes) {
  const TListItemTexts texts = EnglishListItemTexts();
  TListItemBuildContext ctx;
  ctx.Texts = &texts;
  ctx.FormatDate = FakeDate;
  TThreadSearchResult r = RegistryValueHit(u"HKEY_CURRENT_USER\\Software\\Test\\", u"Greeting", u"<b>bold|not</b>");
  r.Size = 40;
  const TLookwiseListItem item = BuildListItem(r, ctx);
  // The value data is escaped just as EscapeListText does.
  EXPECT_EQ(item.EntryValue, u"\u02C2b\u02C3bold\u2758not\u02C2/b\u02C3");
  EXPECT_EQ(N(item.SizeStr), "40 B");
  EXPECT_EQ(N(item.IconID), "new_entry");
  EXPECT_EQ(N(item.ItemTypeStr), "Registry entry: REG_SZ");
  EXPECT_EQ(item.HintStr, U("Registry key: HKEY_CURRENT_USER\\Software\\Test\\\r\nEntry: Greeting\r\nValue: ") +
                              item.EntryValue +
                              u"\r\nItem type: Registry entry: REG_SZ\r\nFile attributes: No attributes");

  // With the value left out of the tooltip, the Value line is dropped and the other lines stay in
  // order.
  ctx.ShowValueInTooltip = false;
  EXPECT_EQ(N(BuildListItem(r, ctx).HintStr),
            "Registry key: HKEY_CURRENT_USER\\Software\\Test\\\r\nEntry: Greeting\r\nItem type: Registry entry: "
            "REG_SZ\r\nFile attributes: No attributes");
}

// The tooltip's template is filled once, left to right: a key named like a placeholder or a value
// holding a line-break mark stays text (escaped like any markup), and is not filled again.
TEST(ListItemBuild, PlaceholdersAndBreakMarksInsideKeysAndValuesStayText) {
  const TListItemTexts texts = EnglishListItemTexts();
  TListItemBuildContext ctx;
  ctx.Texts = &texts;
  const TLookwiseListItem item =
      BuildListItem(RegistryValueHit(u"HKEY_CURRENT_USER\\Software\\{3}\\", u"{2}", u"one<br>two"), ctx);
  // {3} in the key and {2} as the name come out as written, and "<br>" in the data is escaped
  // rather than turned into a line break.
  EXPECT_EQ(item.HintStr,
            u"Registry key: HKEY_CURRENT_USER\\Software\\{3}\\\r\nEntry: {2}\r\nValue: one\u02C2br\u02C3two"
            u"\r\nItem type: Registry entry: REG_SZ\r\nFile attributes: No attributes");
}

TEST(ListItemBuild, KeyRowAndBuilderIdentifiers) {
  TListItemBuilder builder(EnglishListItemTexts());
  TThreadSearchResult r;
  r.ResultType = soKey;
  r.ItemType = itKey;
  r.Name = u"Run";
  r.Path = u"HKEY_LOCAL_MACHINE\\Software\\";
  r.FullPath = u"HKEY_LOCAL_MACHINE\\Software\\Run\\";
  // The builder's second argument, 5, shows up as the "05" field of the RowID.
  const TLookwiseListItem item = builder.Build(r, 5, true);
  EXPECT_EQ(N(item.IconID), "new_key");
  EXPECT_TRUE(item.SizeStr.empty());
  EXPECT_EQ(item.HintStr.substr(0, 14), u"Registry key: ");
  // The random and tick fields vary between runs, so only the shape of the RowID is checked.
  EXPECT_TRUE(std::regex_match(N(item.RowID), std::regex("[0-9A-F]{2,3}05[0-9A-F]{8,}"))) << N(item.RowID);
}

TEST(ListItemHint, CompactTooltipGivesBackTheSameText) {
  const std::u16string path = u"C:\\Work\\notes.txt";
  const struct {
    std::u16string Hint, Path;
  } cases[] = {
      {u"Filename: C:\\Work\\notes.txt\r\nItem type: File: TXT", path},
      {u"no path here", path},
      {u"", path},
      {path, path},
      {u"R\u00e9pertoire : C:\\Work\\notes.txt", path},       // Latin-1 stays one byte each
      {u"\u6587\u4ef6: C:\\Work\\notes.txt \u2758 x", path},  // wider characters too
      {u"x C:\\Work\\notes.txt y", u""},
  };
  for (const auto& c : cases) {
    TRowHint hint;
    hint.Set(c.Hint, c.Path);
    // Get with the same path gives back the exact text. This holds when the path is not in the
    // hint, when the hint is empty or equals the path, for Latin-1 and wider characters, and for
    // an empty path.
    EXPECT_EQ(hint.Get(c.Path), c.Hint) << N(c.Hint);
    // Empty is true only when the hint stored was empty.
    EXPECT_EQ(hint.Empty(), c.Hint.empty());
  }
}

}  // namespace
}  // namespace lw
