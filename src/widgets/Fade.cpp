/*
 * Turns fade settings and clock times into steps and colours. TFade takes steps and delay from the
 * direction at Start; Tick advances one step per timer call and jumps to the end once too much
 * time has passed. Level with FadeColor gives the face colour. TSymbolFade moves a phase between 0
 * and kLastPhase, and SymbolFadeColor maps it to a colour.
 */
#include "widgets/Fade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lw::widgets {

namespace {

uint8_t FadeChannel(uint8_t normal, uint8_t target, int step, int steps) {
  // Rounded half to even, as the rest of the program rounds.
  const double amount = std::nearbyint(std::abs(int{target} - int{normal}) / static_cast<double>(steps) * step);
  // The distance is unsigned; the direction decides whether it is added or taken away.
  const int v = target >= normal ? normal + static_cast<int>(amount) : normal - static_cast<int>(amount);
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

TColor FadeColor(TColor normal, TColor target, int step, int steps) {
  if (step >= steps) return target;  // also every fade without steps
  if (step <= 0) return normal;
  return TColor{FadeChannel(normal.R, target.R, step, steps), FadeChannel(normal.G, target.G, step, steps),
                FadeChannel(normal.B, target.B, step, steps)};
}

void TFade::Start(TFadeDirection direction, const TFadeSettings& settings, uint64_t nowMs) {
  FDirection = direction;
  switch (direction) {
    case TFadeDirection::fdIn:
      FSteps = settings.InSteps, FDelayMs = settings.InDelayMs;
      break;
    case TFadeDirection::fdOut:
      FSteps = settings.OutSteps, FDelayMs = settings.OutDelayMs;
      break;
    case TFadeDirection::fdClick:
    case TFadeDirection::fdRelease:
      FSteps = settings.ClickSteps, FDelayMs = settings.ClickDelayMs;
      break;
    default:
      FSteps = 0;
      break;
  }
  FSteps = std::max(FSteps, 0);
  // The delay is at least 1 ms.
  FDelayMs = std::max(FDelayMs, 1);
  FStep = 0;
  FStartMs = nowMs;
  // With 0 steps the fade never runs, and the colour changes at once.
  FRunning = FSteps > 0;
}

bool TFade::Tick(uint64_t nowMs) {
  if (!FRunning) return false;
  if (FStep >= FSteps) {  // a tick at the last step ends the fade
    FRunning = false;
    return false;
  }
  ++FStep;
  const uint64_t elapsed = nowMs - FStartMs;
  // Late ticks catch up: with 3 steps of 25 ms, a tick 80 ms after Start goes straight to step 3.
  if (elapsed > 100 || elapsed > static_cast<uint64_t>(FSteps) * FDelayMs) FStep = FSteps;
  return true;
}

int TFade::Level() const {
  switch (FDirection) {
    case TFadeDirection::fdOut:
    case TFadeDirection::fdRelease:
      // Out and release count down, so they end at 0, the normal colour.
      return FSteps - FStep;
    default:
      return FStep;
  }
}

bool TSymbolFade::Tick() {
  if (FHot && FPhase < kLastPhase)
    ++FPhase;
  else if (!FHot && FPhase > 0)
    --FPhase;
  // True while the phase has not reached the end it is moving towards.
  return FHot ? FPhase < kLastPhase : FPhase > 0;
}

TColor SymbolFadeColor(TColor idle, TColor highlight, int phase) {
  if (phase <= 0) return idle;
  if (phase >= TSymbolFade::kLastPhase) return highlight;
  const int diff =
      std::max({std::abs(highlight.R - idle.R), std::abs(highlight.G - idle.G), std::abs(highlight.B - idle.B)});
  // Example: idle 0x808080, highlight 0xFFFFFF: the difference is 127 and the step 31, so phase 1
  // gives 0x9F9F9F.
  const int step = diff / 4;
  // Each channel moves towards its own highlight value (a darker highlight darkens).
  auto ch = [&](uint8_t i, uint8_t h) {
    const int dir = h > i ? 1 : (h < i ? -1 : 0);
    return static_cast<uint8_t>(std::clamp(i + dir * phase * step, 0, 255));
  };
  return TColor{ch(idle.R, highlight.R), ch(idle.G, highlight.G), ch(idle.B, highlight.B)};
}

}  // namespace lw::widgets
