// Where the glyphs of a PDF content stream land, as a viewer places them: the graphics state's
// matrix (cm, q, Q), the text and line matrices (BT, Tm, Td, TD, T*), font size, character and
// word spacing, horizontal scaling and rise. The word breaker turns the distance from one glyph
// to the next into what a reader sees between them: nothing (kerning), a space (a gap) or a line
// break (the baseline moved).
#pragma once

#include <vector>

namespace lw {

// [a b 0; c d 0; e f 1], as the format writes its matrices.
struct TPdfMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // this x m (this applied first).
  TPdfMatrix Times(const TPdfMatrix& m) const;
};

class TPdfTextState {
 public:
  double CharSpacing = 0;  // Tc
  double WordSpacing = 0;  // Tw
  double HScale = 1;       // Tz / 100
  double Leading = 0;      // TL
  double FontSize = 0;     // Tf
  double Rise = 0;         // Ts

  void Save();                       // q (at most 64 levels are kept; deeper saves are counted and restored as no-ops)
  void Restore();                    // Q
  void Concat(const TPdfMatrix& m);  // cm
  void BeginText();                  // BT: text and line matrices to identity
  void SetTextMatrix(const TPdfMatrix& m);    // Tm
  void MoveLine(double tx, double ty);        // Td (TD sets Leading first)
  void NextLine() { MoveLine(0, -Leading); }  // T*
  // Moves the pen along the baseline by tx text-space units (already scaled by HScale).
  void Advance(double tx);

  // The pen in user space, the unit vector of the baseline and the font size in user space.
  double X() const { return FRender.e; }
  double Y() const { return FRender.f; }
  void Baseline(double& ux, double& uy) const;
  double UserFontSize() const;

 private:
  void Update() { FRender = FText.Times(FCtm); }

  TPdfMatrix FCtm, FText, FLine, FRender;
  std::vector<TPdfMatrix> FSaved;
  int FLost = 0;  // saves beyond the kept depth
};

// Gap between two glyphs on one baseline, as a fraction of the font size, above which a reader
// sees two words. Chosen by measurement over the benchmark corpus (42 files from LibreOffice,
// groff, ghostscript, pdfTeX, Quartz): against pdftotext's words, 0.05 split 107 words and glued
// 49, 0.08 split 50 and glued 12, 0.1 split 46 and glued 10, 0.12 to 0.2 split 48 and glued 14
// to 16, 0.25 glued whole files (justified text's narrowest spaces).
constexpr double kPdfWordGap = 0.1;

class TPdfWordBreaker {
 public:
  // Forget the glyph before (a new content stream).
  void Reset() { FHave = false; }
  // What goes before a glyph whose origin is the state's pen: 0 for nothing, u' ' or u'\n'.
  char16_t Before(const TPdfTextState& s) const;
  // After a glyph was shown and the pen advanced; `blank` when its text was white space.
  void After(const TPdfTextState& s, bool blank);

 private:
  bool FHave = false;
  bool FBlank = false;
  double FX = 0, FY = 0, FSize = 0;
};

}  // namespace lw
