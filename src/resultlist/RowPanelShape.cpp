/*
 * Computes a row panel's outline as plain numbers: nothing without a border, a rectangle for small
 * corners, else four quarter-arc boxes.
 */
#include "resultlist/RowPanelShape.h"

namespace lw {

TPanelOutline RowPanelOutline(int width, int height, int borderWidth, int cornerRadius) {
  TPanelOutline o;
  if (borderWidth <= 0) return o;
  o.BorderWidth = static_cast<float>(borderWidth);
  o.Right = static_cast<float>(width - 1);
  o.Bottom = static_cast<float>(height - 1);
  if (cornerRadius < 2) {
    o.Kind = TPanelOutline::pokRectangle;
    return o;
  }
  o.Kind = TPanelOutline::pokRounded;
  const float a = static_cast<float>(borderWidth - 1);
  const float d = static_cast<float>(cornerRadius / 2);
  // E.g. width 100, height 30, border 1, corner 30: a is 0 and d 15, so the boxes sit at x 0 and
  // 85, y 0 and 15.
  const float right = static_cast<float>(width) - 2 * a - d;
  const float bottom = static_cast<float>(height) - 2 * a - d;
  o.Arcs[0] = {a, a, d, 180};
  o.Arcs[1] = {right, a, d, 270};
  o.Arcs[2] = {right, bottom, d, 0};
  o.Arcs[3] = {a, bottom, d, 90};
  return o;
}

}  // namespace lw
