#include "widgets/LayoutProps_win.h"

#include <vector>

#include "widgets/Control_win.h"

namespace lw::widgets {

namespace {

// Property names; the values are packed into the pointer-sized property itself, so nothing needs
// freeing when the window goes.
constexpr wchar_t kTag[] = L"LwLayoutTag";
constexpr wchar_t kTagSet[] = L"LwLayoutTagSet";
constexpr wchar_t kMargins[] = L"LwLayoutMargins";
constexpr wchar_t kDock[] = L"LwLayoutDock";
constexpr wchar_t kKind[] = L"LwLayoutKind";

uintptr_t Get(HWND h, const wchar_t* name) { return reinterpret_cast<uintptr_t>(GetPropW(h, name)); }
void Put(HWND h, const wchar_t* name, uintptr_t v) {
  if (v == 0)
    RemovePropW(h, name);
  else
    SetPropW(h, name, reinterpret_cast<HANDLE>(v));
}

// Four margins of 15 bits each (0 ... 32767) and a "used" bit.
uintptr_t PackMargins(const TLayoutMargins& m) {
  auto c = [](int v) { return static_cast<uint64_t>(v < 0 ? 0 : (v > 0x7FFF ? 0x7FFF : v)); };
  return static_cast<uintptr_t>(1 | (c(m.Left) << 1) | (c(m.Top) << 16) | (c(m.Right) << 31) | (c(m.Bottom) << 46));
}
TLayoutMargins UnpackMargins(uint64_t v) {
  return TLayoutMargins{static_cast<int>((v >> 1) & 0x7FFF), static_cast<int>((v >> 16) & 0x7FFF),
                        static_cast<int>((v >> 31) & 0x7FFF), static_cast<int>((v >> 46) & 0x7FFF)};
}

}  // namespace

void SetChildTag(HWND child, int tag) {
  Put(child, kTag, static_cast<uintptr_t>(static_cast<uint32_t>(tag)));
  Put(child, kTagSet, 1);
}
int ChildTag(HWND child) { return static_cast<int>(static_cast<uint32_t>(Get(child, kTag))); }

void SetChildMargins(HWND child, const TLayoutMargins& margins) { Put(child, kMargins, PackMargins(margins)); }
void ClearChildMargins(HWND child) { Put(child, kMargins, 0); }
bool ChildUsesMargins(HWND child) { return (Get(child, kMargins) & 1) != 0; }
TLayoutMargins ChildMargins(HWND child) { return UnpackMargins(Get(child, kMargins)); }

void SetChildDock(HWND child, TDock dock) { Put(child, kDock, static_cast<uintptr_t>(dock)); }
TDock ChildDock(HWND child) { return static_cast<TDock>(Get(child, kDock)); }

void SetChildKind(HWND child, TChildKind kind) { Put(child, kKind, static_cast<uintptr_t>(kind) + 1); }

TChildKind ChildKind(HWND child) {
  if (const uintptr_t k = Get(child, kKind); k != 0) return static_cast<TChildKind>(k - 1);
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
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  c.Bounds = TRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  c.UseMargins = ChildUsesMargins(child);
  c.Margins = ChildMargins(child);
  c.Tag = ChildTag(child);
  c.Visible = (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
  // Our own controls have a window class per kind; platform controls of the same class (a check
  // box and a radio button are both "Button") are told apart by their button type.
  c.ClassId = static_cast<int>(GetClassLongPtrW(child, GCW_ATOM));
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
  std::vector<HWND> windows;
  std::vector<TLayoutChild> children;
  for (HWND h = GetWindow(container, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    windows.push_back(h);
    children.push_back(DescribeChild(h));
  }
  RECT rc{};
  GetClientRect(container, &rc);
  const std::vector<TRect> placed = ArrangeDocked(rc.right, rc.bottom, children);
  int moved = 0;
  HDWP dwp = BeginDeferWindowPos(static_cast<int>(windows.size()));
  for (size_t i = 0; i < windows.size(); ++i) {
    if (children[i].Dock == TDock::dkNone || placed[i] == children[i].Bounds) continue;
    const TRect& b = placed[i];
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
