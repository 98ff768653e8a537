// The window's second filter stage over the result rows: the four type boxes of the filter
// pop-up and the Ignore page's ignore and exclusion lines, which hide rows without a new search.
// Portable; the window builds one of these at each filter application and hands IsResultVisible
// to the list (TLookwiseListModel::ApplyFilters) with StateText as the filter state.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WildcardMask.h"
#include "resultlist/LookwiseListTypes.h"

namespace lw::app {

struct TTypeBoxes {
  bool Files = true, Folders = true, Entries = true, Keys = true;
  bool AllChecked() const { return Files && Folders && Entries && Keys; }
  bool operator==(const TTypeBoxes&) const = default;
};

class TResultRowFilter {
 public:
  // `ignoreText` and `exclusionText`: the two boxes of the Ignore page (lines, CR LF or LF).
  TResultRowFilter(const TTypeBoxes& boxes, std::u16string_view ignoreText, std::u16string_view exclusionText);

  // A row is hidden when its kind's box is unchecked; when a non-empty ignore line matches its
  // full path (a line with "*" or "?", unless written as /.../, as a file mask against the whole
  // path, any other as text occurring in it, both without case); or when its full path begins
  // with a non-empty exclusion line (without case).
  bool IsResultVisible(const TLookwiseListItem& item) const;

  // Everything the verdicts depend on, as text: the boxes as "1"/"0" (files, folders, entries,
  // keys), then the ignore and exclusion lines. It changes whenever a verdict may change, so the
  // list asks the rows again exactly then: after an edit of the Ignore page or an ignore action
  // as well as after a type box.
  const std::u16string& StateText() const { return FState; }
  // The boxes part alone ("1101").
  static std::u16string BoxesText(const TTypeBoxes& boxes);

 private:
  struct TIgnoreLine {
    std::u16string Text;                  // lower-cased, for the text test
    std::shared_ptr<TWildcardMask> Mask;  // for mask lines
  };
  TTypeBoxes FBoxes;
  std::vector<TIgnoreLine> FIgnore;
  std::vector<std::u16string> FExclusions;  // trimmed, lower-cased
  std::u16string FState;
};

// The filter stage text of one application: the sort order's control name and ":" when an order
// is active, then the row filter's state, then ":" + the include text when its box is shown and
// ":" + the exclude text when its box is shown. The window applies the filters only when this
// differs from the text of the last application.
std::u16string FilterStageText(std::u16string_view sortControl, const TResultRowFilter& filter,
                               std::u16string_view includeText, bool includeShown, std::u16string_view excludeText,
                               bool excludeShown);

}  // namespace lw::app
