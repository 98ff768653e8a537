// The list model: adding and placing rows, both filters, rebuilds and their caches, sorting,
// statistics, size arrivals and lookups.
#include <gtest/gtest.h>

#include <algorithm>

#include "ListTestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::MakeItem;
using test::N;
using test::TTestList;

TEST(ListModel, RowsSitOneBelowTheOtherAndArePaintedOnlyWhereShown) {
  TTestList list;
  list.AddFiles(3);
  ASSERT_EQ(list.CountAll(), 3);
  ASSERT_EQ(list.CountVisible(), 3);
  const auto& rows = list.VisibleRows();
  const int h = rows[0]->Height;
  EXPECT_EQ(h, 66);
  EXPECT_EQ(rows[0]->Top, 5);
  EXPECT_EQ(rows[1]->Top, 5 + h + 5);
  EXPECT_EQ(rows[2]->Top, 5 + 2 * (h + 5));
  EXPECT_EQ(list.ContentHeight(), rows[2]->Top + h + 5);
  EXPECT_EQ(list.RowWidth(), 600 - 20 - 0);  // nothing to scroll yet
  EXPECT_EQ(list.VisibleRange(0, 10), (std::pair<size_t, size_t>(0, 1)));
  EXPECT_EQ(list.VisibleRange(72, 80), (std::pair<size_t, size_t>(1, 2)));  // from the gap below row 0
  EXPECT_EQ(list.VisibleRange(0, 1000), (std::pair<size_t, size_t>(0, 3)));
  // The row under a point; the gaps and side margins are the empty area.
  EXPECT_EQ(list.RowAt(100, 6), rows[0]);
  EXPECT_EQ(list.RowAt(100, 5 + h + 2), nullptr);
  EXPECT_EQ(list.RowAt(5, 6), nullptr);
}

TEST(ListModel, ScrollBarRoomIsKeptOnceTheRowsOutgrowTheControl) {
  TTestList list;
  list.AddFiles(10);  // 10 x 71 > 400
  EXPECT_TRUE(list.Scrollable());
  EXPECT_EQ(list.PaddingScrollBar(), 20 + 10);
  list.Rebuild(true);
  EXPECT_EQ(list.RowWidth(), 600 - 20 - (20 + 5));  // the area layout keeps scroll bar + 5
  EXPECT_EQ(list.MaxScrollTop(), list.ContentHeight() - 400);
}

TEST(ListModel, RowAddedWhileAFilterIsOnAppearsOnlyIfItPasses) {
  TTestList list;
  list.FilterPos = u"pdf";
  list.Rebuild(true);
  list.Add(MakeItem(itFile, u"C:\\a\\one.txt"));
  list.Add(MakeItem(itFile, u"C:\\a\\two.pdf"));
  EXPECT_EQ(list.CountAll(), 2);
  ASSERT_EQ(list.CountVisible(), 1);
  EXPECT_EQ(N(list.VisibleRows()[0]->RefData.Name), "two.pdf");
  EXPECT_EQ(list.VisibleRows()[0]->Top, 5);

  // The owner's filter too: with folders filtered out, a new folder row stays hidden.
  list.FilterPos.clear();
  list.ApplyFilters([](const TLookwiseListItem& item) { return item.ItemType != itFolder; }, u"0111");
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 2);
  list.Add(MakeItem(itFolder, u"C:\\a\\sub\\"));
  EXPECT_EQ(list.CountAll(), 3);
  EXPECT_EQ(list.CountVisible(), 2);
  list.ApplyFilters([](const TLookwiseListItem&) { return true; }, u"1111");
  EXPECT_EQ(list.CountVisible(), 3);
}

TEST(ListModel, IncludeFilterSeesTheTypeTextOnlyWhileTypesShow) {
  TTestList list;
  TLookwiseListItem item = MakeItem(itFile, u"C:\\docs\\report.bin");
  item.ItemTypeStr = u"File: PDF";
  list.Add(item);
  list.Add(MakeItem(itFile, u"C:\\docs\\other.txt"));
  list.FilterPos = u"pdf";
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 1);
  list.Options.ShowHitType = false;
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 0);
  // An exclude term hides a row that the include term would show.
  list.Options.ShowHitType = true;
  list.FilterNeg = u"docs";
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 0);
}

