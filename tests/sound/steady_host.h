#pragma once
// A host on the real clock, as the terminal's is, that never waits: for the sound device's tests.
#include <chrono>

#include "pc/host.h"

namespace drelk::testing {

class SteadyHost : public pc::Host {
 public:
  pc::Micros now() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }
  pc::Micros timeOfDayAtZero() override { return 0; }
  std::optional<pc::Input> waitInput(const pc::Frame&, pc::Micros) override { return std::nullopt; }
  void sleepUntil(const pc::Frame&, pc::Micros) override {}

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace drelk::testing
