// Owner-drawn buttons: the common part (colours, fades, pointer and key handling, the standard
// mode) and the four kinds the window uses. Custom mode paints the button itself; standard mode
// puts a platform push button filling the control (same caption, font, tag and click handler),
// for screen readers and the standard-buttons option.
//
// Keyboard: every button is a tab stop; Space and Enter click it; keyboard focus draws the focus
// border colour and a focus rectangle. A disabled button is drawn greyed and ignores input.
#pragma once

#include <string>

#include "widgets/Control_win.h"
#include "widgets/Fade.h"

namespace lw::widgets {

enum TButtonMode : uint8_t { btnZynStandard = 0, btnZynCustom = 1 };
enum class TTextAlign : uint8_t { taLeft, taCenter, taRight };

class TZynButtonBase : public TControl {
 public:
  void SetButtonMode(TButtonMode mode);
  TButtonMode ButtonMode() const { return FMode; }

  // Colours of the face and border: normal, under the pointer ("focus") and pressed ("click").
  // The text colour is TControl::SetTextColor; the background (around rounded corners) is the
  // control's background.
  void SetFaceColor(TColor c);
  void SetBorderColor(TColor c);
  void SetFocusColor(TColor c);
  void SetFocusBorderColor(TColor c);
  void SetClickColor(TColor c);
  void SetClickBorderColor(TColor c);
  void SetBorderWidth(int px);
  void SetCornerRadius(int px);
  void SetFadeSettings(const TFadeSettings& fade);
  void SetTextAlignment(TTextAlign align);
  void SetTextLeftMargin(int px);

  TColor FaceColor() const { return FFace; }
  TColor FocusColor() const { return FFocus; }
  TColor ClickColor() const { return FClick; }
  const TFadeSettings& FadeSettings() const { return FFadeSettings; }

  // The face colour the button shows now (fade state included).
  TColor CurrentFaceColor() const;
  bool Hot() const { return FHot; }
  bool Pressed() const { return FPressed; }

  // Width the caption (and glyph) need with their margins; UpdateWidth resizes to it.
  virtual int GetContentWidth() const;
  void UpdateWidth();

  // Clicks as the user would (runs the click handler) unless disabled.
  void Click();

  // Button colours of the theme: face, border, pressed, focus border, text, page background.
  void ApplyTheme(const TThemeColors& theme) override;

 protected:
  DWORD WindowStyle() const override { return WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP; }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(TPaintContext& pc) override;
  void OnFontChanged() override;
  bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  bool HandleChildNotification(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void CopyBaseSettingsFrom(const TZynButtonBase& other);
  // Paints the face (background, rounded face, border) in the current colours.
  void PaintFace(TPaintContext& pc, TColor face, TColor border);
  void PaintFocusRect(TPaintContext& pc);
  // The colour between normal and `target` for the running fade.
  TColor FadedColor(TColor normal, TColor target) const;
  virtual bool FadesWanted() const;  // custom mode and a highlight colour differing from the face
  void StartFade(TFadeDirection direction);

  TButtonMode FMode = btnZynCustom;
  TColor FFace = TColor::FromRgb(0xE1E1E1), FBorder = TColor::FromRgb(0xC3C3C3);
  TColor FFocus = TColor::FromRgb(0xE5F1FB), FFocusBorder = TColor::FromRgb(0x28A0FF);
  TColor FClick = TColor::FromRgb(0xF5F5F5), FClickBorder = TColor::FromRgb(0x28A0FF);
  int FBorderWidth = 1, FCornerRadius = 4;
  TFadeSettings FFadeSettings;
  TTextAlign FTextAlign = TTextAlign::taLeft;
  int FTextLeftMargin = 10;
  TFade FFade;
  bool FHot = false, FPressed = false, FKeyDown = false, FTracking = false;
  HWND FStandard = nullptr;  // the platform button in standard mode
};

// Bottom-bar and page buttons: caption and an optional glyph of the image collection.
class TZynGlyphButton : public TZynButtonBase {
 public:
  TZynGlyphButton();
  void SetGlyphName(const std::string& name);  // "" for none; see ImageCollection_win.h
  const std::string& GlyphName() const { return FGlyphName; }
  void SetGlyphSize(int px);        // forced glyph size at 96 pixels per inch; 0: from the height
  void SetGlyphColor(TColor c);     // glyph ink; by default the text colour
  void SetGlyphLeftMargin(int px);  // 10
  void SetGlyphTopMargin(int px);   // 0 (the glyph is centred vertically, then moved by this)
  void SetDefault(bool isDefault);  // the default button draws a wider border
  void SetDefaultBorderWidth(int px);
  void CopySettingsFrom(const TZynGlyphButton& other);
  int GetContentWidth() const override;

