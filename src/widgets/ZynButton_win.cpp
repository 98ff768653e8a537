/*
 * Implements the shared behaviour of the owner-drawn buttons: colour setters that repaint, a mode
 * switch that either paints the face itself or hosts a platform BUTTON child, and a message
 * handler that tracks hover, mouse capture, the Space and Enter keys and focus. Hover and press
 * state (FHot, FPressed, FKeyDown) feed StartFade, which runs FFade on a window timer. Each
 * WM_TIMER tick advances the fade and repaints, and CurrentFaceColor blends the face colour from
 * the fade's level. In standard mode Paint draws nothing, and HandleChildNotification and
 * HandleMessage pass the child's clicks, text, size, enabling and background through.
 */
#include "widgets/ZynButton_win.h"

#include <uxtheme.h>

#include <algorithm>

#include "platform/Platform.h"
#include "platform/WinText.h"
#include "widgets/Draw_win.h"
#include "widgets/Fonts_win.h"
#include "widgets/LayoutProps_win.h"

namespace lw::widgets {

namespace {
// The one timer id this file sets on the button's window; StartFade, WM_TIMER and WM_DESTROY all
// refer to it.
constexpr UINT_PTR kFadeTimer = 1;
}

// ---- TZynButtonBase ----

void TZynButtonBase::SetButtonMode(TButtonMode mode) {
  // Returns early only when nothing would change: custom mode again, or standard mode whose child
  // already exists. A standard mode without a child falls through so the child is built.
  if (FMode == mode && (mode == btnZynCustom || FStandard != nullptr)) return;
  FMode = mode;
  // Without a handle only the mode is stored; a later call in standard mode passes the check
  // above, because FStandard is still null.
  if (Handle() == nullptr) return;
  // A running fade is dropped so the timer does not repaint a face that the other mode will draw
  // differently.
  FFade.Stop();
  KillTimer(Handle(), kFadeTimer);
  // Focus is read before the child is created or destroyed so it can be handed over afterwards.
  const bool hadFocus = Focused();
  LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  if (mode == btnZynStandard) {
    RECT rc{};
    GetClientRect(Handle(), &rc);
    ForgetChildList(Handle());
    // The child fills the whole client area; WM_SIZE keeps it matched later.
    FStandard =
        CreateWindowExW(0, L"BUTTON", platform::W(Caption()), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                        rc.right, rc.bottom, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (FStandard != nullptr) {
      SendMessageW(FStandard, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
      SetChildTag(FStandard, Tag());
      EnableWindow(FStandard, IsWindowEnabled(Handle()));
      // A dark background, with R+G+B below 384, gives the child the dark theme; for example
      // 40+40+40 = 120 counts as dark.
      if (BackgroundColor().R + BackgroundColor().G + BackgroundColor().B < 3 * 128)
        SetWindowTheme(FStandard, L"DarkMode_Explorer", nullptr);
      // Tab stops at the platform button only; the dialog manager looks inside for it.
      SetWindowLongPtrW(Handle(), GWL_STYLE, style & ~WS_TABSTOP);
      SetWindowLongPtrW(Handle(), GWL_EXSTYLE, GetWindowLongPtrW(Handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
      if (hadFocus) ::SetFocus(FStandard);
    }
  } else if (FStandard != nullptr) {
    // Leaving standard mode destroys the child and restores the tab stop and the extended style,
    // so keyboard focus lands on the owner-drawn window again.
    DestroyWindow(FStandard);
    FStandard = nullptr;
    SetWindowLongPtrW(Handle(), GWL_STYLE, style | WS_TABSTOP);
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & ~WS_EX_CONTROLPARENT);
    if (hadFocus) ::SetFocus(Handle());
  }
  // Repaints in both directions: standard mode leaves Paint empty, and custom mode must draw the
  // face again.
  Invalidate();
}

// Each generated setter repaints only when the colour actually changes.
#define LW_SET_COLOR(Setter, Field)       \
  void TZynButtonBase::Setter(TColor c) { \
    if (Field == c) return;               \
    Field = c;                            \
    Invalidate();                         \
  }
LW_SET_COLOR(SetFaceColor, FFace)
LW_SET_COLOR(SetBorderColor, FBorder)
LW_SET_COLOR(SetFocusColor, FFocus)
LW_SET_COLOR(SetFocusBorderColor, FFocusBorder)
LW_SET_COLOR(SetClickColor, FClick)
LW_SET_COLOR(SetClickBorderColor, FClickBorder)
#undef LW_SET_COLOR

void TZynButtonBase::SetBorderWidth(int px) {
  // The comma operator keeps assignment and repaint under one if; an equal value causes no
  // repaint.
  if (FBorderWidth != px) FBorderWidth = px, Invalidate();
}
void TZynButtonBase::SetCornerRadius(int px) {
  if (FCornerRadius != px) FCornerRadius = px, Invalidate();
}
// No repaint: fade settings take effect only at the next StartFade.
void TZynButtonBase::SetFadeSettings(const TFadeSettings& fade) { FFadeSettings = fade; }
void TZynButtonBase::SetTextAlignment(TTextAlign align) {
  if (FTextAlign != align) FTextAlign = align, Invalidate();
}
void TZynButtonBase::SetTextLeftMargin(int px) {
  if (FTextLeftMargin != px) FTextLeftMargin = px, Invalidate();
}

// Plain fields are copied directly inside BeginUpdate/EndUpdate. Background, font and mode go
// through their setters, whose side effects are needed.
void TZynButtonBase::CopyBaseSettingsFrom(const TZynButtonBase& o) {
  BeginUpdate();
  FFace = o.FFace, FBorder = o.FBorder, FFocus = o.FFocus, FFocusBorder = o.FFocusBorder;
  FClick = o.FClick, FClickBorder = o.FClickBorder;
  FBorderWidth = o.FBorderWidth, FCornerRadius = o.FCornerRadius;
  FFadeSettings = o.FFadeSettings, FTextAlign = o.FTextAlign, FTextLeftMargin = o.FTextLeftMargin;
  FTextColor = o.FTextColor, FDisabledTextColor = o.FDisabledTextColor;
  // The background is copied only when the source has its own.
  if (o.HasOwnBackground()) SetBackgroundColor(o.BackgroundColor());
  SetFont(o.Font());
  // Mode comes last so a newly created child gets the font and background that were already
  // copied.
  SetButtonMode(o.FMode);
  EndUpdate();
}

// A fade is worth running only when a hover or press colour differs from the face; otherwise every
// step would look the same.
bool TZynButtonBase::FadesWanted() const { return FMode == btnZynCustom && (FFocus != FFace || FClick != FFace); }

void TZynButtonBase::StartFade(TFadeDirection direction) {
  if (Handle() == nullptr) return;
  KillTimer(Handle(), kFadeTimer);
  // Click and release fades head for FClick, in and out fades for FFocus; when that target equals
  // the face, the fade is stopped instead.
  const bool click = direction == TFadeDirection::fdClick || direction == TFadeDirection::fdRelease;
  if (!FadesWanted() || (click ? FClick == FFace : FFocus == FFace)) {
    FFade.Stop();
  } else {
    FFade.Start(direction, FFadeSettings, platform::TickCount64());
    // The timer is set only if Start left the fade running, and it fires at the fade's step delay.
    if (FFade.Running()) SetTimer(Handle(), kFadeTimer, static_cast<UINT>(FFade.DelayMs()), nullptr);
  }
  // Repaints even when no fade starts, so the new hot or pressed state shows at once.
  Invalidate();
}

TColor TZynButtonBase::FadedColor(TColor normal, TColor target) const {
  return FadeColor(normal, target, FFade.Level(), FFade.Steps());
}

// Standard mode and a disabled button show the plain face. A running in or out fade blends face
// toward focus colour. A click or release fade blends from the hover-or-normal colour toward the
// click colour. With no fade, pressed wins over hot.
TColor TZynButtonBase::CurrentFaceColor() const {
  if (FMode != btnZynCustom || !Enabled()) return FFace;
  if (FFade.Running()) {
    switch (FFade.Direction()) {
      case TFadeDirection::fdIn:
      case TFadeDirection::fdOut:
        return FadedColor(FFace, FFocus);
      case TFadeDirection::fdClick:
        return FadedColor(FHot ? FFocus : FFace, FClick);
      case TFadeDirection::fdRelease:
        return FadedColor(FHot ? FFocus : FFace, FClick);
      default:
        break;
    }
  }
  if (FPressed) return FClick;
  return FHot ? FFocus : FFace;
}

// Caption width plus the scaled text margin on both sides; for example, a 60 px caption with
// margin 10 at 96 dpi gives 80.
int TZynButtonBase::GetContentWidth() const {
  const int dpi = Dpi();
  return MeasureText(FontHandle(), Caption()).cx + 2 * ScalePx(FTextLeftMargin, dpi);
}

// Keeps position and height and replaces only the width; subclasses change the result through the
// virtual GetContentWidth.
void TZynButtonBase::UpdateWidth() {
  TRect b = Bounds();
  b.Width = GetContentWidth();
  SetBounds(b);
}

void TZynButtonBase::Click() {
  // Runs the click handler only with a window and while enabled; nothing is drawn pressed.
  if (Handle() != nullptr && Enabled()) NotifyClick();
}

void TZynButtonBase::ApplyTheme(const TThemeColors& t) {
  BeginUpdate();
  TControl::ApplyTheme(t);
  FFace = t.ButtonFace;
  FBorder = t.ButtonBorder;
  FClick = t.ButtonPressed;
  // Both the click border and the focus border take the theme's focus border colour.
  FClickBorder = t.ButtonFocusBorder;
  FFocusBorder = t.ButtonFocusBorder;
  // Under the pointer the face leans towards the focus border colour.
  FFocus = FadeColor(t.ButtonFace, t.ButtonFocusBorder, 1, 5);
  if (t.Dark) FClickBorder = t.ButtonFocusBorder;
  // An existing platform child follows the light or dark theme.
  if (FStandard != nullptr) SetWindowTheme(FStandard, t.Dark ? L"DarkMode_Explorer" : L"Explorer", nullptr);
  EndUpdate();
}

void TZynButtonBase::OnFontChanged() {
  // Passes the new font to the child and asks it to redraw (TRUE).
  if (FStandard != nullptr) SendMessageW(FStandard, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
}

bool TZynButtonBase::HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

// The child's BN_CLICKED leads to the same NotifyClick as a custom-mode click. WM_CTLCOLORBTN
// answers with a brush of the control's background, so the area around the child matches it.
bool TZynButtonBase::HandleChildNotification(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_COMMAND && FStandard != nullptr && reinterpret_cast<HWND>(lp) == FStandard &&
      HIWORD(wp) == BN_CLICKED) {
    NotifyClick();
    result = 0;
    return true;
  }
  if (msg == WM_CTLCOLORBTN && FStandard != nullptr && reinterpret_cast<HWND>(lp) == FStandard) {
    result = reinterpret_cast<LRESULT>(CachedBrush(BackgroundColor()));
    return true;
  }
  return false;
}

LRESULT TZynButtonBase::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE: {
      // Declares a button to the dialog manager. Enter is requested as well, so it reaches
      // WM_KEYDOWN here instead of going to the dialog.
      LRESULT code = DLGC_BUTTON;
      const MSG* m = reinterpret_cast<const MSG*>(lp);
      if (m != nullptr && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_MOUSEMOVE:
      // TrackMouseEvent is armed once per hover so WM_MOUSELEAVE arrives; FTracking is reset when
      // it does.
      if (!FTracking) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
        FTracking = TrackMouseEvent(&tme) != 0;
      }
      if (!FHot) {
        FHot = true;
        // No fade-in while pressed, so the click colour stays.
        if (!FPressed) StartFade(TFadeDirection::fdIn);
        Invalidate();
      }
      return 0;
    case WM_MOUSELEAVE:
      FTracking = false;
      if (FHot) {
        FHot = false;
        // Pressed meanwhile: the fade just ends.
        if (FPressed)
          FFade.Stop(), KillTimer(Handle(), kFadeTimer);
        else
          StartFade(TFadeDirection::fdOut);
        Invalidate();
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // In standard mode the child receives the mouse, so presses here are ignored.
      if (FMode == btnZynCustom) {
        if (GetWindowLongW(Handle(), GWL_STYLE) & WS_TABSTOP) ::SetFocus(Handle());
        // Capture makes sure the button-up is seen even when the pointer has left the button.
        SetCapture(Handle());
        FPressed = true;
        StartFade(TFadeDirection::fdClick);
      }
      return 0;
    case WM_LBUTTONUP:
      if (FPressed) {
        FPressed = false;
        if (GetCapture() == Handle()) ReleaseCapture();
        RECT rc{};
        GetClientRect(Handle(), &rc);
        // Coordinates are signed 16-bit values; with capture, a release left of or above the
        // button gives a negative x or y.
        const POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        StartFade(TFadeDirection::fdRelease);
        // Clicks only when released inside the client area, so dragging off cancels the click.
        if (PtInRect(&rc, pt) && Enabled()) NotifyClick();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing capture to another window cancels the press without a click.
      if (reinterpret_cast<HWND>(lp) != Handle() && FPressed) {
        FPressed = false;
        Invalidate();
      }
      return 0;
    case WM_KEYDOWN:
      // Space presses on key-down and clicks on key-up; FKeyDown makes auto-repeat key-downs do
      // nothing.
      if (wp == VK_SPACE && !FKeyDown) {
        FKeyDown = true;
        FPressed = true;
        Invalidate();
        return 0;
      }
      // Enter clicks at once on key-down, so repeated key-downs click again.
      if (wp == VK_RETURN) {
        if (Enabled()) NotifyClick();
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wp == VK_SPACE && FKeyDown) {
        FKeyDown = false;
        FPressed = false;
        Invalidate();
        if (Enabled()) NotifyClick();
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == L' ' || wp == L'\r') return 0;  // no beep
      break;
    case WM_SETFOCUS:
      // Focus given to the owner in standard mode is passed on to the child.
      if (FStandard != nullptr) ::SetFocus(FStandard);
      Invalidate();
      return 0;
    case WM_KILLFOCUS:
      // Losing focus during a Space press cancels it, since the matching key-up goes elsewhere.
      if (FKeyDown) FKeyDown = false, FPressed = false;
      Invalidate();
      return 0;
    case WM_UPDATEUISTATE:
      // The focus cues may have been shown or hidden, and PaintFocusRect reads them.
      Invalidate();
      break;
    case WM_TIMER:
      if (wp == kFadeTimer) {
        // Tick returns false once the fade is over; the timer stops, but the repaint still draws
        // the final colour.
        if (!FFade.Tick(platform::TickCount64())) KillTimer(Handle(), kFadeTimer);
        Invalidate();
        return 0;
      }
      break;
    case WM_SIZE:
      // The new client size from lp's low and high words keeps the child filling the button.
      if (FStandard != nullptr) MoveWindow(FStandard, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      break;
    case WM_SETTEXT:
      // Passes caption changes to the child; the base handler still runs afterwards.
      if (FStandard != nullptr) SetWindowTextW(FStandard, reinterpret_cast<const wchar_t*>(lp));
      break;
    case WM_ENABLE:
      if (FStandard != nullptr) EnableWindow(FStandard, static_cast<BOOL>(wp));
      // Disabling clears hover and press and stops the fade.
      if (!wp) FHot = false, FPressed = false, FFade.Stop();
      break;
    case WM_DESTROY:
      KillTimer(Handle(), kFadeTimer);
      break;
    default:
      break;
  }
  return TControl::HandleMessage(msg, wp, lp);
}

void TZynButtonBase::PaintFace(TPaintContext& pc, TColor face, TColor border) {
  const int dpi = pc.Dpi;
  RECT rc{0, 0, pc.Width, pc.Height};
  // Corner radius and border width are scaled to the paint DPI before drawing.
  FillRoundRect(pc.Buffer->Graphics(), pc.Buffer->Dc(), rc, ScalePx(FCornerRadius, dpi), face,
                ScalePx(FBorderWidth, dpi), border);
}

void TZynButtonBase::PaintFocusRect(TPaintContext& pc) {
  // No focus rectangle in standard mode, where the child draws its own.
  if (!Focused() || FStandard != nullptr) return;
  // Keyboard cues hidden (a mouse user): the focus border colour alone shows the focus.
  if (SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) return;
  // The frame is inset by the border plus 2 scaled pixels so it lies inside the border. It is
  // skipped when the button is too small for a non-empty rectangle.
  const int inset = ScalePx(FBorderWidth, pc.Dpi) + ScalePx(2, pc.Dpi);
  RECT rc{inset, inset, pc.Width - inset, pc.Height - inset};
  if (rc.right > rc.left && rc.bottom > rc.top) DrawFocusFrame(pc.Buffer->Dc(), rc, TextColor());
}

void TZynButtonBase::Paint(TPaintContext& pc) {
  if (FStandard != nullptr) return;
  // Border colour priority: pressed, then hover or focus, then normal.
  const TColor border = FPressed ? FClickBorder : ((FHot || Focused()) ? FFocusBorder : FBorder);
  PaintFace(pc, CurrentFaceColor(), border);
  const int margin = ScalePx(FTextLeftMargin, pc.Dpi);
  // The text box is narrowed by the margin on both sides, and DT_END_ELLIPSIS shortens a caption
  // that does not fit.
  RECT rc{margin, 0, pc.Width - margin, pc.Height};
  const UINT align =
      FTextAlign == TTextAlign::taLeft ? DT_LEFT : (FTextAlign == TTextAlign::taCenter ? DT_CENTER : DT_RIGHT);
  DrawTextIn(pc.Buffer->Dc(), Caption(), rc, FontHandle(), Enabled() ? TextColor() : DisabledTextColor(),
             align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  // The focus rectangle is drawn last so it lies over face and text.
  PaintFocusRect(pc);
}

}  // namespace lw::widgets
