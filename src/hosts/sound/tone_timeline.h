#pragma once
// The tones waiting to be heard, on a timeline of samples, shared between the program (which adds
// tones) and the audio thread (which renders buffers). A tone that arrives after its time has been
// rendered plays as soon as possible, whole, rather than being cut.
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>

#include "hosts/sound/square_wave.h"
#include "pc/tone_queue.h"

namespace drelk::pc {

class ToneTimeline {
 public:
  // latencySamples: how far ahead of "now" the audio thread renders. A sound (tones that follow
  // each other in the queue without a break) starts as early as the next buffer, and the rest of
  // it follows.
  explicit ToneTimeline(std::int64_t latencySamples) : latency_(latencySamples) {}

  // Sets the host time (microseconds) of sample 0.
  void setOrigin(std::int64_t hostMicros) { origin_ = hostMicros; }
  // Adds a tone of the queue (host times).
  void add(const Tone& tone);
  // Renders count samples from the render position; hostNow resynchronises the position when the
  // audio clock has drifted from the host clock by more than a few buffers.
  void render(float* out, int count, std::int64_t hostNow);
  // Moves the render position to hostNow while nothing is queued (after the device stood still).
  void resume(std::int64_t hostNow);
  // True when no tone is left and at least margin samples of silence followed the last one.
  bool drained(std::int64_t margin);
  // True while a tone waits or sounds.
  bool busy();
  std::int64_t position() const { return position_; }
  // Tones that arrived after the time they were due had already been rendered.
  int lateTones();

 private:
  std::int64_t idealPosition(std::int64_t hostNow) const { return MicrosToSamples(hostNow - origin_); }

  std::mutex mutex_;
  std::deque<SampleSpan> tones_;
  std::int64_t latency_;
  std::int64_t origin_ = 0;
  std::int64_t position_ = 0;  // the next sample to render
  std::int64_t lastEnd_ = 0;   // where the last added tone ends
  std::int64_t advance_ = 0;   // how far before the lead the sound under way plays
  // The host time at which the queue's last tone ends: a tone that starts later begins a sound.
  Micros queueEnd_ = std::numeric_limits<Micros>::min();
  int lateTones_ = 0;
};

}  // namespace drelk::pc
