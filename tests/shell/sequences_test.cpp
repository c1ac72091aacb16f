// The title sequence, the farewell and the waving figure, watched frame by frame on the virtual
// clock.
#include "shell/sequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/images.h"
#include "screen/video.h"
#include "shell/app.h"
#include "shell_fixture.h"

namespace drelk::shell {
namespace {

// Runs the title, the farewell and the waving figure on scripted keys and checks the frames they
// present, the tones they sound and the screen they leave. Filmed copies each presented frame and
// its time into shots while its Session runs; afterwards FirstShot finds where something first
// appears and Changes lists the successive states of a row. Tests that need just the final screen
// use a bare Session. The result of run is true when the sequence ended by itself and false when
// the keys ran out while it was waiting.
struct Shot {
  pc::VideoMemory video;
  pc::Micros at;
  // Rows and columns count from 1 and both ends are included. The bytes are the raw screen codes,
  // so a cell holding character 0 becomes a NUL in the string and not a space.
  std::string Text(int row, int from, int to) const {
    std::string out;
    for (int c = from; c <= to; ++c) out += static_cast<char>(video.characterAt(row, c));
    return out;
  }
};

// Every presented frame of a run.
struct Filmed {
  explicit Filmed(std::string_view keys) : session(keys) {
    // The callback keeps the address of this object, so a Filmed must stay where it was built for
    // as long as its session can present frames.
    session.host().onPresent([this](const pc::Frame& frame, pc::Micros now) { shots.push_back({frame.video, now}); });
  }
  // The distinct states of a stretch of a row, in order, with the time each first appeared.
  std::vector<Shot> Changes(int row, int from, int to, std::size_t first = 0, std::size_t last = SIZE_MAX) const {
    std::vector<Shot> out;
    for (std::size_t i = first; i < shots.size() && i < last; ++i) {
      // A state is compared with the one before it, not with all earlier ones, so a text that goes
      // away and comes back is listed twice.
      if (out.empty() || out.back().Text(row, from, to) != shots[i].Text(row, from, to)) out.push_back(shots[i]);
    }
    return out;
  }
  std::size_t FirstShot(const std::function<bool(const Shot&)>& when) const {
    for (std::size_t i = 0; i < shots.size(); ++i) {
      if (when(shots[i])) return i;
    }
    // The size stands for "no such frame"; the result is a valid index only when it is less than
    // that.
    return shots.size();
  }
  std::vector<int> Frequencies() const {
    std::vector<int> out;
    for (const auto& t : session.tones()) {
      // Entries of frequency 0 are silences and are left out, so counts and positions refer to
      // sounded notes.
      if (t.frequency != 0) out.push_back(t.frequency);
    }
    return out;
  }
  drelk::testing::Session session;
  std::vector<Shot> shots;
};

const std::string kBar = "\xB1";

// A picture that fills the whole screen with one cell, in runs of 80.
void FullScreenPicture(screen::ScreenLibraries& libraries, screen::ImageRef image, std::uint16_t cell) {
  // This has to be a reference, or the runs would go into a copy of the library.
  auto& words = image.library == 'B' ? libraries.b : libraries.a;
  for (std::size_t row = 0; row < 25; ++row) {
    // Picture positions count from 1, and a row takes three words: mark, count, cell. Row 24
    // therefore starts 72 words in, and the picture is 75 words long for 25 x 80 = 2000 cells.
    const std::size_t at = static_cast<std::size_t>(image.word - 1) + 3 * row;
    words[at] = screen::kRunMark;
    words[at + 1] = 80;
    words[at + 2] = cell;
  }
}

TEST(Title, NameSpreadsOneStepATickFromTheCentre) {
  Filmed film("");
  // With no keys the run stops at the first wait for one, which comes after everything checked
  // here.
  film.session.run([&](pc::Machine& m) { TitleSequence(m, testing::MarkedLibraries()); });
  ASSERT_EQ(film.shots.front().video.characterAt(1, 1), 'S');
  // The marked title picture leaves character 0 at this cell, so a space there means that the next
  // window has begun to be drawn.
  const std::size_t tagline = film.FirstShot([](const Shot& s) { return s.video.characterAt(22, 40) == ' '; });
  // Step k shows the first k characters of the left half ending at column 40 and the last k of
  // the right half from column 41; blanks elsewhere in the window.
  const std::string left = " Kelbrin-Dors", right = "t Associates ";
  // For k = 2 this joins 12 blanks, " K", "s " and 12 blanks, 28 characters in all. At k = 13 both
  // halves are complete with one blank at either edge.
  const auto stepText = [&](int k) {
    const auto n = static_cast<std::size_t>(k);
    return std::string(static_cast<std::size_t>(14 - k), ' ') + left.substr(0, n) + right.substr(13 - n) +
           std::string(static_cast<std::size_t>(14 - k), ' ');
  };
  // These two lines check the helper itself against texts written out by hand.
  EXPECT_EQ(stepText(2), "             Ks             ");  // columns 27..54
  EXPECT_EQ(stepText(3), "            Kees            ");
  std::vector<pc::Micros> shownAt;
  // Step 1 would show the blank at either outer end of the name and look just like an empty
  // window, so the search starts at 2.
  for (int k = 2; k <= 13; ++k) {
    const std::size_t i = film.FirstShot([&](const Shot& s) { return s.Text(17, 27, 54) == stepText(k); });
    // Being earlier than the tagline also proves that the step was found at all.
    ASSERT_LT(i, tagline) << "step " << k;
    shownAt.push_back(film.shots[i].at);
  }
  // Steps should be one tick apart; half a tick either way is allowed for the moment at which a
  // frame is presented.
  for (std::size_t k = 1; k < shownAt.size(); ++k) {
    const pc::Micros gap = shownAt[k] - shownAt[k - 1];
    EXPECT_GE(gap, pc::TicksToMicros(0.5)) << k;
    EXPECT_LE(gap, pc::TicksToMicros(1.5)) << k;
  }
  // Both address lines follow on rows 18 and 19, black on grey.
  const Shot& full = film.shots[tagline];
  EXPECT_EQ(full.Text(18, 28, 53), kTitleAddress1);
  EXPECT_EQ(full.Text(19, 28, 53), kTitleAddress2);
  EXPECT_EQ(full.video.attributeAt(19, 28), 0x70);
  EXPECT_EQ(full.video.characterAt(16, 26), 213);  // ╒: double horizontal, single vertical
  EXPECT_EQ(full.video.characterAt(20, 55), 190);  // ╛
}

TEST(Title, BarsWipeTheWindowAndFirstTaglineThenTheBannerRotates) {
  Filmed film("{Wait 400}a");  // some while after the banner starts
  film.session.run([&](pc::Machine& m) { TitleSequence(m, testing::MarkedLibraries()); });
  // Column 24 lies outside the window, whose frame spans columns 26 to 55, so a bar there cannot
  // be confused with window contents.
  const std::size_t barred = film.FirstShot([](const Shot& s) { return s.video.characterAt(16, 24) == 0xB1; });
  ASSERT_LT(barred, film.shots.size());
  const Shot& bars = film.shots[barred];
  // Row 21 is missing from the list because the bars skip it; it is checked separately below.
  for (int row : {16, 17, 18, 19, 20, 22}) {
    SCOPED_TRACE(row);
    std::string expected;
    for (int i = 0; i < 34; ++i) expected += kBar;
    EXPECT_EQ(bars.Text(row, 24, 57), expected);
    EXPECT_EQ(bars.video.attributeAt(row, 57), 7);
    EXPECT_EQ(bars.video.characterAt(row, 23), 0);  // the picture beside the bars
    EXPECT_EQ(bars.video.characterAt(row, 58), 0);
  }
  // The gap between window and tagline keeps the picture's character 0, hence NULs and not spaces.
  EXPECT_EQ(bars.Text(21, 24, 57), std::string(34, '\0'));
  EXPECT_EQ(bars.Text(23, 27, 39), " All Your Cir");  // row 23 stays until the prompt spreads over it

  const std::size_t banner =
      film.FirstShot([](const Shot& s) { return s.Text(23, 25, 54) == " Press any key to continue... "; });
  ASSERT_LT(banner, film.shots.size());
  // The first entry is the unrotated banner, 30 cells wide with its blank at both ends. Each turn
  // moves the first character to the end: first the blank, then the P.
  const auto turns = film.Changes(23, 25, 54, banner);
  ASSERT_GE(turns.size(), 3u);
  EXPECT_EQ(turns[1].Text(23, 25, 54), "Press any key to continue...  ");
  EXPECT_EQ(turns[2].Text(23, 25, 54), "ress any key to continue...  P");
  EXPECT_EQ(turns[1].video.attributeAt(23, 25), 12);
  EXPECT_GE(turns[1].at - turns[0].at, 100'000);  // a tenth of a second a step
  // 2.5 ticks are about 137 ms, which leaves room for a tenth of a second rounded up to whole
  // ticks.
  EXPECT_LE(turns[1].at - turns[0].at, pc::TicksToMicros(2.5));

  // Clicks at 600 Hz for each character of the spread halves (13 + 13 + 13 + 16 + 14 + 15), the
  // bars silent, then the chime before the banner.
  const auto frequencies = film.Frequencies();
  // The spread halves add up to 84 clicks, and the chime adds two notes.
  ASSERT_EQ(frequencies.size(), 86u);
  EXPECT_EQ(std::count(frequencies.begin(), frequencies.end(), 600), 84);
  EXPECT_EQ(frequencies[84], 784);
  EXPECT_EQ(frequencies[85], 523);
}

TEST(Title, FirstKeyStopsTheBannerAndTheSecondLeavesTheBlinkingPrompt) {
  auto libraries = testing::MarkedLibraries();
  // A picture of dots makes restored cells visible: where a text has been taken away, dots must
  // stand again.
  FullScreenPicture(libraries, images::kMainMenu, 0x1700 | '.');
  {
    drelk::testing::Session oneKey("a");
    // The one key stops the banner, and the run then ends waiting at the blinking prompt.
    EXPECT_FALSE(oneKey.run([&](pc::Machine& m) { TitleSequence(m, libraries); }));
    EXPECT_EQ(oneKey.text(23, 25, 54), std::string(30, '.'));
    EXPECT_EQ(oneKey.text(24, 24, 56), ".▒ Press any key to continue...▒.");
    EXPECT_EQ(oneKey.attribute(24, 25), 7);
    EXPECT_EQ(oneKey.attribute(24, 26), 0x8C);  // blinking light red
    EXPECT_EQ(oneKey.attribute(24, 54), 0x8C);
    EXPECT_EQ(oneKey.attribute(24, 55), 7);
  }
  // The second key is a function key, so the prompt must accept keys that carry no character.
  drelk::testing::Session twoKeys("a{F1}");
  EXPECT_TRUE(twoKeys.run([&](pc::Machine& m) { TitleSequence(m, libraries); }));
  EXPECT_EQ(twoKeys.text(24), std::string(80, '.'));
  EXPECT_EQ(twoKeys.machine().console().foreground(), 7);
  EXPECT_EQ(twoKeys.machine().console().background(), 0);
}

TEST(Farewell, QuickSwitchOnlyClearsTheScreen) {
  drelk::testing::Session session;
  // Something has to be on the screen, or the check for a cleared one would pass without any
  // clearing.
  screen::PrintAt(session.machine(), {5, 30}, 0x34, "menu");
  EXPECT_TRUE(session.run([&](pc::Machine& m) { Farewell(m, testing::MarkedLibraries(), true); }));
  EXPECT_EQ(session.screenText().find_first_not_of(" \n"), std::string::npos);
  EXPECT_TRUE(session.tones().empty());
}

TEST(Farewell, ElevenNestedBoxesWithFallingTonesThenThePictureAndItsKey) {
  Filmed film("x");
  ASSERT_TRUE(film.session.run([&](pc::Machine& m) { Farewell(m, testing::MarkedLibraries(), false); }));
  const std::size_t message =
      film.FirstShot([](const Shot& s) { return s.Text(13, 30, 52) == "RETURNING TO THE SYSTEM"; });
  ASSERT_LT(message, film.shots.size());
  const Shot& boxes = film.shots[message];
  for (int k = 1; k <= 11; ++k) {
    SCOPED_TRACE(k);
    // Each box lies one row and two columns inside the one before: the first is rows 1 to 25 by
    // columns 1 to 80, the eleventh rows 11 to 15 by columns 21 to 60.
    const int top = k, left = 2 * k - 1, bottom = 26 - k, right = 82 - 2 * k;
    EXPECT_EQ(boxes.video.characterAt(top, left), 218);  // ┌ single lines
    EXPECT_EQ(boxes.video.characterAt(top, right), 191);
    EXPECT_EQ(boxes.video.characterAt(bottom, left), 192);
    EXPECT_EQ(boxes.video.characterAt(bottom, right), 217);
    EXPECT_EQ(boxes.video.characterAt(top, 40), 196);
    EXPECT_EQ(boxes.video.characterAt(13, left), 179);
    EXPECT_EQ(boxes.video.attributeAt(13, left), 9);        // light blue
    EXPECT_EQ(boxes.video.characterAt(13, left + 1), ' ');  // the gap between two boxes
  }
  EXPECT_EQ(boxes.Text(12, 22, 59), std::string(38, ' '));  // inside the eleventh box
  EXPECT_EQ(boxes.video.attributeAt(13, 30), 12);

  // The outermost box put its corner on this cell, so the marker shows up only once the picture
  // has been painted over the boxes.
  const std::size_t picture = film.FirstShot([](const Shot& s) { return s.video.characterAt(1, 1) == 'F'; });
  ASSERT_LT(picture, film.shots.size());
  EXPECT_GE(film.shots[picture].at - boxes.at, pc::TicksToMicros(35));  // two seconds of the message
  EXPECT_EQ(film.shots[picture].Text(23, 28, 51), "Press any key to exit...");
  EXPECT_EQ(film.shots[picture].video.attributeAt(23, 28), 15);

  const auto& tones = film.session.tones();
  ASSERT_GE(tones.size(), 11u);
  for (int k = 1; k <= 11; ++k) {
    // The tones fall from 1800 Hz for the outermost box to 800 Hz for the innermost.
    EXPECT_EQ(tones[k - 1].frequency, 1900 - 100 * k);
    EXPECT_EQ(tones[k - 1].steps, 22);  // one tick
  }
  EXPECT_EQ(film.session.screenText().find_first_not_of(" \n"), std::string::npos);
  const auto frequencies = film.Frequencies();
  // Eleven box tones, three scales of 18 notes from the waving figure and two chime notes make 67.
  ASSERT_EQ(frequencies.size(), 11u + 3 * 18 + 2);
  EXPECT_EQ(frequencies[frequencies.size() - 2], 784);  // the closing chime
  EXPECT_EQ(frequencies.back(), 523);
}

TEST(Farewell, WaitsForItsKeyOnThePicture) {
  drelk::testing::Session session;
  EXPECT_FALSE(session.run([&](pc::Machine& m) { Farewell(m, testing::MarkedLibraries(), false); }));
  EXPECT_EQ(session.video().characterAt(1, 1), 'F');
  EXPECT_EQ(session.text(23, 28, 51), "Press any key to exit...");
}

TEST(Bye, WavesThreeTimesWithARisingScaleEach) {
  Filmed film("");
  // The position {12, 25} gives a frame on rows 9 to 18 and columns 25 to 54, with the figure's
  // head on row 12, column 40.
  ASSERT_TRUE(film.session.run([&](pc::Machine& m) { BYE(m, {12, 25}, kMakerName, kByeAddress1, kByeAddress2); }));
  const Shot& first = film.shots.front();
  EXPECT_EQ(first.video.characterAt(9, 25), 201);   // ╔
  EXPECT_EQ(first.video.characterAt(18, 54), 188);  // ╝
  EXPECT_EQ(first.video.attributeAt(9, 25), 15);
  EXPECT_EQ(first.Text(15, 27, 52), kMakerName);
  EXPECT_EQ(first.Text(16, 27, 53), kByeAddress1);
  EXPECT_EQ(first.Text(17, 27, 52), kByeAddress2);
  EXPECT_EQ(first.video.attributeAt(16, 27), 7);
  // ☺ over <█> over ╨: white head and arms, green body, light cyan feet.
  EXPECT_EQ(first.video.at(12, 40), 0x0F01);
  EXPECT_EQ(first.Text(13, 39, 41), "<\xDB>");
  EXPECT_EQ(first.video.attributeAt(13, 39), 15);
  EXPECT_EQ(first.video.attributeAt(13, 40), 2);
  EXPECT_EQ(first.video.at(14, 40), 0x0BD0);
  const pc::Micros held = film.shots[1].at - first.at;  // 24 ticks before the arm drops
  // The wait begins part way through a tick, so 24 ticks last a little less than their full
  // length.
  EXPECT_GT(held, pc::TicksToMicros(23));
  EXPECT_LE(held, pc::TicksToMicros(24));

  int captions = 0, lowered = 0;
  // These hold the previous frame's state, so that a pose lasting several frames is counted once,
  // when it begins.
  bool shown = false, down = false;
  for (const Shot& s : film.shots) {
    const bool caption = s.Text(10, 44, 52) == "BYE, BYE!";
    if (caption && !shown) {
      ++captions;
      EXPECT_EQ(s.video.attributeAt(10, 44), 12);
      EXPECT_EQ(s.video.characterAt(12, 41), '/');  // arm raised
      EXPECT_EQ(s.video.characterAt(13, 41), ' ');
    }
    const bool arm = s.video.characterAt(13, 41) == '\\';
    if (arm && !down) {
      ++lowered;
      // Lowering the arm must take the caption away in the same frame.
      EXPECT_EQ(s.Text(10, 44, 53), std::string(10, ' '));
      EXPECT_EQ(s.video.characterAt(12, 41), ' ');
    }
    shown = caption;
    down = arm;
  }
  EXPECT_EQ(captions, 3);
  EXPECT_EQ(lowered, 3);
  const Shot& last = film.shots.back();  // five seconds with the arm back at the side
  EXPECT_EQ(last.video.characterAt(13, 41), '>');
  EXPECT_EQ(last.Text(10, 44, 52), std::string(9, ' '));

  // The last presented frame still shows the figure, so the clearing has to be read from the
  // session and not from the film.
  EXPECT_EQ(film.session.screenText().find_first_not_of(" \n"), std::string::npos);
  EXPECT_EQ(film.session.machine().console().foreground(), 7);
  EXPECT_EQ(film.session.machine().console().background(), 0);
  // Three scales of 18 notes, each rising throughout.
  const auto frequencies = film.Frequencies();
  ASSERT_EQ(frequencies.size(), 54u);
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    // Notes 0, 18 and 36 open a scale and may be lower than the note before; skipping them also
    // keeps the index from going below 0.
    if (i % 18 != 0) {
      EXPECT_GT(frequencies[i], frequencies[i - 1]) << i;
    }
  }
}

// The fresh folder makes the library files written by the test the ones the program finds in its
// current folder.
class WholeRun : public testing::InFreshFolder {};

TEST_F(WholeRun, TitleTwoKeysMainMenuFarewellAndStatusZero) {
  WriteMarkedLibraries();
  // The a stops the banner, Enter leaves the prompt, 5 ends the program from the main menu and x
  // closes the farewell picture.
  drelk::testing::Session session("a{Enter}5x");
  // Starting from -1 means that the 0 below must have come from RunProgram.
  int status = -1;
  ASSERT_TRUE(session.run([&](pc::Machine& m) { status = RunProgram(m, ""); }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(session.host().keysLeft(), 0u);
  EXPECT_EQ(session.screenText().find_first_not_of(" \n"), std::string::npos);
}

}  // namespace
}  // namespace drelk::shell
