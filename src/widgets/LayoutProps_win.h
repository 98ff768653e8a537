// Layout facts about any child window (ours or a platform control such as an edit or a label):
// tag, margins, dock and kind, kept as window properties so that the panels can read them from
// every child alike. The kit's controls set them through TControl; call these for the others.
#pragma once

#include <windows.h>

#include "widgets/PanelLayout.h"

namespace lw::widgets {

void SetChildTag(HWND child, int tag);
int ChildTag(HWND child);  // 0 when never set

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

// The child as a layout descriptor (bounds relative to its parent).
TLayoutChild DescribeChild(HWND child);

// Places the docked children of `container` inside its client area (for containers that are not
// kit panels, e.g. the main window on WM_SIZE). Returns the number of children moved.
int ApplyDocking(HWND container);

}  // namespace lw::widgets
