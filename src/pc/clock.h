#pragma once
// The PC timer tick: 1193182 / 65536 Hz (about 18.2065 a second), restarting at midnight after
// 1573040 ticks. Host time is counted in microseconds; ticks are derived from it.
#include <cstdint>

namespace drelk::pc {

using Micros = std::int64_t;

// 128-bit intermediate products keep tick arithmetic exact for any run length.
__extension__ using Wide = __int128;

inline constexpr std::int64_t kTimerHz = 1193182;
inline constexpr std::int64_t kTimerDivisor = 65536;
inline constexpr std::int64_t kTicksPerDay = 1573040;
inline constexpr Micros kMicrosPerDay = 86'400'000'000;
inline constexpr Micros kForever = INT64_MAX;

// The tick that is running at a time (microseconds since an origin at a tick boundary).
constexpr std::int64_t TickAt(Micros t) {
  return static_cast<std::int64_t>((static_cast<Wide>(t) * kTimerHz) / (kTimerDivisor * 1'000'000));
}
// The time at which a tick begins (rounded up to a whole microsecond).
constexpr Micros TickStart(std::int64_t tick) {
  const Wide numerator = static_cast<Wide>(tick) * kTimerDivisor * 1'000'000;
  return static_cast<Micros>((numerator + kTimerHz - 1) / kTimerHz);
}
// A duration of ticks (fractional ticks allowed) in microseconds.
constexpr Micros TicksToMicros(double ticks) {
  return static_cast<Micros>(ticks * static_cast<double>(kTimerDivisor) * 1e6 / static_cast<double>(kTimerHz) + 0.5);
}

// The tone queue counts in steps of 1/22 of a tick (about 2.5 ms).
inline constexpr int kStepsPerTick = 22;
constexpr Micros StepsToMicros(std::int64_t steps) {
  return static_cast<Micros>((static_cast<Wide>(steps) * kTimerDivisor * 1'000'000 + kTimerHz * kStepsPerTick / 2) /
                             (kTimerHz * kStepsPerTick));
}

}  // namespace drelk::pc
