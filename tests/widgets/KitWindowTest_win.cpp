// The kit's controls as real windows under Wine: real input (mouse and key messages at control
// positions), control state, and pixels of a capture; screenshots go to build/screenshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KitDemo_win.h"
#include "platform/Gdiplus_win.h"
#include "platform/Handle.h"
#include "support/MessagePump_win.h"
#include "support/WindowCapture_win.h"
#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/GlyphData.h"
#include "widgets/ImageCollection_win.h"
#include "widgets/LayoutProps_win.h"

namespace lw::test {
namespace {

using namespace widgets;

// GDI+ and COM for the whole program, and one demo window shared by the tests (building it
// under Wine takes a moment).
class TKitEnvironment : public testing::Environment {
 public:
  // COM is entered on this thread before the GDI+ session starts, and TearDown releases them in
  // the reverse order.
  void SetUp() override {
    FCom = std::make_unique<platform::ComScope>(COINIT_APARTMENTTHREADED);
    FGdiplus = std::make_unique<platform::TGdiplusSession>();
  }
  void TearDown() override {
    // The shared demo is destroyed first, so its windows are gone before the GDI+ session and the
    // COM apartment they were created under end.
    FDemo.reset();
    FGdiplus.reset();
    FCom.reset();
  }
  // Built lazily by the first test that asks, then reused by every later test in the process.
  // PumpFor(200) lets the creation, sizing and first paint messages run, so bounds and pixels are
  // settled before any test reads them.
  static TKitDemo& Demo() {
    if (!FDemo) {
      FDemo = std::make_unique<TKitDemo>();
      PumpFor(200);
    }
    return *FDemo;
  }

