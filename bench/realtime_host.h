#pragma once
// A host on the real clock whose keys come from a script with times: the program runs as it would
// in a terminal (its waits really wait), without one.
#include <chrono>
#include <deque>
#include <thread>

#include "pc/host.h"

namespace drelk::bench {

class RealTimeHost : public pc::Host {
 public:
  struct TimedKey {
    pc::Micros at;  // host time at which the key is typed
    pc::Key key;
  };
  explicit RealTimeHost(std::deque<TimedKey> keys) : keys_(std::move(keys)) {}

  pc::Micros now() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }
  pc::Micros timeOfDayAtZero() override { return 12LL * 3600 * 1'000'000; }
  std::optional<pc::Input> waitInput(const pc::Frame&, pc::Micros deadline) override {
    if (keys_.empty() && deadline == pc::kForever) throw pc::ProgramExit{0};
    if (!keys_.empty() && keys_.front().at <= deadline) {
      sleepTo(keys_.front().at);
      const pc::Key key = keys_.front().key;
      keys_.pop_front();
      return key;
    }
    sleepTo(deadline);
    return std::nullopt;
  }
  void sleepUntil(const pc::Frame&, pc::Micros deadline) override { sleepTo(deadline); }
  std::chrono::steady_clock::time_point start() const { return start_; }

 private:
  void sleepTo(pc::Micros t) { std::this_thread::sleep_until(start_ + std::chrono::microseconds(t)); }

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::deque<TimedKey> keys_;
};

}  // namespace drelk::bench
