/*
 * Lays out one result row from the display options, the row width and a text measurer. Visibility
 * comes first, then texts and widths, then left edges and tops; the height comes last because it
 * is taken from the bottoms of the visible boxes. In one-line mode the path and type are then
 * centred in that height, and in both modes the icon is.
 */
#include "resultlist/RowLayout.h"

#include <algorithm>

namespace lw {

std::u16string OneRowSummary(const TLookwiseListItem& item, const TListDisplayOptions& options) {
  constexpr std::u16string_view kJoin = u" \u2758 ";
  std::u16string s;
  if (options.ShowSize && !item.SizeStr.empty()) (s += item.SizeStr) += kJoin;
  if (options.ShowHitType && !item.ItemTypeStr.empty()) (s += item.ItemTypeStr) += kJoin;
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\u2758')) s.pop_back();
  return s;
}

TRowLayout LayoutRow(const TLookwiseListItem& item, const TListDisplayOptions& o, int rowWidth, int currentHeight,
                     TListTextMeasure& measure) {
  TRowLayout L;
  const int ph = o.PaddingHorizontal;
  const bool oneRow = o.OneRowMode;
  L.Width = rowWidth;

  // Which parts show.
  L.Icon.Visible = o.ShowIcon;
  L.Name.Visible = o.SplitPath && !oneRow;
  L.Path.Visible = true;
  L.Value.Visible = o.ShowRegValue && !item.EntryValue.empty() && !oneRow;
  L.Type.Visible = o.ShowHitType || oneRow;
  L.Size.Visible = o.ShowSize && !oneRow;
  L.PathShowsFullPath = !o.SplitPath;

  // Texts and their extents. The type text is settled before it is right-aligned, so the first
  // layout of a one-line row already puts it in place.
  L.TypeText = oneRow ? OneRowSummary(item, o) : item.ItemTypeStr;
  const int captionHeight = measure.LineHeight(lfCaption);
  const int textHeight = measure.LineHeight(lfText);
  L.Name.Height = captionHeight;
  L.Path.Height = L.Value.Height = L.Size.Height = L.Type.Height = textHeight;
  L.Size.Width = L.Size.Visible ? measure.TextWidth(lfText, item.SizeStr) : 0;
  L.Type.Width = L.Type.Visible ? measure.TextWidth(lfText, L.TypeText) : 0;

  // Horizontal: size and type right-aligned, the lines of text after the icon.
  L.Type.Left = rowWidth - L.Type.Width - 2 * ph;
  L.Size.Left = rowWidth - L.Size.Width - 2 * ph;
  L.Icon.Left = o.PaddingIcon;
  L.Icon.Width = L.Icon.Height = o.IconSize;
  L.Name.Left = L.Path.Left = o.ShowIcon ? 2 * o.PaddingIcon + o.IconSize : 2 * ph;

  // Vertical start.
  L.Name.Top = ph;
  L.Path.Top = (!o.SplitPath || oneRow) ? ph : L.Name.Top + L.Name.Height + ph;

  if (oneRow) {
    L.Type.Top = (currentHeight - L.Type.Height) / 2;
  } else {
    const TLabelBox& anchor = L.Name.Visible ? L.Name : L.Path;
    if (L.Type.Visible) L.Type.Top = anchor.Top;
    if (L.Size.Visible) L.Size.Top = L.Type.Visible ? anchor.Top + L.Type.Height + ph : anchor.Top;
  }

  // The path and value lines end before the wider of size and type.
  int rightTexts = 0;
  if (L.Size.Visible) rightTexts = std::max(rightTexts, static_cast<int>(L.Size.Width));
  if (L.Type.Visible) rightTexts = std::max(rightTexts, static_cast<int>(L.Type.Width));
  // The text lines keep on the right the margin Path.Left gives on the left; e.g. width 400,
  // Path.Left 40 and a widest right text of 60 give 260. ShrinkWidth keeps a negative result,
  // while the boxes are clamped to 0.
  const int w = rowWidth - 2 * L.Path.Left - rightTexts;
  L.ShrinkWidth = w;
  L.Name.Width = L.Path.Width = std::max(w, 0);
  if (L.Value.Visible) {
    L.Value.Top = L.Path.Top + L.Path.Height + ph;
    L.Value.Left = L.Path.Left;
    L.Value.Width = L.Path.Width;
  }

  int h;
  if (oneRow) {
    h = L.Path.Height + 2 * ph;
    if (o.ShowIcon) h = std::max(h, o.IconSize + 2 * ph);
    h = std::max(h, o.MinRowHeight);
    L.Type.Top = (h - L.Type.Height) / 2;
    L.Path.Top = (h - L.Path.Height) / 2;
  } else {
    h = o.MinRowHeight;
    if (L.Icon.Visible) h = std::max(h, o.IconSize);
    for (const TLabelBox* b : {&L.Value, &L.Size, &L.Type, &L.Name, &L.Path})
      if (b->Visible) h = std::max(h, b->Top + b->Height + ph);
    // With the full path alone on the row, the path line is centred in the final height.
    if (!o.SplitPath && !L.Value.Visible) L.Path.Top = (h - L.Path.Height) / 2;
  }
  L.Height = h;
  L.Icon.Top = (h - o.IconSize) / 2;
  return L;
}

}  // namespace lw
