/*
 * Draws a progress bar in one of two ways. Normally it fills from the left edge in proportion to
 * the value within the range. In indeterminate mode it draws a moving segment instead, advanced by
 * the animation helper on every tick of a one-millisecond window timer. SetRange keeps the maximum
 * at or above the minimum and re-clamps the current value. StartIndeterminate and
 * StopIndeterminate switch the mode, and each call to Paint draws only the mode that is current.
 */
#include "widgets/ZynProgressBar_win.h"

#include <algorithm>

#include "widgets/Draw_win.h"

namespace lw::widgets {

namespace {
constexpr UINT_PTR kAnimationTimer = 1;
}

TZynProgressBar::TZynProgressBar() { FBackground = TColor::FromRgb(0xE1E1E1), FHasBackground = true; }

void TZynProgressBar::SetValue(int value) {
  if (!FUpdatesAllowed) return;
  // Values outside the range are pulled onto it: with the range 0 … 100, a value of 150 becomes
  // 100 and a value of -5 becomes 0. If the clamped value equals the current one, no repaint is
  // asked for.
  const int v = std::clamp(value, FMin, std::max(FMin, FMax));
  if (v == FValue) return;
  FValue = v;
  Invalidate();
}

void TZynProgressBar::SetRange(int minValue, int maxValue) {
  FMin = minValue;
  FMax = std::max(minValue, maxValue);
  FValue = std::clamp(FValue, FMin, FMax);
  Invalidate();
}

void TZynProgressBar::SetBarColor(TColor c) {
  if (FBar != c) FBar = c, Invalidate();
}

void TZynProgressBar::StartIndeterminate() {
  FIndeterminate = true;
  FAnimation.Start(Width());
  if (Handle() != nullptr) SetTimer(Handle(), kAnimationTimer, 1, nullptr);
  Invalidate();
}

void TZynProgressBar::StopIndeterminate() {
  FIndeterminate = false;
  if (Handle() != nullptr) KillTimer(Handle(), kAnimationTimer);
  Invalidate();
}

void TZynProgressBar::ApplyTheme(const TThemeColors& t) {
  TControl::ApplyTheme(t);
  SetBackgroundColor(t.ButtonFace);
  FBar = t.TabUnderlineActive;
  Invalidate();
}

LRESULT TZynProgressBar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kAnimationTimer) {
    FAnimation.Tick(Width());
    Invalidate();
    return 0;
  }
  // The animation timer is killed while the window handle still exists.
  if (msg == WM_DESTROY) KillTimer(Handle(), kAnimationTimer);
  return TControl::HandleMessage(msg, wp, lp);
}

void TZynProgressBar::Paint(TPaintContext& pc) {
  HDC dc = pc.Buffer->Dc();
  if (FIndeterminate) {
    const int left = std::max(0, FAnimation.Position());
    // The segment's position can lie left of 0, and its end can pass the right edge, so both ends
    // are clipped to the client area. Nothing is drawn while the clipped segment is empty.
    const int right = std::min(pc.Width, FAnimation.Position() + TIndeterminateAnimation::SegmentWidth(pc.Width));
    if (right > left) FillSolid(dc, RECT{left, 0, right, pc.Height}, FBar);
    return;
  }
  const int fill = ProgressFillWidth(FValue, FMin, FMax, pc.Width);
  if (fill > 0) FillSolid(dc, RECT{0, 0, fill, pc.Height}, FBar);
}

}  // namespace lw::widgets
