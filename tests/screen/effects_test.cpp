#include "screen/effects.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace drelk::screen {
namespace {

using pc::literals::operator""_cp;

// The text of a row's columns in a presented frame.
std::string FrameText(const pc::Frame& frame, int row, int from, int to) {
  std::string out;
  for (int column = from; column <= to; ++column) out += pc::Cp437GlyphUtf8(frame.video.characterAt(row, column));
  return out;
}

TEST(SpreadText, SlidesBothTextsOutOfTheCentreOneCharacterPerTick) {
  testing::Session session;
  std::vector<std::string> frames;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros) { frames.push_back(FrameText(frame, 17, 37, 44)); });
  auto& m = session.machine();
  const auto start = m.elapsedTicks();
  SpreadText(m, {17, 40}, {14, 1}, "ABC", "DEF", 1, 600, 1);
  EXPECT_EQ(frames, (std::vector<std::string>{"   AF   ", "  ABEF  ", " ABCDEF "}));
  EXPECT_EQ(m.elapsedTicks() - start, 3);
  EXPECT_TRUE(session.tones().empty());  // silent
  EXPECT_EQ(session.attribute(17, 38), 16 + 14);
  // Each part ends with a line break.
  EXPECT_EQ(m.console().row(), 18);
  EXPECT_EQ(m.console().column(), 1);
  EXPECT_EQ(m.console().foreground(), 14);
}

TEST(SpreadText, TheLeftTextSetsTheNumberOfSteps) {
  struct Case {
    const char* left;
    const char* right;
    const char* shown;  // columns 37 to 44 at the end
    std::int64_t ticks;
  };
  for (const Case& c :
       {Case{"AB", "WXYZ", "  ABYZ  ", 2}, Case{"ABC", "D", " ABCD   ", 3}, Case{"", "XYZ", "        ", 0}}) {
    testing::Session session;
    const auto start = session.machine().elapsedTicks();
    SpreadText(session.machine(), {17, 40}, {7, 0}, c.left, c.right, 1, 600, 1);
    EXPECT_EQ(session.text(17, 37, 44), c.shown) << c.left << "|" << c.right;
    EXPECT_EQ(session.machine().elapsedTicks() - start, c.ticks) << c.left << "|" << c.right;
  }
}

TEST(SpreadText, ClicksOncePerStepUnlessSilent) {
  testing::Session session;
  auto& m = session.machine();
  const auto start = m.elapsedTicks();
  SpreadText(m, {17, 40}, {7, 0}, "ABC", "DEF", 1, 600, 0);
  ASSERT_EQ(session.tones().size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(session.tones()[i].frequency, i % 2 == 0 ? 0 : 600) << i;
    EXPECT_EQ(session.tones()[i].steps, 1) << i;  // 0.05 tick rounds to one step
  }
  EXPECT_EQ(m.elapsedTicks() - start, 3);  // about one tick per step
}

TEST(ConvergeText, GrowsBothTextsTowardsTheCentre) {
  const std::string shade(17, static_cast<char>(177));
  testing::Session session;
  std::vector<std::string> frames;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros) { frames.push_back(FrameText(frame, 16, 23, 58)); });
  auto& m = session.machine();
  ConvergeText(m, {16, 40}, {7, 1}, shade, shade, 0, 1000, 0);

  // In the foreground each tone waits for the one before it, presenting the screen: the wait
  // before step k's rest shows step k - 1 complete.
  ASSERT_EQ(frames.size(), 33u);
  EXPECT_EQ(frames[1], " ▒" + std::string(32, ' ') + "▒ ");
  EXPECT_EQ(frames[3], " ▒▒" + std::string(30, ' ') + "▒▒ ");
  EXPECT_EQ(session.text(16, 23, 58),
            " " + std::string(pc::Cp437ToUtf8(std::string(34, static_cast<char>(177)))) + " ");
  EXPECT_EQ(session.attribute(16, 24), 7);  // the background does not enter the attribute
  EXPECT_EQ(session.attribute(16, 57), 7);
  EXPECT_EQ(m.console().row(), 16);
  EXPECT_EQ(m.console().column(), 41);  // the start of the last part written
  EXPECT_EQ(m.console().background(), 1);
  EXPECT_EQ(session.tones().size(), 34u);
  EXPECT_EQ(session.tones()[1].frequency, 1000);
}

struct Display {
  pc::Micros time;
  std::string text;
};

TEST(RotateBanner, RotatesLeftEveryTenthOfASecondUntilAKey) {
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters, centred on 40: columns 25 to 54
  testing::Session session("{Wait 5}x");
  std::vector<Display> displays;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros time) {
    std::string shown = FrameText(frame, 12, 25, 54);
    if (displays.empty() || displays.back().text != shown) displays.push_back({time, shown});
  });
  ASSERT_TRUE(session.run([&](pc::Machine& m) { RotateBanner(m, {12, 40}, {11, 1}, text); }));
  EXPECT_EQ(session.host().keysLeft(), 0u);  // the key was consumed
  ASSERT_EQ(displays.size(), 3u);
  EXPECT_EQ(displays[0].text, text);
  EXPECT_EQ(displays[1].text, text.substr(1) + "A");  // B at column 25, A at 54
  EXPECT_EQ(displays[2].text, text.substr(2) + "AB");
  for (std::size_t i = 1; i < displays.size(); ++i) {
    // The time of day has passed the noted value + 0.1 s two ticks after the noted tick began.
    const auto gap = displays[i].time - displays[i - 1].time;
    EXPECT_GT(gap, 54926) << i;
    EXPECT_LE(gap, 2 * 54926) << i;
  }
  EXPECT_EQ(session.video().at(12, 24), 0);
  EXPECT_EQ(session.video().at(12, 55), 0);
  EXPECT_EQ(session.attribute(12, 25), 16 + 11);
  EXPECT_EQ(session.machine().console().foreground(), 11);
  // The key, available after five ticks, ended the banner within about a tenth of a second.
  EXPECT_LE(session.machine().now(), pc::TicksToMicros(5) + 110'000);
}

TEST(RotateBanner, CentresWithHalvesToEvenAndWrapsAfterAFullTurn) {
  // Five characters on column 40: 40 - 2.5 = 37.5 goes to 38. After five rotations it starts over.
  testing::Session session("{Wait 11}x");
  std::vector<std::string> displays;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros) {
    std::string shown = FrameText(frame, 3, 37, 43);
    if (displays.empty() || displays.back() != shown) displays.push_back(shown);
  });
  ASSERT_TRUE(session.run([](pc::Machine& m) { RotateBanner(m, {3, 40}, {7, 0}, "abcde"); }));
  EXPECT_EQ(displays, (std::vector<std::string>{" abcde ", " bcdea ", " cdeab ", " deabc ", " eabcd ", " abcde "}));
}

TEST(RotateBanner, KeepsTurningThroughMidnight) {
  // Started 50 ms before midnight, when the time of day restarts at 0.
  testing::Session session("{Wait 8}x", pc::kMicrosPerDay - 50'000);
  session.host().setTimeLimit(5'000'000);  // a pause that never ended would stop the run here
  std::vector<pc::Micros> times;
  std::string last;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros time) {
    std::string shown = FrameText(frame, 3, 38, 42);
    if (shown != last) times.push_back(time);
    last = shown;
  });
  ASSERT_TRUE(session.run([](pc::Machine& m) { RotateBanner(m, {3, 40}, {7, 0}, "abcde"); }));
  ASSERT_GE(times.size(), 4u);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_LE(times[i] - times[i - 1], 2 * 54926) << i;
}

}  // namespace
}  // namespace drelk::screen
