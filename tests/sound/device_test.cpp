#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "hosts/sound/square_wave.h"
#include "hosts/sound/tone_timeline.h"
#include "support/session.h"

namespace drelk::pc {
namespace {

Tone MakeTone(Micros start, int frequency, int steps) { return Tone{start, frequency, steps, StepsToMicros(steps)}; }

TEST(ToneTimeline, RenderingInBuffersGivesTheSameWaveAsOneRender) {
  ToneTimeline whole(0), pieces(0);
  for (ToneTimeline* t : {&whole, &pieces}) {
    t->add(MakeTone(1000, 1000, 22));
    t->add(MakeTone(60000, 7902, 10));
  }
  std::vector<float> a(6000), b(6000);
  whole.render(a.data(), 6000, 0);
  for (int at = 0; at < 6000; at += 256) pieces.render(b.data() + at, std::min(256, 6000 - at), 0);
  for (int i = 0; i < 6000; ++i) ASSERT_FLOAT_EQ(a[i], b[i]) << i;
  float peak = 0;
  for (float v : a) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 0.3f);  // a modest volume
}

TEST(ToneTimeline, ALateToneStillPlaysWhole) {
  ToneTimeline timeline(0);
  std::vector<float> buffer(4800);
  timeline.render(buffer.data(), 4800, 0);   // 100 ms rendered, nothing queued
  timeline.add(MakeTone(20'000, 1000, 22));  // due 20 ms in: too late
  std::vector<float> next(4800);
  timeline.render(next.data(), 4800, 100'000);
  int first = -1, last = -1;
  for (int i = 0; i < 4800; ++i) {
    if (next[i] != 0.0f) {
      if (first < 0) first = i;
      last = i;
    }
  }
  EXPECT_LE(first, 1);  // as soon as possible (a square wave starts on a zero sample)
  EXPECT_NEAR(last + 1 - first, MicrosToSamples(StepsToMicros(22)), 2);
}

TEST(ToneTimeline, AfterTheDeviceStoodStillATonePlaysItsLeadAfterNowNotAtTheOldPosition) {
  ToneTimeline timeline(256);
  std::vector<float> buffer(128);
  timeline.render(buffer.data(), 128, 0);  // the device rendered once, then rested for a second
  timeline.resume(1'000'000);
  EXPECT_EQ(timeline.position(), MicrosToSamples(1'000'000));
  timeline.add(MakeTone(1'000'000, 1000, 22));
  EXPECT_EQ(timeline.lateTones(), 0);
  std::vector<float> out(1024);
  timeline.render(out.data(), 1024, 1'000'000);
  int first = 0;
  while (first < 1024 && out[static_cast<std::size_t>(first)] == 0.0f) ++first;
  EXPECT_NEAR(first, 256, 1);
}

TEST(ToneTimeline, DrainedOnlyAfterTheLastToneAndTheMarginOfSilence) {
  ToneTimeline timeline(0);
  std::vector<float> buffer(100);
  EXPECT_FALSE(timeline.drained(200));  // nothing played, but the margin has not gone out
  timeline.render(buffer.data(), 100, 0);
  timeline.render(buffer.data(), 100, 0);
  EXPECT_TRUE(timeline.drained(200));
  timeline.add(MakeTone(0, 1000, 1));  // 2.5 ms: 120 samples, from sample 200
  EXPECT_FALSE(timeline.drained(0));
  EXPECT_TRUE(timeline.busy());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(timeline.drained(200)) << i;
    timeline.render(buffer.data(), 100, 0);
  }
  EXPECT_FALSE(timeline.busy());
  EXPECT_TRUE(timeline.drained(180));  // 500 rendered, the tone ended at 320
  EXPECT_FALSE(timeline.drained(181));
}

TEST(SquareWave, PolyBlepCutsTheAliasesOfTheHighestNote) {
  // The strongest alias of a 7902 Hz square wave at 48 kHz lies at 3 x 7902 - 48000 + ... folded:
  // compare the energy at the alias 48000 - 5 x 7902 = 8490 Hz against the fundamental.
  std::vector<float> out(48000, 0.0f);
  RenderSquare(SampleSpan{0, 48000, 7902}, 0, out.data(), 48000);
  auto magnitude = [&](double f) {
    double re = 0, im = 0;
    for (int n = 0; n < 48000; ++n) {
      re += out[n] * std::cos(2 * M_PI * f * n / 48000);
      im -= out[n] * std::sin(2 * M_PI * f * n / 48000);
    }
    return std::hypot(re, im);
  };
  const double fundamental = magnitude(7902);
  const double alias = magnitude(48000 - 5 * 7902);
  EXPECT_LT(20 * std::log10(alias / fundamental), -24.0);
}

}  // namespace
}  // namespace drelk::pc
