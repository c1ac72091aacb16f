#include "hosts/sound/square_wave.h"

#include <algorithm>
#include <cmath>

namespace drelk::pc {
namespace {

// The polyBLEP residual of a unit step at phase 0, for a phase t in [0, 1) advancing dt a sample.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

void RenderSquare(const SampleSpan& tone, std::int64_t bufferFirst, float* out, int count) {
  if (tone.frequency <= 0) return;
  const std::int64_t from = std::max(tone.first, bufferFirst);
  const std::int64_t to = std::min(tone.end, bufferFirst + count);
  const double dt = std::min(0.5, static_cast<double>(tone.frequency) / kSampleRate);
  for (std::int64_t n = from; n < to; ++n) {
    // The phase is worked out from the tone's start for each sample, so that a tone rendered in
    // pieces (one audio buffer at a time) is the same wave as one rendered whole.
    const double cycles = static_cast<double>(n - tone.first) * dt;
    const double phase = cycles - std::floor(cycles);
    double value = phase < 0.5 ? 1.0 : -1.0;
    value += PolyBlep(phase, dt);
    double half = phase + 0.5;
    half -= std::floor(half);
    value -= PolyBlep(half, dt);
    out[n - bufferFirst] += static_cast<float>(value) * kVolume;
  }
}

std::int16_t ToPcm16(float sample) {
  const float clipped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

}  // namespace drelk::pc
