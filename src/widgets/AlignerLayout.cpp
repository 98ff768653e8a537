/*
 * Computes the aligner's child positions over a copy of the children's bounds. First the first
 * child is stretched across the docked side, then every visible child is placed according to
 * align. Hidden children keep their bounds and do not advance the running offsets. Margins count
 * only when a child's UseMargins is set; otherwise the margins are zero.
 */
#include "widgets/AlignerLayout.h"

namespace lw::widgets {

std::vector<TRect> LayoutAligner(TGUIPanelAlign align, int width, int height, std::span<const TLayoutChild> children) {
  std::vector<TRect> out;
  out.reserve(children.size());
  for (const TLayoutChild& c : children) out.push_back(c.Bounds);
  if (children.empty()) return out;
  using A = TGUIPanelAlign;
  switch (align) {
    case A::alpNone:
    case A::alpTopRight:
    case A::alpTopLeft:
    case A::alpBottomRight:
    case A::alpBottomLeft:
      return out;
    default:
      break;
  }

  // The first child is docked to the side: it spans the aligner across that side.
  {
    const TLayoutChild& c = children[0];
    const TLayoutMargins m = c.UseMargins ? c.Margins : TLayoutMargins{};
    TRect& b = out[0];
    if (align == A::alpTop || align == A::alpBottom) {
      // Only Left and Width change here: a width of 200 with margins of 5 and 5 gives Left 5 and
      // Width 190, clamped at 0 when the margins exceed the width.
      b.Left = m.Left;
      b.Width = std::max(0, width - m.Left - m.Right);
    } else if (align == A::alpLeft || align == A::alpRight) {
      b.Top = m.Top;
      b.Height = std::max(0, height - m.Top - m.Bottom);
    }
  }

  int topOffset = 0, bottomOffset = height;
  for (size_t i = 0; i < children.size(); ++i) {
    const TLayoutChild& c = children[i];
    if (!c.Visible) continue;
    const TLayoutMargins m = c.UseMargins ? c.Margins : TLayoutMargins{};
    TRect& b = out[i];
    switch (align) {
      case A::alpTop:
        // With heights 20 and 30 and top margins of 2, the first child gets Top 2 and the offset
        // becomes 22; the second gets Top 24.
        b.Top = topOffset + m.Top;
        break;
      // The child's bottom edge sits at the running bottom offset.
      case A::alpBottom:
        // With a height of 100, a first child of height 20 and no bottom margin, the child gets
        // Top 80 and the offset drops to 80.
        b.Top = bottomOffset - b.Height - m.Bottom;
        break;
      case A::alpLeft:
        b.Left = m.Left;
        break;
      case A::alpRight:
        b.Left = width - b.Width - m.Right;
        break;
      case A::alpCenter:
        // The child is centred and then shifted by its margin: width 100, child width 30 and
        // margin 0 give Left 35.
        b.Left = (width - b.Width) / 2 + m.Left;
        b.Top = (height - b.Height) / 2 + m.Top;
        break;
      case A::alpHorizontalCenter:
        b.Left = (width - b.Width) / 2 + m.Left;
        break;
      case A::alpVerticalCenter:
        b.Top = (height - b.Height) / 2 + m.Top;
        break;
      default:
        break;
    }
    // Both offsets are updated for every visible child whatever the align, but only alpTop and
    // alpBottom read them.
    topOffset += b.Height + m.Top;
    bottomOffset -= b.Height + m.Bottom;
  }
  return out;
}

}  // namespace lw::widgets
