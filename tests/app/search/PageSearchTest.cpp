#include "app/search/PageSearch.h"

#include <gtest/gtest.h>

#include "../settings/SettingsFakes.h"

namespace lw {
namespace {

using Lines = std::vector<std::u16string>;

TEST(PageSearch, FormFromThePagesAndTheMendedBoxesBack) {
  test::TFakeSettingsDisk disk("[Settings]\r\n");
  app::TSearchInputs in = app::Init_Search_Settings_UI(disk.Defaults);
  app::TGeneralSettings g;
  in.Search = u"a\r\n\r\nb";
  in.Ignore = u"";
  // Quick sources: the default list and the quick exclusions.
  TSearchForm f = SearchFormFromPage(in, g, false, true, disk.Defaults);
  EXPECT_EQ(f.SearchTerms, (Lines{u"a", u"", u"b"}));
  EXPECT_TRUE(f.QuickSources);
  EXPECT_EQ(f.Sources, app::SplitLines(disk.Defaults.Includes()));
  EXPECT_EQ(f.Excludes, app::SplitLines(disk.Defaults.ExcludesQuick()));
  EXPECT_TRUE(f.RegTypes.Has(soEntry_REG_MULTI_SZ));
  EXPECT_TRUE(f.AnyFileCriterion);  // search by name is on at first
  EXPECT_TRUE(f.SkipReadOnlyKeys);
  EXPECT_TRUE(f.ReadSizes);

  in.SourceQuick = false;
  in.Sources = u" c:\\data \r\nhkey_users\\x";
  in.Exclude = u"c:\\data\\old";
  in.FilesByName = false;
  in.AttrS0 = true;  // a box counts by itself, its group box off
  in.RegSmz = false;
  in.LogicOr = false;
  in.SizeOn = true;
  in.SizeChoice = 2;
  in.SizeText = u"10 MB";
  in.FileType = true;
  in.FileExts = u"";
  in.Depth = u"-1";
  f = SearchFormFromPage(in, g, false, false, disk.Defaults);
  EXPECT_EQ(f.Sources, (Lines{u" c:\\data ", u"hkey_users\\x"}));
  EXPECT_TRUE(f.AnyFileCriterion);
  EXPECT_FALSE(f.AttrFilterOn);
  EXPECT_TRUE(f.Attribs.Has(amNoSystem));
  EXPECT_FALSE(f.RegTypes.Has(soEntry_REG_MULTI_SZ));
  EXPECT_TRUE(f.LogicAnd);
  EXPECT_EQ(f.SizeMode, fsmOnlyBigger);
  ASSERT_FALSE(CheckSearchForm(f).has_value());
  WriteBackCheckedForm(f, in);
  EXPECT_EQ(in.Sources, u"c:\\data\r\nhkey_users\\x");
  EXPECT_EQ(in.FileExts, u"*");
  EXPECT_EQ(in.Depth, u"99");

  // Nothing but the file kinds and no criterion box: check 3 fails; a file-type box is one.
  in = app::Init_Search_Settings_UI(disk.Defaults);
  in.Search = u"x";
  in.Keys = in.Entries = false;
  in.FilesByName = false;
  f = SearchFormFromPage(in, g, false, false, disk.Defaults);
  EXPECT_FALSE(f.AnyFileCriterion);
  EXPECT_TRUE(SearchFormFromPage(in, g, true, false, disk.Defaults).AnyFileCriterion);
}

}  // namespace
}  // namespace lw
