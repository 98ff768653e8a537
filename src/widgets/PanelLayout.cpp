/*
 * Implements the list, bounding-box and docking arithmetic over child descriptors, without
 * touching any window. A list layout starts from the children's current bounds, picks the children
 * to place and their order, then walks them along the flow with a running cursor. GapBefore
 * supplies the gaps, and the cursor's end also yields the list's auto size. Reverse fill runs the
 * cursor backwards from the far edge; with an auto size, the placed children are then shifted so
 * they keep their distance from that edge. ListFingerprint flattens the settings, sizes and
 * per-child fields into one integer vector that callers compare between layouts.
 */
#include "widgets/PanelLayout.h"

#include <algorithm>
#include <numeric>

namespace lw::widgets {

// Docks that stretch the width (fill, top, bottom) override auto width; none, left and right keep
// it. EffectiveAutoSizeH below mirrors this for the height.
bool TListSettings::EffectiveAutoSizeW() const {
  return AutoSizeW && OwnDock != TDock::dkFill && OwnDock != TDock::dkTop && OwnDock != TDock::dkBottom;
}

bool TListSettings::EffectiveAutoSizeH() const {
  return AutoSizeH && OwnDock != TDock::dkFill && OwnDock != TDock::dkLeft && OwnDock != TDock::dkRight;
}

namespace {

// The children a list places, in placing order. A stable sort keeps equal keys in their input
// (z-) order, so equal tags or edges give the same layout every time.
std::vector<size_t> CollectAndSort(const TListSettings& s, std::span<const TLayoutChild> children, bool horizontal) {
  // With IgnoreInvisibleControls set, hidden children are left out of the order and keep their
  // bounds.
  std::vector<size_t> order;
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i].Visible || !s.IgnoreInvisibleControls) order.push_back(i);
  auto pos = [&](size_t i) { return horizontal ? children[i].Bounds.Left : children[i].Bounds.Top; };
  // Sorting by tag takes precedence over the position order. Under ReverseFill, the lowest tag is
  // still placed first and so lands nearest the far edge.
  if (s.SortByTags) {
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return children[a].Tag < children[b].Tag; });
  } else if (s.ReverseFill) {
    // Reverse fill places the child furthest along the flow first, so it ends up nearest the far
    // edge; stable sorting keeps ties in z-order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pos(a) > pos(b); });
  } else {
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pos(a) < pos(b); });
  }
  return order;
}

// Copies every child's bounds, so children the layout skips keep their rectangle.
TListLayout Unchanged(int width, int height, std::span<const TLayoutChild> children) {
  TListLayout r;
  r.Width = width;
  r.Height = height;
  r.Children.reserve(children.size());
  for (const TLayoutChild& c : children) r.Children.push_back(c.Bounds);
  return r;
}

// Gap in front of `c` when it follows a child of class `prevClass` along the flow.
int GapBefore(const TListSettings& s, const TLayoutChild& c, int prevClass, bool vertical) {
  // Example: MarginBetween 5, MarginSeparator 3 for a class change, ExtraLabelSeparation 2 for a
  // label in a vertical list, and a margin Top of 4 give a gap of 14. Only the child's leading
  // margin counts.
  int gap = s.MarginBetween;
  if (c.ClassId != prevClass) gap += s.MarginSeparator;
  if (vertical && c.Kind == TChildKind::ckLabel) gap += s.ExtraLabelSeparation;
  if (c.UseMargins) gap += vertical ? c.Margins.Top : c.Margins.Left;
  return gap;
}

}  // namespace