TEST(ListModel, VisibleRowsCloseUpWhenTheOwnersFilterHidesRows) {
  TTestList list;
  list.AddFiles(4);
  list.ApplyFilters([](const TLookwiseListItem& item) { return item.Name != u"file1.txt"; }, u"x");
  ASSERT_EQ(list.CountVisible(), 3);
  const auto& rows = list.VisibleRows();
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i]->Top, rows[i - 1]->Top + rows[i - 1]->Height + 5);
  EXPECT_EQ(list.FindListItemByRowIDEx(u"ID1")->Top, 0);  // a hidden row has top 0
}

TEST(ListModel, StatisticsCountFolderContentsOnlyOnce) {
  const struct {
    std::vector<std::pair<const char16_t*, uint64_t>> Rows;  // folder paths end in a backslash
    uint64_t SizeSum;
  } cases[] = {
      {{{u"c:\\a", 100}, {u"c:\\a\\b.txt", 10}}, 100},  // folder first: the file is inside it
      {{{u"c:\\a\\b.txt", 10}, {u"c:\\a", 100}}, 110},  // file first: both count
      {{{u"c:\\a", 100}, {u"c:\\ab.txt", 10}}, 100},    // a plain prefix test
      {{{u"C:\\A\\", 100}, {u"c:\\a\\x\\y.txt", 7}, {u"c:\\b.txt", 1}}, 101},
      {{{u"c:", 5}, {u"c:\\x.txt", 3}}, 8},  // a path of 2 characters never swallows others
  };
  for (const auto& c : cases) {
    TTestList list;
    for (const auto& [path, size] : c.Rows) {
      TLookwiseListItem item = MakeItem(std::u16string_view(path).ends_with(u".txt") ? itFile : itFolder, path);
      item.SizeInt = size;
      list.Add(item);
    }
    const TLookwiseStats s = list.GetStatistics();
    EXPECT_EQ(s.SizeSum, c.SizeSum) << N(c.Rows[0].first);
    EXPECT_EQ(s.Count_All, static_cast<int>(c.Rows.size()));
  }
}

// The figures are carried on between calls; after every kind of change they must be what a count
// from scratch over the rows as they now stand gives: appends, sizes arriving for counted and for
// swallowed rows, both filters, sorts and Clear.
TEST(ListModel, KeptStatisticsFollowEveryChangeOfTheRows) {
  auto fromScratch = [](const TTestList& list) {
    TLookwiseStats s;
    std::vector<std::u16string> summed;
    auto lower = [](std::u16string t) {
      for (char16_t& c : t)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
      return t;
    };
    for (const TLookwiseListItem& item : list.GetItems(false)) {
      ++(item.ItemType == itFile ? s.Count_Files : s.Count_Dirs);
      ++s.Count_All;
      const std::u16string path = lower(item.FullPath);
      if (std::any_of(summed.begin(), summed.end(), [&](const std::u16string& p) { return path.starts_with(p); }))
        continue;
      s.SizeSum += item.SizeInt;
      if (path.size() > 2) summed.push_back(path);
    }
    return s;
  };
  TTestList list;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const char16_t* folders[] = {u"C:\\a\\", u"c:\\A\\b\\", u"c:\\ab\\", u"C:\\c\\"};
  std::vector<std::u16string> folderRows;
  for (int step = 0; step < 400; ++step) {
    const uint32_t what = next(20);
    bool askNow = false;
    if (what < 12) {
      const std::u16string folder = folders[next(4)];
      if (next(3) == 0) {
        list.Add(MakeItem(itFolder, folder));  // size 0 until it arrives
        folderRows.push_back(folder);
      } else {
        TLookwiseListItem item = MakeItem(itFile, folder + u"f" + std::u16string(1, u'0' + next(10)) + u".txt");
        item.SizeInt = 1 + next(1000);
        list.Add(item);
      }
    } else if (what < 15 && !folderRows.empty()) {
      list.UpdateItemSize(folderRows[next(folderRows.size())], u"1 KB", 1 + next(5000));
    } else if (what == 15) {
      const uint32_t hide = next(3);
      list.ApplyFilters([hide](const TLookwiseListItem& item) { return hide == 0 || item.Name.size() % hide != 0; },
                        std::u16string(1, u'a' + hide));
    } else if (what == 16) {
      list.FilterNeg = next(2) ? u"f3" : u"";
      list.Rebuild(true);
    } else if (what == 17) {
      const bool bySize = next(2) != 0;
      list.OnCompare = [bySize](const TLookwiseListItem& a, const TLookwiseListItem& b, int32_t& c) {
        c = bySize ? (a.SizeInt < b.SizeInt ? -1 : a.SizeInt > b.SizeInt) : a.FullPath.compare(b.FullPath);
      };
      list.Sort();
    } else if (what == 18 && next(8) == 0) {
      // Counted, cleared and filled past the old count at once (no filter hiding any), so the
      // next call sees neither a shorter list nor a row's visibility change.
      list.ApplyFilters([](const TLookwiseListItem&) { return true; }, u"all");
      list.FilterNeg.clear();
      list.Rebuild(true);
      list.GetStatistics();  // every row counted
      const int before = list.CountAll();
      list.Clear();
      folderRows.clear();
      for (int i = 0; i <= before; ++i) list.Add(MakeItem(itFile, u"C:\\c\\g" + std::u16string(1, u'0' + i % 10)));
      askNow = true;
    }
    // Asked at some steps only, so that several changes pile up between two calls.
    if (next(3) != 0 && !askNow) continue;
    const TLookwiseStats want = fromScratch(list), got = list.GetStatistics();
    ASSERT_EQ(got.SizeSum, want.SizeSum) << "step " << step;
    ASSERT_EQ(got.Count_All, want.Count_All) << "step " << step;
    ASSERT_EQ(got.Count_Files, want.Count_Files) << "step " << step;
    ASSERT_EQ(got.Count_Dirs, want.Count_Dirs) << "step " << step;
  }
  EXPECT_GT(list.CountAll(), 20);  // the walk did not end in an empty list
}

