#pragma once
// The real clocks of the hosts that run in real time (the terminal, the window).
#include "pc/clock.h"

namespace drelk::pc {

// Microseconds on the system's monotonic clock.
Micros MonotonicMicros();
// The local time of day now, in microseconds since midnight.
Micros LocalTimeOfDay();

}  // namespace drelk::pc
