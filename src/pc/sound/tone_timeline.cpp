/*
 * Places tones on a running sample count and renders them one buffer at a time. add() and render()
 * may run on different threads, so one mutex guards the tones and position_. Spans are queued in
 * time order, which lets render() stop at the first one beyond its buffer.
 */
#include "pc/sound/tone_timeline.h"

#include <algorithm>
#include <cstdlib>

namespace drelk::pc {

void ToneTimeline::add(const Tone& tone) {
  std::lock_guard lock(mutex_);
  SampleSpan span;
  // A tone never starts in samples already rendered or inside the previous tone: due at 900, with
  // position_ 1000 and lastEnd_ 1200, it starts at 1200.
  span.first = std::max({MicrosToSamples(tone.start - origin_) + latency_, position_, lastEnd_});
  span.end = span.first + MicrosToSamples(tone.duration);
  span.frequency = tone.frequency;
  lastEnd_ = span.end;
  tones_.push_back(span);
}

void ToneTimeline::render(float* out, int count, std::int64_t hostNow) {
  std::fill(out, out + count, 0.0f);
  std::lock_guard lock(mutex_);
  const std::int64_t ideal = MicrosToSamples(hostNow - origin_);
  // Resynchronise only when idle, so that no tone is cut or stretched.
  if (tones_.empty() && std::llabs(position_ - ideal) > kSampleRate / 20) position_ = ideal;
  for (const SampleSpan& tone : tones_) {
    if (tone.first >= position_ + count) break;
    RenderSquare(tone, position_, out, count);
  }
  position_ += count;
  while (!tones_.empty() && tones_.front().end <= position_) tones_.pop_front();
}

}  // namespace drelk::pc
