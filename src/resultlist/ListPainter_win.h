// Paints the rows of a list that meet the client area: the rounded row panels in the colours of
// their state, the icons, the name line, the shortened path and value lines through the markup
// painter, and the size and type texts. Main thread only.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

#include "resultlist/LookwiseListModel.h"
#include "resultlist/RowPanelCache_win.h"

namespace lw {

namespace platform {
class TBufferedPaint;
}
class TGdiListMeasure;
class TListImageCollection;

class TListPainter {
 public:
  // Paints the whole client area (clientWidth x clientHeight) of `list` into `buffer`.
  void Paint(platform::TBufferedPaint& buffer, const TLookwiseListModel& list, int clientWidth, int clientHeight,
             TGdiListMeasure& measure, TListImageCollection* images);
  // Forgets the shortened texts and the drawn panel ends (fonts or images changed).
  void ClearCache() {
    FShrunk.clear();
    FPanels.Clear();
  }

 private:
  // A row's painted path or value line, valid while its caption and width are the same.
  struct TShrunk {
    std::u16string Caption;
    int Width = 0;
    std::u16string Text;
  };
  const std::u16string& ShrunkText(const void* key, std::u16string caption, int width, TGdiListMeasure& measure);
  void DrawRow(platform::TBufferedPaint& buffer, const TLookwiseListModel& list, const TLookwiseListItemInternal& row,
               int x, int y, TGdiListMeasure& measure, TListImageCollection* images);

  std::unordered_map<const void*, TShrunk> FShrunk;  // keyed by row and line
  TRowPanelCache FPanels;
};

}  // namespace lw
