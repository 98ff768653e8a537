// Row layout arithmetic with the main window's paddings (vertical 5, horizontal 10, icon 20,
// icon size 24) and a fake measure (caption lines 20 high, text lines 16 high, 7 pixels per
// character of text).
#include <gtest/gtest.h>

#include "FakeMeasure.h"
#include "resultlist/RowLayout.h"
#include "resultlist/RowPanelShape.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::N;

TListDisplayOptions WindowOptions() {
  TListDisplayOptions o;
  o.PaddingVertical = 5;
  o.PaddingHorizontal = 10;
  o.PaddingIcon = 20;
  o.IconSize = 24;
  return o;
}

TLookwiseListItem FileItem() {
  TLookwiseListItem item;
  item.Name = u"notes.txt";
  item.Path = u"C:\\Work\\";
  item.FullPath = u"C:\\Work\\notes.txt";
  item.ItemTypeStr = u"File: TXT";  // 63 pixels
  item.SizeStr = u"2 KB";           // 28 pixels
  item.ItemType = itFile;
  return item;
}

TEST(RowLayout, SplitPathRowPlacesNameAboveFolderAndTypeAboveSize) {
  test::TFakeMeasure m;
  const TRowLayout L = LayoutRow(FileItem(), WindowOptions(), 500, 0, m);
  EXPECT_TRUE(L.Name.Visible);
  EXPECT_EQ(L.Name.Left, 64);  // 2 x icon padding + icon
  EXPECT_EQ(L.Name.Top, 10);
  EXPECT_EQ(L.Path.Top, 40);  // below the name line and a gap
  EXPECT_EQ(L.Type.Left, 500 - 63 - 20);
  EXPECT_EQ(L.Type.Top, 10);
  EXPECT_EQ(L.Size.Left, 500 - 28 - 20);
  EXPECT_EQ(L.Size.Top, 36);
  EXPECT_EQ(L.ShrinkWidth, 500 - 128 - 63);
  EXPECT_EQ(L.Height, 66);  // the path line and its margin
  EXPECT_EQ(L.Icon.Top, 21);
  EXPECT_FALSE(L.Value.Visible);
  EXPECT_FALSE(L.PathShowsFullPath);
}

TEST(RowLayout, RowIsNeverLowerThanItsNameAndPathLines) {
  test::TFakeMeasure m;
  TListDisplayOptions o = WindowOptions();
  o.ShowHitType = false;
  o.ShowSize = false;
  const TRowLayout L = LayoutRow(FileItem(), o, 500, 0, m);
  // Icon, value, size and type alone would make it 24 high, and the folder line (40..56) would
  // run into the next row.
  EXPECT_EQ(L.Height, 66);
  EXPECT_GE(L.Height, L.Path.Top + L.Path.Height);
  EXPECT_EQ(L.ShrinkWidth, 500 - 128);

  o.ShowIcon = false;
  o.SplitPath = false;
  const TRowLayout full = LayoutRow(FileItem(), o, 500, 0, m);
  EXPECT_TRUE(full.PathShowsFullPath);
  EXPECT_EQ(full.Path.Left, 20);  // 2 x horizontal padding without an icon
  EXPECT_EQ(full.Height, 36);
  EXPECT_EQ(full.Path.Top, 10);  // centred: (36 - 16) / 2
}

TEST(RowLayout, FullPathRowCentresThePathBesideTypeAndSize) {
  test::TFakeMeasure m;
  TListDisplayOptions o = WindowOptions();
  o.SplitPath = false;
  const TRowLayout L = LayoutRow(FileItem(), o, 500, 0, m);
  EXPECT_FALSE(L.Name.Visible);
  EXPECT_EQ(L.Type.Top, 10);
  EXPECT_EQ(L.Size.Top, 36);
  EXPECT_EQ(L.Height, 62);
  EXPECT_EQ(L.Path.Top, 23);
}

TEST(RowLayout, RegistryValueGoesBelowThePath) {
  test::TFakeMeasure m;
  TLookwiseListItem item = FileItem();
  item.ItemType = itEntry;
  item.EntryValue = u"some data";
  TRowLayout L = LayoutRow(item, WindowOptions(), 500, 0, m);
  EXPECT_TRUE(L.Value.Visible);
  EXPECT_EQ(L.Value.Top, 66);
  EXPECT_EQ(L.Value.Left, L.Path.Left);
  EXPECT_EQ(L.Value.Width, L.Path.Width);
  EXPECT_EQ(L.Height, 92);
  TListDisplayOptions o = WindowOptions();
  o.ShowRegValue = false;
  EXPECT_FALSE(LayoutRow(item, o, 500, 0, m).Value.Visible);
}

TEST(RowLayout, OneRowModeJoinsSizeAndTypeOnTheRight) {
  test::TFakeMeasure m;
  TListDisplayOptions o = WindowOptions();
  o.OneRowMode = true;
  const TRowLayout L = LayoutRow(FileItem(), o, 500, 0, m);
  EXPECT_EQ(N(L.TypeText), "2 KB \xE2\x9D\x98 File: TXT");
  EXPECT_FALSE(L.Name.Visible);
  EXPECT_FALSE(L.Size.Visible);
  EXPECT_TRUE(L.Type.Visible);
  EXPECT_EQ(L.Type.Left, 500 - 16 * 7 - 20);  // right-aligned on its first layout already
  EXPECT_EQ(L.Height, 44);                    // the icon and its margins
  EXPECT_EQ(L.Type.Top, 14);
  EXPECT_EQ(L.Path.Top, 14);
}

TEST(RowLayout, OneRowSummaryDropsWhatIsHiddenOrEmpty) {
  TListDisplayOptions o;
  TLookwiseListItem item = FileItem();
  EXPECT_EQ(N(OneRowSummary(item, o)), "2 KB \xE2\x9D\x98 File: TXT");
  o.ShowHitType = false;
  EXPECT_EQ(N(OneRowSummary(item, o)), "2 KB");
  o.ShowHitType = true;
  item.SizeStr.clear();
  EXPECT_EQ(N(OneRowSummary(item, o)), "File: TXT");
  item.ItemTypeStr.clear();
  EXPECT_EQ(N(OneRowSummary(item, o)), "");
}

TEST(RowPanelShape, ListRowsHaveQuarterCirclesOf15PixelBoxes) {
  const TPanelOutline o = RowPanelOutline(200, 60, 1, 30);
  ASSERT_EQ(o.Kind, TPanelOutline::pokRounded);
  const float expected[4][4] = {{0, 0, 15, 180}, {185, 0, 15, 270}, {185, 45, 15, 0}, {0, 45, 15, 90}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(o.Arcs[i].X, expected[i][0]) << i;
    EXPECT_EQ(o.Arcs[i].Y, expected[i][1]) << i;
    EXPECT_EQ(o.Arcs[i].Size, expected[i][2]) << i;
    EXPECT_EQ(o.Arcs[i].StartAngle, expected[i][3]) << i;
  }
  const TPanelOutline thick = RowPanelOutline(200, 60, 3, 30);  // boxes move in by the border
  EXPECT_EQ(thick.Arcs[0].X, 2);
  EXPECT_EQ(thick.Arcs[2].X, 200 - 4 - 15);
  EXPECT_EQ(RowPanelOutline(200, 60, 1, 1).Kind, TPanelOutline::pokRectangle);
  EXPECT_EQ(RowPanelOutline(200, 60, 0, 30).Kind, TPanelOutline::pokNone);
}

}  // namespace
}  // namespace lw
