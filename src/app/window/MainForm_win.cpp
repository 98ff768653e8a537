// Creation, the window procedure, the control registry, the keys of the window and the wheel.
#include "app/window/MainForm_win.h"

#include "app/window/MainFormSearchState_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include "app/settings/Translations.h"
#include "app/window/ColorTheme.h"
#include "app/window/ProductInfo.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/LayoutProps_win.h"

namespace lw::app {

namespace {

TMainForm* GInstance = nullptr;
HHOOK GKeyHook = nullptr;

// Every message taken from the queue passes here first, whichever loop takes it (the program's
// loop, a modal loop, a test's pump): the window sees its keys before the focused control.
LRESULT CALLBACK GetMessageHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && wp == PM_REMOVE && GInstance != nullptr) {
    MSG* msg = reinterpret_cast<MSG*>(lp);
    if (GInstance->PreTranslate(*msg)) msg->message = WM_NULL;
  }
  return CallNextHookEx(GKeyHook, code, wp, lp);
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TMainForm* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<TMainForm*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->FHwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<TMainForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (self == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  const LRESULT r = self->WndProc(msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->FHwnd = nullptr;
  }
  return r;
}

TMainForm* TMainForm::Instance() { return GInstance; }

TMainForm::TMainForm(TMainFormOptions options) : FOptions(std::move(options)) {}

TMainForm::~TMainForm() {
  // Walkers and size checkers are ended (and their last calls served) while the window and the
  // list they report to still exist; left to the member order they would run into a half-torn form.
  FSearch.reset();
  FTray.Remove();
  if (FHwnd) DestroyWindow(FHwnd);
  if (GInstance == this) {
    GInstance = nullptr;
    if (GKeyHook) UnhookWindowsHookEx(GKeyHook);
    GKeyHook = nullptr;
  }
}

bool TMainForm::Create() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kMainWindowClass;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    registered = true;
  }
  // Construction: invisible (fully transparent) and off screen until the start-up is done.
  const DWORD style = WS_POPUP | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU | WS_CLIPCHILDREN;
  const std::wstring title(kProductName.begin(), kProductName.end());
  FHwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kMainWindowClass, title.c_str(), style,
                          -10000, 10000, 800, 600, nullptr, nullptr, instance, this);
  if (!FHwnd) return false;
  SetAlpha(0);
  GInstance = this;
  if (!GKeyHook) GKeyHook = SetWindowsHookExW(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
  if (!BuildWindow()) return false;
  return RunStartupSequence() || FKilled;
}

// ---- registry ----

void TMainForm::Register(const std::u16string& name, HWND hwnd, widgets::TControl* kit, TCtlType type, TPage page) {
  FControls[name] = TEntry{hwnd, kit, type, page};
  if (hwnd) FNames[hwnd] = name;
}

HWND TMainForm::AddLabel(const std::u16string& name, HWND parent, TPage page, bool wrap) {
  const int id = FNextId++;
  HWND h = CreateLabel(parent, id, wrap);
  FIds[id] = name;
  Register(name, h, nullptr, ctLabel, page);
  return h;
}

TTextLabel& TMainForm::AddTextLabel(const std::u16string& name, HWND parent, TPage page, bool wrap) {
  TTextLabel& l = AddKit<TTextLabel>(name, parent, page);
  l.SetWrap(wrap);
  widgets::SetChildKind(l.Handle(), widgets::TChildKind::ckLabel);
  return l;
}

HWND TMainForm::AddEdit(const std::u16string& name, HWND parent, TPage page, bool multiLine, bool readOnly,
                        bool wordWrap) {
  const int id = FNextId++;
  HWND h = CreateEdit(parent, id, multiLine, readOnly, wordWrap);
  FIds[id] = name;
  Register(name, h, nullptr, multiLine ? ctMemo : ctEdit, page);
  return h;
}

const TMainForm::TEntry* TMainForm::Entry(std::u16string_view name) const {
  auto it = FControls.find(std::u16string(name));
  return it == FControls.end() ? nullptr : &it->second;
}

HWND TMainForm::FindControl(std::u16string_view name) const {
  const TEntry* e = Entry(name);
  return e ? e->Hwnd : nullptr;
}

widgets::TControl* TMainForm::KitControl(std::u16string_view name) const {
  const TEntry* e = Entry(name);
  return e ? e->Kit : nullptr;
}

std::u16string TMainForm::NameOf(HWND hwnd) const {
  auto it = FNames.find(hwnd);
  return it == FNames.end() ? std::u16string() : it->second;
}

std::vector<std::u16string> TMainForm::ControlNames() const {
  std::vector<std::u16string> names;
  names.reserve(FControls.size());
  for (const auto& [name, e] : FControls) names.push_back(name);
  return names;
}

