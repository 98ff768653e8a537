// The window's own frame: title bar with the main-menu button, compact tabs and window buttons,
// the page tabs, the hit test of the borderless frame, the program's maximised state, the
// standard-frame, standard-button and screen-reader options, and the colour themes.
#include <dwmapi.h>
#include <uxtheme.h>

#include "app/window/ColorTheme.h"
#include "app/window/ControlTexts.h"
#include "app/window/MainForm_win.h"

#include "app/window/MainFormSearchState_win.h"
#include "app/window/ProductInfo.h"
#include "widgets/Fonts_win.h"
#include "widgets/LayoutProps_win.h"
#include "widgets/WindowFacts_win.h"

namespace lw::app {

namespace {

// Identifies this subclass among any others on the same control, so RemoveSubclass removes only
// this one.
constexpr UINT_PTR kEdgeSubclassId = 0x4C5A;

// Panels and buttons near the window's edges let the pointer through to the window there, so
// that the borderless window can be resized from every edge and corner.
LRESULT CALLBACK EdgeTransparentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
  // The subclass removes itself as the control is destroyed; the message still goes on to
  // DefSubclass below.
  if (msg == WM_NCDESTROY) widgets::RemoveSubclass(hwnd, EdgeTransparentProc, id);
  if (msg == WM_NCHITTEST) {
    // data is the TMainForm given by MakeEdgeTransparent, so the form must outlive every control
    // it subclasses.
    auto* form = reinterpret_cast<TMainForm*>(data);
    HWND top = form->Handle();
    // Edge pass-through applies only to the borderless frame when it is not zoomed; in every other
    // case the control answers hit tests as usual.
    if (top && !form->Chrome().StandardFrame && !IsZoomed(top)) {
      RECT wr{};
      GetWindowRect(top, &wr);
      // The screen coordinates in lp are signed 16-bit halves, which are negative on monitors left
      // of or above the primary one. They are made relative to the window's top-left corner, as
      // FrameHitTest expects.
      const int x = static_cast<short>(LOWORD(lp)) - wr.left, y = static_cast<short>(HIWORD(lp)) - wr.top;
      // Every zone except the caption returns HTTRANSPARENT, so the hit goes to the window
      // beneath, whose HitTest gives the resize code.
      if (FrameHitTest(x, y, wr.right - wr.left, wr.bottom - wr.top) != hzCaption) return HTTRANSPARENT;
    }
  }
  return widgets::DefSubclass(hwnd, msg, wp, lp);
}

}  // namespace

