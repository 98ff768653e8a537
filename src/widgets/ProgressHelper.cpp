/*
 * Drives a progress bar, the taskbar progress and a status text through a TProgressOutput, in
 * idle, determinate or indeterminate mode. Progress values are ignored until Start switches to
 * determinate mode, and determinate progress only moves forward. Every update goes through
 * Display, which pushes the bar and taskbar state and throttles text changes with an injectable
 * clock. Reset clears the outputs and returns to idle.
 */
#include "widgets/ProgressHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/Platform.h"

namespace lw::widgets {

namespace {
constexpr uint64_t kTextThrottleMs = 500;
}

TProgressHelper::TProgressHelper(TProgressOutput& output, TClock clock) : FOutput(output), FClock(std::move(clock)) {}

// An empty clock falls back to the platform tick count; tests can pass their own clock.
uint64_t TProgressHelper::Now() const { return FClock ? FClock() : platform::TickCount64(); }

void TProgressHelper::Start() {
  if (FMode == pmIndeterminate) FOutput.StopBarAnimation();
  FMode = pmDeterminate;
  // Starting at 1 keeps the taskbar in its normal state, because Display hides it at 0 and at 100.
  FProgress = 1;
  FOutput.ShowTaskbar(TTaskbarProgressState::tpsNormal, FProgress);
}

void TProgressHelper::StartIndeterminate() {
  FMode = pmIndeterminate;
  FOutput.ShowTaskbar(TTaskbarProgressState::tpsIndeterminate, 0);
  FOutput.StartBarAnimation();
}

void TProgressHelper::SetProgress(int percent) {
  if (FMode != pmDeterminate) return;
  // Progress never goes back: SetProgress(40) followed by SetProgress(30) keeps 40.
  FProgress = std::max(FProgress, std::clamp(percent, 0, 100));
  Display();
}

void TProgressHelper::SetProgress(int64_t curVal, int64_t maxVal) {
  if (FMode != pmDeterminate || curVal < 0 || maxVal <= 0) return;
  // Example: 1 of 3 gives 33.33, which rounds to 33; a current value above the maximum is capped
  // at 100.
  const double percent = std::nearbyint(static_cast<double>(curVal) / static_cast<double>(maxVal) * 100.0);
  SetProgress(static_cast<int>(std::min(percent, 100.0)));
}

void TProgressHelper::AutoProgress(uint32_t delayMs) {
  if (FMode != pmDeterminate || FProgress >= 100) return;
  // Bumps by one only when nothing has been displayed for longer than delayMs, and each bump
  // restarts that wait. Called on a timer, it creeps one percent per delay.
  if (FLastProgressTime != 0 && Now() - FLastProgressTime <= delayMs) return;
  ++FProgress;
  Display();
}

void TProgressHelper::SetTextProgress(const std::u16string& text) {
  if (FMode == pmIdle || text.empty()) return;
  FTextProgress = text;
  // While the progress moves, the text rides along with its displays.
  if (!FShownText.empty() && FLastProgressTime != 0 && Now() - FLastProgressTime <= kTextThrottleMs) return;
  Display();
}

void TProgressHelper::Reset() {
  if (FMode == pmIdle) return;
  FProgress = 0;
  FLastProgress = 0;
  FLastProgressTime = 0;
  FTextProgress.clear();
  FLastTextTime = 0;
  // The first Display runs in the old mode: it shows bar value 0 when the mode was determinate and
  // clears the text, since an empty text passes the throttle.
  Display();
  FMode = pmIdle;
  Display();
  FOutput.ShowTaskbar(TTaskbarProgressState::tpsNone, 0);
  FOutput.StopBarAnimation();
}

void TProgressHelper::Display() {
  const uint64_t now = Now();
  if (FMode == pmDeterminate) {
    FOutput.ShowBarValue(FProgress);
    if (FProgress != 0 && FProgress != 100)
      FOutput.ShowTaskbar(TTaskbarProgressState::tpsNormal, FProgress);
    else
      FOutput.ShowTaskbar(TTaskbarProgressState::tpsNone, 0);
    // A clock reading of 0 would look like "never"; 1 ms off does not matter to any throttle.
    FLastProgressTime = std::max<uint64_t>(now, 1);
    FLastProgress = FProgress;
  }
  // Only a change reaches the controls: an empty text over empty controls is no text update, so
  // it does not hold back the first real text.
  if (FTextProgress == FShownText) return;
  // A non-empty text waits until at least 501 ms have passed since the last shown text; an empty
  // text clears at once.
  if (!FTextProgress.empty() && FLastTextTime != 0 && now - FLastTextTime < kTextThrottleMs + 1) return;
  FOutput.ShowText(FTextProgress);
  FShownText = FTextProgress;
  FLastTextTime = std::max<uint64_t>(now, 1);
}

int ProgressFillWidth(int value, int minValue, int maxValue, int width) {
  if (maxValue <= minValue || width <= 0) return 0;
  const int v = std::clamp(value, minValue, maxValue);
  // The product is formed in 64 bits, so a large value times width cannot overflow an int.
  // Example: 50 in 0..200 over 80 pixels gives 20.
  return static_cast<int>(static_cast<int64_t>(v - minValue) * width / (maxValue - minValue));
}

}  // namespace lw::widgets