TPage TMainForm::PageOf(std::u16string_view name) const {
  const TEntry* e = Entry(name);
  return e ? e->Page : pgCount;
}

namespace {

std::vector<widgets::TCustomGUIPanel*> PanelsOf(const std::vector<std::unique_ptr<widgets::TControl>>& owned) {
  std::vector<widgets::TCustomGUIPanel*> panels;
  for (const auto& c : owned)
    if (auto* p = dynamic_cast<widgets::TCustomGUIPanel*>(c.get())) panels.push_back(p);
  return panels;
}

}  // namespace

TMainForm::TLayoutBatch::TLayoutBatch(TMainForm& form) : FHold(PanelsOf(form.FOwned)) {}

void TMainForm::LockUntilShown(widgets::TCustomGUIPanel& panel, TPage page) {
  if (!FBuilding) return;
  panel.BeginUpdate();
  FPageLocks[page].push_back(&panel);
}

void TMainForm::UnlockPage(int page) {
  std::vector<widgets::TCustomGUIPanel*> panels;
  panels.swap(FPageLocks[page]);
  // The innermost lists first, so that each list sees the final sizes of the lists it holds.
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) (*it)->EndUpdate();
}

// ---- TControlAccess ----

bool TMainForm::Checked(std::u16string_view control) const {
  const TEntry* e = Entry(control);
  if (!e || !e->Kit) return false;
  if (auto* b = dynamic_cast<widgets::TZynCheckButtonBase*>(e->Kit)) return b->Checked();
  return false;
}

void TMainForm::SetChecked(std::u16string_view control, bool on) {
  const TEntry* e = Entry(control);
  if (!e || !e->Kit) return;
  if (auto* b = dynamic_cast<widgets::TZynCheckButtonBase*>(e->Kit)) b->SetChecked(on);
}

std::u16string TMainForm::Text(std::u16string_view control) const {
  const TEntry* e = Entry(control);
  if (!e) return {};
  return WindowText(e->Hwnd);
}

void TMainForm::SetText(std::u16string_view control, std::u16string_view text) {
  const TEntry* e = Entry(control);
  if (!e) return;
  SetWindowTextIfChanged(e->Hwnd, std::u16string(text));
}

int TMainForm::Position(std::u16string_view control) const {
  const TEntry* e = Entry(control);
  if (!e || e->Type != ctTrack) return 0;
  return static_cast<int>(SendMessageW(e->Hwnd, TBM_GETPOS, 0, 0));
}

void TMainForm::SetPosition(std::u16string_view control, int position) {
  const TEntry* e = Entry(control);
  if (!e || e->Type != ctTrack) return;
  SendMessageW(e->Hwnd, TBM_SETPOS, TRUE, position);
}

// ---- pages ----

bool TMainForm::TabVisible(TPage page) const { return FTabs[page] && FTabs[page]->Visible(); }

widgets::TZynLineButton* TMainForm::TabButton(TPage page, bool compact) const {
  return compact ? FCompactTabs[page] : FTabs[page];
}

void TMainForm::ShowPage(TPage page) {
  if (page < 0 || page >= pgCount || !FPages[page]) return;
  if (FKilled) return;
  FActivePage = page;
  UnlockPage(page);
  for (int p = 0; p < pgCount; ++p)
    if (FPages[p]) FPages[p]->SetVisible(p == page);
  UpdateTabUnderlines();
  if (FScrollPages[page]) FScrollPages[page]->UpdateScroll();
  UI_Responsive(false);
}

void TMainForm::SwitchTab(int direction, bool wrap) {
  std::vector<bool> visible(pgCount);
  for (int p = 0; p < pgCount; ++p) visible[p] = TabVisible(static_cast<TPage>(p));
  const int next = NeighbourTab(visible, FActivePage, direction, wrap);
  if (next >= 0) ShowPage(static_cast<TPage>(next));
}

// ---- keys ----

