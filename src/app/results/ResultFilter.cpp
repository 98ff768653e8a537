/*
 * Builds the row filter once from the four type boxes and the Ignore page's two boxes, keeping
 * ignore lines as lower-cased text or wildcard masks and exclusions as trimmed, lower-cased
 * prefixes. While it reads them, it records every input into FState. IsResultVisible then tests
 * each row against these prepared lines without parsing them again. FilterStageText joins the sort
 * control, that state and the shown include and exclude texts into the single string the window
 * compares between applications.
 */
#include "app/results/ResultFilter.h"

#include "app/settings/SettingsDefaults.h"
#include "engine/FastStringCaseUtils.h"

namespace lw::app {

namespace {

bool IsRegexLine(std::u16string_view s) { return s.size() > 2 && s.front() == u'/' && s.back() == u'/'; }

bool IsMaskLine(std::u16string_view s) {
  return !IsRegexLine(s) && s.find_first_of(u"*?") != std::u16string_view::npos;
}

}  // namespace

std::u16string TResultRowFilter::BoxesText(const TTypeBoxes& b) {
  std::u16string s;
  for (bool on : {b.Files, b.Folders, b.Entries, b.Keys}) s.push_back(on ? u'1' : u'0');
  return s;
}

TResultRowFilter::TResultRowFilter(const TTypeBoxes& boxes, std::u16string_view ignoreText,
                                   std::u16string_view exclusionText)
    : FBoxes(boxes) {
  // Layout: boxes, ":", each kept ignore line as written plus "\n", ":", each exclusion
  // lower-cased and trimmed plus "\n". For example, boxes 1101, ignore "temp" and exclusion " C:\X
  // " give "1101:temp\n:c:\x\n".
  FState = BoxesText(boxes);
  FState += u':';
  for (const std::u16string& line : SplitLines(ignoreText)) {
    // Lines are taken as they stand (an ignore term may hold blanks at its ends); blank ones do
    // nothing.
    if (TrimView(line).empty()) continue;
    TIgnoreLine l;
    // The mask is built from the line as written, while the text test keeps a lower-cased copy.
    // The row path is lower-cased before either test.
    if (IsMaskLine(line)) l.Mask = std::make_shared<TWildcardMask>(line);
    l.Text = LowerCaseText(line);
    FIgnore.push_back(std::move(l));
    FState += line;
    FState += u'\n';
  }
  FState += u':';
  for (const std::u16string& line : SplitLines(exclusionText)) {
    std::u16string e = LowerTrim(line);
    if (e.empty()) continue;
    FState += e;
    FState += u'\n';
    FExclusions.push_back(std::move(e));
  }
}

bool TResultRowFilter::IsResultVisible(const TLookwiseListItem& item) const {
  switch (item.ItemType) {
    case itFile:
      if (!FBoxes.Files) return false;
      break;
    case itFolder:
      if (!FBoxes.Folders) return false;
      break;
    case itEntry:
      if (!FBoxes.Entries) return false;
      break;
    case itKey:
      if (!FBoxes.Keys) return false;
      break;
    default:
      break;
  }
  // With no lines at all, the type box is the only verdict, and lower-casing the path is skipped.
  if (FIgnore.empty() && FExclusions.empty()) return true;
  const std::u16string path = LowerCaseText(item.FullPath);
  for (const TIgnoreLine& l : FIgnore) {
    if (l.Mask ? l.Mask->Matches(path) : path.find(l.Text) != std::u16string::npos) return false;
  }
  for (const std::u16string& e : FExclusions)
    if (path.compare(0, e.size(), e) == 0) return false;
  return true;
}

std::u16string FilterStageText(std::u16string_view sortControl, const TResultRowFilter& filter,
                               std::u16string_view includeText, bool includeShown, std::u16string_view excludeText,
                               bool excludeShown) {
  std::u16string s;
  // With no active order, the prefix and its ":" are left out, so switching an order on or off
  // changes the text.
  if (!sortControl.empty()) {
    s += sortControl;
    s += u':';
  }
  s += filter.StateText();
  if (includeShown) {
    s += u':';
    s += includeText;
  }
  if (excludeShown) {
    s += u':';
    s += excludeText;
  }
  return s;
}

}  // namespace lw::app
