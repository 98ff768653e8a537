// A list model for tests: a fake clock and measure, a 600 x 400 control, the main window's
// paddings (vertical 5, horizontal 10, icon 20, icon size 24), and row items made from paths.
#pragma once

#include <string>
#include <string_view>

#include "FakeMeasure.h"
#include "resultlist/LookwiseListModel.h"

namespace lw::test {

// A row item for a path: name and folder split at the last backslash (a trailing one ignored),
// type text and size as the item builder gives them for the kind.
inline TLookwiseListItem MakeItem(TListItemType type, std::u16string_view fullPath) {
  TLookwiseListItem item;
  item.ItemType = type;
  item.FullPath = fullPath;
  std::u16string_view p = fullPath;
  if (!p.empty() && p.back() == u'\\') p.remove_suffix(1);
  const size_t slash = p.rfind(u'\\');
  item.Name = slash == std::u16string_view::npos ? p : p.substr(slash + 1);
  item.Path = slash == std::u16string_view::npos ? std::u16string_view() : p.substr(0, slash + 1);
  switch (type) {
    case itFile:
      item.ItemTypeStr = u"File: TXT";
      item.SizeStr = u"1 KB";
      item.SizeInt = 1024;
      item.IconID = kIconFile;
      break;
    case itFolder:
      item.ItemTypeStr = u"Folder";
      item.IconID = kIconFolder;
      break;
    case itKey:
      item.ItemTypeStr = u"Registry key";
      item.IconID = kIconKey;
      break;
    case itEntry:
      item.ItemTypeStr = u"Registry entry: REG_SZ";
      item.SizeStr = u"20 B";
      item.SizeInt = 20;
      item.IconID = kIconEntry;
      break;
    default:
      break;
  }
  return item;
}

class TTestList : public TLookwiseListModel {
 public:
  uint64_t Clock = 100000;
  TFakeMeasure FakeMeasure;
  int Paints = 0;
  int Extents = 0;

  TTestList() {
    Options.PaddingVertical = 5;
    Options.PaddingHorizontal = 10;
    Options.PaddingIcon = 20;
    Options.IconSize = 24;
    SetMeasure(&FakeMeasure);
    SetControlSize(600, 400);
  }

  // Rows get the identifiers "ID0", "ID1", ... in arrival order unless they have one.
  void Add(TLookwiseListItem item) {
    if (item.RowID.empty()) item.RowID = u"ID" + ToU16(CountAll());
    TLookwiseListModel::Add(item);
  }
  // n files "C:\Dir\file<i>.txt".
  void AddFiles(int n) {
    for (int i = 0; i < n; ++i) Add(MakeItem(itFile, u"C:\\Dir\\file" + ToU16(i) + u".txt"));
  }
  // Client y of the middle of a visible row.
  int MiddleOf(size_t visibleIndex) const {
    const auto* row = VisibleRows()[visibleIndex];
    return row->Top + row->Height / 2 - ScrollTop();
  }

  static std::u16string ToU16(int n) {
    std::u16string s;
    for (char c : std::to_string(n)) s += static_cast<char16_t>(c);
    return s;
  }

 protected:
  uint64_t Now() const override { return Clock; }
  void RequestPaint() override { ++Paints; }
  void ExtentChanged() override { ++Extents; }
};

}  // namespace lw::test
