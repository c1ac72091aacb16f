#include "hosts/sound/tone_timeline.h"

#include <algorithm>
#include <cstdlib>

namespace drelk::pc {

void ToneTimeline::add(const Tone& tone) {
  std::lock_guard lock(mutex_);
  SampleSpan span;
  const std::int64_t due = idealPosition(tone.start) + latency_;
  if (due < position_) ++lateTones_;
  span.first = std::max({due, position_, lastEnd_});
  span.end = span.first + MicrosToSamples(tone.duration);
  span.frequency = tone.frequency;
  lastEnd_ = span.end;
  tones_.push_back(span);
}

void ToneTimeline::render(float* out, int count, std::int64_t hostNow) {
  std::fill(out, out + count, 0.0f);
  std::lock_guard lock(mutex_);
  const std::int64_t ideal = idealPosition(hostNow);
  // Resynchronise only when idle, so that no tone is cut or stretched.
  if (tones_.empty() && std::llabs(position_ - ideal) > kSampleRate / 20) position_ = ideal;
  for (const SampleSpan& tone : tones_) {
    if (tone.first >= position_ + count) break;
    RenderSquare(tone, position_, out, count);
  }
  position_ += count;
  while (!tones_.empty() && tones_.front().end <= position_) tones_.pop_front();
}

void ToneTimeline::resume(std::int64_t hostNow) {
  std::lock_guard lock(mutex_);
  if (tones_.empty()) position_ = std::max(idealPosition(hostNow), lastEnd_);
}

bool ToneTimeline::drained(std::int64_t margin) {
  std::lock_guard lock(mutex_);
  return tones_.empty() && position_ >= lastEnd_ + margin;
}

bool ToneTimeline::busy() {
  std::lock_guard lock(mutex_);
  return !tones_.empty();
}

int ToneTimeline::lateTones() {
  std::lock_guard lock(mutex_);
  return lateTones_;
}

}  // namespace drelk::pc