bool TMainForm::PreTranslate(MSG& msg) {
  if (!FHwnd || FKilled) return false;
  // Only keys are looked at. Every other message (timers, paints, the walkers' wake-ups, many
  // thousands in a large search) leaves at once: the key states and the window test below are
  // each a trip to the window server under Wine.
  if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR) return false;
  if (msg.hwnd != FHwnd && !IsChild(FHwnd, msg.hwnd)) return false;
  if (FSearch && FSearch->PreTranslate(msg)) return true;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  if (msg.message == WM_KEYDOWN && ctrl && msg.wParam == VK_TAB) return true;  // acted on at key up
  if (msg.message == WM_KEYUP) {
    const bool ctrlOnly = ctrl && !shift && !alt;
    switch (msg.wParam) {
      case VK_PRIOR:
      case VK_LEFT:
        if (ctrlOnly) {
          SwitchTab(-1, false);
          return true;
        }
        break;
      case VK_NEXT:
      case VK_RIGHT:
        if (ctrlOnly) {
          SwitchTab(+1, false);
          return true;
        }
        break;
      case VK_TAB:
        if (ctrlOnly) {
          for (const char16_t* memo : {u"memSearch", u"memIgnore", u"memSources", u"memExclude"}) {
            HWND h = FindControl(memo);
            if (h && GetFocus() == h) SetWindowTextIfChanged(h, TrimText(WindowText(h)));
          }
          SwitchTab(+1, true);
          return true;
        }
        break;
      case VK_ESCAPE:
        if (FAppState == asSearching) {
          btnStopXClick();
        } else {
          FAppState = asPreSearch;
          ShowPage(pgSearch);
        }
        if ((ctrl || shift || alt) && FAppState != asSearching) btnCloseClick(false);
        return true;
      case VK_RETURN:
        if (ctrlOnly && FAppState != asSearching) {
          if (auto* start = Kit<widgets::TZynGlyphButton>(u"btnStart"); start && start->Visible()) btnStartXClick();
          return true;
        }
        break;
      default:
        break;
    }
  }
  // Tab moves between controls as in a dialog; memos do not take it.
  if ((msg.message == WM_KEYDOWN || msg.message == WM_CHAR) && msg.wParam == VK_TAB && !ctrl) {
    if (msg.message == WM_KEYDOWN) {
      HWND next = GetNextDlgTabItem(FHwnd, GetFocus(), shift);
      if (next) ::SetFocus(next);
    }
    return true;
  }
  return false;
}

// ---- window procedure ----