TEST(ListModel, StatisticsCountKindsOfRowsNoFilterHides) {
  TTestList list;
  list.Add(MakeItem(itFile, u"c:\\1.txt"));
  list.Add(MakeItem(itFolder, u"c:\\d\\"));
  list.Add(MakeItem(itKey, u"HKEY_CURRENT_USER\\k\\"));
  list.Add(MakeItem(itEntry, u"HKEY_CURRENT_USER\\k\\ : v"));
  list.Add(MakeItem(itEntry, u"HKEY_CURRENT_USER\\k\\ : w"));
  list.ApplyFilters([](const TLookwiseListItem& item) { return item.ItemType != itFolder; }, u"0");
  list.FilterNeg = u"1.txt";
  list.Rebuild(true);
  const TLookwiseStats s = list.GetStatistics();
  EXPECT_EQ(s.Count_Files, 0);
  EXPECT_EQ(s.Count_Dirs, 0);
  EXPECT_EQ(s.Count_Keys, 1);
  EXPECT_EQ(s.Count_Entries, 2);
  EXPECT_EQ(s.Count_All, 3);
}

TEST(ListModel, MiniRebuildOnlyRechecksVisibilityAndLaysNothingOut) {
  TTestList list;
  list.EndHandlerLocks();
  list.AddFiles(5);
  list.Rebuild(true, true);
  const uint64_t layouts = list.StatsRowLayouts();
  const uint64_t full = list.StatsRebuildFull();
  list.Rebuild();  // nothing changed: mini
  EXPECT_EQ(list.StatsRebuildFull(), full);
  EXPECT_EQ(list.StatsRebuildMini(), 1u);
  EXPECT_EQ(list.StatsRowLayouts(), layouts);
  // A changed setting makes it full, and every row is laid out again.
  list.Options.ShowSize = false;
  list.Rebuild();
  EXPECT_EQ(list.StatsRebuildFull(), full + 1);
  EXPECT_EQ(list.StatsRowLayouts(), layouts + 5);
}

TEST(ListModel, ShowingTypesAgainLaysRowsOut) {
  TTestList list;
  list.AddFiles(1);
  list.Options.SplitPath = false;
  list.Options.ShowSize = false;
  list.Rebuild(true);
  const auto& row = *list.VisibleRows()[0];
  EXPECT_EQ(row.Height, 36);  // type line beside the centred path
  EXPECT_TRUE(list.RowLayoutOf(row).Type.Visible);
  list.Options.ShowHitType = false;
  list.Rebuild(true);
  EXPECT_FALSE(list.RowLayoutOf(row).Type.Visible);
  EXPECT_EQ(list.StatsRowLayouts(), 3u);  // the switch alone is reason to lay the row out
}

