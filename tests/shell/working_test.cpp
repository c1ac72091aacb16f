// F1 at the navigation prompt: the working opens over the result, pages, and closes on any other
// key or a click back to the screen exactly as it was, with the prompt waiting and the closing key
// not carried out; the hint and its click; F12 while it is shown.
#include <gtest/gtest.h>

#include <string>

#include "screen/video.h"
#include "shell/app.h"
#include "shell/screens.h"
#include "support/app_access.h"
#include "support/navigation_codes.h"
#include "support/session.h"

namespace drelk::shell {
namespace {

// The whole program from the main menu on blank pictures, as far as the keys go.
struct ProgramRun {
  // The app works on the session's machine, so the session must be built first; the order of the
  // members below ensures that.
  explicit ProgramRun(std::string_view keys) : session(keys), app(session.machine(), screen::ScreenLibraries{}, "") {
    // Starting at the main menu leaves the title out. The flag stays false when the keys run out
    // while the program waits, which is how the tests tell that a prompt is still open.
    finished = session.run([&](pc::Machine&) { app.Run(Route{Place::MainMenuStep}); });
  }
  // The cast lets the tests add to a count and compare it without mixing signed and unsigned
  // numbers.
  int Tones() const { return static_cast<int>(session.tones().size()); }
  // Holds console state that a comparison of screen cells alone would miss.
  const pc::Console::Snapshot console() { return session.machine().console().snapshot(); }

