// Layout facts about any child window (ours or a platform control such as an edit or a label):
// tag, margins, dock and kind, kept as window properties so that the panels can read them from
// every child alike. The kit's controls set them through TControl; call these for the others.
#pragma once

#include <windows.h>

#include <vector>

#include "widgets/PanelLayout.h"

namespace lw::widgets {

void SetChildTag(HWND child, int tag);
int ChildTag(HWND child);  // 0 when never set
// One more than the highest tag ever given to a child of `parent` (1 for the first).
int NextChildTag(HWND parent);

// Margins used by the lists, the aligner and docking. Setting them turns "uses margins" on;
// ClearChildMargins turns it off again.
void SetChildMargins(HWND child, const TLayoutMargins& margins);
void ClearChildMargins(HWND child);
bool ChildUsesMargins(HWND child);
TLayoutMargins ChildMargins(HWND child);  // zero when not set

// Docking inside the parent: the kit's panels (and ApplyDocking) place docked children before
// laying out the rest.
void SetChildDock(HWND child, TDock dock);
TDock ChildDock(HWND child);

// The kind as the lists see it. Without a setting: "Static" windows are labels, multi-line
// "Edit" windows memos, the kit's lists lists, everything else ckOther.
void SetChildKind(HWND child, TChildKind kind);
TChildKind ChildKind(HWND child);

// The children of `parent` in z-order. Each answer costs a window-server trip per child under
// Wine, so inside a TChildListScope a parent's list is read once and then reused: a layout pass
// moves and sizes children but does not add, remove or reorder them. Lists are forgotten when a
// child is created (ForgetChildList from the kit, WM_PARENTNOTIFY of kit panels) or reordered;
// destroyed or re-parented windows are left out of a reused list.
std::vector<HWND> ChildWindows(HWND parent);
void ForgetChildList(HWND parent);
class TChildListScope {
 public:
  TChildListScope();
  ~TChildListScope();
  TChildListScope(const TChildListScope&) = delete;
  TChildListScope& operator=(const TChildListScope&) = delete;
};

// The child as a layout descriptor (bounds relative to its parent).
TLayoutChild DescribeChild(HWND child);

// Places the docked children of `container` inside its client area (for containers that are not
// kit panels, e.g. the main window on WM_SIZE). Returns the number of children moved.
int ApplyDocking(HWND container);

}  // namespace lw::widgets
