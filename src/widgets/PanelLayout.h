// Layout arithmetic of the auto-layout panels: horizontal and vertical lists, the bounding-box
// panel and docking, as plain functions over child descriptors. The panel windows only collect
// the descriptors, call these and move their children to the rectangles that come back, so the
// rules are tested natively with tables of cases.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace lw::widgets {

struct TRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TLayoutMargins {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TLayoutMargins&, const TLayoutMargins&) = default;
};

// How a child sits in its container before any list arithmetic: docked children are placed
// first, in the order top, bottom, left, right, fill (each group in its current order).
enum class TDock : uint8_t { dkNone, dkTop, dkBottom, dkLeft, dkRight, dkFill };

// What a list needs to know about a child's kind: labels and memos get extra indents and gaps,
// child lists are asked to lay themselves out first.
enum class TChildKind : uint8_t { ckOther, ckLabel, ckMemo, ckList };

// One child as the layout sees it. `ClassId` tells control classes apart (a different class than
// the previous neighbour adds MarginSeparator); any stable number per class does.
struct TLayoutChild {
  TRect Bounds;
  TLayoutMargins Margins;
  bool UseMargins = false;  // Margins count only when this is set
  int Tag = 0;
  bool Visible = true;
  int ClassId = 0;
  TChildKind Kind = TChildKind::ckOther;
  TDock Dock = TDock::dkNone;
};

// Switches and margins shared by both lists (defaults as a new list has them).
struct TListSettings {
  int MarginTop = 5;        // before the first child across the flow (H) or along it (V)
  int MarginLeft = 5;       // before the first child along the flow (H) or across it (V)
  int MarginSeparator = 0;  // extra gap between neighbours of different classes
  int MarginBetween = 5;    // MarginHorizontal (H list) or MarginVertical (V list)
  bool ResizeControls = false;
  bool IgnoreInvisibleControls = true;
  bool SortByTags = false;
  bool ReverseFill = false;
  bool AutoSizeW = false;
  bool AutoSizeH = false;
  // Vertical lists only.
  int ExtraLabelSeparation = 0;  // extra gap above each label
  int ExtraLabelMargin = 0;      // extra indent of labels
  int ExtraMemoMargin = 0;       // extra indent of memos
  // The list's own margins as a child of its container (a vertical list's auto height adds them).
  TLayoutMargins OwnMargins;
  TDock OwnDock = TDock::dkNone;

  // AutoSizeW is dropped when the list is docked to the whole area or to the top or bottom,
  // AutoSizeH when docked to the whole area, left or right.
  bool EffectiveAutoSizeW() const;
  bool EffectiveAutoSizeH() const;
};

// Result of one list layout: the new bounds of every child (same order and size as the input;
// children the layout did not place keep their bounds) and the list's own size.
struct TListLayout {
  std::vector<TRect> Children;
  int Width = 0, Height = 0;
};

// Height a label needs to show one line ("Foobar") in its font; called for labels of a vertical
// list with ResizeControls. The argument is the child's index in the input.
using TLabelHeightFn = std::function<int(size_t childIndex)>;

// Lays out a horizontal list of the given size. Never fails; an empty input gives the list's
// size unchanged.
TListLayout LayoutHList(const TListSettings& s, int width, int height, std::span<const TLayoutChild> children);

// Lays out a vertical list. `labelHeight` may be empty (labels then keep their height).
TListLayout LayoutVList(const TListSettings& s, int width, int height, std::span<const TLayoutChild> children,
                        const TLabelHeightFn& labelHeight = {});

// The bounding-box panel: with autoW, children shift left by the smallest left and the width
// becomes the largest right minus that; likewise heights with autoH.
TListLayout LayoutBoundingBox(bool autoW, bool autoH, int width, int height, std::span<const TLayoutChild> children);

// Docking inside a container of the given client size: children with Dock other than dkNone
// get their rectangle (visible ones only take room; margins count when UseMargins); the others
// keep their bounds.
std::vector<TRect> ArrangeDocked(int width, int height, std::span<const TLayoutChild> children);

// Fingerprint of a list's layout inputs: equal fingerprints give equal layouts, so an unforced
// layout stops when the fingerprint equals the one stored after the previous layout.
using TLayoutFingerprint = std::vector<int>;
TLayoutFingerprint ListFingerprint(const TListSettings& s, int width, int height, int parentWidth, int parentHeight,
                                   int componentCount, std::span<const TLayoutChild> children);

// Small queries over the children of a list.
int AverageChildWidth(std::span<const TLayoutChild> children);  // visible children; 0 without any
int BottomChildTop(std::span<const TLayoutChild> children);     // largest top of a visible child; 0 without
int VisibleChildCount(std::span<const TLayoutChild> children);

}  // namespace lw::widgets
