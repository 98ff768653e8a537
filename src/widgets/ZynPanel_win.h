// The main panels and the coloured panels: containers (docking, background) with a drawn look.
#pragma once

#include <string>

#include "widgets/Fade.h"
#include "widgets/GUIPanel_win.h"

namespace lw::widgets {

// A plain panel with background, border and rounded corners (pnlMainParent, pnlMain, ...).
class TZynPanel : public TCustomGUIPanel {
 public:
  void SetBorderColor(TColor c);
  void SetBorderWidth(int px);   // 0: no border (default)
  void SetCornerRadius(int px);  // 0: square (default); the corners show the parent's colour

 protected:
  const wchar_t* WindowClassName() const override { return L"LwZynPanel"; }
  void Paint(TPaintContext& pc) override;

 private:
  TColor FBorderColor;
  int FBorderWidth = 0, FCornerRadius = 0;
};

enum class TPanelSymbol : uint8_t { psNone, psMenu, psArrowDown, psArrowRight, psPlus, psCross };

// Coloured panel with an optional glyph, symbol, border and caption; may react to the pointer
// (focus and click colours, with fades) and be clicked (OnClick). Holds other controls like
// any panel (the title bar, the bottom bar, filter panels).
class TColorPanel : public TCustomGUIPanel {
 public:
  TColorPanel();
  void SetGlyphName(const std::string& name);
  void SetGlyphMargins(const TLayoutMargins& m);
  void SetGlyphSizeLimits(int minPx, int maxPx);  // 0: no limit
  void SetGlyphResize(bool on);                   // glyph follows the panel's height (within the limits)
  void SetGlyphCenter(bool on);                   // glyph centred instead of at the left margin
  void SetBorders(bool left, bool top, bool right, bool bottom);
  void SetBorderWidth(int px);
  void SetBorderColor(TColor c);
  void SetSymbol(TPanelSymbol symbol);  // with a symbol the caption is not drawn (accessible name only)
  void SetSymbolSize(int px);
  void SetSymbolColor(TColor c);
  void SetTextOffset(int x, int y);
  void SetTextAlignment(bool centred);
  void SetHoverEffects(bool on);  // focus and click colours used (off by default)
  void SetFocusColor(TColor c);
  void SetClickColor(TColor c);
  void SetFadeSettings(const TFadeSettings& fade);
  void SetAutoSizeByCaption(bool on);  // width := caption (+ glyph) with margins

  TColor CurrentColor() const;

 protected:
  const wchar_t* WindowClassName() const override { return L"LwColorPanel"; }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(TPaintContext& pc) override;
  void OnFontChanged() override;

 private:
  void StartFade(TFadeDirection d);
  void SizeToCaption();

  std::string FGlyphName;
  TLayoutMargins FGlyphMargins{5, 0, 5, 0};
  int FGlyphMin = 0, FGlyphMax = 0;
  bool FGlyphResize = true, FGlyphCenter = false;
  bool FBorderL = false, FBorderT = false, FBorderR = false, FBorderB = false;
  int FBorderWidth = 1;
  TColor FBorderColor;
  TPanelSymbol FSymbol = TPanelSymbol::psNone;
  int FSymbolSize = 12;
  TColor FSymbolColor;
  bool FHasSymbolColor = false;
  int FTextX = 0, FTextY = 0;
  bool FTextCentred = false;
  bool FHover = false;
  TColor FFocusColor, FClickColor;
  TFadeSettings FFadeSettings;
  TFade FFade;
  bool FAutoSizeCaption = false;
  bool FHot = false, FPressed = false, FTracking = false;
};

}  // namespace lw::widgets
