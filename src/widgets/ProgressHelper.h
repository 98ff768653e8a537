// Progress of a search mirrored to the progress bars, the taskbar button and text controls. This
// is the whole logic (modes, never-decreasing progress, throttles); what it shows goes through
// TProgressOutput, which the Windows side implements with the real controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lw::widgets {

enum class TTaskbarProgressState : uint8_t { tpsNone, tpsIndeterminate, tpsNormal };

// Where the progress goes. Every call may be ignored by an output that lacks the part.
class TProgressOutput {
 public:
  virtual ~TProgressOutput() = default;
  virtual void ShowBarValue(int percent) = 0;                              // both bars
  virtual void StartBarAnimation() = 0;                                    // indeterminate animation on
  virtual void StopBarAnimation() = 0;                                     // and off
  virtual void ShowTaskbar(TTaskbarProgressState state, int percent) = 0;  // percent of 100
  virtual void ShowText(const std::u16string& text) = 0;                   // the edit and both memos
};

class TProgressHelper {
 public:
  enum TMode : uint8_t { pmIdle = 0, pmIndeterminate = 1, pmDeterminate = 2 };
  using TClock = std::function<uint64_t()>;  // milliseconds, monotonic

  // Idle, taskbar progress none. `output` must outlive the helper; `clock` defaults to the
  // platform's tick count.
  explicit TProgressHelper(TProgressOutput& output, TClock clock = {});

  void Start();               // determinate, taskbar normal, progress 1
  void StartIndeterminate();  // indeterminate, taskbar indeterminate, bar animation on
  // Determinate mode only: progress := max(progress, percent) (at most 100), then display.
  void SetProgress(int percent);
  // Determinate mode only, curVal >= 0 and maxVal > 0: the rounded percentage as above.
  void SetProgress(int64_t curVal, int64_t maxVal);
  // Determinate mode, progress below 100: +1 when nothing was shown yet or more than delayMs
  // have passed since the last progress update.
  void AutoProgress(uint32_t delayMs);
  // Not idle, non-empty text: keep it and show it unless a text and a progress were shown and
  // the last progress update is at most 500 ms old.
  void SetTextProgress(const std::u16string& text);
  // Nothing when idle; otherwise clears everything, shows that, and goes idle.
  void Reset();

  int Progress() const { return FProgress; }
  TMode Mode() const { return FMode; }
  const std::u16string& Text() const { return FTextProgress; }

 private:
  void Display();
  uint64_t Now() const;

  TProgressOutput& FOutput;
  TClock FClock;
  TMode FMode = pmIdle;
  int FProgress = 0;
  int FLastProgress = 0;
  uint64_t FLastProgressTime = 0;            // 0: no progress shown yet
  std::u16string FTextProgress, FShownText;  // the text set, and the one the controls show
  uint64_t FLastTextTime = 0;                // 0: no text shown since the start or reset
};

// The moving segment of an indeterminate bar: it starts at minus a quarter of the width, moves
// right by 30 pixels per tick and starts over once it has passed the width.
class TIndeterminateAnimation {
 public:
  static constexpr int kStepPx = 30;
  void Start(int width) { FPos = -width / 4; }
  void Tick(int width) {
    FPos += kStepPx;
    if (FPos > width) FPos = -width / 4;
  }
  int Position() const { return FPos; }
  static int SegmentWidth(int width) { return width / 4 > 1 ? width / 4 : 1; }

 private:
  int FPos = 0;
};

// Width of the filled part of a bar `width` pixels wide: the value clamped to min ... max.
int ProgressFillWidth(int value, int minValue, int maxValue, int width);

}  // namespace lw::widgets
