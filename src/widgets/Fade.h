// Colour fades of the owner-drawn buttons as plain arithmetic over times and steps, so that the
// window code only starts timers and repaints.
#pragma once

#include <cstdint>

#include "widgets/Color.h"

namespace lw::widgets {

enum class TFadeDirection : uint8_t { fdNone, fdIn, fdOut, fdClick, fdRelease };

// Steps and step delays of one button (0 steps: the colour changes at once).
struct TFadeSettings {
  int InSteps = 0, OutSteps = 0, ClickSteps = 0;
  int InDelayMs = 25, OutDelayMs = 25, ClickDelayMs = 25;
};

// The colour `step` of `steps` of the way from `normal` to `target`: step <= 0 gives normal,
// step >= steps gives target, between them each channel moves by the rounded
// |target - normal| / steps * step.
TColor FadeColor(TColor normal, TColor target, int step, int steps);

// One running fade. Start() begins it; Tick() is called from the timer and says whether the
// timer should go on. The step jumps to the last one once more than 100 ms, or more than
// steps x delay, have passed since the start.
class TFade {
 public:
  // Begins a fade in `direction`; a running one is discarded.
  void Start(TFadeDirection direction, const TFadeSettings& settings, uint64_t nowMs);
  // Advances by one step (or to the last); returns false when the fade has ended (the timer goes).
  bool Tick(uint64_t nowMs);
  // Ends at once (the timer goes).
  void Stop() { FRunning = false; }

  bool Running() const { return FRunning; }
  TFadeDirection Direction() const { return FDirection; }
  int Step() const { return FStep; }
  int Steps() const { return FSteps; }
  int DelayMs() const { return FDelayMs; }
  // How far towards the highlight colour the face is: 0 ... Steps() (fading out goes back down).
  int Level() const;

 private:
  TFadeDirection FDirection = TFadeDirection::fdNone;
  int FStep = 0, FSteps = 0, FDelayMs = 25;
  uint64_t FStartMs = 0;
  bool FRunning = false;
};

// The window-control buttons' symbol fade: a phase 0 ... 3 that rises every 60 ms while the
// pointer is over the symbol and falls after it left.
class TSymbolFade {
 public:
  static constexpr int kLastPhase = 3;
  static constexpr int kIntervalMs = 60;

  void SetHot(bool hot) { FHot = hot; }
  // Moves the phase one towards its goal; returns false once it has reached it (timer goes).
  bool Tick();
  int Phase() const { return FPhase; }
  bool Hot() const { return FHot; }
  void Reset() { FPhase = 0, FHot = false; }

 private:
  int FPhase = 0;
  bool FHot = false;
};

// The symbol colour at `phase`: the step is a quarter of the largest channel difference between
// idle and highlight; phase 0 gives idle, phase 3 or more highlight, between them each channel is
// idle + phase x step (the sign of each channel's own difference), clamped to 0 ... 255.
TColor SymbolFadeColor(TColor idle, TColor highlight, int phase);

}  // namespace lw::widgets