  drelk::testing::Session session;
  App app;
  bool finished = false;
};

// Each script ends with a result on the screen and its prompt waiting, so that a test can append
// its own keys.
constexpr const char* kSeriesRl = "11100{Enter}10m{Enter}10{Enter}1k{Enter}";           // row-24 prompt
constexpr const char* kDcSeries = "313{Enter}12{Enter}1k{Enter}2.2k{Enter}330{Enter}";  // row 21
constexpr const char* kRcTable = "415{Enter}1k{Enter}1u{Enter}10{Enter}";               // two pages

TEST(Working, F1OpensItOverTheResult) {
  const struct {
    const char* result;
    const char* title;
  } cases[] = {
      {kSeriesRl, "[ Series RL Circuit: working ]"},
      {kDcSeries, "[ DC Series Circuit: working ]"},
      {kRcTable, "[ RC Time Constants: working ]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    ProgramRun run(std::string(c.result) + "{F1}");
    ASSERT_FALSE(run.finished);
    EXPECT_NE(run.session.text(2).find(c.title), std::string::npos) << run.session.screenText();
    EXPECT_FALSE(run.session.machine().console().cursor().visible);
  }
}

TEST(Working, AnyOtherKeyOrAClickClosesItBackToTheScreenAsItWasWithoutCarryingItOut) {
  // The prompt acts on letters such as M and R itself, and F1 opens the working, so these would
  // show at once if the closing key were passed on.
  const char* closers[] = {"M", "r", "E", "{Esc}", "{Enter}", "{F2}", "{F1}", "{Up}", "{Click 5 5}", "{Click 24 21}"};
  for (const char* result : {kSeriesRl, kDcSeries, kRcTable}) {
    // One run that stops at the prompt serves as the reference for all the closers.
    ProgramRun before(result);
    ASSERT_FALSE(before.finished);
    for (const char* closer : closers) {
      SCOPED_TRACE(std::string(result) + " closed by " + closer);
      ProgramRun after(std::string(result) + "{F1}" + closer);
      // Still at the prompt, waiting: the closing key did not repeat, leave or chime.
      ASSERT_FALSE(after.finished);
      EXPECT_EQ(after.session.video(), before.session.video()) << after.session.screenText();
      EXPECT_EQ(after.console(), before.console());
      // An equal count means that neither closing nor the key itself made a sound.
      EXPECT_EQ(after.Tones(), before.Tones());
    }
  }
}

TEST(Working, AfterClosingThePromptTakesItsLettersAgain) {
  // Esc is used up by the closing; the M after it reaches the prompt and leads to the main menu.
  ProgramRun run(std::string(kSeriesRl) + "{F1}{Esc}M");
  ASSERT_FALSE(run.finished);
  EXPECT_NE(run.session.screenText().find("CIRCUITS TO DRELK"), std::string::npos);
}

TEST(Working, PagesWithPgDnAndPgUpAndRefusesToPageOffEitherEnd) {
  // The window's top edge on row 2 carries the way back, and its bottom edge on row 23 the way on.
  const auto top = [](const ProgramRun& run) { return run.session.text(2); };
  const auto bottom = [](const ProgramRun& run) { return run.session.text(23); };
  ProgramRun first(std::string(kRcTable) + "{F1}");
  EXPECT_NE(bottom(first).find("[ PgDn: more ]"), std::string::npos);
  EXPECT_EQ(top(first).find("PgUp"), std::string::npos);
  EXPECT_NE(first.session.text(4).find("t1 = 1 x R x C"), std::string::npos) << first.session.screenText();

  ProgramRun second(std::string(kRcTable) + "{F1}{PgDn}");
  EXPECT_NE(top(second).find("[ PgUp: back ]"), std::string::npos);
  EXPECT_EQ(bottom(second).find("more"), std::string::npos);
  EXPECT_NE(second.session.text(3).find("Vc10 ="), std::string::npos) << second.session.screenText();

  ProgramRun back(std::string(kRcTable) + "{F1}{PgDn}{PgUp}");
  // The whole screen is compared, so nothing of the second page may remain.
  EXPECT_EQ(back.session.video(), first.session.video());

  // Past either end: the error beep, and the page stays.
  for (const char* keys : {"{F1}{PgUp}", "{F1}{PgDn}{PgDn}"}) {
    SCOPED_TRACE(keys);
    ProgramRun refused(std::string(kRcTable) + keys);
    // The reference is the page on which the refused key was pressed: the second after two PgDn,
    // the first after a PgUp.
    ProgramRun page(std::string(kRcTable) + (std::string(keys).ends_with("{PgDn}{PgDn}") ? "{F1}{PgDn}" : "{F1}"));
    EXPECT_EQ(refused.session.video(), page.session.video());
    // The beep is three tones. Stopping here on a mismatch also makes sure that there are three to
    // index from the end.
    ASSERT_EQ(refused.Tones(), page.Tones() + 3);
    const auto& tones = refused.session.tones();
    EXPECT_EQ(tones[tones.size() - 3].frequency, 1000);
  }
}

TEST(Working, TheWheelPagesAndStopsAtEitherEndWithoutABeep) {
  ProgramRun second(std::string(kRcTable) + "{F1}{PgDn}");
  // The second turn has no page left to go to and must do nothing.
  ProgramRun wheeled(std::string(kRcTable) + "{F1}{WheelDown 10 10}{WheelDown 3 70}");
  EXPECT_EQ(wheeled.session.video(), second.session.video());
  EXPECT_EQ(wheeled.Tones(), second.Tones());
  ProgramRun first(std::string(kRcTable) + "{F1}");
  // The first turn is refused at the top, then one turn goes down and one comes back.
  ProgramRun back(std::string(kRcTable) + "{F1}{WheelUp 5 5}{WheelDown 5 5}{WheelUp 5 5}");
  EXPECT_EQ(back.session.video(), first.session.video());
  EXPECT_EQ(back.Tones(), first.Tones());
}

TEST(Working, TheHintStandsInTheBlankCellsOfThePromptsRowAndItsClickOpensTheWorking) {
  for (const char* result : {kSeriesRl, kDcSeries}) {
    SCOPED_TRACE(result);
    ProgramRun run(result);
    // The constants are char pointers, so one side is made a string to compare text and not
    // addresses.
    const int row = std::string(result) == kSeriesRl ? 24 : 21;
    EXPECT_EQ(run.session.text(row, 64, 75), "[F1] Working");
    // The brackets at columns 64 and 67 are in colour 6, and the key name between them is in 14.
    EXPECT_EQ(run.session.attribute(row, 64), 6);
    EXPECT_EQ(run.session.attribute(row, 65), 14);
    EXPECT_EQ(run.session.attribute(row, 67), 6);

    // Column 70 lies inside the hint, which spans columns 64 to 75.
    ProgramRun clicked(std::string(result) + "{Click " + std::to_string(row) + " 70}");
    ProgramRun pressed(std::string(result) + "{F1}");
    EXPECT_EQ(clicked.session.video(), pressed.session.video());
  }
}

TEST(Working, NoHintWhereThePromptsRowIsTakenAndNoneLeftBehindOnARepeat) {
  drelk::testing::Session session("R");
  App app(session.machine(), screen::ScreenLibraries{}, "");
  // Setting the codes directly lets a single Step begin at the prompt without working through a
  // circuit.
  drelk::testing::AppAccess::Codes(app) = circuits::CodesOf(15, 5, 24);
  // The text covers columns 70 to 76 and so overlaps the cells the hint would need.
  screen::PrintAt(session.machine(), {24, 70}, 0x1F, "picture");
  Route to;
  ASSERT_TRUE(session.run([&](pc::Machine&) { to = app.Step({Place::NavigationPrompt}); }));
  // Columns 64 to 69 are blank too: the hint is left out whole, not cut short.
  EXPECT_EQ(session.text(24, 62, 80), "        picture    ");

  // Where the hint was drawn, leaving by Repeat puts back what was beneath it.
  drelk::testing::Session repeat("R");
  App again(repeat.machine(), screen::ScreenLibraries{}, "");
  drelk::testing::AppAccess::Codes(again) = circuits::CodesOf(15, 5, 24);
  // A copy taken before the step, since the machine's own memory changes during it.
  const pc::VideoMemory blank = repeat.machine().video();
  ASSERT_TRUE(repeat.run([&](pc::Machine&) { to = again.Step({Place::NavigationPrompt}); }));
  EXPECT_EQ(to.entry, circuits::Entry::Repeat);
  // Whole cells are compared, attributes included, with a margin on both sides of the hint.
  for (int column = 62; column <= 80; ++column) EXPECT_EQ(repeat.video().at(24, column), blank.at(24, column));
}

TEST(Working, F12WhileItIsShownSavesTheWorking) {
  drelk::testing::Session session(std::string(kSeriesRl) + "{F1}{F12}");
  std::string saved;
  // The text is read at the moment F12 is handled, so it shows what was on the screen then and not
  // what the run ended with.
  session.machine().onSaveKey([&] { saved = session.text(2); });
  App app(session.machine(), screen::ScreenLibraries{}, "");
  session.run([&](pc::Machine&) { app.Run(Route{Place::MainMenuStep}); });
  EXPECT_NE(saved.find("Series RL Circuit: working"), std::string::npos);
  // Still shown: F12 does not close it.
  EXPECT_NE(session.text(2).find("Series RL Circuit: working"), std::string::npos);
}

}  // namespace
}  // namespace drelk::shell
