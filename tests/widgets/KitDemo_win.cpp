/*
 * Builds a borderless popup window that shows the widget kit twice, side by side: once with the
 * light theme colours and once with the dark ones. The constructor registers the window class and
 * creates the window. It then fills one TDemoColumn per half through Build, and shows the window
 * without activating it. Build creates each control, themes it and docks or places it, then lays
 * out the page. Every click handler made through its count helper adds one slot to FClicks, which
 * Clicks sums for a given control. TGlyphGallery paints every glyph source with its name beneath
 * it.
 */
#include "KitDemo_win.h"

#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include <string>

#include "platform/WinText.h"
#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/GlyphData.h"
#include "widgets/ImageCollection_win.h"
#include "widgets/LayoutProps_win.h"

namespace lw::test {

using namespace widgets;

// Lays the glyphs out in 56-pixel cells, as many per row as fit and at least one, with rows 48
// pixels apart. For example, with a width of 300 there are 5 per row, so glyph 7 lands at x 112
// and y 48, and its 24-pixel symbol is centred at x 128.
void TGlyphGallery::Paint(TPaintContext& pc) {
  Gdiplus::Graphics* g = pc.Buffer->Graphics();
  // Without a GDI+ graphics object on the buffer, nothing is painted, not even the names.
  if (g == nullptr) return;
  const int cell = 56, side = 24;
  int i = 0;
  const int perRow = std::max(1, pc.Width / cell);
  for (const TGlyphSource& src : GlyphSources()) {
    const int x = (i % perRow) * cell, y = (i / perRow) * (cell - 8);
    DrawGlyph(*g, src.Name, static_cast<float>(x + (cell - side) / 2), static_cast<float>(y + 2),
              static_cast<float>(side), TextColor());
    // Widens the name one char to one char16_t, which carries the ASCII glyph names over
    // unchanged.
    const std::u16string name(src.Name.begin(), src.Name.end());
    // The label gets a 14-pixel band just under the symbol, from y + 27 to y + 41. Long names are
    // cut with an ellipsis instead of spilling into the next cell.
    DrawTextIn(pc.Buffer->Dc(), name, RECT{x, y + side + 3, x + cell, y + side + 17}, FontHandle(), TextColor(),
               DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    ++i;
  }
}

namespace {

constexpr wchar_t kDemoClass[] = L"LwTestKitDemo";

// Only background erasing is handled. It fills the whole client area with one fixed colour, which
// then shows in the gaps around the two pages, and returns 1 so the erase counts as done.
LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ERASEBKGND) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillSolid(reinterpret_cast<HDC>(wp), rc, TColor::FromRgb(0x333F57));  // the window colour as a frame
    return 1;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

TKitDemo::TKitDemo() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DemoProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kDemoClass;
  // The result is not checked, so a second instance goes on to create its window with the class
  // already registered.
  RegisterClassExW(&wc);
  // A popup at 0,0 with no caption or frame, so the client area is the full kWidth by kHeight.
  FWindow = CreateWindowExW(WS_EX_CONTROLPARENT, kDemoClass, L"Lookwise kit", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kWidth,
                            kHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  FColumns[0] = std::make_unique<TDemoColumn>();
  FColumns[1] = std::make_unique<TDemoColumn>();
  // The left column starts at x 4 and the right at kWidth / 2 + 2, each kWidth / 2 - 6 wide. That
  // leaves a 4-pixel gap at both edges and between the columns.
  Build(*FColumns[0], LightThemeColors(), 4);
  Build(*FColumns[1], DarkThemeColors(), kWidth / 2 + 2);
  // SW_SHOWNA shows the window without taking activation. The SetWindowPos call then only raises
  // it to the top, keeping its place and size.
  ShowWindow(FWindow, SW_SHOWNA);
  SetWindowPos(FWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateWindow(FWindow);
}

TKitDemo::~TKitDemo() {
  // Controls go before the window that holds them (their objects are members of the columns).
  FColumns[0].reset();
  FColumns[1].reset();
  DestroyWindow(FWindow);
}

// Sums every FClicks entry for this control, so a control given more than one counting handler
// reports the total. A control never registered gives 0.
int TKitDemo::Clicks(const TControl& c) const {
  int n = 0;
  for (const auto& [ctl, count] : FClicks)
    if (ctl == &c) n += count;
  return n;
}

void TKitDemo::Build(TDemoColumn& col, const TThemeColors& t, int left) {
  const int width = kWidth / 2 - 6;
  // Each handler holds the slot's index rather than a pointer into FClicks. Later emplace_back
  // calls may reallocate the vector, and this keeps the earlier handlers valid.
  auto count = [this](const TControl& c) {
    FClicks.emplace_back(&c, 0);
    const size_t slot = FClicks.size() - 1;
    return [this, slot] { ++FClicks[slot].second; };
  };

  // The page fills the column, leaving a 4-pixel border above and below.
  col.Page.Create(FWindow, u"", TRect{left, 4, width, kHeight - 8});
  col.Page.SetBackgroundColor(t.PageBackground);
  col.Page.ApplyTheme(t);
  HWND page = col.Page.Handle();

  // Title bar: menu button left, window buttons right, compact tabs centred between them.
  col.TitleBar.Create(page, u"", TRect{0, 0, width, 30});
  col.TitleBar.SetBackgroundColor(t.TitleBar);
  col.TitleBar.ApplyTheme(t);
  col.TitleBar.SetTextColor(TColor::FromRgb(0xFFFFFF));
  // Docked to the top so the later top-docked tab row stacks below it.
  col.TitleBar.SetDock(TDock::dkTop);
  col.MenuButton.Create(col.TitleBar.Handle(), u"Main menu", TRect{0, 0, 30, 30});
  col.MenuButton.SetFaceColor(t.TitleBar);
  col.MenuButton.SetFocusColor(ShiftColor(t.TitleBar, 30));
  col.MenuButton.SetClickColor(ShiftColor(t.TitleBar, 45));
  col.MenuButton.SetDock(TDock::dkLeft);
  col.WinButtons.Create(col.TitleBar.Handle(), u"", TRect{0, 0, 90, 30});
  // Zero margins let the three 30-pixel window buttons sit flush against the title bar's right
  // edge.
  col.WinButtons.SetMarginLeft(0);
  col.WinButtons.SetMarginTop(0);
  col.WinButtons.SetMarginHorizontal(0);
  col.WinButtons.SetDock(TDock::dkRight);
  const TWinButtonType types[] = {btMinimize, btRestore, btClose};
  const char16_t* names[] = {u"Minimize", u"Restore", u"Close"};
  // The buttons sit at x 0, 30 and 60, exactly filling the 90-pixel panel.
  for (int i = 0; i < 3; ++i) {
    col.WinButton[i].Create(col.WinButtons.Handle(), names[i], TRect{i * 30, 0, 30, 30});
    col.WinButton[i].ApplyTheme(t);
    col.WinButton[i].SetButtonType(types[i]);
    col.WinButton[i].SetSymbolSize(12);
    col.WinButton[i].SetOnClick(count(col.WinButton[i]));
  }
  col.TitleAligner.Create(col.TitleBar.Handle(), u"", TRect{});
  // The aligner takes whatever width the menu button and window buttons leave, and the compact
  // tabs are centred inside it.
  col.TitleAligner.SetDock(TDock::dkFill);
  col.CompactTabs.Create(col.TitleAligner.Handle(), u"", TRect{0, 0, 10, 28});
  col.CompactTabs.SetMarginTop(0);
  // The tab panel takes its width from its children instead of keeping the 10 it was created with.
  col.CompactTabs.SetAutoSizeW(true);
  const char16_t* compact[] = {u"Search", u"Results", u"About"};
  for (int i = 0; i < 3; ++i) {
    col.CompactTab[i].Create(col.CompactTabs.Handle(), compact[i], TRect{i * 100, 0, 80, 28});
    col.CompactTab[i].ApplyTheme(t);
    col.CompactTab[i].SetFaceColor(t.TitleBar);
    col.CompactTab[i].SetFocusColor(ShiftColor(t.TitleBar, 20));
    col.CompactTab[i].SetBorderColor(t.TitleBar);
    col.CompactTab[i].SetTextColor(TColor::FromRgb(0xFFFFFF));
    col.CompactTab[i].SetFont(TFontDesc{u"Segoe UI", 8.0});
    col.CompactTab[i].SetLineMargin(2);
    col.CompactTab[i].SetUnderlineColor(i == 0 ? t.TabUnderlineActive : t.TitleBar);
    // Called after the font and line margin are set, so the measured width reflects them.
    col.CompactTab[i].UpdateWidth();
  }
  // Set after the three tabs exist, so the centring places all of them.
  col.TitleAligner.SetAlignment(TGUIPanelAlign::alpCenter);

  // Tab row: four tabs sharing the width, the first active.
  col.Tabs.Create(page, u"", TRect{0, 0, width, 40});
  col.Tabs.SetDock(TDock::dkTop);
  col.Tabs.SetResizeControls(true);
  col.Tabs.SetMarginTop(0);
  const char16_t* tabs[] = {u"Search", u"Ignore", u"Results", u"Settings"};
  for (int i = 0; i < 4; ++i) {
    // Each tab starts at (width - 25) / 4 wide.
    col.Tab[i].Create(col.Tabs.Handle(), tabs[i], TRect{i * 120, 0, (width - 25) / 4, 40});
    col.Tab[i].ApplyTheme(t);
    col.Tab[i].SetFont(TFontDesc{u"Segoe UI", 10.0});
    col.Tab[i].SetFadeSettings(TFadeSettings{4, 4, 2, 20, 20, 20});
    col.Tab[i].SetOnClick(count(col.Tab[i]));
    // The comma joins both calls under the if, so only the first tab gets the active underline and
    // the 3-pixel line.
    if (i == 0) col.Tab[i].SetUnderlineColor(t.TabUnderlineActive), col.Tab[i].SetLineWidth(3);
  }

  // Footer bar docked at the bottom, its buttons filled from the right.
  col.Footer.Create(page, u"", TRect{0, 0, width, 44});
  col.Footer.SetDock(TDock::dkBottom);
  col.Footer.SetReverseFill(true);
  col.FooterClose.Create(col.Footer.Handle(), u"Close", TRect{300, 0, 100, 32});
  col.FooterLoad.Create(col.Footer.Handle(), u"Load and start", TRect{100, 0, 150, 32});
  for (TZynGlyphButton* b : {&col.FooterClose, &col.FooterLoad}) b->ApplyTheme(t);
  col.FooterClose.SetGlyphName("close");
  col.FooterLoad.SetGlyphName("load-start");

  // Options: a heading label, check boxes and radio buttons sizing their height in a list.
  col.Options.Create(page, u"", TRect{0, 70, 250, 300});
  col.Options.SetResizeControls(true);
  col.Options.SetMarginSeparator(6);
  col.Options.SetExtraLabelMargin(0);
  col.Heading = CreateWindowExW(0, L"STATIC", L"Search for:", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 200, 10,
                                col.Options.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(col.Heading, WM_SETFONT, reinterpret_cast<WPARAM>(KitFont(TFontDesc{u"Segoe UI", 10.0, true}, 96)), 0);
  const char16_t* checks[] = {u"Files", u"Folders",
                              u"Registry keys and their values, with a caption long enough to wrap"};
  for (int i = 0; i < 3; ++i) {
    // With zynHeight each check box computes its own height, so the long third caption gets room
    // to wrap within its 200-pixel width.
    col.Check[i].Create(col.Options.Handle(), checks[i], TRect{0, 20 + i * 30, 200, 20});
    col.Check[i].ApplyTheme(t);
    col.Check[i].SetZynAutoSize(TZynAutoSize::zynHeight);
    col.Check[i].SetOnClick(count(col.Check[i]));
  }
  col.Check[0].SetChecked(true);
  const char16_t* radios[] = {u"System colours", u"Always dark", u"Never dark"};
  for (int i = 0; i < 3; ++i) {
    col.Radio[i].Create(col.Options.Handle(), radios[i], TRect{0, 120 + i * 30, 200, 20});
    col.Radio[i].ApplyTheme(t);
    col.Radio[i].SetZynAutoSize(TZynAutoSize::zynHeight);
    // Only the first radio button starts a group, so the three act as one set.
    col.Radio[i].SetGroupStart(i == 0);
    col.Radio[i].SetOnClick(count(col.Radio[i]));
  }
  // The dark column selects "Always dark", the light one "System colours".
  col.Radio[t.Dark ? 1 : 0].SetChecked(true);
  col.Options.ApplyTheme(t);

  // Buttons in a list: glyph buttons, a disabled one, one in the standard mode.
  col.Buttons.Create(page, u"", TRect{255, 70, width - 260, 44});
  col.Buttons.SetMarginSeparator(0);
  struct B {
    TZynGlyphButton* b;
    const char16_t* caption;
    const char* glyph;
    int w;
  } bs[] = {{&col.Start, u"Start", "start", 100},
            {&col.Stop, u"Stop", "stop", 90},
            {&col.Browse, u"...", "", 40},
            {&col.Save, u"Save search", "save", 115},
            {&col.Disabled, u"Disabled", "restore", 105},
            {&col.Standard, u"Standard", "", 105}};
  col.Buttons2.Create(page, u"", TRect{255, 112, width - 260, 44});
  col.Buttons2.SetMarginTop(4);
  // x restarts at the fourth button because the buttons from there on go to the second row.
  int x = 0, i = 0;
  for (const B& b : bs) {
    // i is incremented before Create reads it. The first three buttons see i 1 to 3 and go into
    // Buttons, the rest into Buttons2. Start lands at x 0, Stop at 101, Browse at 192.
    if (i++ == 3) x = 0;
    b.b->Create((i <= 3 ? col.Buttons : col.Buttons2).Handle(), b.caption, TRect{x, 0, b.w, 32});
    b.b->ApplyTheme(t);
    // Browse and Standard get an empty glyph name.
    b.b->SetGlyphName(b.glyph);
    b.b->SetOnClick(count(*b.b));
    x += b.w + 1;
  }
  col.Browse.SetTextAlignment(TTextAlign::taCenter);
  col.Browse.SetTextLeftMargin(2);
  col.Start.SetDefault(true);
  col.Start.SetFadeSettings(TFadeSettings{4, 4, 2, 20, 20, 20});
  col.Disabled.SetEnabled(false);
  col.Standard.SetButtonMode(btnZynStandard);
  // The top margin is set after the buttons were created in this list.
  col.Buttons.SetMarginTop(8);
  col.Hover.Create(page, u"Coloured panel with a glyph", TRect{255, 215, 260, 36});
  col.Hover.SetBackgroundColor(t.ButtonFace);
  col.Hover.ApplyTheme(t);
  col.Hover.SetGlyphName("filter");
  col.Hover.SetBorders(true, true, true, true);
  col.Hover.SetBorderColor(t.ButtonBorder);
  col.Hover.SetHoverEffects(true);
  // The focus colour is one quarter of the way from the face colour to the focus border colour.
  col.Hover.SetFocusColor(FadeColor(t.ButtonFace, t.ButtonFocusBorder, 1, 4));
  col.Hover.SetClickColor(t.ButtonPressed);
  col.Hover.SetOnClick(count(col.Hover));

  col.Symbol.Create(page, u"Show more", TRect{525, 215, 36, 36});
  col.Symbol.SetBackgroundColor(t.ButtonFace);
  col.Symbol.ApplyTheme(t);
  col.Symbol.SetSymbol(TPanelSymbol::psArrowDown);
  col.Symbol.SetSymbolSize(12);
  col.Symbol.SetBorders(false, false, false, true);
  col.Symbol.SetBorderWidth(2);
  col.Symbol.SetBorderColor(t.TabUnderlineActive);

  col.Rounded.Create(page, u"", TRect{255, 300, width - 270, 60});
  // The dark column lifts the page colour by 12, while the light one uses a fixed pale grey.
  col.Rounded.SetBackgroundColor(t.Dark ? ShiftColor(t.PageBackground, 12) : TColor::FromRgb(0xF5F6F7));
  col.Rounded.ApplyTheme(t);
  col.Rounded.SetCornerRadius(8);
  col.Rounded.SetBorderWidth(1);
  col.Rounded.SetBorderColor(t.ButtonBorder);
  // A caption mixing Cyrillic, Chinese and Greek text, created 10 wide.
  col.Scripts.Create(col.Rounded.Handle(), u"Файлы и папки · 文件和文件夹 · Αρχεία", TRect{12, 18, 10, 20});
  col.Scripts.ApplyTheme(t);
  // The label's box colour matches the rounded panel it sits on.
  col.Scripts.SetBoxColor(col.Rounded.BackgroundColor());

  col.Progress.Create(page, u"Progress", TRect{255, 265, width - 270, 6});
  col.Progress.ApplyTheme(t);
  col.Progress.SetValue(40);
  // Unlike Progress, the busy bar is given no value.
  col.Busy.Create(page, u"Busy", TRect{255, 280, width - 270, 6});
  col.Busy.ApplyTheme(t);

  col.Gallery.Create(page, u"Glyphs", TRect{10, 380, width - 20, 230});
  col.Gallery.ApplyTheme(t);
  col.Gallery.SetFont(TFontDesc{u"Segoe UI", 7.5});

  // Runs last, once every control exists, so the docks, alignments and auto sizes are applied
  // together.
  col.Page.AdjustControls(true);
}

}  // namespace lw::test