TListLayout LayoutHList(const TListSettings& s, int width, int height, std::span<const TLayoutChild> children) {
  TListLayout r = Unchanged(width, height, children);
  if (children.empty()) return r;
  const bool autoW = s.EffectiveAutoSizeW();
  const bool autoH = s.EffectiveAutoSizeH();
  const std::vector<size_t> order = CollectAndSort(s, children, /*horizontal=*/true);

  // tallestCollected covers only the placed children, while tallestAll also counts hidden ones.
  int tallestCollected = 0, tallestAll = 0;
  for (size_t i : order) tallestCollected = std::max(tallestCollected, children[i].Bounds.Height);
  for (const TLayoutChild& c : children) tallestAll = std::max(tallestAll, c.Bounds.Height);
  // The centre line: with an auto height the list becomes as tall as its tallest child.
  const int centre = (autoH ? tallestAll : tallestCollected) / 2;

  // Reverse fill starts at the last column inside the margin: width 100 and MarginLeft 5 give 94,
  // so a first child of width 20 gets Left 74.
  int x = s.ReverseFill ? width - s.MarginLeft - 1 : s.MarginLeft;
  int prevClass = 0;
  bool first = true;
  for (size_t i : order) {
    const TLayoutChild& c = children[i];
    TRect& b = r.Children[i];
    // ResizeControls stretches each child to the height minus MarginTop on both sides. Otherwise
    // the child is centred: centre 15, MarginTop 5 and height 10 give Top 15.
    if (s.ResizeControls) {
      b.Top = s.MarginTop;
      b.Height = std::max(0, height - 2 * s.MarginTop);
    } else {
      b.Top = centre + s.MarginTop - c.Bounds.Height / 2;
    }
    const int gap = first ? 0 : GapBefore(s, c, prevClass, /*vertical=*/false);
    if (s.ReverseFill) {
      // The cursor steps back over the gap and the width, so it always sits on the left edge of
      // the last placed child.
      x -= gap + b.Width;
      b.Left = x;
    } else {
      x += gap;
      b.Left = x;
      x += b.Width;
    }
    prevClass = c.ClassId;
    first = false;
  }
  // Adds a trailing MarginBetween; the forward auto width below subtracts it again.
  x += s.ReverseFill ? -s.MarginBetween : s.MarginBetween;

  // The auto height equals the tallest child, hidden children included, with no margin added.
  if (autoH) r.Height = tallestAll;
  if (autoW) {
    if (!s.ReverseFill) {
      // Example: MarginLeft 5 and two children of width 20 with gap 5 end at 50, become 55 after
      // the trailing margin, giving a width of 55 - 5 + 5 = 55.
      r.Width = x - s.MarginBetween + s.MarginLeft;
    } else {
      // Mirror of the forward rule: content plus MarginLeft on both sides; the children keep
      // their distance from the right edge.
      const int content = (width - s.MarginLeft - 1) - (x + s.MarginBetween);
      r.Width = content + 2 * s.MarginLeft + 1;
      const int shift = r.Width - width;
      for (size_t i : order) r.Children[i].Left += shift;
    }
  }
  return r;
}

TListLayout LayoutVList(const TListSettings& s, int width, int height, std::span<const TLayoutChild> children,
                        const TLabelHeightFn& labelHeight) {
  TListLayout r = Unchanged(width, height, children);
  if (children.empty()) return r;
  const bool autoW = s.EffectiveAutoSizeW();
  const bool autoH = s.EffectiveAutoSizeH();
  const std::vector<size_t> order = CollectAndSort(s, children, /*horizontal=*/false);

  // Mirrors the horizontal reverse start: height 100 and MarginTop 5 give a start line of 94.
  int y = s.ReverseFill ? height - s.MarginTop - 1 : s.MarginTop;
  int prevClass = 0;
  bool first = true;
  for (size_t i : order) {
    const TLayoutChild& c = children[i];
    TRect& b = r.Children[i];
    // Every placed child is aligned at MarginLeft, plus the extra indent for labels or memos.
    b.Left = s.MarginLeft;
    if (c.Kind == TChildKind::ckLabel) b.Left += s.ExtraLabelMargin;
    if (c.Kind == TChildKind::ckMemo) b.Left += s.ExtraMemoMargin;
    if (s.ResizeControls) {
      // Labels only grow to the height reported by labelHeight, never shrink. The width fills
      // across, minus the indent on both sides: width 200, MarginLeft 5 and ExtraLabelMargin 10
      // give Left 15 and Width 170.
      if (c.Kind == TChildKind::ckLabel && labelHeight) b.Height = std::max(b.Height, labelHeight(i));
      b.Width = std::max(0, width - 2 * b.Left);
    }
    const int gap = first ? 0 : GapBefore(s, c, prevClass, /*vertical=*/true);
    if (s.ReverseFill) {
      y -= gap + b.Height;
      b.Top = y;
    } else {
      y += gap;
      b.Top = y;
      y += b.Height;
    }
    prevClass = c.ClassId;
    first = false;
  }
  y += s.ReverseFill ? -s.MarginBetween : s.MarginBetween;

  // The auto width is the widest resulting child over all children, unplaced ones included, with
  // no margins added.
  if (autoW) {
    int widest = 0;
    for (size_t i = 0; i < children.size(); ++i) widest = std::max(widest, r.Children[i].Width);
    r.Width = widest;
  }
  if (autoH) {
    if (!s.ReverseFill) {
      // The cursor already holds MarginTop, the children, the gaps and a trailing MarginBetween.
      // Example: MarginTop 5 and two children of 20 with gap 5 give y 55; OwnMargins of 2 and 2
      // then give 59.
      r.Height = s.OwnMargins.Top + y + s.OwnMargins.Bottom;
    } else {
      // Reverse example with height 100 and the same children: the tops are 74 and 49 and y ends
      // at 44, so content is 45, the height is 55 and the shift of -45 gives tops 29 and 4.
      const int content = (height - s.MarginTop - 1) - (y + s.MarginBetween);
      r.Height = s.OwnMargins.Top + s.MarginTop + content + s.MarginBetween + s.OwnMargins.Bottom;
      const int shift = r.Height - height;
      for (size_t i : order) r.Children[i].Top += shift;
    }
  }
  return r;
}

