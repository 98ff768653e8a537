// The progress bar under the bottom bar: a fill from the minimum to the value, or a moving
// segment in indeterminate mode.
#pragma once

#include "widgets/Control_win.h"
#include "widgets/ProgressHelper.h"

namespace lw::widgets {

class TZynProgressBar : public TControl {
 public:
  TZynProgressBar();
  // Clamped to minimum ... maximum; repaints when it changes and value updates are allowed.
  void SetValue(int value);
  int Value() const { return FValue; }
  void SetRange(int minValue, int maxValue);  // 0 ... 100 by default
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  void SetValueUpdatesAllowed(bool on) { FUpdatesAllowed = on; }
  void SetBarColor(TColor c);  // the fill and the moving segment
  TColor BarColor() const { return FBar; }

  void StartIndeterminate();
  void StopIndeterminate();
  bool Indeterminate() const { return FIndeterminate; }
  int SegmentPosition() const { return FAnimation.Position(); }

  // Background := button face, fill := active tab underline colour.
  void ApplyTheme(const TThemeColors& theme) override;

 protected:
  const wchar_t* WindowClassName() const override { return L"LwZynProgressBar"; }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(TPaintContext& pc) override;

 private:
  int FValue = 0, FMin = 0, FMax = 100;
  bool FUpdatesAllowed = true, FIndeterminate = false;
  TColor FBar = TColor::FromRgb(0x06B025);
  TIndeterminateAnimation FAnimation;
};

}  // namespace lw::widgets
