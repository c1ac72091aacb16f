/*
 * Lays tones end to end on one time line and hands each to the sinks as it is queued, ahead of its
 * start.
 */
#include "pc/tone_queue.h"

#include <algorithm>

namespace drelk::pc {

Tone ToneQueue::enqueue(Micros now, int frequency, int steps) {
  Tone tone;
  // With busyUntil_ at 500, a request at 300 starts at 500, one at 800 at 800.
  tone.start = std::max(now, busyUntil_);
  tone.frequency = frequency;
  tone.steps = std::max(steps, 0);
  tone.duration = StepsToMicros(tone.steps);
  busyUntil_ = tone.start + tone.duration;
  for (ToneSink* sink : sinks_) sink->play(tone);
  return tone;
}

void ToneQueue::removeSink(ToneSink* sink) {
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

bool ToneQueue::audible() const {
  return std::any_of(sinks_.begin(), sinks_.end(), [](const ToneSink* sink) { return sink->audible(); });
}

}  // namespace drelk::pc