 private:
  std::unique_ptr<platform::ComScope> FCom;
  std::unique_ptr<platform::TGdiplusSession> FGdiplus;
  // One instance for the whole program. Tests change its state (focus, check marks, values), so a
  // test that changes something restores it before it ends.
  static inline std::unique_ptr<TKitDemo> FDemo;
};

// gtest takes ownership of the environment and runs its SetUp before the first test. The pointer
// is kept only so that the registration can happen at namespace scope.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new TKitEnvironment);

// Client point of the control's centre in the demo window's coordinates.
POINT CentreIn(HWND top, const TControl& c) {
  // Takes the screen rectangle, halves it with integer division, and converts the result into the
  // top window's client coordinates. For example, left 100 and right 205 give x 152.
  RECT r{};
  GetWindowRect(c.Handle(), &r);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ScreenToClient(top, &p);
  return p;
}

RECT RectIn(HWND top, const TControl& c) {
  RECT r{};
  GetWindowRect(c.Handle(), &r);
  // A RECT is laid out as two POINTs (top-left, bottom-right), so mapping two points converts the
  // whole rectangle from screen to client coordinates.
  MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TCapture Shot(TKitDemo& demo) {
  // Invalidates and repaints the window and all its children at once, so the capture does not
  // catch a half-painted tree. The short pump then lets deferred paint messages finish.
  RedrawWindow(demo.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpFor(50);
  return CaptureWindow(demo.Window());
}

// Each test gets the same shared demo, so state left behind by one test is what the next one sees.
struct KitWindow : testing::Test {
  TKitDemo& demo = TKitEnvironment::Demo();
  HWND top = demo.Window();
};

TEST_F(KitWindow, ScreenshotShowsBothThemes) {
  const TCapture cap = Shot(demo);
  ASSERT_FALSE(cap.Empty());
  // The PNG is written even when later pixel checks fail, so the screenshot shows what went wrong.
  EXPECT_TRUE(WritePng(cap, ScreenshotPath("widgets-light-dark")));
  // Page backgrounds of the two themes at an empty spot of each column.
  const RECT light = RectIn(top, demo.Light().Page), dark = RectIn(top, demo.Dark().Page);
  // The offset (240, 350) from the page's corner must stay clear of controls in both columns. The
  // colour match is exact, so any change to a theme's page colour fails here.
  EXPECT_EQ(cap.At(light.left + 240, light.top + 350), 0xFFFFFFu);
  EXPECT_EQ(cap.At(dark.left + 240, dark.top + 350), 0x181F2Au);
  // Title bars.
  const RECT lt = RectIn(top, demo.Light().TitleBar), dt = RectIn(top, demo.Dark().TitleBar);
  // Three pixels down from the bar's top and 40 in, clear of the menu button and the tabs.
  EXPECT_EQ(cap.At(lt.left + 40, lt.top + 3), 0x556991u);
  EXPECT_EQ(cap.At(dt.left + 40, dt.top + 3), 0x181F2Au);
}

TEST_F(KitWindow, TitleBarChildrenAreDockedAndCentred) {
  TDemoColumn& c = demo.Light();
  const TRect bar = c.TitleBar.Bounds();
  // The menu button is docked to the bar's left edge and the window buttons to its right edge.
  // Their right edge equals the bar width exactly.
  EXPECT_EQ(c.MenuButton.Bounds().Left, 0);
  EXPECT_EQ(c.WinButtons.Bounds().Left + c.WinButtons.Bounds().Width, bar.Width);
  // The compact tabs sit in the middle of the aligner between the two.
  const TRect aligner = c.TitleAligner.Bounds(), tabs = c.CompactTabs.Bounds();
  // The aligner fills the space between the two docked neighbours. The 30 and 90 must match the
  // widths the demo gives the menu button and the window-button strip.
  EXPECT_EQ(aligner.Left, 30);
  EXPECT_EQ(aligner.Width, bar.Width - 30 - 90);
  // Both centres are in the aligner's own coordinates. The tolerance of 1 absorbs rounding when
  // the widths are odd.
  EXPECT_NEAR(tabs.Left + tabs.Width / 2.0, aligner.Width / 2.0, 1.0);
  // The auto-sized strip is as wide as its tabs with MarginLeft on both sides.
  const TRect last = c.CompactTab[2].Bounds();
  // The last tab's right edge plus MarginLeft (5) gives the auto width. With the first tab
  // starting at 5, that puts the margin on both sides.
  EXPECT_EQ(tabs.Width, last.Left + last.Width + 5);
}

TEST_F(KitWindow, ListsPlaceChildrenByTheRules) {
  TDemoColumn& c = demo.Light();
  // Buttons: MarginLeft 5, gaps of 5, centred across on the tallest.
  EXPECT_EQ(c.Start.Bounds().Left, 5);
  EXPECT_EQ(c.Stop.Bounds().Left, 5 + 100 + 5);
  EXPECT_EQ(c.Start.Bounds().Top, 8);
  // Reverse fill in the footer: the button that was rightmost is rightmost.
  const TRect footer = c.Footer.Bounds(), close = c.FooterClose.Bounds(), load = c.FooterLoad.Bounds();
  // Reverse fill ends one pixel inside the right margin: width − 5 − 1. PanelLayoutTest checks the
  // same rule.
  EXPECT_EQ(close.Left + close.Width, footer.Width - 5 - 1);
  EXPECT_EQ(load.Left + load.Width, close.Left - 5);
  // The footer is bottom-docked, so its bottom edge meets the page's bottom edge.
  EXPECT_EQ(footer.Top + footer.Height, c.Page.Height());
  // Options: check boxes stretched across, one under the other without overlap; the long caption
  // wraps and its box took the height for two lines.
  int bottom = 0;
  for (auto* box : {&c.Check[0], &c.Check[1], &c.Check[2]}) {
    const TRect b = box->Bounds();
    // Stretched across the list, each box is the list width minus a margin of 5 on each side. The
    // Top check fails on any overlap with the previous box.
    EXPECT_EQ(b.Width, c.Options.Width() - 10);
    EXPECT_GE(b.Top, bottom);
    bottom = b.Top + b.Height;
  }
  // More than 8 pixels taller than a one-line box shows that the third caption wrapped onto a
  // second line.
  EXPECT_GT(c.Check[2].Height(), c.Check[1].Height() + 8);
  // The tab row shares its width: each tab stretched to the row's height.
  EXPECT_EQ(c.Tab[1].Height(), c.Tabs.Height());
}

TEST_F(KitWindow, HidingAChildClosesItsGap) {
  TDemoColumn& c = demo.Light();
  const int stopLeft = c.Stop.Bounds().Left;
  // Hiding makes the list relayout. PumpPending lets that relayout run before Stop is measured;
  // Stop then moves to the first slot (MarginLeft 5).
  c.Start.SetVisible(false);
  PumpPending();
  EXPECT_EQ(c.Stop.Bounds().Left, 5);
  // Start is shown again so later tests find the original layout; the last check confirms that the
  // gap came back.
  c.Start.SetVisible(true);
  PumpPending();
  EXPECT_EQ(c.Stop.Bounds().Left, stopLeft);
}

TEST_F(KitWindow, MouseClicksButtonsButNotDisabledOnes) {
  TDemoColumn& c = demo.Light();
  // The count is read first because earlier tests may already have clicked Start. The disabled
  // button is expected at 0 in absolute terms, since it never counts a click.
  const int before = demo.Clicks(c.Start);
  const POINT p = CentreIn(top, c.Start);
  Click(top, p.x, p.y);
  EXPECT_EQ(demo.Clicks(c.Start), before + 1);
  const POINT d = CentreIn(top, c.Disabled);
  Click(top, d.x, d.y);
  EXPECT_EQ(demo.Clicks(c.Disabled), 0);
  // Pressed inside, released outside: no click.
  POINT local = {5, 5};
  // Sent straight to Stop's own window in its client coordinates, so no hit-testing is involved.
  // The release at x −50 lies outside the control.
  SendMessageW(c.Stop.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
  SendMessageW(c.Stop.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(-50, 5));
  PumpPending();
  EXPECT_EQ(demo.Clicks(c.Stop), 0);
}

TEST_F(KitWindow, SpaceAndEnterClickTheFocusedButton) {
  // The dark column is used so that the focus drawing is checked against the dark theme's colours.
  TDemoColumn& c = demo.Dark();
  c.Save.SetFocus();
  ASSERT_TRUE(c.Save.Focused());
  const int before = demo.Clicks(c.Save);
  PressKey(VK_SPACE);
  EXPECT_EQ(demo.Clicks(c.Save), before + 1);
  PressKey(VK_RETURN);
  EXPECT_EQ(demo.Clicks(c.Save), before + 2);
  // The focused button shows the focus border colour and a dotted focus rectangle inside it.
  const TCapture cap = Shot(demo);
  const RECT r = RectIn(top, c.Save);
  // The middle of the button's top edge must be exactly the dark theme's focus border colour.
  EXPECT_EQ(cap.At(r.left + (r.right - r.left) / 2, r.top), DarkThemeColors().ButtonFocusBorder.ToRgb());
  // One pixel of border plus two pixels of padding puts the probe row on the dotted focus
  // rectangle. A dotted line leaves gaps, so only more than a quarter of that row needs to match.
  const int inset = 1 + 2;
  EXPECT_GT(cap.Count(r.left + inset, r.top + inset, r.right - r.left - 2 * inset, 1, 0xFAFAFA, 8),
            (r.right - r.left) / 4);
}

TEST_F(KitWindow, CaptionsAreTheAccessibleNamesAndDisabledTextIsGreyed) {
  TDemoColumn& c = demo.Light();
  wchar_t name[32] = {};
  // Custom-drawn buttons still carry their caption as the window text, which is what
  // GetWindowTextW reads.
  GetWindowTextW(c.MenuButton.Handle(), name, 32);
  EXPECT_STREQ(name, L"Main menu");  // drawn as a symbol only, announced by its caption
  GetWindowTextW(c.WinButton[2].Handle(), name, 32);
  EXPECT_STREQ(name, L"Close");
  const TCapture cap = Shot(demo);
  const RECT d = RectIn(top, c.Disabled), s = RectIn(top, c.Save);
  const auto& t = LightThemeColors();
  // The disabled button must show disabled-text pixels and none in the normal text colour. The
  // same count on Save shows that the normal colour is really drawn, so the zero is not vacuous.
  EXPECT_GT(cap.Count(d.left, d.top, d.right - d.left, d.bottom - d.top, t.DisabledText.ToRgb(), 12), 10);
  EXPECT_EQ(cap.Count(d.left, d.top, d.right - d.left, d.bottom - d.top, t.Text.ToRgb(), 12), 0);
  EXPECT_GT(cap.Count(s.left, s.top, s.right - s.left, s.bottom - s.top, t.Text.ToRgb(), 12), 10);
}

TEST_F(KitWindow, TabMovesFocusInOrderAndSkipsDisabledButtons) {
  TDemoColumn& c = demo.Light();
  c.Stop.SetFocus();
  // The expected order is Stop to Browse within the Buttons list, on to Save in the next list,
  // then Standard, passing over Disabled. Shift+Tab steps back to Save.
  PressTab(top);
  EXPECT_TRUE(c.Browse.Focused());
  PressTab(top);  // on into the next list
  EXPECT_TRUE(c.Save.Focused());
  PressTab(top);
  EXPECT_TRUE(c.Standard.Focused()) << "the disabled button is skipped; the standard button takes the focus";
  PressTab(top, /*shift=*/true);
  EXPECT_TRUE(c.Save.Focused());
}

TEST_F(KitWindow, CheckBoxesAndRadioButtonsToggleByMouseAndKey) {
  TDemoColumn& c = demo.Light();
  // The state and the count are read first because they persist across tests. The click and the
  // Space key each toggle the box and each call the handler once, so after two toggles the box is
  // back to the state it started in.
  const bool was = c.Check[1].Checked();
  const int before = demo.Clicks(c.Check[1]);
  const POINT p = CentreIn(top, c.Check[1]);
  Click(top, p.x, p.y);
  PumpPending();
  EXPECT_NE(c.Check[1].Checked(), was);
  EXPECT_EQ(demo.Clicks(c.Check[1]), before + 1);
  c.Check[1].SetFocus();
  PressKey(VK_SPACE);
  PumpPending();
  EXPECT_EQ(c.Check[1].Checked(), was);
  EXPECT_EQ(demo.Clicks(c.Check[1]), before + 2);
  // SetChecked does not call the handler.
  c.Check[1].SetChecked(!was);
  PumpPending();
  EXPECT_EQ(demo.Clicks(c.Check[1]), before + 2);
  // Restores the check mark without calling the handler, leaving the shared demo as it was found.
  c.Check[1].SetChecked(was);

  // Clicking Radio[2] must uncheck Radio[0] in the same group. Both are then set back explicitly,
  // so the group ends as it began.
  ASSERT_TRUE(c.Radio[0].Checked());
  const POINT r = CentreIn(top, c.Radio[2]);
  Click(top, r.x, r.y);
  PumpPending();
  EXPECT_TRUE(c.Radio[2].Checked());
  EXPECT_FALSE(c.Radio[0].Checked());
  c.Radio[0].SetChecked(true);
  c.Radio[2].SetChecked(false);
}

TEST_F(KitWindow, CheckedBoxShowsTheMarkColourAndCaptionTextIsDrawn) {
  TDemoColumn& c = demo.Light();
  ASSERT_TRUE(c.Check[0].Checked());
  const TCapture cap = Shot(demo);
  const RECT box = RectIn(top, c.Check[0]);
  // The box is at the left, vertically centred: its middle is filled with the mark colour.
  const int midY = (box.top + box.bottom) / 2;
  // A 16 × 8 strip at the box's left edge and vertical middle, where the filled mark of a checked
  // box lies. More than 20 matching pixels counts as filled.
  EXPECT_GT(cap.Count(box.left, midY - 4, 16, 8, LightThemeColors().ButtonFocusBorder.ToRgb(), 8), 20);
  // The caption: dark text pixels right of the box (the font exists, the text is not blank).
  EXPECT_GT(cap.Count(box.left + 20, box.top, 60, box.bottom - box.top, 0x1D1D1D, 90), 10);
  // Same in the dark theme: light text on the dark page.
  const RECT dbox = RectIn(top, demo.Dark().Check[1]);
  EXPECT_GT(cap.Count(dbox.left + 20, dbox.top, 60, dbox.bottom - dbox.top, 0xFAFAFA, 90), 10);
}

// A temporary box on the light page. The rectangle given to Create (10 × 20) is replaced by the
// size the caption needs, which is why the width comes out above 40.
TEST_F(KitWindow, CheckBoxSizesItselfToItsCaption) {
  TDemoColumn& c = demo.Light();
  TZynCheckBox box;
  ASSERT_TRUE(box.Create(c.Page.Handle(), u"Short", TRect{300, 320, 10, 20}));
  const int shortWidth = box.Width();
  EXPECT_GT(shortWidth, 40);
  box.SetCaption(u"A much longer caption than before");
  EXPECT_GT(box.Width(), shortWidth + 80);
  // An outside resize keeps the sized dimensions (zynBoth: both).
  const TRect sized = box.Bounds();
  // The default auto-size mode rejects an outside resize in both directions, so the box keeps the
  // size it measured.
  SetWindowPos(box.Handle(), nullptr, 0, 0, 20, 90, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(box.Width(), sized.Width);
  EXPECT_EQ(box.Height(), sized.Height);
  // zynHeight: the width is free, the height follows the wrap.
  box.SetZynAutoSize(TZynAutoSize::zynHeight);
  // In zynHeight mode the 60-pixel width is accepted. The caption then wraps, so the height grows
  // by more than 8 over the one-line height.
  SetWindowPos(box.Handle(), nullptr, 0, 0, 60, 10, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(box.Width(), 60);
  EXPECT_GT(box.Height(), sized.Height + 8);
}

TEST_F(KitWindow, ActiveTabUnderlineAndProgressFill) {
  TDemoColumn& c = demo.Light();
  const TCapture cap = Shot(demo);
  const RECT tab = RectIn(top, c.Tab[0]), other = RectIn(top, c.Tab[1]);
  // Underline: 3 pixels above the 5-pixel margin at the bottom of the active tab.
  const int lineY = tab.bottom - 5 - 2;
  EXPECT_EQ(cap.At((tab.left + tab.right) / 2, lineY), 0xA5509Fu);
  // An inactive tab shows only a one-pixel line at bottom−6 and the page background at bottom−7
  // above it.
  EXPECT_EQ(cap.At((other.left + other.right) / 2, other.bottom - 5 - 1), 0xC0C0C0u);
  EXPECT_EQ(cap.At((other.left + other.right) / 2, other.bottom - 5 - 2), 0xFFFFFFu);
  // Progress at 40: filled to 40 % of the width.
  const RECT bar = RectIn(top, c.Progress);
  const int w = bar.right - bar.left, y = (bar.top + bar.bottom) / 2;
  // The demo leaves Progress at 40, and tests that change it set it back. Probing 2 pixels either
  // side of the 40 % boundary avoids the rounded edge: a width of 200 puts the boundary at 80, so
  // pixels 78 and 82 are read.
  EXPECT_EQ(cap.At(bar.left + w * 40 / 100 - 2, y), 0xA5509Fu);
  EXPECT_EQ(cap.At(bar.left + w * 40 / 100 + 2, y), 0xE1E1E1u);
}

TEST_F(KitWindow, ProgressBarClampsAndAnimates) {
  TDemoColumn& c = demo.Dark();
  // Values above the range clamp to 100. The value is set back to 40 because other tests expect it
  // there.
  c.Progress.SetValue(150);
  EXPECT_EQ(c.Progress.Value(), 100);
  TCapture cap = Shot(demo);
  RECT bar = RectIn(top, c.Progress);
  EXPECT_EQ(cap.At(bar.right - 2, (bar.top + bar.bottom) / 2), 0xA5509Fu);  // a full bar
  c.Progress.SetValue(40);

  c.Busy.StartIndeterminate();
  const int start = c.Busy.SegmentPosition();
  // The indeterminate segment starts a quarter of the bar's width left of the bar: a 200-wide bar
  // starts at −50. A timer then moves it right, and PumpUntil waits until it has entered the bar.
  EXPECT_EQ(start, -c.Busy.Width() / 4);
  PumpUntil([&] { return c.Busy.SegmentPosition() > 0; }, 2000);
  EXPECT_GT(c.Busy.SegmentPosition(), 0);
  cap = Shot(demo);
  bar = RectIn(top, c.Busy);
  EXPECT_GT(cap.Count(bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, 0xA5509F), 0);
  c.Busy.StopIndeterminate();
  cap = Shot(demo);
  // After StopIndeterminate no pixel of the bar may keep the segment's colour.
  EXPECT_EQ(cap.Count(bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, 0xA5509F), 0);
}

TEST_F(KitWindow, HoverFadesTheFaceToTheFocusColour) {
  const TPointerHold hold;  // another program moving the pointer would end the hover
  TDemoColumn& c = demo.Light();
  const RECT r = RectIn(top, c.Start);
  // Five pixels in from the left, on the button face and clear of the caption text, so the sampled
  // pixel is the face colour.
  const int x = r.left + 5, y = (r.top + r.bottom) / 2;
  MouseMove(top, x, y);
  EXPECT_TRUE(c.Start.Hot());
  // The face colour fades over several timer steps, so the test pumps until it reaches the focus
  // colour, with a limit on the wait.
  PumpUntil([&] { return c.Start.CurrentFaceColor() == c.Start.FocusColor(); }, 2000);
  EXPECT_EQ(c.Start.CurrentFaceColor(), c.Start.FocusColor());
  TCapture cap = Shot(demo);
  EXPECT_EQ(cap.At(x, y), c.Start.FocusColor().ToRgb());
  WritePng(cap, ScreenshotPath("widgets-hover"));
  // A synthetic leave ends the hover, and the face fades back to its resting colour.
  MouseLeave(c.Start.Handle());
  PumpUntil([&] { return c.Start.CurrentFaceColor() == c.Start.FaceColor(); }, 2000);
  cap = Shot(demo);
  EXPECT_EQ(cap.At(x, y), c.Start.FaceColor().ToRgb());
}

TEST_F(KitWindow, WindowButtonSymbolFadesToWhite) {
  const TPointerHold hold;  // another program moving the pointer would end the hover
  TZynWinControlButton& close = demo.Dark().WinButton[2];
  const RECT r = RectIn(top, close);
  MouseMove(top, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Phase 3 is the end of the fade-in and phase 0 the resting state; the symbol colour is checked
  // at both ends.
  PumpUntil([&] { return close.FadePhase() == 3; }, 2000);
  EXPECT_EQ(close.CurrentSymbolColor(), TColor::FromRgb(0xFFFFFF));
  const TCapture cap = Shot(demo);
  // The cross passes through the centre.
  EXPECT_EQ(cap.At((r.left + r.right) / 2, (r.top + r.bottom) / 2), 0xFFFFFFu);
  MouseLeave(close.Handle());
  PumpUntil([&] { return close.FadePhase() == 0; }, 2000);
  EXPECT_EQ(close.CurrentSymbolColor(), TColor::FromRgb(0xA8A8A8));
}

TEST_F(KitWindow, StandardModeUsesAPlatformButtonFillingTheControl) {
  TDemoColumn& c = demo.Light();
  // In standard mode the control hosts one platform button as its child window. That child must
  // fill the control's client area.
  HWND inner = GetWindow(c.Standard.Handle(), GW_CHILD);
  ASSERT_NE(inner, nullptr);
  wchar_t cls[16] = {};
  GetClassNameW(inner, cls, 16);
  EXPECT_EQ(lstrcmpiW(cls, L"Button"), 0);
  RECT rc{};
  GetClientRect(inner, &rc);
  EXPECT_EQ(rc.right, c.Standard.Width());
  EXPECT_EQ(rc.bottom, c.Standard.Height());
  const int before = demo.Clicks(c.Standard);
  // A click on the platform button reaches the same click handler as a custom-drawn click.
  SendMessageW(inner, BM_CLICK, 0, 0);
  PumpPending();
  EXPECT_EQ(demo.Clicks(c.Standard), before + 1);
  c.Standard.SetCaption(u"Renamed");
  wchar_t text[32] = {};
  GetWindowTextW(inner, text, 32);
  EXPECT_STREQ(text, L"Renamed");
  // Back to custom: the platform button goes, the control paints itself again.
  c.Standard.SetButtonMode(btnZynCustom);
  EXPECT_EQ(GetWindow(c.Standard.Handle(), GW_CHILD), nullptr);
  c.Standard.SetButtonMode(btnZynStandard);
  c.Standard.SetCaption(u"Standard");
}

TEST_F(KitWindow, CheckBoxInStandardModeIsPaintedByThePlatformAndStillWorks) {
  TDemoColumn& c = demo.Light();
  const RECT r = RectIn(top, c.Check[0]);
  const uint32_t mark = LightThemeColors().ButtonFocusBorder.ToRgb();
  ASSERT_TRUE(c.Check[0].Checked());
  c.Check[0].SetButtonMode(btnZynStandard);
  TCapture cap = Shot(demo);
  WritePng(cap, ScreenshotPath("widgets-standard-check"));
  // In standard mode the platform draws the box, so the left 20 pixels must contain no pixel in
  // the custom mark colour.
  EXPECT_EQ(cap.Count(r.left, r.top, 20, r.bottom - r.top, mark, 8), 0) << "still our filled box";
  const POINT p = CentreIn(top, c.Check[0]);
  Click(top, p.x, p.y);
  PumpPending();
  EXPECT_FALSE(c.Check[0].Checked());
  // Restores the check mark and custom mode. The final count then shows that custom painting came
  // back.
  c.Check[0].SetChecked(true);
  c.Check[0].SetButtonMode(btnZynCustom);
  cap = Shot(demo);
  EXPECT_GT(cap.Count(r.left, r.top, 20, r.bottom - r.top, mark, 8), 20);
}

TEST_F(KitWindow, ColourPanelReactsToThePointerAndClicks) {
  const TPointerHold hold;  // another program moving the pointer would end the hover
  TColorPanel& p = demo.Light().Hover;
  const RECT r = RectIn(top, p);
  const int before = demo.Clicks(p);
  // Right after the click the pointer is still over the panel, so its current colour is the hover
  // colour, not the background.
  Click(top, r.left + 20, (r.top + r.bottom) / 2);
  EXPECT_EQ(demo.Clicks(p), before + 1);
  EXPECT_NE(p.CurrentColor(), p.BackgroundColor());  // under the pointer
  MouseLeave(p.Handle());
  PumpUntil([&] { return p.CurrentColor() == p.BackgroundColor(); }, 1000);
  EXPECT_EQ(p.CurrentColor(), p.BackgroundColor());
}

TEST_F(KitWindow, ProgressHelperDrivesTheBarTheTextAndTheTaskbar) {
  TDemoColumn& c = demo.Light();
  // A hidden edit control (no WS_VISIBLE) receives the progress text, and it is destroyed at the
  // end of the test.
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 100, 20, c.Page.Handle(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  TProgressOutputWin out;
  out.SetProgressBar(&c.Progress);
  out.SetProgressTextControl(edit);
  out.SetTaskbarWindow(top);
  // The value reads 0 even though the demo leaves the bar at 40, so wiring the output resets the
  // bar.
  EXPECT_EQ(c.Progress.Value(), 0);
  TProgressHelper helper(out);
  helper.Start();
  helper.SetProgress(55);
  helper.SetTextProgress(u"Searching C:\\");
  EXPECT_EQ(c.Progress.Value(), 55);
  EXPECT_EQ(out.TaskbarState(), TTaskbarProgressState::tpsNormal);
  EXPECT_EQ(out.TaskbarValue(), 55);
  wchar_t text[64] = {};
  GetWindowTextW(edit, text, 64);
  EXPECT_STREQ(text, L"Searching C:\\");
  // Reset clears all three outputs: the bar value, the taskbar state and the text.
  helper.Reset();
  EXPECT_EQ(c.Progress.Value(), 0);
  EXPECT_EQ(out.TaskbarState(), TTaskbarProgressState::tpsNone);
  GetWindowTextW(edit, text, 64);
  EXPECT_STREQ(text, L"");
  DestroyWindow(edit);
  // Puts the bar back at the 40 other tests expect.
  c.Progress.SetValue(40);
}

TEST_F(KitWindow, AlignerAndDockingFollowAResize) {
  TDemoColumn& c = demo.Dark();
  const TRect before = c.TitleBar.Bounds();
  // The page shrinks by 100 pixels. The top-docked title bar must follow it, the window buttons
  // must stay at its right edge, and the compact tabs must stay centred in the aligner.
  SetWindowPos(c.Page.Handle(), nullptr, 0, 0, c.Page.Width() - 100, c.Page.Height(), SWP_NOMOVE | SWP_NOZORDER);
  PumpPending();
  EXPECT_EQ(c.TitleBar.Width(), before.Width - 100);
  EXPECT_EQ(c.WinButtons.Bounds().Left + c.WinButtons.Width(), before.Width - 100);
  const TRect aligner = c.TitleAligner.Bounds(), tabs = c.CompactTabs.Bounds();
  EXPECT_NEAR(tabs.Left + tabs.Width / 2.0, aligner.Width / 2.0, 1.0);
  // Restores the page width for later tests.
  SetWindowPos(c.Page.Handle(), nullptr, 0, 0, c.Page.Width() + 100, c.Page.Height(), SWP_NOMOVE | SWP_NOZORDER);
  PumpPending();
}

TEST(KitFonts, MissingFamiliesFallBackToAnInstalledOne) {
  // An unknown family must resolve to some other family, and that family must actually be
  // installed.
  const std::u16string resolved = ResolveFontFamily(u"No Such Family 4711");
  EXPECT_NE(resolved, u"No Such Family 4711");
  EXPECT_TRUE(FontFamilyInstalled(resolved)) << "fell back to a family that is not there either";
  EXPECT_FALSE(FontFamilyInstalled(u"No Such Family 4711"));
  EXPECT_NE(KitFont(TFontDesc{u"No Such Family 4711", 9.0}, 96), nullptr);
  // Sizes follow the pixel density.
  const TFontMetrics at96 = MeasureFont(KitFont(TFontDesc{u"Segoe UI", 12.0}, 96));
  const TFontMetrics at192 = MeasureFont(KitFont(TFontDesc{u"Segoe UI", 12.0}, 192));
  // Doubling the pixel density roughly doubles the line height. The 3-pixel tolerance absorbs font
  // rounding.
  EXPECT_NEAR(at192.LineHeight, 2.0 * at96.LineHeight, 3.0);
}

// Missing glyphs of `text` in `font` (spaces and controls not counted).
int MissingGlyphsIn(HFONT font, const std::u16string& text) {
  // Screen DC with the font selected. The old font is put back before the DC is released.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<WORD> glyphs(text.size());
  // std::u16string data can be passed as wchar_t because wchar_t is 16-bit on Windows.
  // GGI_MARK_NONEXISTING_GLYPHS makes every missing glyph come back as 0xFFFF.
  GetGlyphIndicesW(dc, reinterpret_cast<const wchar_t*>(text.c_str()), static_cast<int>(text.size()), glyphs.data(),
                   GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  int missing = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] > u' ' && glyphs[i] == 0xFFFF) ++missing;
  return missing;
}

TEST(KitFonts, TextInOtherScriptsGetsAFontThatHasItsGlyphs) {
  const HFONT latin = KitFont(TFontDesc{u"Segoe UI", 9.0}, 96);
  // Text the Latin font already covers (Latin, Cyrillic, Greek) gets that same font handle back.
  EXPECT_EQ(FontCovering(latin, u"Files and folders, Файлы, Αρχεία"), latin);
  struct TCase {
    const char* Script;
    std::u16string Text;
  };
  const TCase cases[] = {
      {"Chinese", u"\u6587\u4EF6\u548C\u6587\u4EF6\u5939"},                   // "files and folders"
      {"Hindi", u"\u0939\u093F\u0928\u094D\u0926\u0940 \u0916\u094B\u091C"},  // "Hindi search"
      {"Thai", u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22"},                // "Thai language"
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Script);
    // A precondition: if the Latin font already covered the script, the fallback would not be
    // exercised.
    ASSERT_GT(MissingGlyphsIn(latin, c.Text), 0) << "the Latin font has these glyphs: nothing to test";
    const HFONT f = FontCovering(latin, c.Text);
    EXPECT_EQ(MissingGlyphsIn(f, c.Text), 0);
    // Same height as the font asked for.
    LOGFONTW a{}, b{};
    GetObjectW(latin, sizeof(a), &a);
    GetObjectW(f, sizeof(b), &b);
    // lfHeight must match exactly, so fallback text lines up with text in the requested font.
    EXPECT_EQ(a.lfHeight, b.lfHeight);
  }
}

TEST(KitGlyphs, EveryGlyphDrawsAndUnknownNamesDoNot) {
  platform::TGdiplusSession gdiplus;
  HDC screen = GetDC(nullptr);
  RECT rc{0, 0, 48, 48};
  for (const TGlyphSource& src : GlyphSources()) {
    SCOPED_TRACE(std::string(src.Name));
    platform::TBufferedPaint buffer(screen, rc);
    ASSERT_TRUE(buffer.Ok());
    // Each glyph is drawn on a white 48 × 48 buffer. The mask drops the top byte, so only the
    // colour channels decide whether a pixel differs from white.
    FillSolid(buffer.Dc(), rc, TColor::FromRgb(0xFFFFFF));
    ASSERT_TRUE(DrawGlyph(buffer.Dc(), src.Name, 0, 0, 48, TColor::FromRgb(0x000000)));
    const uint32_t* px = buffer.Pixels();
    int inked = 0;
    for (int i = 0; i < 48 * 48; ++i) inked += (px[i] & 0xFFFFFF) != 0xFFFFFF;
    // More than 40 non-white pixels shows that the glyph drew some ink.
    EXPECT_GT(inked, 40);
    buffer.End();
  }
  platform::TBufferedPaint buffer(screen, rc);
  // An unknown name must make DrawGlyph return false instead of drawing nothing silently.
  EXPECT_FALSE(DrawGlyph(buffer.Dc(), "no-such-glyph", 0, 0, 48, TColor{}));
  buffer.End();
  ReleaseDC(nullptr, screen);
}

TEST(KitResources, ProgramIconComesFromTheResources) {
  for (int size : {16, 32, 48, 256}) {
    HICON icon = LoadProgramIcon(size);
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    // GetIconInfo hands back copies of the colour and mask bitmaps, which the caller deletes. The
    // colour bitmap's width must equal the size requested.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

}  // namespace
}  // namespace lw::test
