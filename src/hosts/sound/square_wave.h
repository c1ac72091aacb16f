#pragma once
// The PC speaker's square wave, band-limited with polyBLEP so that high notes do not alias badly.
#include <cstdint>

namespace drelk::pc {

inline constexpr int kSampleRate = 48000;
inline constexpr float kVolume = 0.18f;  // a modest level: full scale is 1

// A tone laid on a timeline of samples: it sounds from first to end (exclusive), phase 0 at first.
struct SampleSpan {
  std::int64_t first = 0;
  std::int64_t end = 0;
  int frequency = 0;  // 0 is a rest
};

// Adds the tone's samples that fall into [bufferFirst, bufferFirst + count) to out.
void RenderSquare(const SampleSpan& tone, std::int64_t bufferFirst, float* out, int count);

// A host time in microseconds as a sample index (rounded to the nearest sample).
constexpr std::int64_t MicrosToSamples(std::int64_t micros) {
  return (micros * kSampleRate + (micros >= 0 ? 500'000 : -500'000)) / 1'000'000;
}

// Converts mixed samples to 16-bit PCM with clipping.
std::int16_t ToPcm16(float sample);

}  // namespace drelk::pc
