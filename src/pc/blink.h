#pragma once
// The VGA's blink timing, counted in its 70 Hz frames: the cursor changes every 8 frames (about
// 4 Hz), characters with the blink attribute every 16 (about 2 Hz). Both start lit.
#include "pc/clock.h"

namespace drelk::pc {

inline constexpr Micros kCursorHalfPeriod = 8 * 1'000'000 / 70;
// Exactly two cursor periods, so that every blink change falls on a cursor change.
inline constexpr Micros kBlinkHalfPeriod = 2 * kCursorHalfPeriod;

struct BlinkPhase {
  bool blinkOn = true;
  bool cursorOn = true;
};

constexpr BlinkPhase BlinkPhaseAt(Micros elapsed) {
  return {(elapsed / kBlinkHalfPeriod) % 2 == 0, (elapsed / kCursorHalfPeriod) % 2 == 0};
}

// The next time after elapsed at which a phase that is watched changes; kForever when none is.
constexpr Micros NextBlinkChange(Micros elapsed, bool watchCursor, bool watchBlink) {
  if (watchCursor) return (elapsed / kCursorHalfPeriod + 1) * kCursorHalfPeriod;  // blink changes fall on these too
  if (watchBlink) return (elapsed / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod;
  return kForever;
}

}  // namespace drelk::pc
