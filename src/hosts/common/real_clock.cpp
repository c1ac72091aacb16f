/*
 * Reads the system's monotonic and real-time clocks and reduces each reading to whole
 * microseconds, dropping the remaining nanoseconds.
 */
#include "hosts/common/real_clock.h"

#include <ctime>

namespace drelk::pc {

Micros MonotonicMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<Micros>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

Micros LocalTimeOfDay() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const time_t seconds = ts.tv_sec;
  tm local{};
  localtime_r(&seconds, &local);
  // At 13:05:09 the bracketed sum is 47109 seconds.
  return (static_cast<Micros>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

}  // namespace drelk::pc