LRESULT TMainForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == widgets::TControl::QueryBackgroundMessage()) {
    return static_cast<LRESULT>(ThemeColors(FUI_DarkMode).WindowColor.ToRgb()) + 1;
  }
  if (msg == SearchMessage()) return OnSearchMessage(wp, lp);
  switch (msg) {
    case WM_NCCALCSIZE:
      // Borderless: the client area is the whole window (the frame we draw is inside it).
      if (!FChrome.StandardFrame && wp) return 0;
      break;
    case WM_NCHITTEST: {
      if (FChrome.StandardFrame || FInColorChange) break;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT wr{};
      GetWindowRect(FHwnd, &wr);
      return HitTest(pt.x - wr.left, pt.y - wr.top);
    }
    case WM_NCLBUTTONDOWN:
      if (wp == HTCAPTION && FFullScreenMode) return 0;  // a maximised window is not dragged
      break;
    case WM_NCLBUTTONDBLCLK:
      if (wp == HTCAPTION) {
        MaximiseButtonClick();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      switch (wp & 0xFFF0) {
        case SC_MAXIMIZE:
          if (!FFullScreenMode) MaximiseButtonClick();
          return 0;
        case SC_CLOSE:
          PostMessageW(FHwnd, WM_CLOSE, 0, 0);
          return 0;
        default:
          break;
      }
      break;
    case WM_GETMINMAXINFO: {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
      if (FMinSize.Width > 0) {
        mmi->ptMinTrackSize.x = FMinSize.Width;
        mmi->ptMinTrackSize.y = FMinSize.Height;
      }
      return 0;
    }
    case WM_SIZE:
      if (wp == SIZE_MAXIMIZED && !FChrome.StandardFrame) {
        // The platform's own maximised state is never kept: the program's own takes its place.
        PostMessageW(FHwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        FFullScreenMode = true;
      }
      LayoutFrame();
      OnResize();
      return 0;
    case WM_ERASEBKGND: {
      RECT rc{};
      GetClientRect(FHwnd, &rc);
      widgets::FillSolid(reinterpret_cast<HDC>(wp), rc, ThemeColors(FUI_DarkMode).WindowColor);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(FHwnd, &ps);
      EndPaint(FHwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT rc{};
      GetClientRect(FHwnd, &rc);
      widgets::FillSolid(reinterpret_cast<HDC>(wp), rc, ThemeColors(FUI_DarkMode).WindowColor);
      return 0;
    }
    case WM_TIMER:
      OnTimer(wp);
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wp);
      const int code = HIWORD(wp);
      if (lp == 0) {  // a menu item
        OnMenuCommand(id);
        return 0;
      }
      auto it = FIds.find(id);
      if (it == FIds.end()) break;
      const std::u16string& name = it->second;
      if (code == EN_CHANGE) OnEditChanged(name);
      if (code == STN_CLICKED) OnControlClicked(name);
      if (code == LBN_SELCHANGE && name == u"lbTranslations") {
        LanguageChosen(static_cast<int>(SendMessageW(reinterpret_cast<HWND>(lp), LB_GETCURSEL, 0, 0)));
      }
      if (code == LBN_DBLCLK && name == u"lbSaved") btnLoadClick(false);
      return 0;
    }
    case WM_DRAWITEM:
      if (DrawListItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_CONTEXTMENU: {
      HWND from = reinterpret_cast<HWND>(wp);
      if (FSearch && FSearch->ShowContextMenu(from, GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) return 0;
      if (NameOf(from) == u"lbSaved") {
        ShowSavedMenu(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
      }
      break;
    }
    case WM_MOUSEWHEEL: {
      // The wheel moves the page under the pointer, wherever the focus is.
      if (FScrollPages[FActivePage]) FScrollPages[FActivePage]->ScrollBy(-GET_WHEEL_DELTA_WPARAM(wp));
      return 0;
    }
    case kTrayCallbackMessage:
      OnTrayMessage(lp);
      return 0;
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
      StartTimer(tmrEnvChange, 10);
      break;
    case WM_ACTIVATEAPP:
      if (wp && FStartupDone) UI_Helper_ValidateWindowSizeAndPos();
      break;
    case WM_SHOWWINDOW:
      if (!wp && FStartupDone && !FKilled) StartTimer(tmrOnHide, 1000);
      break;
    case WM_CLOSE:
      if (FormCloseQuery()) DestroyWindow(FHwnd);
      return 0;
    case WM_DESTROY:
      FTray.Remove();
      if (FOptions.QuitOnTerminate) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(FHwnd, msg, wp, lp);
}

// The language and saved-search lists: each entry in a font that has its glyphs ("हिन्दी" and
// "简体中文" in one list), in the theme's colours.
bool TMainForm::DrawListItem(const DRAWITEMSTRUCT& di) {
  if (di.CtlType != ODT_LISTBOX || FNames.find(di.hwndItem) == FNames.end()) return false;
  const widgets::TThemeColors& t = ThemeColors(FUI_DarkMode);
  const bool selected = (di.itemState & ODS_SELECTED) != 0;
  const widgets::TColor back = selected ? t.RowHighlight : t.PageBackground;
  widgets::FillSolid(di.hDC, di.rcItem, back);
  if (di.itemID != static_cast<UINT>(-1)) {
    const LRESULT n = SendMessageW(di.hwndItem, LB_GETTEXTLEN, di.itemID, 0);
    std::u16string text(static_cast<size_t>(n > 0 ? n : 0) + 1, u'\0');
    SendMessageW(di.hwndItem, LB_GETTEXT, di.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n > 0 ? n : 0));
    RECT rc = di.rcItem;
    rc.left += 6;
    // The window's own family, not the list's font: that one has the interface language's glyphs,
    // which for Hindi or Thai means a family without Latin letters.
    const HFONT base = FLastResponsiveF > 0
                           ? widgets::KitFont({u"Segoe UI", static_cast<double>(FLastResponsiveF), false},
                                              widgets::WindowDpi(di.hwndItem))
                           : reinterpret_cast<HFONT>(SendMessageW(di.hwndItem, WM_GETFONT, 0, 0));
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    // "English name - own name": each half in a font that has its glyphs (no one family may have
    // both Latin letters and, say, Devanagari).
    const size_t dash = text.find(u" - ");
    if (dash != std::u16string::npos) {
      const std::u16string first = text.substr(0, dash + 3), second = text.substr(dash + 3);
      widgets::DrawTextIn(di.hDC, first, rc, widgets::FontCovering(base, first), t.Text, flags);
      rc.left += widgets::MeasureText(base, first).cx;
      widgets::DrawTextIn(di.hDC, second, rc, widgets::FontCovering(base, second), t.Text, flags);
    } else {
      widgets::DrawTextIn(di.hDC, text, rc, widgets::FontCovering(base, text), t.Text, flags);
    }
    if (selected)
      widgets::FillSolid(di.hDC, RECT{di.rcItem.left, di.rcItem.top, di.rcItem.left + 3, di.rcItem.bottom},
                         t.TabUnderlineActive);
  }
  if (di.itemState & ODS_FOCUS) widgets::DrawFocusFrame(di.hDC, di.rcItem, t.Text);
  return true;
}

// ---- message loop ----

int RunMessageLoop() {
  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void PumpWindowMessages() {
  // At most about 50 ms: during a search with many hits the walkers' wake-ups come as fast as
  // they are served, and "until the queue is empty" would keep the caller (a log line, a close)
  // here until the search ends, with the window unpainted, since the system makes a paint only
  // when no posted message waits (the responsiveness hook repaints after pumping).
  const uint64_t end = platform::TickCount64() + 50;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the main loop
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (platform::TickCount64() >= end) break;
  }
}

}  // namespace lw::app
