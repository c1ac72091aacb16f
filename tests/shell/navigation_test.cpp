// The navigation prompt after a calculator: its two forms, where R, L, M and E lead by the codes
// the calculator left, and each calculator reached from the loop setting those codes.
#include <gtest/gtest.h>

#include <string>

#include "screen/video.h"
#include "shell/screens.h"
#include "shell_fixture.h"
#include "support/app_access.h"
#include "support/navigation_codes.h"

namespace drelk::shell {
namespace {

using drelk::testing::AppAccess;

using circuits::Entry;

// Runs the shell one screen at a time on a scripted session and checks the route each screen leads
// to. A NavRun joins a session fed with key text to an App on that session's machine; a test sets
// app.codes() first and then calls Step, because the prompt reads its row and its targets from
// those codes. Step gives the next Route, or nothing when the run stops with the screen still
// waiting for a key. The prompt tests feed codes in and look at the screen, the route and the
// chimes, while the calculator test runs each calculator and reads the codes it left.
struct NavRun {
  explicit NavRun(std::string_view keys = {}) : session(keys), app(session.machine(), testing::MarkedLibraries(), "") {}
  // The route is returned only when session.run reports that the step finished. With the keys used
  // up the step is cut short and the result is nullopt, which tests without keys use to look at a
  // prompt that is still waiting.
  std::optional<Route> Step(Route from) {
    Route to;
    if (!session.run([&](pc::Machine&) { to = app.Step(from); })) return std::nullopt;
    return to;
  }
  // Counts chimes by their 784 Hz note alone, so a chime that also sounds other notes still counts
  // once.
  int Chimes() const {
    int n = 0;
    for (const auto& t : session.tones()) n += t.frequency == 784;
    return n;
  }
  drelk::testing::Session session;
  App app;
};

TEST(NavigationPrompt, RowTwentyOneFormGoesThroughTheConsole) {
  NavRun run;
  run.session.machine().console().setColors(2, 1);
  AppAccess::Codes(run.app) = circuits::CodesOf(8, 3, 21);
  ASSERT_FALSE(run.Step({Place::NavigationPrompt}));
  const auto& s = run.session;
  EXPECT_EQ(s.text(21, 20, 61), "[R]epeat  [L]ast menu  [M]ain menu  [E]xit");
  EXPECT_EQ(s.attribute(21, 20), 6);
  EXPECT_EQ(s.attribute(21, 22), 6);
  for (int column : {21, 31, 44, 57}) EXPECT_EQ(s.attribute(21, column), 14) << column;
  EXPECT_EQ(run.session.machine().console().foreground(), 14);
  EXPECT_EQ(run.session.machine().console().background(), 0);
  EXPECT_EQ(s.text(24, 20, 61), std::string(42, ' '));
}

TEST(NavigationPrompt, RowTwentyFourFormLeavesTheConsoleAlone) {
  NavRun run;
  auto& console = run.session.machine().console();
  console.setColors(2, 1);
  console.locate(3, 7);
  AppAccess::Codes(run.app) = circuits::CodesOf(15, 5, 24);
  ASSERT_FALSE(run.Step({Place::NavigationPrompt}));
  const auto& s = run.session;
  EXPECT_EQ(s.text(24, 20, 61), "[R]epeat  [L]ast menu  [M]ain menu  [E]xit");
  EXPECT_EQ(s.attribute(24, 25), 6);
  for (int column : {21, 31, 44, 57}) EXPECT_EQ(s.attribute(24, column), 14) << column;
  EXPECT_EQ(console.foreground(), 2);
  EXPECT_EQ(console.background(), 1);
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 7);
}

TEST(NavigationPrompt, LettersLeadByTheCodesTheCalculatorLeft) {
  struct Case {
    int repeatCode, lastMenuCode;
    const char* keys;
    Route to;
    int chimes;
  };
  using C = circuits::RepeatCode;
  using S = Place;
  const auto Repeat = [](C c) { return Route{S::Calculator, c, Entry::Repeat}; };
  const Case cases[] = {
      {8, 3, "R", Repeat(C::DcSeries), 0},
      {8, 3, "r", Repeat(C::DcSeries), 0},
      {1, 1, "R", Repeat(C::RcTimeConstants), 0},
      {13, 4, "r", Repeat(C::PolarToRectangular), 0},
      {15, 5, "R", Repeat(C::AcSeriesRL), 0},
      {22, 5, "R", Repeat(C::AcParallelRLC), 0},
      {1, 1, "L", {S::TimeConstantsMenu}, 0},
      {5, 2, "L", {S::NetworkMenu}, 0},  // after a bridge run
      {10, 3, "l", {S::DcMenu}, 0},
      {12, 4, "L", {S::ComplexMenu}, 0},
      {18, 5, "L", {S::AcMenu}, 0},
      {7, 6, "l", {S::WyeDeltaWyeMenu}, 0},  // after delta to wye: not the network menu
      {3, 2, "M", {S::MainMenu}, 0},
      {3, 2, "m", {S::MainMenu}, 0},
      {3, 2, "E", {S::End}, 0},
      {3, 2, "e", {S::End}, 0},
      {3, 2, "x5 {Enter}{Esc}{F2}{Up}M", {S::MainMenu}, 7},
      // F1 opens the working of the result and Up closes it without being carried out.
      {3, 2, "x{F1}{Up}M", {S::MainMenu}, 1},
      {0, 0, "{F1}m", {S::MainMenu}, 1},  // no result yet: F1 is refused like any other key
      {3, 2, "{Alt+R}{Alt+L}{Alt+M}{Alt+E}{Alt+1}m", {S::MainMenu}, 5},  // Alt keys are not letters
      {0, 0, "RLm", {S::MainMenu}, 2},                                   // no calculator has set the codes yet
      {14, 7, "rlE", {S::End}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.repeatCode << "/" << c.lastMenuCode << " " << c.keys);
    NavRun run(c.keys);
    AppAccess::Codes(run.app) = circuits::CodesOf(c.repeatCode, c.lastMenuCode, 21);
    const auto to = run.Step({Place::NavigationPrompt});
    ASSERT_TRUE(to.has_value());
    EXPECT_EQ(*to, c.to);
    EXPECT_EQ(run.Chimes(), c.chimes);
    EXPECT_EQ(run.session.host().keysLeft(), 0u);
  }
}

TEST(NavigationPrompt, RefusedKeysDoNotRedrawThePrompt) {
  NavRun run("xM");
  AppAccess::Codes(run.app) = circuits::CodesOf(8, 3, 21);
  int redrawn = 0;
  run.session.host().onPresent([&](const pc::Frame& frame, pc::Micros) {
    redrawn += frame.video.characterAt(21, 21) == 'R';
    screen::PrintAt(run.session.machine(), {21, 21}, 7, "?");  // wiped after every frame
  });
  ASSERT_TRUE(run.Step({Place::NavigationPrompt}));
  EXPECT_EQ(redrawn, 1);
}

TEST(NavigationPrompt, ExitClearsTheScreenAndSkipsTheFarewell) {
  NavRun run("E");
  AppAccess::Codes(run.app) = circuits::CodesOf(11, 2, 24);
  screen::PrintAt(run.session.machine(), {5, 5}, 0x1E, "result");
  run.app.Run({Place::NavigationPrompt});  // without "/S": still no farewell
  EXPECT_EQ(run.session.screenText().find_first_not_of(" \n"), std::string::npos);
  EXPECT_TRUE(run.session.tones().empty());
}

// Every calculator, run from the loop with plain answers to all its questions, hands back with
// the repeat code that names it, the last-menu code of its menu and its prompt row.
TEST(Calculators, EachSetsItsCodesAndHandsOverToThePrompt) {
  struct Case {
    circuits::RepeatCode calculator;
    int lastMenuCode, promptRow;
  };
  using C = circuits::RepeatCode;
  const Case cases[] = {
      {C::RcTimeConstants, 1, 21},
      {C::LrTimeConstants, 1, 21},
      {C::Superposition, 2, 21},
      {C::Millman, 2, 21},
      {C::Bridge, 2, 21},
      {C::WyeToDelta, 6, 21},
      {C::DeltaToWye, 6, 21},
      {C::DcSeries, 3, 21},
      {C::DcParallel, 3, 21},
      {C::DcSeriesParallel, 3, 21},
      {C::TheveninNorton, 2, 24},
      {C::RectangularToPolar, 4, 24},
      {C::PolarToRectangular, 4, 24},
      {C::AcSeriesRL, 5, 24},
      {C::AcSeriesRC, 5, 24},
      {C::AcSeriesLC, 5, 24},
      {C::AcSeriesRLC, 5, 24},
      {C::AcParallelRL, 5, 24},
      {C::AcParallelRC, 5, 24},
      {C::AcParallelLC, 5, 24},
      {C::AcParallelRLC, 5, 24},
  };
  std::string answers;
  for (int i = 0; i < 60; ++i) answers += "2{Enter}";
  for (const Case& c : cases) {
    const int code = static_cast<int>(c.calculator);
    SCOPED_TRACE(code);
    NavRun run(answers);
    AppAccess::Codes(run.app) = circuits::CodesOf(99, 99, 0);
    const auto to = run.Step({Place::Calculator, c.calculator, Entry::Full});
    ASSERT_TRUE(to.has_value()) << "still asking after 60 answers";
    EXPECT_EQ(to->place, Place::NavigationPrompt);
    EXPECT_EQ(Number(AppAccess::Codes(run.app).repeatCode), code);
    EXPECT_EQ(Number(AppAccess::Codes(run.app).lastMenu), c.lastMenuCode);
    EXPECT_EQ(Number(AppAccess::Codes(run.app).promptRow), c.promptRow);
  }
}

}  // namespace
}  // namespace drelk::shell