void TMainForm::MakeEdgeTransparent(HWND hwnd) {
  // A null handle is ignored, so controls that were not created can be passed without a check.
  if (hwnd) widgets::AddSubclass(hwnd, EdgeTransparentProc, kEdgeSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void TMainForm::MakeDragArea(widgets::TControl& c) {
  // Pressing on a drag area moves the window, and a double-click toggles the program's maximised
  // state, just like the button.
  c.SetOnMouseDown([this](int, int, WPARAM) { DragWindow(); });
  c.SetOnDoubleClick([this] { MaximiseButtonClick(); });
}

void TMainForm::DragWindow() {
  // Capture is released first so that the move started by the system command can take over the
  // mouse.
  ReleaseCapture();
  // In the program's maximised mode the window stays in place.
  if (!FFullScreenMode) SendMessageW(FHwnd, WM_SYSCOMMAND, 61458, 0);  // SC_MOVE with the mouse
}

// ---- building ----

void TMainForm::BuildTitleBar() {
  const HWND bar = pnlWindowTitle->Handle();
  pnlWindowTitle->SetBounds(0, 0, 100, 30);
  btnMainMenu = &AddKit<widgets::TZynMenuButton>(u"btnMainMenu", bar, pgCount);
  btnMainMenu->SetDock(widgets::TDock::dkLeft);
  btnMainMenu->SetBounds(0, 0, 30, 30);
  btnMainMenu->SetOnClick([this] { ShowMainMenu(); });
  btnMainMenu->SetCaption(u"Menu");
  hlistWinControls = &AddKit<widgets::TGUIPanelHList>(u"hlistWinControls", bar, pgCount);
  hlistWinControls->SetDock(widgets::TDock::dkRight);
  hlistWinControls->SetSortByTags(true);
  hlistWinControls->SetMarginTop(0);
  hlistWinControls->SetMarginLeft(0);
  hlistWinControls->SetMarginHorizontal(0);
  hlistWinControls->SetBounds(0, 0, 90, 30);
  // Tags start at 1 and rise in creation order, so with SortByTags the buttons appear as minimise,
  // maximise, close.
  int tag = 1;
  auto winButton = [&](const char16_t* name, widgets::TWinButtonType type, const char16_t* caption) {
    auto& b = AddKit<widgets::TZynWinControlButton>(name, hlistWinControls->Handle(), pgCount, caption);
    b.SetButtonType(type);
    b.SetSymbolSize(12);
    b.SetBounds(0, 0, 30, 30);
    b.SetTag(tag++);
    return &b;
  };
  btnWinMin = winButton(u"btnWinMin", widgets::btMinimize, u"Minimize");
  btnWinMax = winButton(u"btnWinMax", widgets::btMaximize, u"Maximize");
  btnWinClose = winButton(u"btnWinClose", widgets::btClose, u"Close");
  btnWinMin->SetOnClick([this] { MinimiseButtonClick(); });
  btnWinMax->SetOnClick([this] { MaximiseButtonClick(); });
  btnWinClose->SetOnClick([this] { btnWinCloseClick(); });
  alignWindowTitle = &AddKit<widgets::TGUIPanelAligner>(u"alignWindowTitle", bar, pgCount);
  alignWindowTitle->SetDock(widgets::TDock::dkFill);
  alignWindowTitle->SetAlignment(widgets::TGUIPanelAlign::alpCenter);
  hlistWindowTitle = &AddKit<widgets::TGUIPanelHList>(u"hlistWindowTitle", alignWindowTitle->Handle(), pgCount);
  hlistWindowTitle->SetSortByTags(true);
  hlistWindowTitle->SetAutoSizeW(true);
  hlistWindowTitle->SetAutoSizeH(true);
  hlistWindowTitle->SetMarginTop(0);
  hlistWindowTitle->SetMarginHorizontal(2);
  hlistWindowTitle->SetMargins({40, 0, 0, 0});
  // Hidden until ApplyChrome turns compact tabs on.
  hlistWindowTitle->SetVisible(false);
  // The bar, its aligner and the title list all drag the window, so pressing anywhere on the title
  // area that is not a button starts a move.
  for (widgets::TControl* c :
       std::initializer_list<widgets::TControl*>{pnlWindowTitle, alignWindowTitle, hlistWindowTitle})
    MakeDragArea(*c);
}

void TMainForm::BuildTabs() {
  hlistTabButtons = &AddKit<widgets::TGUIPanelHList>(u"hlistTabButtons", pnlMainTop->Handle(), pgCount);
  hlistTabButtons->SetDock(widgets::TDock::dkFill);
  hlistTabButtons->SetSortByTags(true);
  hlistTabButtons->SetMarginTop(4);
  hlistTabButtons->SetMarginLeft(5);
  hlistTabButtons->SetMarginHorizontal(5);
  // Control names in TPage order, one per page. The compact set sits in the title bar.
  static const char16_t* const normal[pgCount] = {u"btnTabSearch",   u"btnTabIgnore", u"btnTabResults", u"btnTabLog",
                                                  u"btnTabSettings", u"btnTabSaved",  u"btnTabAbout"};
  static const char16_t* const compact[pgCount] = {
      u"btnTabCompactSearch",   u"btnTabCompactIgnore", u"btnTabCompactResults", u"btnTabCompactLog",
      u"btnTabCompactSettings", u"btnTabCompactSaved",  u"btnTabCompactAbout"};
  for (int p = 0; p < pgCount; ++p) {
    const TControlText* t = FindControlText(normal[p]);
    // The English text is the starting caption; a control without a text entry shows its own name
    // instead.
    const std::u16string caption = t ? std::u16string(t->English) : std::u16string(normal[p]);
    auto& tab = AddKit<widgets::TZynLineButton>(normal[p], hlistTabButtons->Handle(), pgCount, caption);
    tab.SetTag(p < pgAbout ? p + 1 : 20);  // the small logo (tag 10) sits before About
    // p is captured by value, so each tab opens its own page.
    tab.SetOnClick([this, p] { ShowPage(static_cast<TPage>(p)); });
    FTabs[p] = &tab;
    auto& ctab = AddKit<widgets::TZynLineButton>(compact[p], hlistWindowTitle->Handle(), pgCount, caption);
    // Compact tabs take tags p + 1 with no gap, because no logo sits among them.
    ctab.SetTag(p + 1);
    ctab.SetOnClick([this, p] { ShowPage(static_cast<TPage>(p)); });
    FCompactTabs[p] = &ctab;
  }
  imgSmallLogo = &AddKit<TGlyphImage>(u"imgSmallLogo", hlistTabButtons->Handle(), pgCount);
  imgSmallLogo->SetTag(10);
  imgSmallLogo->SetGlyph("logo", 22);
  imgSmallLogo->SetBounds(0, 0, 30, 30);
}

// ---- frame layout ----

void TMainForm::LayoutFrame() {
  if (!FHwnd || !pnlMainParent) return;
  RECT rc{};
  GetClientRect(FHwnd, &rc);
  // With the standard frame the border is 0. Otherwise its width comes from the screen width and
  // whether the window's DPI is above 96.
  const int b =
      FChrome.StandardFrame ? 0 : AppBorderWidth(GetSystemMetrics(SM_CXSCREEN), widgets::WindowDpi(FHwnd) > 96);
  // The client panel is inset by b on every side and kept at least 1 by 1. For example, an 800x600
  // client with b = 4 gives 4, 4, 792, 592.
  pnlMainParent->SetBounds(b, b, std::max<int>(rc.right - 2 * b, 1), std::max<int>(rc.bottom - 2 * b, 1));
}

TRect TMainForm::WindowRect() const {
  RECT r{};
  GetWindowRect(FHwnd, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void TMainForm::PlaceWindow(const TRect& r) {
  SetWindowPos(FHwnd, nullptr, r.Left, r.Top, r.Width, r.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// x and y are relative to the window's top-left corner. Every zone other than the eight edges and
// corners counts as caption, so the rest of the borderless window drags it.
LRESULT TMainForm::HitTest(int x, int y) const {
  const TRect r = WindowRect();
  switch (FrameHitTest(x, y, r.Width, r.Height)) {
    case hzTopLeft:
      return HTTOPLEFT;
    case hzTopRight:
      return HTTOPRIGHT;
    case hzBottomLeft:
      return HTBOTTOMLEFT;
    case hzBottomRight:
      return HTBOTTOMRIGHT;
    case hzTop:
      return HTTOP;
    case hzLeft:
      return HTLEFT;
    case hzBottom:
      return HTBOTTOM;
    case hzRight:
      return HTRIGHT;
    default:
      return HTCAPTION;
  }
}

// ---- maximise, restore, minimise ----

bool TMainForm::MaximiseShowsRestore() const { return btnWinMax && btnWinMax->ButtonType() == widgets::btRestore; }

// The button's symbol doubles as the record of the program's maximised state, which
// MaximiseShowsRestore reads back.
void TMainForm::SetMaximiseSymbol(bool restore) {
  if (!btnWinMax) return;
  btnWinMax->SetButtonType(restore ? widgets::btRestore : widgets::btMaximize);
  btnWinMax->SetCaption(restore ? u"Restore" : u"Maximize");
}

// Fills the monitor's work area with a normal window instead of a zoomed one. A zoomed or
// minimised window is restored first, so that the placement applies to its normal state.
void TMainForm::UI_Helper_MaximizeWithoutCoveringTaskbar() {
  if (IsZoomed(FHwnd) || IsIconic(FHwnd)) ShowWindow(FHwnd, SW_RESTORE);
  PlaceWindow(MonitorWorkArea(FHwnd));
  RedrawWindow(FHwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
  SetMaximiseSymbol(true);
  FFullScreenMode = true;
}

void TMainForm::MaximiseButtonClick() {
  // The symbol, not FFullScreenMode, decides which way the click goes.
  if (!MaximiseShowsRestore()) {
    FFullScreenMode = true;
    SetMaximiseSymbol(true);
    UI_Helper_MaximizeWithoutCoveringTaskbar();
  } else {
    FFullScreenMode = false;
    SetMaximiseSymbol(false);
    if (IsZoomed(FHwnd)) ShowWindow(FHwnd, SW_RESTORE);
    const TRect r = WindowRect();
    const TRect work = MonitorWorkArea(FHwnd);
    // RestoreRect gives the normal rect within the work area; the window is only placed when that
    // differs from the current rect.
    const TRect restored = RestoreRect(r, work);
    if (!(restored == r)) {
      PlaceWindow(restored);
      // The minimum size may keep it larger than half the work area: centre what it became.
      const TRect now = WindowRect();
      if (now.Width != restored.Width || now.Height != restored.Height)
        PlaceWindow({work.Left + (work.Width - now.Width) / 2, work.Top + (work.Height - now.Height) / 2, now.Width,
                     now.Height});
    }
  }
  // Checked again in either direction; this also brings the symbol back in line with the window's
  // real state.
  UI_Helper_ValidateWindowSizeAndPos();
}

void TMainForm::MinimiseButtonClick() {
  // The maximised mode is kept in FFullScreenBeforeMin, and the live mode is cleared while the
  // window is minimised.
  FFullScreenBeforeMin = FFullScreenMode;
  FFullScreenMode = false;
  ShowWindow(FHwnd, SW_MINIMIZE);
  UI_Helper_ValidateWindowSizeAndPos();
}

void TMainForm::UI_Helper_ValidateWindowSizeAndPos() {
  // Nothing to check when the window is hidden, has no handle, is minimised, or uses the standard
  // frame, whose size and position the system manages.
  if (FHidden || !FHwnd || IsIconic(FHwnd) || FChrome.StandardFrame) return;
  // A zoomed window is converted into the program's own maximised mode, with the work-area
  // placement replacing the system zoom.
  if (FFullScreenMode || IsZoomed(FHwnd)) {
    FFullScreenMode = true;
    SetMaximiseSymbol(true);
    const TRect work = MonitorWorkArea(FHwnd);
    // Placed again only when the rect differs from the work area, for example after moving to
    // another monitor, or when the system has zoomed the window.
    if (!(WindowRect() == work) || IsZoomed(FHwnd)) UI_Helper_MaximizeWithoutCoveringTaskbar();
    return;
  }
  const TScreenFacts s = QueryScreenFacts(FHwnd);
  const TSize desktop{DesktopWidth(s), DesktopHeight(s)};
  // The minimum size that ValidateNormalRect returns is stored in FMinSize and passed in again on
  // the next check.
  const TValidated v = ValidateNormalRect(WindowRect(), FMinSize, ScreenWorkArea(), MonitorWorkArea(FHwnd), desktop);
  FMinSize = v.MinSize;
  if (!(v.Rect == WindowRect())) PlaceWindow(v.Rect);
  // A window that shows Restore but no longer fills the work area is in the normal state, so the
  // symbol goes back to Maximize.
  if (MaximiseShowsRestore() && !StillFillsWorkArea(WindowRect(), MonitorWorkArea(FHwnd), desktop))
    SetMaximiseSymbol(false);
}

// ---- chrome options ----

void TMainForm::ApplyChrome(const TChromeState& next, bool force) {
  // The previous state is kept so that only the options that changed are applied; the first call
  // or force applies them all.
  const TChromeState before = FChrome;
  const bool first = !FChromeApplied || force;
  FChromeApplied = true;
  FChrome = next;
  if (first || before.StandardButtons != next.StandardButtons) {
    // Every owned glyph button follows the standard-buttons option.
    for (auto& owned : FOwned)
      if (auto* b = dynamic_cast<widgets::TZynGlyphButton*>(owned.get()))
        b->SetButtonMode(next.StandardButtons ? widgets::btnZynStandard : widgets::btnZynCustom);
  }
  if (first || before.StandardTabs != next.StandardTabs) {
    for (int p = 0; p < pgCount; ++p) {
      if (FTabs[p]) FTabs[p]->SetButtonMode(next.StandardTabs ? widgets::btnZynStandard : widgets::btnZynCustom);
      if (FCompactTabs[p])
        FCompactTabs[p]->SetButtonMode(next.StandardTabs ? widgets::btnZynStandard : widgets::btnZynCustom);
    }
  }
  // Compact tabs replace the tab row: the title-bar list shows, pnlMainTop hides, and the centred
  // title is realigned to its new width.
  if (first || before.CompactTabs != next.CompactTabs) {
    hlistWindowTitle->SetVisible(next.CompactTabs);
    pnlMainTop->SetVisible(!next.CompactTabs);
    alignWindowTitle->AdjustAlignment();
  }
  if (first || before.StandardFrame != next.StandardFrame) {
    const bool wasShown = !FHidden;
    // The window is hidden while its style changes, except on the first application.
    if (wasShown && !first) Window_Hide("StandardFrame");
    LONG_PTR style = GetWindowLongPtrW(FHwnd, GWL_STYLE);
    // Both frame styles are cleared before one is set, so switching in either direction leaves no
    // bits of the other style behind.
    style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_OVERLAPPEDWINDOW);
    // The borderless style keeps the thick frame, the minimise and maximise boxes and the system
    // menu, so it keeps its sizing border and system menu.
    style |= next.StandardFrame ? WS_OVERLAPPEDWINDOW
                                : (WS_POPUP | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU);
    SetWindowLongPtrW(FHwnd, GWL_STYLE, style);
    pnlWindowTitle->SetVisible(!next.StandardFrame);
    if (next.StandardFrame) {
      const DWORD round = 2;  // DWMWCP_ROUND
      // The result is not checked.
      DwmSetWindowAttribute(FHwnd, 33 /* DWMWA_WINDOW_CORNER_PREFERENCE */, &round, sizeof(round));
      // The program's maximised mode belongs to the borderless frame only, so it is dropped here.
      FFullScreenMode = false;
    }
    // SWP_FRAMECHANGED makes the system recompute the non-client area for the new style, without
    // moving or resizing the window.
    SetWindowPos(FHwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The border width depends on StandardFrame, so the client panel is inset again.
    LayoutFrame();
    if (wasShown && !first) Window_Show("StandardFrame");
    RedrawWindow(FHwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE | RDW_FRAME);
  }
}

// ---- colours ----

void TMainForm::UI_SetColorMode() {
  // Guards against re-entry while a change is being applied.
  if (FInColorChange) return;
  // The theme the system itself asks for, computed as cmSystem would compute it, to compare with
  // what is shown.
  const bool systemDark = DarkThemeInForce(cmSystem, ReadAppsUseLightTheme(), HighContrastOn());
  // Starts from the stored mode, and a checked radio button overrides it. With no button checked,
  // the stored value stays.
  int mode = FUI_ColorMode;
  if (Checked(u"rdDarkModeSystem")) mode = cmSystem;
  if (Checked(u"rdDarkModeAlways")) mode = cmAlwaysDark;
  if (Checked(u"rdDarkModeNever")) mode = cmNeverDark;
  // When no change is needed, only the mode is stored. For example, mode Always with dark already
  // in force returns here. The first application always continues.
  if (!ColorModeChangeNeeded(!FColorApplied, mode, systemDark, FUI_DarkMode)) {
    FUI_ColorMode = mode;
    return;
  }
  FInColorChange = true;
  FUI_ColorMode = mode;
  FUI_DarkMode = DarkThemeInForce(mode, ReadAppsUseLightTheme(), HighContrastOn());
  // The window is hidden for recolouring only once startup has finished.
  const bool wasShown = !FHidden && FStartupDone;
  if (wasShown) Window_Hide("UI_SetColorMode");
  ApplyTheme();
  FColorApplied = true;
  // The guard is cleared before the forced layout passes.
  FInColorChange = false;
  UI_Responsive(true);
  if (wasShown) Window_Show("UI_SetColorMode");
  UI_Responsive(true);
}

void TMainForm::UpdateTabUnderlines() {
  const widgets::TThemeColors& t = ThemeColors(FUI_DarkMode);
  for (int p = 0; p < pgCount; ++p) {
    if (FTabs[p]) FTabs[p]->SetUnderlineColor(p == FActivePage ? t.TabUnderlineActive : t.TabUnderline);
    // Inactive compact tabs draw their underline in the title-bar colour, so only the active one
    // shows a line.
    if (FCompactTabs[p]) FCompactTabs[p]->SetUnderlineColor(p == FActivePage ? t.TabUnderlineActive : t.TitleBar);
  }
}

void TMainForm::ApplyTheme() {
  if (!pnlMainParent) return;
  const widgets::TThemeColors& t = ThemeColors(FUI_DarkMode);
  // White in both themes.
  const widgets::TColor titleText = widgets::TColor::FromRgb(0xFFFFFF);
  // Every owned control, and the content of every scroll page, takes the theme first; the settings
  // below then override particular controls.
  for (auto& owned : FOwned) owned->ApplyTheme(t);
  for (TScrollBox* box : FScrollPages)
    if (box) box->Content().ApplyTheme(t);
  pnlMainParent->SetBackgroundColor(t.TitleBar);
  pnlWindowTitle->SetBackgroundColor(t.TitleBar);
  pnlWindowTitle->SetTextColor(titleText);
  pnlMain->SetBackgroundColor(t.PageBackground);
  for (widgets::TZynWinControlButton* b : {btnWinMin, btnWinMax, btnWinClose})
    b->SetSymbolColors(widgets::TColor::FromRgb(0xD8DCE4), widgets::TColor::FromRgb(0xFFFFFF));
  btnMainMenu->SetFaceColor(t.TitleBar);
  btnMainMenu->SetBorderColor(t.TitleBar);
  btnMainMenu->SetFocusColor(widgets::ShiftColor(t.TitleBar, 25));
  btnMainMenu->SetSymbolColor(titleText);
  btnMainMenu->SetFocusSymbolColor(titleText);
  for (int p = 0; p < pgCount; ++p) {
    const widgets::TColor line = p == FActivePage ? t.TabUnderlineActive : t.TabUnderline;
    if (FTabs[p]) FTabs[p]->SetUnderlineColor(line);
    if (widgets::TZynLineButton* c = FCompactTabs[p]) {
      c->SetFaceColor(t.TitleBar);
      c->SetBackgroundColor(t.TitleBar);
      c->SetFocusColor(widgets::ShiftColor(t.TitleBar, 20));
      c->SetClickColor(widgets::ShiftColor(t.TitleBar, 35));
      c->SetTextColor(titleText);
      c->SetUnderlineColor(p == FActivePage ? t.TabUnderlineActive : t.TitleBar);
    }
  }
  // Controls looked up by name may be absent, and each one is only coloured when it is found.
  if (auto* host = Kit<widgets::TZynPanel>(u"pnlResultList")) host->SetBackgroundColor(t.ListBackground);
  if (auto* summary = Kit<widgets::TColorPanel>(u"pnlSummary")) summary->SetBackgroundColor(t.PageBackground);
  for (const char16_t* name : {u"vlistFilters", u"vlistSort"})
    if (auto* popup = Kit<widgets::TCustomGUIPanel>(name)) {
      popup->SetBackgroundColor(t.ButtonFace);
      popup->SetFrameColor(t.ButtonBorder);
    }
  lblFooter->SetTextColor(t.FooterText);
  lblFooter->SetLink(lblFooter->IsLink(), t.LinkHover);
  if (FSearch) FSearch->ApplyListTheme();
  for (const char16_t* link : {u"lnkAboutWebsite", u"lnkAboutForum"})
    if (auto* l = Kit<TTextLabel>(link)) l->SetLink(true, t.LinkHover);
  // Scroll bars and list frames of the platform controls in the dark or light style.
  const wchar_t* style = FUI_DarkMode ? L"DarkMode_Explorer" : L"Explorer";
  // Only edits, memos and lists among the platform controls get the theme name; other kinds keep
  // theirs.
  for (const auto& [name, e] : FControls)
    if (e.Type == ctEdit || e.Type == ctMemo || e.Type == ctList) SetWindowTheme(e.Hwnd, style, nullptr);
  for (TScrollBox* box : FScrollPages)
    if (box) SetWindowTheme(box->Handle(), style, nullptr);
  // Repaints the window, all children and their frames, so the new colours show at once.
  RedrawWindow(FHwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

}  // namespace lw::app
