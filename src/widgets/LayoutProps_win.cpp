/*
 * Stores per-window layout facts (tag, margins, dock, kind) as packed integers in the window-fact
 * store, and turns a child window into the descriptor that the PanelLayout arithmetic expects.
 * Child lists are read by walking the window chain. Inside a TChildListScope, the first read of
 * each parent is cached in a thread-local map, and later reads filter that list by the children's
 * current parent. ApplyDocking ties the pieces together: it describes every child, asks
 * ArrangeDocked for rectangles, and moves only docked children whose rectangle changed, batched in
 * one deferred-position pass.
 */
#include "widgets/LayoutProps_win.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "widgets/Control_win.h"
#include "widgets/WindowFacts_win.h"

namespace lw::widgets {

namespace {

// The values are packed into one integer each, kept with the window's other kit facts.
uint64_t Get(HWND h, TLayoutFact fact) { return LayoutFact(h, fact); }
void Put(HWND h, TLayoutFact fact, uint64_t v) { SetLayoutFact(h, fact, v); }

// Four margins of 15 bits each (0 ... 32767) and a "used" bit.
uint64_t PackMargins(const TLayoutMargins& m) {
  // Each margin is clamped to 0..32767, so negative values become 0 and large ones saturate. Bit 0
  // is the used flag, Left sits in bits 1-15, Top in 16-30, Right in 31-45 and Bottom in 46-60.
  // Example: Left 3, Top 2 packs to 0x20007.
  auto c = [](int v) { return static_cast<uint64_t>(v < 0 ? 0 : (v > 0x7FFF ? 0x7FFF : v)); };
  return static_cast<uint64_t>(1 | (c(m.Left) << 1) | (c(m.Top) << 16) | (c(m.Right) << 31) | (c(m.Bottom) << 46));
}
// The used bit is not read here, so a stored 0 comes back as all-zero margins.
TLayoutMargins UnpackMargins(uint64_t v) {
  return TLayoutMargins{static_cast<int>((v >> 1) & 0x7FFF), static_cast<int>((v >> 16) & 0x7FFF),
                        static_cast<int>((v >> 31) & 0x7FFF), static_cast<int>((v >> 46) & 0x7FFF)};
}

// Child lists read in the open scopes of this thread (windows belong to their thread).
thread_local int tScopeDepth = 0;
// Owned by the outermost scope: it is created when the depth goes from 0 to 1 and deleted when it
// returns to 0, so nested scopes share one map.
thread_local std::unordered_map<HWND, std::vector<HWND>>* tChildLists = nullptr;

std::vector<HWND> ReadChildren(HWND parent) {
  std::vector<HWND> out;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT walks downward, so the list comes out in
  // z-order.
  for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

}  // namespace

TChildListScope::TChildListScope() {
  if (tScopeDepth++ == 0) tChildLists = new std::unordered_map<HWND, std::vector<HWND>>();
}

TChildListScope::~TChildListScope() {
  if (--tScopeDepth == 0) {
    delete tChildLists;
    tChildLists = nullptr;
  }
}

std::vector<HWND> ChildWindows(HWND parent) {
  if (parent == nullptr) return {};
  if (tChildLists == nullptr) return ReadChildren(parent);
  auto it = tChildLists->find(parent);
  // The first read for a parent inside a scope is stored and returned unfiltered.
  if (it == tChildLists->end()) return (*tChildLists)[parent] = ReadChildren(parent);
  // Filtering drops windows destroyed or moved to another parent since the list was cached. New
  // children never appear here, which is why creation calls ForgetChildList.
  std::vector<HWND> out;
  out.reserve(it->second.size());
  // GetParent answers from the process's own window table, so this check costs no trip.
  for (HWND h : it->second)
    if (GetParent(h) == parent) out.push_back(h);
  return out;
}

void ForgetChildList(HWND parent) {
  // Outside a scope nothing is cached, so there is nothing to forget.
  if (tChildLists != nullptr) tChildLists->erase(parent);
}

void SetChildTag(HWND child, int tag) {
  // Stored as the 32-bit pattern, so negative tags round-trip through ChildTag's cast: -1 becomes
  // 0xFFFFFFFF and reads back as -1.
  Put(child, TLayoutFact::lfTag, static_cast<uint32_t>(tag));
  Put(child, TLayoutFact::lfTagSet, 1);
  if (HWND parent = GetParent(child); parent != nullptr) {
    // Kept as the highest tag plus one, so that 0 still means "none given".
    if (tag >= 0 && Get(parent, TLayoutFact::lfHighestChildTag) < static_cast<uint64_t>(tag) + 1)
      Put(parent, TLayoutFact::lfHighestChildTag, static_cast<uint64_t>(tag) + 1);
  }
}

int NextChildTag(HWND parent) {
  const uint64_t highestPlusOne = Get(parent, TLayoutFact::lfHighestChildTag);
  // A parent with no tagged child stores 0, which gives 1.
  return highestPlusOne == 0 ? 1 : static_cast<int>(highestPlusOne);
}
int ChildTag(HWND child) { return static_cast<int>(static_cast<uint32_t>(Get(child, TLayoutFact::lfTag))); }

void SetChildMargins(HWND child, const TLayoutMargins& margins) {
  Put(child, TLayoutFact::lfMargins, PackMargins(margins));
}
// Writing 0 clears the used bit and the four margins together.
void ClearChildMargins(HWND child) { Put(child, TLayoutFact::lfMargins, 0); }
bool ChildUsesMargins(HWND child) { return (Get(child, TLayoutFact::lfMargins) & 1) != 0; }
TLayoutMargins ChildMargins(HWND child) { return UnpackMargins(Get(child, TLayoutFact::lfMargins)); }

void SetChildDock(HWND child, TDock dock) { Put(child, TLayoutFact::lfDock, static_cast<uint64_t>(dock)); }
TDock ChildDock(HWND child) { return static_cast<TDock>(Get(child, TLayoutFact::lfDock)); }

// The kind is stored plus one, so 0 means unset and ChildKind falls back to the window class.
void SetChildKind(HWND child, TChildKind kind) { Put(child, TLayoutFact::lfKind, static_cast<uint64_t>(kind) + 1); }

TChildKind ChildKind(HWND child) {
  if (const uint64_t k = Get(child, TLayoutFact::lfKind); k != 0) return static_cast<TChildKind>(k - 1);
  wchar_t cls[32] = {};
  GetClassNameW(child, cls, 32);
  if (lstrcmpiW(cls, L"Static") == 0) return TChildKind::ckLabel;
  if (lstrcmpiW(cls, L"Edit") == 0 && (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE) != 0) return TChildKind::ckMemo;
  if (lstrcmpiW(cls, L"LwGUIPanelHList") == 0 || lstrcmpiW(cls, L"LwGUIPanelVList") == 0) return TChildKind::ckList;
  return TChildKind::ckOther;
}

TLayoutChild DescribeChild(HWND child) {
  TLayoutChild c;
  RECT r{};
  GetWindowRect(child, &r);
  // Converts the two screen-coordinate corners into the parent's client coordinates, as the layout
  // expects.
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  c.Bounds = TRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  c.UseMargins = ChildUsesMargins(child);
  c.Margins = ChildMargins(child);
  c.Tag = ChildTag(child);
  c.Visible = (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
  // Our own controls have a window class per kind; platform controls of the same class (a check
  // box and a radio button are both "Button") are told apart by their button type.
  c.ClassId = static_cast<int>(GetClassLongPtrW(child, GCW_ATOM));
  // Platform buttons get atom * 32 + button type. The type mask fits below 32, so check boxes and
  // push buttons of the same atom get distinct ids. Kit controls supply their own id instead.
  if (TControl::FromHandle(child) == nullptr) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    if (lstrcmpiW(cls, L"Button") == 0) c.ClassId = c.ClassId * 32 + (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK);
  } else {
    c.ClassId = TControl::FromHandle(child)->LayoutClassId();
  }
  c.Kind = ChildKind(child);
  c.Dock = ChildDock(child);
  return c;
}

int ApplyDocking(HWND container) {
  const std::vector<HWND> windows = ChildWindows(container);
  std::vector<TLayoutChild> children;
  children.reserve(windows.size());
  for (HWND h : windows) children.push_back(DescribeChild(h));
  RECT rc{};
  GetClientRect(container, &rc);
  // ArrangeDocked returns one rectangle per input in the same order, so placed[i] belongs to
  // windows[i].
  const std::vector<TRect> placed = ArrangeDocked(rc.right, rc.bottom, children);
  int moved = 0;
  HDWP dwp = BeginDeferWindowPos(static_cast<int>(windows.size()));
  for (size_t i = 0; i < windows.size(); ++i) {
    // Undocked children and those already in place are skipped, so the count covers only real
    // moves.
    if (children[i].Dock == TDock::dkNone || placed[i] == children[i].Bounds) continue;
    const TRect& b = placed[i];
    // If BeginDeferWindowPos or a DeferWindowPos call returns null, the remaining children are
    // moved one by one with SetWindowPos.
    if (dwp != nullptr)
      dwp = DeferWindowPos(dwp, windows[i], nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    else
      SetWindowPos(windows[i], nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    ++moved;
  }
  if (dwp != nullptr) EndDeferWindowPos(dwp);
  return moved;
}

}  // namespace lw::widgets
