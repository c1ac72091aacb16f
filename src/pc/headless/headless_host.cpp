/*
 * Plays a key script against a simulated clock: nothing here blocks, waitKey and sleepUntil merely
 * move now_ forward to the next key's time or the deadline. Both present the frame first. The run
 * ends through the exception thrown by end(), once the steps are used up or now_ passes limit_.
 */
#include "pc/headless/headless_host.h"

#include <algorithm>

namespace drelk::pc {

HeadlessHost::HeadlessHost(std::string_view script, Micros timeOfDay) : timeOfDay_(timeOfDay) { addKeys(script); }

void HeadlessHost::addKeys(std::string_view script) {
  for (const auto& step : ParseKeyScript(script)) {
    // A trailing wait followed later by more keys belongs to the next key.
    if (!script_.empty() && !script_.back().hasKey) {
      // A leftover wait of 5 ticks and a first step waiting 3 become one step waiting 8.
      ScriptStep merged = step;
      merged.waitTicksBefore = static_cast<int>(
          std::min<std::int64_t>(std::int64_t{merged.waitTicksBefore} + script_.back().waitTicksBefore, kMaxWaitTicks));
      script_.back() = merged;
    } else {
      script_.push_back(step);
    }
  }
}

void HeadlessHost::addKey(Key key, int waitTicksBefore) { script_.push_back(ScriptStep{key, waitTicksBefore, true}); }

void HeadlessHost::present(const Frame& frame) {
  lastVideo_ = frame.video;
  lastCursor_ = frame.cursor;
  if (observer_) observer_(frame, now_);
}

void HeadlessHost::end() { throw ScriptEnded{}; }

std::optional<Key> HeadlessHost::waitKey(const Frame& frame, Micros deadline) {
  present(frame);
  if (script_.empty()) end();
  const ScriptStep& next = script_.front();
  // The wait counts from the moment the last key was taken, so time slept since then is part of
  // it.
  const Micros available = std::max(now_, lastKeyTaken_ + TicksToMicros(next.waitTicksBefore));
  if (available > deadline) {
    // A deadline already past must not turn the clock back.
    now_ = std::max(now_, deadline);
    if (now_ > limit_) end();
    return std::nullopt;
  }
  now_ = available;
  if (now_ > limit_ || !next.hasKey) end();
  const Key key = next.key;
  script_.pop_front();
  lastKeyTaken_ = now_;
  return key;
}

void HeadlessHost::sleepUntil(const Frame& frame, Micros deadline) {
  present(frame);
  now_ = std::max(now_, deadline);
  if (now_ > limit_) end();
}

}  // namespace drelk::pc
