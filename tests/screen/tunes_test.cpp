#include "screen/tunes.h"

#include <gtest/gtest.h>

#include "screen/window.h"
#include "support/session.h"

namespace drelk::screen {
namespace {

using Mode = pc::ToneQueue::Mode;

std::vector<int> Frequencies(const std::vector<pc::Tone>& tones) {
  std::vector<int> out;
  for (const auto& tone : tones) out.push_back(tone.frequency);
  return out;
}

TEST(NoteFrequency, MatchesTheNotesThePlayerUses) {
  // semitone 0 = C; octave 6 has A = 7040 Hz, lower octaves halve it with halves rounded up.
  struct Case {
    int semitone, octave, hz;
  };
  for (const Case& c :
       {Case{0, 3, 523},  Case{7, 3, 784},   Case{2, 4, 1175}, Case{4, 4, 1319}, Case{5, 4, 1397}, Case{7, 4, 1568},
        Case{9, 4, 1760}, Case{11, 4, 1976}, Case{2, 5, 2350}, Case{4, 5, 2637}, Case{5, 5, 2794}, Case{7, 5, 3136},
        Case{9, 5, 3520}, Case{11, 5, 3951}, Case{2, 6, 4699}, Case{4, 6, 5274}, Case{5, 6, 5588}, Case{7, 6, 6272},
        Case{9, 6, 7040}, Case{11, 6, 7902}, Case{0, 4, 1047}, Case{9, 0, 110},  Case{1, 6, 4435}}) {
    EXPECT_EQ(NoteFrequency(c.semitone, c.octave), c.hz) << c.semitone << " in octave " << c.octave;
  }
}

TEST(PlayChime, PlaysGAndCInTheBackground) {
  testing::Session session;
  auto& m = session.machine();
  PlayChime(m);
  EXPECT_EQ(m.tones().mode(), Mode::Background);
  EXPECT_EQ(m.now(), 0);  // returns at once
  ASSERT_EQ(session.tones().size(), 2u);
  EXPECT_EQ(Frequencies(session.tones()), (std::vector<int>{784, 523}));
  for (const auto& tone : session.tones()) EXPECT_EQ(tone.steps, 25);  // 62.5 ms: L32 at T120
  EXPECT_NEAR(static_cast<double>(session.tones()[0].duration), 62'500, 1'500);
  EXPECT_EQ(session.tones()[1].start, session.tones()[0].duration);

  PlayChime(m);
  ASSERT_EQ(session.tones().size(), 4u);
  EXPECT_EQ(session.tones()[3].start, 3 * session.tones()[0].duration);
  EXPECT_EQ(m.now(), 0);
}

TEST(PlayRisingScale, PlaysEighteenShortNotesUpThreeOctaves) {
  testing::Session session;
  auto& m = session.machine();
  PlayRisingScale(m);
  EXPECT_EQ(Frequencies(session.tones()), (std::vector<int>{1175, 1319, 1397, 1568, 1760, 1976, 2350, 2637, 2794, 3136,
                                                            3520, 3951, 4699, 5274, 5588, 6272, 7040, 7902}));
  for (const auto& tone : session.tones()) EXPECT_EQ(tone.steps, 5);  // 12.5 ms: L64 at T255
  EXPECT_EQ(m.tones().mode(), Mode::Background);
  EXPECT_EQ(m.now(), 0);
  EXPECT_EQ(m.tones().music().octave, 6);
}

TEST(PlayMusic, SettingsPersistFromOneStringToTheNext) {
  testing::Session session;
  auto& m = session.machine();
  PlayChime(m);
  session.clearTones();
  PlayMusic(m, ">");
  PlayMusic(m, "c");  // octave 4 now, still L32 at T120 and legato
  ASSERT_EQ(session.tones().size(), 1u);
  EXPECT_EQ(session.tones()[0].frequency, 1047);
  EXPECT_EQ(session.tones()[0].steps, 25);
  PlayMusic(m, ">>>>G");  // the octave stops at 6
  EXPECT_EQ(session.tones().back().frequency, 6272);
}

TEST(PlayMusic, ForegroundNotesWaitForTheNotesBeforeThem) {
  testing::Session session;
  auto& m = session.machine();
  PlayMusic(m, "t120 l32 ml o3 G  c");  // either case, blanks anywhere between commands
  ASSERT_EQ(session.tones().size(), 2u);
  EXPECT_EQ(Frequencies(session.tones()), (std::vector<int>{784, 523}));
  EXPECT_EQ(m.tones().mode(), Mode::Foreground);
  EXPECT_EQ(m.now(), session.tones()[1].start);  // the second request waited for the first note
  EXPECT_EQ(session.tones()[1].start, session.tones()[0].duration);

  // After a tune with MB, an error beep no longer waits.
  PlayMusic(m, "MB");
  const auto before = m.now();
  ErrorBeep(m);
  ErrorBeep(m);
  EXPECT_EQ(m.now(), before);
  EXPECT_EQ(session.tones().size(), 8u);
}

TEST(PlayMusic, BackgroundModeStaysForTheRestOfTheRun) {
  // Only MB switches the mode, and only one way: no later command brings the foreground back.
  testing::Session session;
  auto& m = session.machine();
  PlayMusic(m, "MB");
  for (const char* music : {"MF", "mf c", "MN ML MS", "T120 L32 O3 G"}) {
    PlayMusic(m, music);
    EXPECT_EQ(m.tones().mode(), Mode::Background) << music;
  }
  EXPECT_EQ(m.now(), 0);   // no request waited for the notes before it
  std::vector<int> notes;  // without the rests that end notes not played legato
  for (int hz : Frequencies(session.tones())) {
    if (hz != 0) notes.push_back(hz);
  }
  EXPECT_EQ(notes, (std::vector<int>{1047, 784}));
}

TEST(PlayMusic, XPlaysTheReferencedTextAtItsPlace) {
  testing::Session session;
  auto& m = session.machine();
  PlayMusic(m, "MB ML T255 L64 O4 d X b", "ef");
  EXPECT_EQ(Frequencies(session.tones()), (std::vector<int>{1175, 1319, 1397, 1976}));
}

}  // namespace
}  // namespace drelk::screen
