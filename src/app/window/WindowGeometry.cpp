/*
 * Turns screen sizes into the main window's rectangles as plain integer arithmetic. StartPlacement
 * picks the minimum and first size and place, and FirstShowRect checks a remembered rectangle
 * before the first show. ValidateNormalRect keeps a normal window inside the work areas and the
 * desktop, StillFillsWorkArea and RestoreRect drive the program's own maximised state, and
 * FrameHitTest maps a point to a resize edge or the drag area. Nothing is shared between the
 * functions: the window passes in the facts and applies what comes back.
 */
#include "app/window/WindowGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lw::app {

namespace {

// Rounds to the nearest pixel through the double division: Percent(1366, 60) is 819.6, giving 820.
int Percent(int value, int pct) { return static_cast<int>(std::lround(value * pct / 100.0)); }

}  // namespace

TStartPlacement StartPlacement(TSize desktop, const std::optional<TStoredPlace>& stored, bool maximise) {
  // Below 800 in either direction the minimum is 60 % of the desktop but at least 500 x 400, so a
  // 1024 x 768 desktop gives 614 x 461.
  TStartPlacement p;
  // Step 1 and 2: the minimum size.
  p.MinSize = {std::max(Percent(desktop.Width, 60), 500), std::max(Percent(desktop.Height, 60), 400)};
  // A desktop of at least 800 in both directions replaces the percentage with fixed tiers, and the
  // first tier that matches wins: 1920 x 1040 gives 999 x 999, 1024 x 900 gives 800 x 800, and 900
  // x 850 stays at 700 x 700.
  if (desktop.Width >= 800 && desktop.Height >= 800) {
    p.MinSize = {700, 700};
    if (desktop.Width > 2000 && desktop.Height > 1000)
      p.MinSize = {1200, 999};
    else if (desktop.Width > 1500 && desktop.Height > 1000)
      p.MinSize = {999, 999};
    else if (desktop.Width > 1000 && desktop.Height > 800)
      p.MinSize = {800, 800};
  }
  // Step 3: the size to use.
  const int w = std::max(std::min(Percent(desktop.Width, 60), 1200), p.MinSize.Width);
  // The size is 60 % of the desktop capped at 1200 x 800, then raised to the minimum: on 1920 x
  // 1040 the 1152 x 624 becomes 1152 x 999.
  const int h = std::max(std::min(Percent(desktop.Height, 60), 800), p.MinSize.Height);
  // Step 4: the stored place, or the centre.
  const int cx = desktop.Width / 2 - w / 2, cy = desktop.Height / 2 - h / 2;
  // Each stored value stands alone, and a missing one falls back to the computed value. The centre
  // always comes from the computed size, even when a stored width or height replaces it.
  if (stored) {
    p.Rect.Width = stored->Width.value_or(w);
    p.Rect.Height = stored->Height.value_or(h);
    p.Rect.Left = stored->Left.value_or(cx);
    p.Rect.Top = stored->Top.value_or(cy);
  } else {
    p.Rect = {desktop.Width / 2 - w / 2, desktop.Height / 2 - h / 2, w, h};
  }
  p.Maximise = maximise;
  return p;
}

TRect FirstShowRect(const TRect& r, const TRect& work, TSize desktop, TSize minSize) {
  TRect out = r;
  // Left and top are checked against the work area, but right and bottom against the desktop size
  // measured from 0, and an empty size fails too.
  const bool inside = r.Left >= work.Left && r.Top >= work.Top && r.Right() <= desktop.Width &&
                      r.Bottom() <= desktop.Height && r.Width > 0 && r.Height > 0;
  if (!inside) {
    // The fallback is 60 % of the desktop without the caps StartPlacement uses: 1600 x 900 gives
    // 960 x 540 at 320, 180.
    const int w = Percent(desktop.Width, 60), h = Percent(desktop.Height, 60);
    out = {desktop.Width / 2 - w / 2, desktop.Height / 2 - h / 2, w, h};
  }
  out.Width = std::max(out.Width, minSize.Width);
  out.Height = std::max(out.Height, minSize.Height);
  return out;
}

TValidated ValidateNormalRect(const TRect& rect, TSize minSize, const TRect& screenWork, const TRect& monitorWork,
                              TSize desktop) {
  TValidated v{rect, minSize};
  // Capping the minimum at 80 % keeps it reachable on a small desktop: a 999 x 999 minimum on 1024
  // x 768 becomes 819 x 614.
  v.MinSize.Width = std::min(v.MinSize.Width, Percent(desktop.Width, 80));
  v.MinSize.Height = std::min(v.MinSize.Height, Percent(desktop.Height, 80));
  TRect& r = v.Rect;
  // Left and top move to the furthest of the two work areas' origins, and the size is not shrunk
  // to make up for it here.
  r.Left = std::max({r.Left, screenWork.Left, monitorWork.Left});
  r.Top = std::max({r.Top, screenWork.Top, monitorWork.Top});
  // Only width and height are cut, never the origin, and at least 1 pixel remains: Left 900 with
  // Width 400 on a desktop 1024 wide gives Width 124. The lowered minimum is returned but not
  // applied to the rectangle.
  if (r.Right() > desktop.Width) r.Width = std::max(1, desktop.Width - r.Left);
  if (r.Bottom() > desktop.Height) r.Height = std::max(1, desktop.Height - r.Top);
  return v;
}

bool StillFillsWorkArea(const TRect& r, const TRect& work, TSize desktop) {
  // Width and height are compared with the desktop size, not with the work area's: at 0, 0 with
  // 1920 x 1030 on a 1920 x 1040 desktop, the height is off by 10, within the 20 allowed.
  return std::abs(r.Top - work.Top) <= 10 && std::abs(r.Left - work.Left) <= 10 &&
         std::abs(r.Width - desktop.Width) <= 10 && std::abs(r.Height - desktop.Height) <= 20;
}

TRect RestoreRect(const TRect& r, const TRect& work) {
  const int distance = std::abs(r.Left - work.Left) + std::abs(r.Top - work.Top) + std::abs(r.Width - work.Width) +
                       std::abs(r.Height - work.Height);
  // The tolerance applies to the sum of the four distances, so a left off by 4 and a width off by
  // 7 (11) already keep the rectangle.
  if (distance > 10) return r;
  // Half the work area, centred in it: a work area at 0, 0 of 1920 x 1040 gives 960 x 520 at 480,
  // 260.
  const int w = work.Width / 2, h = work.Height / 2;
  return {work.Left + work.Width / 2 - w / 2, work.Top + work.Height / 2 - h / 2, w, h};
}

THitZone FrameHitTest(int x, int y, int w, int h) {
  constexpr int kGrip = 6;
  // Distances count the last pixel as 0, so x = w - 1 is 0 from the right edge. Corners are tested
  // before edges, and top wins over left, bottom and right when a point is near several edges.
  // hzClient is never returned.
  const int dl = x, dr = w - 1 - x, dt = y, db = h - 1 - y;
  if (dt <= kGrip && dl <= kGrip) return hzTopLeft;
  if (dt <= kGrip && dr <= kGrip) return hzTopRight;
  if (db <= kGrip && dl <= kGrip) return hzBottomLeft;
  if (db <= kGrip && dr <= kGrip) return hzBottomRight;
  if (dt <= kGrip) return hzTop;
  if (dl <= kGrip) return hzLeft;
  if (db <= kGrip) return hzBottom;
  if (dr <= kGrip) return hzRight;
  return hzCaption;
}

}  // namespace lw::app
