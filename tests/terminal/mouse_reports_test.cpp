// Mouse reports from the terminal: a left-button press is a click on a cell, everything else a
// mouse sends is dropped whole and never types a key; where a click lands on the centred screen;
// which terminals are asked for reports.
#include "pc/terminal/mouse_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/terminal/key_decoder.h"
#include "terminal/decoder_cases.h"

namespace drelk::pc {
namespace {

using decoder_cases::Describe;

constexpr Micros kDelay = 25'000;

// The bytes arrive in pieces at the given times; everything is read at readAt.
struct Report {
  const char* name;
  std::vector<std::pair<std::string, Micros>> feeds;
  std::vector<Input> inputs;
  Micros readAt = kMouseReportDelay;
};
void PrintTo(const Report& c, std::ostream* os) { *os << c.name; }

class MouseReportTable : public ::testing::TestWithParam<Report> {};

TEST_P(MouseReportTable, PressesAreClicksAndNothingElseLeaks) {
  const Report& c = GetParam();
  KeyDecoder decoder(kDelay);
  for (const auto& [bytes, at] : c.feeds) decoder.feed(bytes, at);
  std::vector<Input> inputs;
  while (auto input = decoder.next(c.readAt)) inputs.push_back(*input);
  EXPECT_EQ(Describe(inputs), Describe(c.inputs));
  EXPECT_EQ(decoder.pending(), 0u);
}

const Key kX = Key::Char('x');

INSTANTIATE_TEST_SUITE_P(
    Reports, MouseReportTable,
    ::testing::Values(
        // The SGR form: "ESC [ < buttons ; column ; row" and M for a press, m for a release.
        Report{"left press", {{"\x1b[<0;12;5M", 0}}, {Click{5, 12}}},
        Report{"press with ctrl held", {{"\x1b[<16;3;4M", 0}}, {Click{4, 3}}},
        Report{"press then release", {{"\x1b[<0;1;1M\x1b[<0;1;1m", 0}}, {Click{1, 1}}},
        Report{"release alone", {{"\x1b[<0;12;5mx", 0}}, {kX}},
        Report{"middle and right buttons", {{"\x1b[<1;2;3M\x1b[<2;2;3Mx", 0}}, {kX}},
        Report{"wheel up and down", {{"\x1b[<64;2;3M\x1b[<65;2;3Mx", 0}}, {kX}},
        Report{"motion with and without a button", {{"\x1b[<32;2;3M\x1b[<35;9;9Mx", 0}}, {kX}},
        Report{"further buttons", {{"\x1b[<128;2;3M\x1b[<129;2;3Mx", 0}}, {kX}},
        Report{"cells beyond the old form's reach", {{"\x1b[<0;300;120M", 0}}, {Click{120, 300}}},
        Report{"report between keys", {{"a\x1b[<0;10;3Mx", 0}}, {Key::Char('a'), Click{3, 10}, kX}},
        // Broken reports go whole; the key after them survives.
        Report{"two numbers", {{"\x1b[<0;12Mx", 0}}, {kX}}, Report{"four numbers", {{"\x1b[<0;1;2;3Mx", 0}}, {kX}},
        Report{"empty number", {{"\x1b[<0;;5Mx", 0}}, {kX}}, Report{"column 0", {{"\x1b[<0;0;5Mx", 0}}, {kX}},
        Report{"a colon inside", {{"\x1b[<0;1:2;3Mx", 0}}, {kX}},
        Report{"another final byte", {{"\x1b[<0;1;2Hx", 0}}, {kX}},
        Report{"broken by a control byte", {{"\x1b[<0;1\r", 0}}, {keys::Enter}},
        Report{"broken by another report", {{"\x1b[<0;1\x1b[<0;7;8M", 0}}, {Click{8, 7}}},
        Report{"overlong", {{"\x1b[<" + std::string(40, '1') + "Mx", 0}}, {kX}},
        Report{"unfinished, timed out", {{"\x1b[<0;12;", 0}}, {}},
        // Split across reads: a report is read whole even after the escape delay, within its own.
        Report{"split within the escape delay", {{"\x1b[<0;1", 0}, {"2;5M", 10'000}}, {Click{5, 12}}},
        Report{"split beyond the escape delay", {{"\x1b[<0;1", 0}, {"2;5M", 60'000}}, {Click{5, 12}}, 200'000},
        Report{"split after its M", {{"\x1b[<0;12;5", 0}, {"M", 30'000}}, {Click{5, 12}}},
        Report{"cut short: the key after it is a key",
               {{"\x1b[<0;12", 0}, {"x", kMouseReportDelay}},
               {kX},
               2 * kMouseReportDelay},
        // The older form: "ESC [ M" and three bytes, each the value plus 32.
        Report{"old form left press", {{"\x1b[M !!", 0}}, {Click{1, 1}}},
        Report{"old form release and wheel", {{"\x1b[M#!!\x1b[M`!!x", 0}}, {kX}},
        Report{"old form far cell", {{"\x1b[M \xff\x60", 0}}, {Click{64, 223}}},
        Report{"old form split", {{"\x1b[M ", 0}, {"+&", 5'000}}, {Click{6, 11}}},
        Report{"old form unfinished, timed out", {{"\x1b[M!", 0}}, {}}),
    decoder_cases::CaseName());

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
    Click terminal;
    int height, width;
    std::optional<Click> screen;
  } cases[] = {
      {{1, 1}, 25, 80, Click{1, 1}},     {{25, 80}, 25, 80, Click{25, 80}},
      {{4, 6}, 31, 90, Click{1, 1}},                                      // three rows and five columns in
      {{28, 85}, 31, 90, Click{25, 80}}, {{3, 6}, 31, 90, std::nullopt},  // above the screen
      {{4, 5}, 31, 90, std::nullopt},                                     // left of it
      {{29, 40}, 31, 90, std::nullopt},  {{10, 86}, 31, 90, std::nullopt},
      {{5, 2}, 26, 81, Click{5, 2}},  // one spare row and column: the screen stays at the top left
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenCellOf(c.terminal, c.height, c.width), c.screen)
        << c.terminal.row << "," << c.terminal.column << " in " << c.height << "x" << c.width;
  }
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
