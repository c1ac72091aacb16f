/*
 * Plays a row of tones and rests through a session's tone queue into a WAV file, then reads the
 * file back and measures pitch, start and length from its samples. The file is read only after the
 * block holding sink and session has ended. A second case expects a failed open to name the path
 * in its message.
 */
#include "hosts/sound/wav_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "sound/wav_reader.h"
#include "support/result_message.h"
#include "support/session.h"

namespace drelk::pc {
namespace {

std::string TempPath(const char* name) { return ::testing::TempDir() + name; }

TEST(WavSink, WritesEachToneAtItsTimeWithItsFrequencyAndLength) {
  struct Expected {
    int frequency;
    int steps;
  };
  const std::vector<Expected> tones{{1000, 22}, {1500, 22}, {600, 22}, {784, 25}, {523, 25}, {7902, 5}, {1175, 5}};
  const std::string path = TempPath("drelk_tones.wav");
  {
    testing::Session session;
    WavSink sink;
    ASSERT_EQ(testing::MessageOf(sink.open(path)), "");
    session.machine().tones().addSink(&sink);
    session.machine().tones().setMode(ToneQueue::Mode::Background);
    for (const Expected& t : tones) {
      session.machine().tone(t.frequency, t.steps);
      // Four steps are about 10 ms, some 479 samples at 48 kHz, well over the 24 zeros at which
      // MeasureTones splits.
      session.machine().tone(0, 4);  // a rest between the tones, so they can be told apart
    }
    // The sink dies before the session, so the queue must drop its pointer first.
    session.machine().tones().removeSink(&sink);
  }
  const testing::Wav wav = testing::ReadWav(path);
  EXPECT_EQ(wav.sampleRate, 48000);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bits, 16);
  const auto measured = testing::MeasureTones(wav);
  ASSERT_EQ(measured.size(), tones.size());
  double expectedStartMs = 0;
  const double stepMs = 65536.0 / 1193182.0 * 1000.0 / 22.0;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_NEAR(measured[i].frequency, tones[i].frequency, tones[i].frequency * 0.005 + 2) << i;
    EXPECT_NEAR(measured[i].startMs, expectedStartMs, stepMs) << i;
    EXPECT_NEAR(measured[i].lengthMs, tones[i].steps * stepMs, 0.5) << i;
    // Tone 1 is due after 22 + 4 steps, about 64.9 ms.
    expectedStartMs += (tones[i].steps + 4) * stepMs;
  }
  std::remove(path.c_str());
}

TEST(WavSink, ReportsAFileItCannotCreate) {
  WavSink sink;
  EXPECT_NE(testing::MessageOf(sink.open("/nonexistent-folder/x.wav")).find("cannot write /nonexistent-folder/x.wav"),
            std::string::npos);
}

}  // namespace
}  // namespace drelk::pc
