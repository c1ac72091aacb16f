// A whole headless run with a WAV file: the farewell's eleven falling tones, measured from the
// samples at the times the tone queue gave them.
#include <gtest/gtest.h>

#include <cstdio>

#include "hosts/sound/wav_sink.h"
#include "shell/app.h"
#include "sound/wav_reader.h"
#include "support/result_message.h"
#include "support/session.h"

namespace drelk::pc {
namespace {

TEST(FarewellInWav, ElevenTonesFrom1800DownTo800HzOneTickEach) {
  const std::string path = ::testing::TempDir() + "drelk_farewell.wav";
  std::vector<Tone> tones;
  {
    // Two keys through the title (the first well after the title's chime has played: a wait
    // counts from the start of the run), 5 for the farewell, one key at the farewell picture.
    testing::Session session("{Wait 250}xy5z");
    WavSink sink;
    ASSERT_EQ(testing::MessageOf(sink.open(path)), "");
    session.machine().tones().addSink(&sink);
    session.run([](Machine& m) { shell::RunProgram(m, ""); });
    session.machine().tones().removeSink(&sink);
    tones = session.tones();
  }
  const testing::Wav wav = testing::ReadWav(path);
  std::remove(path.c_str());

  std::size_t first = 0;
  while (first < tones.size() && tones[first].frequency != 1800) ++first;
  ASSERT_LE(first + 11, tones.size());
  const double tickMs = 65536.0 / 1193182.0 * 1000.0;
  const double startMs = static_cast<double>(tones[first].start) / 1000.0;
  for (int k = 0; k < 11; ++k) {
    const Tone& tone = tones[first + static_cast<std::size_t>(k)];
    EXPECT_EQ(tone.frequency, 1800 - 100 * k);
    EXPECT_EQ(tone.steps, 22);
    // The tones follow each other without a gap; each one's pitch is measured inside its tick.
    const double from = startMs + k * tickMs + 0.5;
    const double measured = testing::FrequencyBetween(wav, from, from + tickMs - 1.0);
    EXPECT_NEAR(measured, 1800 - 100 * k, 6.0) << "tone " << k;
  }
  // The first farewell tone starts in the file where the queue put it, within a step.
  const auto firstSample = static_cast<std::size_t>((startMs - 2.5) * wav.sampleRate / 1000.0);
  std::size_t at = firstSample;
  while (at < wav.samples.size() && wav.samples[at] == 0) ++at;
  EXPECT_NEAR(static_cast<double>(at) * 1000.0 / wav.sampleRate, startMs, 2.5);
}

}  // namespace
}  // namespace drelk::pc
