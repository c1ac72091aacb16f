#include "pc/machine.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "pc/notice_overlay.h"

namespace drelk::pc {

Machine::Machine(Host& host) : host_(host) {
  const Micros tod = ((host_.timeOfDayAtZero() % kMicrosPerDay) + kMicrosPerDay) % kMicrosPerDay;
  originTimeOfDay_ = tod;
}

Frame Machine::frame() {
  if (!notice_.empty() && host_.now() >= noticeUntil_) notice_.clear();
  if (notice_.empty()) return Frame{video_, console_.cursor()};
  shown_ = video_;
  DrawNotice(shown_, notice_);
  return Frame{shown_, console_.cursor()};
}

void Machine::showNotice(std::string text, Micros duration) {
  notice_ = std::move(text);
  noticeUntil_ = host_.now() + duration;
}

Micros Machine::clockTime() { return originTimeOfDay_ + host_.now(); }

std::int64_t Machine::elapsedTicks() { return TickAt(clockTime()); }

std::uint32_t Machine::tickCount() {
  // The tick count restarts at midnight; derived from the time of day so that it wraps on time.
  const Micros t = clockTime();
  const Micros days = t / kMicrosPerDay;
  const std::int64_t sinceMidnight = TickAt(t) - TickAt(days * kMicrosPerDay);
  return static_cast<std::uint32_t>(std::min<std::int64_t>(sinceMidnight, kTicksPerDay - 1));
}

double Machine::timeOfDay() { return static_cast<double>(tickCount()) * kTimerDivisor / kTimerHz; }

void Machine::sleepUntilTick(std::int64_t tick) { sleepUntil(TickStart(tick) - originTimeOfDay_); }

void Machine::runAfterFirstFrame() {
  if (!afterFirstFrame_) return;
  host_.sleepUntil(frame(), host_.now());  // a deadline that has passed: shows the frame, returns
  auto task = std::move(afterFirstFrame_);
  afterFirstFrame_ = nullptr;
  task();
}

void Machine::sleepUntil(Micros t) {
  if (host_.now() < t) runAfterFirstFrame();  // a wait that waits for nothing shows no frame
  while (host_.now() < t) host_.sleepUntil(frame(), untilNoticeEnds(t));
}

std::vector<ClickTarget> Machine::swapClickTargets(std::vector<ClickTarget> targets) {
  std::swap(targets, clickTargets_);
  return targets;
}

std::optional<Key> Machine::fetchKey(Micros deadline) {
  for (;;) {
    const auto input = host_.waitInput(frame(), untilNoticeEnds(deadline));
    if (!input) {
      if (host_.now() < deadline) continue;  // the notice's time is over: shown again without it
      return std::nullopt;
    }
    if (const Key* key = std::get_if<Key>(&*input)) {
      if (*key != kSaveKey || !saveAction_) return *key;
      saveAction_();
      continue;
    }
    const Click click = std::get<Click>(*input);
    for (const ClickTarget& target : clickTargets_) {
      if (target.contains(click)) return target.key;
    }
  }
}

Key Machine::waitKey() {
  runAfterFirstFrame();
  for (;;) {
    if (auto key = fetchKey(kForever)) return *key;
  }
}

std::optional<Key> Machine::pollKey() {
  runAfterFirstFrame();
  return fetchKey(host_.now());
}

std::optional<Key> Machine::waitKeyUntil(Micros t) {
  runAfterFirstFrame();
  return fetchKey(t);
}

void Machine::tone(int frequency, int steps) {
  // A foreground request returns once the tones before it have played, as if it had waited to be
  // queued. It is queued at once, though: a sound device then learns of each tone of a sound a whole
  // tone before it is due, and can start a sound in its very next buffer without the sound's later
  // tones coming late. The tone begins exactly where the queued ones end, not where the wait ended.
  const Tone queued = tones_.enqueue(host_.now(), frequency, steps);
  if (tones_.mode() == ToneQueue::Mode::Foreground) sleepUntil(queued.start);
}

void Machine::toneTicks(int frequency, double ticks) {
  // Held to a day's worth of steps, compared as a real before it becomes an integer.
  const double steps = ticks * kStepsPerTick;
  const double day = static_cast<double>(kTicksPerDay) * kStepsPerTick;
  tone(frequency, steps > 0 ? static_cast<int>(std::lround(std::min(steps, day))) : 0);
}

}  // namespace drelk::pc
