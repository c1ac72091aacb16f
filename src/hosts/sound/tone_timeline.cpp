#include "hosts/sound/tone_timeline.h"

#include <algorithm>
#include <cstdlib>

namespace drelk::pc {

void ToneTimeline::add(const Tone& tone) {
  std::lock_guard lock(mutex_);
  const std::int64_t length = MicrosToSamples(tone.duration);
  const std::int64_t due = idealPosition(tone.start) + latency_;
  if (tone.start > queueEnd_) {
    // A sound begins (the queue had run dry): its first tone may sound from the next buffer, up to
    // the lead before its place. The sound's later tones keep their places relative to the first,
    // which holds while each arrives before its place has been rendered: a foreground request
    // reaches the queue as the tone before it begins, so the sound runs ahead by no more than its
    // first tone's length (the program's sounds are tones of one length, or queued whole in
    // background mode).
    advance_ = std::clamp<std::int64_t>(due - position_, 0, std::min(latency_, length));
  }
  // A tone that the queue put right after the one before follows it at the next sample: placed from
  // its own start, each tone rounded to the sample on its own could leave a sample of silence
  // between the two.
  const bool followsTheLast = tone.start == queueEnd_;
  queueEnd_ = std::max(queueEnd_, tone.start + tone.duration);
  const std::int64_t place = followsTheLast ? lastEnd_ : due - advance_;
  if (place < position_) ++lateTones_;
  SampleSpan span;
  span.first = std::max({place, position_, lastEnd_});
  span.end = span.first + length;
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