 protected:
  const wchar_t* WindowClassName() const override { return L"LwZynGlyphButton"; }
  void Paint(TPaintContext& pc) override;

 private:
  std::string FGlyphName;
  int FGlyphSize = 0, FGlyphLeftMargin = 10, FGlyphTopMargin = 0;
  bool FHasGlyphColor = false;
  TColor FGlyphColor;
  bool FDefault = false;
  int FDefaultBorderWidth = 2;
};

// Tab buttons: centred caption over an underline (line width 1, margin 5 from the bottom).
class TZynLineButton : public TZynButtonBase {
 public:
  TZynLineButton();
  void SetUnderlineColor(TColor c);       // the tab's line (active or not: the window decides)
  void SetFocusUnderlineColor(TColor c);  // the line under the pointer
  void SetLineWidth(int px);
  void SetLineMargin(int px);
  TColor UnderlineColor() const { return FUnderline; }
  void CopySettingsFrom(const TZynLineButton& other);
  int GetContentWidth() const override;  // caption + 2 x left text margin

  // Page background, text, tab underline (the other tabs' colour), no border.
  void ApplyTheme(const TThemeColors& theme) override;

 protected:
  const wchar_t* WindowClassName() const override { return L"LwZynLineButton"; }
  void Paint(TPaintContext& pc) override;

 private:
  TColor FUnderline = TColor::FromRgb(0xC0C0C0), FFocusUnderline = TColor::FromRgb(0xA5509F);
  int FLineWidth = 1, FLineMargin = 5;
};

// The main-menu button of the title bar: a three-line symbol, optional caption after it.
class TZynMenuButton : public TZynButtonBase {
 public:
  TZynMenuButton();
  void SetSymbolColor(TColor c);
  void SetFocusSymbolColor(TColor c);
  void SetFadeEnabled(bool on);  // 5 steps, 10 ms in, 2 ms on click

 protected:
  const wchar_t* WindowClassName() const override { return L"LwZynMenuButton"; }
  void Paint(TPaintContext& pc) override;
  bool FadesWanted() const override;

 private:
  TColor FSymbol = TColor::FromRgb(0x000000), FFocusSymbol = TColor::FromRgb(0xFFFFFF);
  bool FFadeEnabled = true;
};

enum TWinButtonType : uint8_t { btMinimize, btMaximize, btRestore, btClose };

// Minimise, maximise/restore and close of the title bar: a symbol that fades from the idle to the
// highlighted colour while the pointer is over it.
class TZynWinControlButton : public TZynButtonBase {
 public:
  TZynWinControlButton();
  void SetButtonType(TWinButtonType type);
  TWinButtonType ButtonType() const { return FType; }
  void SetSymbolSize(int px);                           // 14 by default (at 96 pixels per inch)
  void SetSymbolColors(TColor idle, TColor highlight);  // #A8A8A8 and white by default
  TColor CurrentSymbolColor() const;
  int FadePhase() const { return FSymbolFade.Phase(); }

  // Title-bar background; symbol colours stay.
  void ApplyTheme(const TThemeColors& theme) override;

 protected:
  const wchar_t* WindowClassName() const override { return L"LwZynWinControlButton"; }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(TPaintContext& pc) override;
  bool FadesWanted() const override { return false; }

 private:
  TWinButtonType FType = btClose;
  int FSymbolSize = 14;
  TColor FIdle = TColor::FromRgb(0xA8A8A8), FHighlight = TColor::FromRgb(0xFFFFFF);
  TSymbolFade FSymbolFade;
};

}  // namespace lw::widgets
