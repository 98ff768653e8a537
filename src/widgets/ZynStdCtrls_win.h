// Check boxes and radio buttons: platform check boxes and radio buttons (so keyboard, groups and
// screen readers behave as everywhere) painted by us in the owner's colours, sizing themselves
// to their caption (AutoSize.h).
#pragma once

#include "widgets/AutoSize.h"
#include "widgets/Control_win.h"
#include "widgets/ZynButton_win.h"

namespace lw::widgets {

class TZynCheckButtonBase : public TControl {
 public:
  // btnZynStandard: the platform draws the box in its own style (screen-reader mode, high
  // contrast); btnZynCustom (default): drawn by us in the owner's colours.
  void SetButtonMode(TButtonMode mode);
  TButtonMode ButtonMode() const { return FMode; }

  void SetChecked(bool checked);  // no click handler call
  bool Checked() const;

  void SetZynAutoSize(TZynAutoSize mode);  // zynBoth by default
  TZynAutoSize ZynAutoSize() const { return FAutoSize; }
  void SetSquareSize(int px);  // size of the box; at creation the control's height
  void SetMinWidth(int px);    // 0: no minimum
  void SetMinHeight(int px);
  // Re-measures the caption and resizes by the rules of the mode.
  void AutoSizeNow();

  // Box colours: its face when unchecked (the background by default) and the fill of a checked
  // box or the dot of a chosen radio button (the focus border colour of the theme).
  void SetBoxColor(TColor c);
  void SetMarkColor(TColor c);
  // Text colours, the mark colour (button focus border) and the box face (page background).
  void ApplyTheme(const TThemeColors& theme) override;

 protected:
  const wchar_t* PlatformClassName() const override { return L"BUTTON"; }
  DWORD WindowStyle() const override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(TPaintContext& pc) override;
  void OnCreated() override;
  void OnFontChanged() override;
  bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  virtual bool IsRadio() const = 0;
  // A radio button just clicked: checked, and every other radio button of its group unchecked.
  void CheckInGroup();

  TButtonMode FMode = btnZynCustom;
  TZynAutoSize FAutoSize = TZynAutoSize::zynBoth;
  int FSquareSize = 16, FMinWidth = 0, FMinHeight = 0;
  bool FSizing = false, FHot = false, FTracking = false, FHasBoxColor = false;
  int FSizedW = -1, FSizedH = -1;  // what the last self-sizing gave (-1: nothing kept)
  TColor FBoxColor, FMarkColor = TColor::FromRgb(0x28A0FF);
};

class TZynCheckBox : public TZynCheckButtonBase {
 protected:
  const wchar_t* WindowClassName() const override { return L"LwZynCheckBox"; }
  bool IsRadio() const override { return false; }
};

// Radio buttons of one group are siblings in creation order; the first carries WS_GROUP
// (SetGroupStart), as in any dialog.
class TZynRadioButton : public TZynCheckButtonBase {
 public:
  void SetGroupStart(bool first);

 protected:
  const wchar_t* WindowClassName() const override { return L"LwZynRadioButton"; }
  bool IsRadio() const override { return true; }
};

}  // namespace lw::widgets