TListLayout LayoutBoundingBox(bool autoW, bool autoH, int width, int height, std::span<const TLayoutChild> children) {
  TListLayout r = Unchanged(width, height, children);
  if (children.empty() || (!autoW && !autoH)) return r;
  // Extremes are seeded from the first child, so negative coordinates work, and hidden children
  // count too. Example: a child at Left 10 with width 20 and another at Left 40 with width 30
  // shift by -10, and the width becomes 60.
  int minLeft = children[0].Bounds.Left, minTop = children[0].Bounds.Top;
  int maxRight = children[0].Bounds.Right(), maxBottom = children[0].Bounds.Bottom();
  for (const TLayoutChild& c : children) {
    minLeft = std::min(minLeft, c.Bounds.Left);
    minTop = std::min(minTop, c.Bounds.Top);
    maxRight = std::max(maxRight, c.Bounds.Right());
    maxBottom = std::max(maxBottom, c.Bounds.Bottom());
  }
  for (TRect& b : r.Children) {
    if (autoW) b.Left -= minLeft;
    if (autoH) b.Top -= minTop;
  }
  if (autoW) r.Width = maxRight - minLeft;
  if (autoH) r.Height = maxBottom - minTop;
  return r;
}

std::vector<TRect> ArrangeDocked(int width, int height, std::span<const TLayoutChild> children) {
  std::vector<TRect> out;
  out.reserve(children.size());
  for (const TLayoutChild& c : children) out.push_back(c.Bounds);
  // rest is the free area still to hand out; each docked child takes a slice from one side and
  // shrinks it.
  TRect rest{0, 0, width, height};
  auto margins = [](const TLayoutChild& c) { return c.UseMargins ? c.Margins : TLayoutMargins{}; };

  // Each side in turn, the children of a side in their current order from that side inwards.
  auto place = [&](TDock side) {
    // Hidden or undocked children never take room and keep their initial bounds in out.
    std::vector<size_t> idx;
    for (size_t i = 0; i < children.size(); ++i)
      if (children[i].Visible && children[i].Dock == side) idx.push_back(i);
    // Children nearest their side are placed first; stable sorting keeps z-order among equal
    // edges.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
      const TRect &ra = children[a].Bounds, &rb = children[b].Bounds;
      switch (side) {
        case TDock::dkTop:
          return ra.Top < rb.Top;
        case TDock::dkBottom:
          return ra.Bottom() > rb.Bottom();
        case TDock::dkLeft:
          return ra.Left < rb.Left;
        case TDock::dkRight:
          return ra.Right() > rb.Right();
        default:
          return false;
      }
    });
    for (size_t i : idx) {
      const TLayoutMargins m = margins(children[i]);
      TRect& b = out[i];
      switch (side) {
        case TDock::dkTop:
          // Example: in a 300x200 client, a top child of height 30 with all margins 2 gets (2, 2,
          // 296, 30), and rest becomes top 34, height 166.
          b = TRect{rest.Left + m.Left, rest.Top + m.Top, rest.Width - m.Left - m.Right, b.Height};
          rest.Top += b.Height + m.Top + m.Bottom;
          rest.Height -= b.Height + m.Top + m.Bottom;
          break;
        case TDock::dkBottom:
          // Only the height of rest shrinks, which moves its bottom edge up; its top stays put.
          b = TRect{rest.Left + m.Left, rest.Bottom() - m.Bottom - b.Height, rest.Width - m.Left - m.Right, b.Height};
          rest.Height -= b.Height + m.Top + m.Bottom;
          break;
        case TDock::dkLeft:
          b = TRect{rest.Left + m.Left, rest.Top + m.Top, b.Width, rest.Height - m.Top - m.Bottom};
          rest.Left += b.Width + m.Left + m.Right;
          rest.Width -= b.Width + m.Left + m.Right;
          break;
        case TDock::dkRight:
          b = TRect{rest.Right() - m.Right - b.Width, rest.Top + m.Top, b.Width, rest.Height - m.Top - m.Bottom};
          rest.Width -= b.Width + m.Left + m.Right;
          break;
        case TDock::dkFill:
          // Fill takes whatever remains without reducing rest, so several fill children all get
          // the same rectangle.
          b = TRect{rest.Left + m.Left, rest.Top + m.Top, rest.Width - m.Left - m.Right,
                    rest.Height - m.Top - m.Bottom};
          break;
        default:
          break;
      }
      // The clamps keep sizes non-negative when margins or earlier slices exceed the space left.
      b.Width = std::max(0, b.Width);
      b.Height = std::max(0, b.Height);
      rest.Width = std::max(0, rest.Width);
      rest.Height = std::max(0, rest.Height);
    }
  };
  // Top and bottom run first, so they span the full width; left and right get only the height
  // between them.
  for (TDock d : {TDock::dkTop, TDock::dkBottom, TDock::dkLeft, TDock::dkRight, TDock::dkFill}) place(d);
  return out;
}

