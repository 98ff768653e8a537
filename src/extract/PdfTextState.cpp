/*
 * Implements the text-state matrix arithmetic and the word breaker. Save, Restore, Concat,
 * BeginText, SetTextMatrix and MoveLine change the graphics or text matrices and then, except for
 * Save and the Restores that only pop a counter, rebuild the render matrix (text matrix times CTM)
 * through Update. Advance moves the text and render matrices in place, so no full product is
 * needed per glyph. The word breaker measures a glyph's pen against the pen that After recorded
 * for the glyph before it.
 */
#include "extract/PdfTextState.h"

#include <algorithm>
#include <cmath>

namespace lw {

// Row-vector product, so `this` acts first; for example, translate(2,3).Times(scale 2) gives e =
// 4, f = 6.
TPdfMatrix TPdfMatrix::Times(const TPdfMatrix& m) const {
  TPdfMatrix r;
  r.a = a * m.a + b * m.c;
  r.b = a * m.b + b * m.d;
  r.c = c * m.a + d * m.c;
  r.d = c * m.b + d * m.d;
  r.e = e * m.a + f * m.c + m.e;
  r.f = e * m.b + f * m.d + m.f;
  return r;
}

void TPdfTextState::Save() {
  // Beyond 64 levels nothing is pushed; FLost counts these saves so that the matching Q operators
  // pop the counter instead of a kept matrix, and q/Q pairs stay matched.
  if (FSaved.size() >= 64) {
    ++FLost;
    return;
  }
  FSaved.push_back(FCtm);
}

void TPdfTextState::Restore() {
  // A Q that matches a lost save leaves the CTM as it is.
  if (FLost > 0) {
    --FLost;
    return;
  }
  // An unbalanced Q is ignored.
  if (FSaved.empty()) return;
  FCtm = FSaved.back();
  FSaved.pop_back();
  Update();
}

void TPdfTextState::Concat(const TPdfMatrix& m) {
  // The new matrix goes in front of the current CTM, as cm requires.
  FCtm = m.Times(FCtm);
  Update();
}

void TPdfTextState::BeginText() {
  FText = TPdfMatrix();
  FLine = TPdfMatrix();
  Update();
}

void TPdfTextState::SetTextMatrix(const TPdfMatrix& m) {
  FText = m;
  FLine = m;
  Update();
}

void TPdfTextState::MoveLine(double tx, double ty) {
  TPdfMatrix t;
  t.e = tx;
  t.f = ty;
  // The offset is applied in line space: with FLine.a = 2, Td(10, 0) moves e by 20.
  FLine = t.Times(FLine);
  FText = FLine;
  Update();
}

void TPdfTextState::Advance(double tx) {
  FText.e += tx * FText.a;
  FText.f += tx * FText.b;
  // The same shift as rebuilding FRender through Update, since FRender's first row is the text x
  // axis in user space.
  FRender.e += tx * FRender.a;
  FRender.f += tx * FRender.b;
}

void TPdfTextState::Baseline(double& ux, double& uy) const {
  const double len = std::hypot(FRender.a, FRender.b);
  if (len > 0 && std::isfinite(len)) {
    ux = FRender.a / len;
    uy = FRender.b / len;
  } else {
    // A degenerate or non-finite matrix falls back to a horizontal baseline.
    ux = 1;
    uy = 0;
  }
}

double TPdfTextState::UserFontSize() const {
  // The size is scaled by the length of the text y axis in user space: Tf 1 under a Tm with d = 12
  // gives 12.
  const double v = std::fabs(FontSize) * std::hypot(FRender.c, FRender.d);
  return std::isfinite(v) ? v : 0;
}

char16_t TPdfWordBreaker::Before(const TPdfTextState& s) const {
  if (!FHave || FBlank) return 0;
  // The larger of the two sizes, so that a change of size does not shrink the tolerances.
  const double size = std::max(FSize, s.UserFontSize());
  if (!(size > 0)) return 0;
  double ux = 1, uy = 0;
  s.Baseline(ux, uy);
  // The displacement is split into a part along the baseline and a part across it.
  const double dx = s.X() - FX, dy = s.Y() - FY;
  const double along = dx * ux + dy * uy;
  const double across = -dx * uy + dy * ux;
  if (!std::isfinite(along) || !std::isfinite(across)) return 0;
  // Superscripts, subscripts and accents sit within half a font size of the baseline.
  if (std::fabs(across) > 0.5 * size) return u'\n';
  // Along the line, gaps count in the font's horizontal size: condensed text has narrower spaces.
  const double em = size * std::fabs(s.HScale);
  if (along > kPdfWordGap * em) return u' ';
  // A jump back further than kerning goes: a new column, or text drawn over text.
  if (along < -0.5 * em) return u' ';
  // Small gaps in either direction count as kerning.
  return 0;
}

void TPdfWordBreaker::After(const TPdfTextState& s, bool blank) {
  FHave = true;
  FBlank = blank;
  // The pen after the advance, so the next gap is measured from the end of this glyph.
  FX = s.X();
  FY = s.Y();
  FSize = s.UserFontSize();
}

}  // namespace lw