TEST(ListModel, HandlerLockAndRebuildLockHoldUnforcedRebuilds) {
  TTestList list;
  list.AddFiles(2);
  list.Rebuild();                                                    // the handler lock is on from creation
  EXPECT_EQ(list.StatsRebuildFull() + list.StatsRebuildMini(), 0u);  // the first one found no rows
  EXPECT_TRUE(list.IsLocked());
  list.SetRebuildLock(4000);
  list.EndHandlerLocks();  // rebuilds
  EXPECT_FALSE(list.IsLocked());
  const uint64_t before = list.StatsRebuildFull() + list.StatsRebuildMini();
  list.Clock += 3999;
  list.Rebuild();
  EXPECT_EQ(list.StatsRebuildFull() + list.StatsRebuildMini(), before);
  list.Clock += 2;
  list.Rebuild();
  EXPECT_EQ(list.StatsRebuildMini(), 1u);
  list.Rebuild(true);  // forced runs at once
  EXPECT_EQ(list.StatsRebuildMini(), 2u);
  // An update lock postpones the rebuild to its outermost end.
  list.BeginUpdate();
  list.BeginUpdate();
  list.EndUpdate(true);
  EXPECT_EQ(list.StatsRebuildMini(), 2u);
  list.EndUpdate(true);
  EXPECT_EQ(list.StatsRebuildMini(), 3u);
  list.BeginUpdate();
  list.EndUpdate(true, /*NoRebuildingIfUnlocked=*/true);
  EXPECT_EQ(list.StatsRebuildMini(), 3u);
}

TEST(ListModel, SortOrdersByTheOwnersComparisonAndKeepsTiesInOrder) {
  TTestList list;
  list.Sort();   // without OnCompare: nothing
  list.Clear();  // on an empty list: nothing
  const uint64_t sizes[] = {10, 30, 10, 20, 30};
  for (int i = 0; i < 5; ++i) {
    TLookwiseListItem item = MakeItem(itFile, u"C:\\f" + std::u16string(1, u'0' + i));
    item.SizeInt = sizes[i];
    list.Add(item);
  }
  list.OnCompare = [](const TLookwiseListItem& a, const TLookwiseListItem& b, int32_t& c) {
    c = a.SizeInt == b.SizeInt ? 0 : (a.SizeInt > b.SizeInt ? -1 : 1);
  };
  list.Sort();
  std::vector<std::string> order;
  for (const auto& id : list.GetItemsRowIDs(false)) order.push_back(N(id));
  EXPECT_EQ(order, (std::vector<std::string>{"ID1", "ID4", "ID3", "ID0", "ID2"}));
  const auto& rows = list.VisibleRows();
  EXPECT_EQ(rows[0]->Top, 5);
  EXPECT_EQ(rows[1]->Top, 5 + rows[0]->Height + 5);
  EXPECT_EQ(rows[0]->ItemIdx, 1u);  // arrival numbers travel with the rows
}

TEST(ListModel, SizeArrivesAtTheFirstRowStillWithoutOne) {
  TTestList list;
  list.Add(MakeItem(itFolder, u"C:\\Data\\"));
  list.Add(MakeItem(itFolder, u"C:\\Data\\"));
  EXPECT_TRUE(list.UpdateItemSize(u"c:\\data\\", u"2 KB", 2048));
  EXPECT_EQ(N(list.FindListItemByRowID(u"ID0").SizeStr), "2 KB");
  EXPECT_TRUE(list.FindListItemByRowID(u"ID1").SizeStr.empty());
  EXPECT_TRUE(list.UpdateItemSize(u"C:\\DATA\\", u"1 KB", 1024));
  EXPECT_EQ(N(list.FindListItemByRowID(u"ID1").SizeStr), "1 KB");
  EXPECT_FALSE(list.UpdateItemSize(u"C:\\Data\\", u"3 KB", 3072));  // both have sizes now
  EXPECT_FALSE(list.UpdateItemSize(u"C:\\Other\\", u"3 KB", 3072));
}

