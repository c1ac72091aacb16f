// The program's sounds as they land in a WAV file, measured from the samples.
#include <gtest/gtest.h>

#include <cstdio>

#include "hosts/sound/wav_sink.h"
#include "screen/tunes.h"
#include "screen/window.h"
#include "sound/wav_reader.h"
#include "support/result_message.h"
#include "support/session.h"

namespace drelk::pc {
namespace {

constexpr double kStepMs = 65536.0 / 1193182.0 * 1000.0 / 22.0;

testing::Wav Record(const std::function<void(Machine&)>& play) {
  // Test cases run as processes of their own, side by side: each writes its own file.
  const std::string path =
      ::testing::TempDir() + "drelk_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
  {
    testing::Session session;
    WavSink sink;
    EXPECT_EQ(testing::MessageOf(sink.open(path)), "");
    session.machine().tones().addSink(&sink);
    play(session.machine());
    session.machine().tones().removeSink(&sink);
  }
  auto wav = testing::ReadWav(path);
  std::remove(path.c_str());
  return wav;
}

// Notes played back to back from the first sound on: each lasts stepsEach and has its frequency.
void ExpectNotes(const testing::Wav& wav, const std::vector<int>& frequencies, int stepsEach) {
  const auto stretches = testing::MeasureTones(wav, 4);
  ASSERT_EQ(stretches.size(), 1u);  // one sounding stretch, no gaps
  const double noteMs = stepsEach * kStepMs;
  EXPECT_NEAR(stretches[0].lengthMs, noteMs * static_cast<double>(frequencies.size()), kStepMs);
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    // Leave a little room at each end of a note, where the neighbouring pitch meets it.
    const double from = stretches[0].startMs + noteMs * static_cast<double>(i) + 0.3;
    const double f = testing::FrequencyBetween(wav, from, from + noteMs - 0.6);
    EXPECT_NEAR(f, frequencies[i], frequencies[i] * 0.01 + 3) << "note " << i;
  }
}

TEST(TunesInWav, ErrorBeepIsThreeTicksOf1000And1500And600Hz) {
  ExpectNotes(Record([](Machine& m) { screen::ErrorBeep(m); }), {1000, 1500, 600}, 22);
}

TEST(TunesInWav, ChimeIsGAndCOfSixtyTwoAndAHalfMilliseconds) {
  ExpectNotes(Record([](Machine& m) { screen::PlayChime(m); }), {784, 523}, 25);
}

TEST(TunesInWav, RisingScaleIsEighteenNotesFromOctaveFourToSix) {
  ExpectNotes(
      Record([](Machine& m) { screen::PlayRisingScale(m); }),
      {1175, 1319, 1397, 1568, 1760, 1976, 2350, 2637, 2794, 3136, 3520, 3951, 4699, 5274, 5588, 6272, 7040, 7902}, 5);
}

}  // namespace
}  // namespace drelk::pc
