// Mouse reports from the terminal (the decoder's table of reports stands with its other tables):
// how long a report is waited for, where a click lands on the centred screen, which terminals are
// asked for reports.
#include "hosts/terminal/mouse_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/terminal/key_decoder.h"

namespace drelk::pc {
namespace {

constexpr Micros kDelay = 25'000;

TEST(MouseReportTiming, AnUnfinishedReportWaitsForItsOwnDelay) {
  KeyDecoder decoder(kDelay);
  decoder.feed("\x1b[<0;3", 1'000);
  EXPECT_EQ(decoder.deadline(), 1'000 + kMouseReportDelay);
  EXPECT_EQ(decoder.next(1'000 + kDelay), std::nullopt);
  EXPECT_EQ(decoder.pending(), 6u);
  EXPECT_EQ(decoder.next(1'000 + kMouseReportDelay), std::nullopt);
  EXPECT_EQ(decoder.pending(), 0u);
  // A plain Esc keeps the escape delay.
  decoder.feed("\x1b", 200'000);
  EXPECT_EQ(decoder.deadline(), 200'000 + kDelay);
}

TEST(ScreenCellOf, MapsThroughTheCentringOffset) {
  const struct {
    const char* what;
    Click terminal;
    int height, width;
    std::optional<Click> screen;
  } cases[] = {
      {"the first cell", {1, 1}, 25, 80, Click{1, 1}},
      {"the last cell", {25, 80}, 25, 80, Click{25, 80}},
      {"three rows and five columns in", {4, 6}, 31, 90, Click{1, 1}},
      {"the last cell centred", {28, 85}, 31, 90, Click{25, 80}},
      {"above the screen", {3, 6}, 31, 90, std::nullopt},
      {"left of it", {4, 5}, 31, 90, std::nullopt},
      {"below it", {29, 40}, 31, 90, std::nullopt},
      {"right of it", {10, 86}, 31, 90, std::nullopt},
      {"one spare row and column: the screen at the top left", {5, 2}, 26, 81, Click{5, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenCellOf(c.terminal, c.height, c.width), c.screen) << c.what;
}

TEST(MayReportMouse, TerminfoOrTheTerminalsName) {
  const struct {
    const char* term;
    const char* kmous;
    bool mouse;
  } cases[] = {
      {"xterm-256color", "\x1b[<", true},
      {"tmux-256color", "\x1b[M", true},
      {"screen", "\x1b[M", true},
      {"foot", "", true},  // an entry without kmous, from a terminal that reports
      {"alacritty", "", true},
      {"xterm-kitty", "", true},
      {"vt100", "", false},
      {"dumb", "", false},
      {"", "\x1b[M", false},
      {nullptr, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayReportMouse(c.term, c.kmous), c.mouse) << (c.term ? c.term : "(unset)");
  }
}

}  // namespace
}  // namespace drelk::pc