TLayoutFingerprint ListFingerprint(const TListSettings& s, int width, int height, int parentWidth, int parentHeight,
                                   int componentCount, std::span<const TLayoutChild> children) {
  TLayoutFingerprint f;
  // Layout: 22 setting and size values, then 13 values per child in input order, so reordering
  // children also changes the fingerprint. Booleans become 0 or 1, and auto sizes enter as their
  // effective values.
  f.reserve(24 + children.size() * 13);
  f.insert(f.end(), {width,
                     height,
                     static_cast<int>(children.size()),
                     componentCount,
                     s.MarginTop,
                     s.MarginLeft,
                     s.MarginSeparator,
                     s.MarginBetween,
                     s.ExtraLabelSeparation,
                     s.ExtraLabelMargin,
                     s.ExtraMemoMargin,
                     s.ResizeControls,
                     s.SortByTags,
                     s.ReverseFill,
                     s.EffectiveAutoSizeW(),
                     s.EffectiveAutoSizeH(),
                     s.IgnoreInvisibleControls,
                     s.OwnMargins.Top,
                     s.OwnMargins.Bottom,
                     static_cast<int>(s.OwnDock),
                     parentWidth,
                     parentHeight});
  for (const TLayoutChild& c : children) {
    f.insert(f.end(),
             {c.Bounds.Width, c.Bounds.Height, c.Bounds.Left, c.Bounds.Top, c.Margins.Left, c.Margins.Top,
              c.Margins.Right, c.Margins.Bottom, c.UseMargins, c.Tag, c.Visible, c.ClassId, static_cast<int>(c.Kind)});
  }
  return f;
}

// Integer division truncates: visible widths 10 and 11 average to 10.
int AverageChildWidth(std::span<const TLayoutChild> children) {
  int n = 0, sum = 0;
  for (const TLayoutChild& c : children)
    if (c.Visible) ++n, sum += c.Bounds.Width;
  return n == 0 ? 0 : sum / n;
}

int BottomChildTop(std::span<const TLayoutChild> children) {
  // Starting from 0 means visible children that all have negative tops report 0.
  int top = 0;
  for (const TLayoutChild& c : children)
    if (c.Visible) top = std::max(top, c.Bounds.Top);
  return top;
}

int VisibleChildCount(std::span<const TLayoutChild> children) {
  return static_cast<int>(
      std::count_if(children.begin(), children.end(), [](const TLayoutChild& c) { return c.Visible; }));
}

}  // namespace lw::widgets
