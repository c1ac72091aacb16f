#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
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

TEST(ToneTimeline, AfterTheDeviceStoodStillATonePlaysInTheNextBufferNotAtTheOldPosition) {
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
  EXPECT_EQ(first, 1);  // a square wave's first sample is zero
}

// A sound as the machine queues it (in foreground mode each tone when the one before it begins, in
// background mode all at once) into a timeline with a lead of two 256-sample buffers, rendered by
// a device that runs as far ahead of the host clock as it may: a buffer is rendered once its end
// lies no more than `ahead` samples past now, and again right after each tone arrives.
struct SoundCase {
  const char* name;
  std::vector<std::pair<int, int>> tones;  // frequency (0 a rest) and steps
  bool background;
  bool rested;         // the device stood still before the sound (or ran on, holding `ahead`)
  std::int64_t ahead;  // samples the device holds past now
  std::int64_t onset;  // the first sounding sample, counted from the render position at the start
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class SoundThroughTheDevice : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundThroughTheDevice, BeginsInTheNextBufferItMayAndKeepsItsTonesTogether) {
  const SoundCase& c = GetParam();
  constexpr int kBuffer = 256;
  ToneTimeline timeline(2 * kBuffer);
  std::vector<float> out;
  auto renderUpTo = [&](Micros now) {
    while (timeline.position() + kBuffer <= MicrosToSamples(now) + c.ahead) {
      std::vector<float> buffer(kBuffer);
      timeline.render(buffer.data(), kBuffer, now);
      out.insert(out.end(), buffer.begin(), buffer.end());
    }
  };
  Micros now = 1'000'000;
  if (c.rested) {
    timeline.resume(now);
  } else {
    timeline.resume(0);
    renderUpTo(now);
    out.clear();
  }
  Micros busyUntil = now;
  std::vector<std::int64_t> lengths;
  for (const auto& [frequency, steps] : c.tones) {
    const Tone tone = MakeTone(std::max(now, busyUntil), frequency, steps);
    busyUntil = tone.start + tone.duration;
    lengths.push_back(MicrosToSamples(tone.duration));
    timeline.add(tone);
    renderUpTo(now);
    if (!c.background) now = tone.start;  // the request returns as the tones before it have played
    renderUpTo(now);
  }
  renderUpTo(busyUntil + 100'000);
  EXPECT_EQ(timeline.lateTones(), 0);
  std::int64_t first = 0;
  while (first < static_cast<std::int64_t>(out.size()) && out[static_cast<std::size_t>(first)] == 0.0f) ++first;
  std::int64_t last = static_cast<std::int64_t>(out.size()) - 1;
  while (last > first && out[static_cast<std::size_t>(last)] == 0.0f) --last;
  EXPECT_EQ(first, c.onset);
  // From the start of its first sounding tone to the end of its last the sound lasts as its tones
  // do, to the sample: nothing came apart.
  std::size_t from = 0, to = c.tones.size();
  while (c.tones[from].first == 0) ++from;
  while (c.tones[to - 1].first == 0) --to;
  std::int64_t sounding = 0;
  for (std::size_t k = from; k < to; ++k) sounding += lengths[k];
  const std::int64_t heard = last + 1 - (first - 1);  // a square wave's first sample is zero
  EXPECT_EQ(heard, sounding);
}

const std::vector<std::pair<int, int>> kErrorBeep = {{1000, 22}, {1500, 22}, {600, 22}};
const std::vector<std::pair<int, int>> kClicks = {{0, 1}, {2000, 1}, {0, 1}, {2000, 1}, {0, 1}, {2000, 1}};
const std::vector<std::pair<int, int>> kShortTones = {{2000, 1}, {3000, 1}, {2000, 1}, {3000, 1}};
const std::vector<std::pair<int, int>> kChime = {{784, 25}, {523, 25}};

INSTANTIATE_TEST_SUITE_P(ToneTimeline, SoundThroughTheDevice,
                         ::testing::Values(
                             // A device that stood still holds nothing: the sound starts with the next buffer.
                             SoundCase{"ErrorBeepAfterARest", kErrorBeep, false, true, 256, 1},
                             SoundCase{"ErrorBeepAfterARestDeviceTwoBuffersAhead", kErrorBeep, false, true, 512, 1},
                             SoundCase{"ChimeInTheBackgroundAfterARest", kChime, true, true, 512, 1},
                             // Tones of one step, each queued as the one before begins: the sound may run ahead of its
                             // lead by no more than a step (the clicks' first tone is a rest).
                             SoundCase{"ClicksOfOneStepAfterARest", kClicks, false, true, 512, 513},
                             SoundCase{"TonesOfOneStepAfterARest", kShortTones, false, true, 512, 393},
                             // A device that did not rest: the sound starts after what the device already holds.
                             SoundCase{"ErrorBeepWhileTheDeviceRuns", kErrorBeep, false, false, 256, 1},
                             SoundCase{"ErrorBeepWhileTheDeviceRunsTwoBuffersAhead", kErrorBeep, false, false, 512, 1}),
                         [](const ::testing::TestParamInfo<SoundCase>& param) {
                           return std::string(param.param.name);
                         });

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