TEST(ListModel, TooltipCarriesTheSizeWhileSizesShow) {
  TTestList list;
  TLookwiseListItem item = MakeItem(itFile, u"C:\\a.txt");
  item.HintStr = u"Filename: C:\\a.txt";
  item.SizeStr = u"1 KB";
  list.Add(item);
  list.SetSizeStr(u"Size: ");
  const auto& row = *list.VisibleRows()[0];
  EXPECT_EQ(N(list.RowTooltip(row)), "Filename: C:\\a.txt\r\nSize: 1 KB");
  list.Options.ShowSize = false;
  EXPECT_EQ(N(list.RowTooltip(row)), "Filename: C:\\a.txt");
}

TEST(ListModel, LookupsFindTheFirstMatchingRow) {
  TTestList list;
  list.AddFiles(3);
  list.FilterNeg = u"file0";
  list.Rebuild(true);
  EXPECT_EQ(N(list.FindListItem(u"FILE1.TXT").RowID), "ID1");
  EXPECT_TRUE(list.FindListItem(u"file0.txt").RowID.empty());        // hidden rows are not found
  EXPECT_EQ(N(list.FindListItemByRowID(u"ID0").Name), "file0.txt");  // by identifier they are
  EXPECT_EQ(list.FindListItemByRowIDEx(u"nope"), nullptr);
  EXPECT_EQ(list.GetItems(false).size(), 2u);
  EXPECT_EQ(list.GetItems(true).size(), 3u);
  EXPECT_EQ(list.GetItemsRowIDs(true).front(), u"ID0");
  EXPECT_TRUE(list.SetIconIndex(u"ID2", 3));
  EXPECT_EQ(list.FindListItemByRowIDEx(u"ID2")->IconIndex, 3);
}

TEST(ListModel, OneRowModePutsSizeAndTypeOnOneLine) {
  TTestList list;
  list.AddFiles(1);
  list.Options.OneRowMode = true;
  list.Rebuild(true);
  const TRowLayout L = list.RowLayoutOf(*list.VisibleRows()[0]);
  EXPECT_FALSE(L.Name.Visible);
  EXPECT_FALSE(L.Size.Visible);
  EXPECT_EQ(N(L.TypeText), "1 KB \xE2\x9D\x98 File: TXT");
  EXPECT_EQ(list.VisibleRows()[0]->Height, 44);
}

TEST(ListModel, DebugTextNamesSizesCountersAndTheOuterRows) {
  TTestList list;
  list.AddFiles(5);
  list.FilterNeg = u"file4";
  list.Rebuild(true, true);
  const std::string s = N(list.GetDebugStr());
  EXPECT_EQ(s.substr(0, s.find('\r')),
            "Self.Width: 600, Self.Height: 400, FRowWidth: 580, FCountAll: 5, FCountVisible: 4, "
            "FStats_Rebuild_Full: 1, FStats_Rebuild_Mini: 0");
  EXPECT_NE(s.find("\r\nItem[0]: 0, Top: 5, Width: 580, Visible"), std::string::npos);
  EXPECT_NE(s.find("\r\nItem[1]: 1, Top: 76, Width: 580, Visible"), std::string::npos);
  EXPECT_NE(s.find("\r\nItem[4]: 4, Top: 0, Width: 580, Hidden"), std::string::npos);
}

TEST(ListModel, SettingsTextLeadsWithItsLengthInHex) {
  TTestList list;
  list.FilterPos = u"a";
  const std::string s = N(list.SettingsText());
  const std::string body = s.substr(s.find(':') + 1);
  EXPECT_EQ(body, "0|0|580|HTSSRVSINORM|a|:");
  EXPECT_EQ(s.substr(0, s.find(':')), "18");  // 24 characters
}

TEST(ListModel, ItemsHandedOutCarryTheirTooltipText) {
  TTestList list;
  TLookwiseListItem item = MakeItem(itFile, u"C:\\a.txt");
  item.HintStr = u"Filename: C:\\a.txt\r\nItem type: File: TXT";
  list.Add(item);
  list.EndHandlerLocks();
  EXPECT_EQ(list.GetItems(false)[0].HintStr, item.HintStr);
  EXPECT_EQ(list.FindListItemByRowID(u"ID0").HintStr, item.HintStr);
  EXPECT_EQ(list.FindListItem(u"a.txt").HintStr, item.HintStr);
  list.MouseDown(100, list.MiddleOf(0), lmbRight, 0);
  EXPECT_EQ(list.ItemFocused().HintStr, item.HintStr);
  EXPECT_EQ(list.ItemRightClicked().HintStr, item.HintStr);
}

}  // namespace
}  // namespace lw
