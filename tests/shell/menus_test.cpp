// The seven menus: their pictures, boxes and texts, where each key leads, and a walk through the
// whole tree from the program's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/cp437.h"
#include "screen/video.h"
#include "shell/app.h"
#include "shell/screens.h"
#include "shell_fixture.h"
#include "support/app_access.h"
#include "support/navigation_codes.h"

namespace drelk::shell {
namespace {

using drelk::testing::AppAccess;

using circuits::Entry;
using namespace pc::literals;

// A scripted session and the app that runs on its machine, built afresh for one check, so that
// colours, tones and screen cells start the same each time. Several tests also reach into both
// members before or after the step.
struct MenuRun {
  explicit MenuRun(std::string_view keys = {})
      : session(keys), app(session.machine(), testing::MarkedLibraries(), "") {}
  // Runs one screen; the route it returns, or nothing when it was still waiting for a key.
  std::optional<Route> Step(Route from) {
    Route to;
    // A false result means the script ran out while the screen still waited. The route is then
    // only its default value and must not be handed on as a choice.
    if (!session.run([&](pc::Machine&) { to = app.Step(from); })) return std::nullopt;
    return to;
  }
  // The session must stay declared before the app: members are built in this order, and the app's
  // constructor already takes the session's machine.
  drelk::testing::Session session;
  App app;
};

// What one menu must look like, written out by hand rather than taken from the menu table, so that
// a wrong entry there shows up as a difference.
struct MenuLayout {
  Place place;
  char marker;  // the picture painted under the box
  // Rows and columns count from 1. The bottom follows from the number of lines: bottom = top +
  // lines + 5, for the title, two dividers, the prompt and the frame itself. The main menu has 5 +
  // 5 + 5 = 15.
  int top, left, bottom;
  std::string title;
  // Compared cell by cell over their full length, so leading and trailing blanks count. Texts with
  // line-drawing or arrow characters need the _cp suffix: the length serves as a number of cells,
  // which holds only with one byte a cell.
  std::vector<std::string> lines;
  std::string prompt;
};

// Built on the first call and kept for the whole run, so the reference stays good in each test
// that loops over it.
const std::vector<MenuLayout>& Layouts() {
  static const std::vector<MenuLayout> layouts = {
      {Place::MainMenu,
       'M',
       5,
       26,
       15,
       "CIRCUITS TO DRELK",
       {" [1] - AC Circuits", " [2] - Complex Numbers", " [3] - DC Circuits", " [4] - Time Constants",
        " [5] - Return to SYSTEM"},
       " Select Response"},
      {Place::AcMenu,
       'A',
       5,
       24,
       19,
       "AC CIRCUITS TO DRELK",
       {"[1] - Series RL Circuit  ", "[2] - Series RC Circuit  ", "[3] - Series LC Circuit  ",
        "[4] - Series RLC Circuit  ", "[5] - Parallel RL Circuit  ", "[6] - Parallel RC Circuit  ",
        "[7] - Parallel LC Circuit  ", "[8] - Parallel RLC Circuit  ", "[9] - Return to Main Menu   "},
       " Select Response "},
      {Place::ComplexMenu,
       'C',
       10,
       25,
       18,
       "  Complex Numbers   ",
       {"  [1] Drelk for R --► P  "_cp, "  [2] Drelk for P --► R  "_cp, "  [3] Go To Main Menu  "},
       "   Select response  "},
      {Place::DcMenu,
       'D',
       6,
       23,
       16,
       " DC CIRCUITS TO DRELK ",
       {" [1]  Series Circuits", " [2]  Parallel Circuits", " [3]  Series-Parallel Circuits ", " [4]  Network Analysis",
        " [5]  Return to Main Menu "},
       "  Select Response "},
      {Place::NetworkMenu,
       'N',
       7,
       43,
       18,
       "   Network Circuits   ",
       {"[1] Thevenin-Norton Theorems ", "[2] Delta and Wye Circuit ", "[3] Bridge Circuits ", "[4] Millman's Theorem ",
        "[5] Superposition ", "[6] Return to Main Menu "},
       " Select response"},
      {Place::WyeDeltaWyeMenu,
       'W',
       9,
       27,
       17,
       " Wye-Delta-Wye Conversion ",
       {" [1] Drelk for Delta─► Wye "_cp, " [2] Drelk for Wye─► Delta "_cp, " [3] Return to Network Menu "},
       " Select response"},
      {Place::TimeConstantsMenu,
       'T',
       8,
       26,
       16,
       " Time Constants ",
       {" [1] RC Time Constants  ", " [2] L/R Time Constants ", " [3] Return to Main Menu "},
       " Select response "},
  };
  return layouts;
}

// Reads raw character codes from the screen, starting at a column counted from 1. Nothing is
// converted: an unwritten cell comes back as a zero byte, not as a blank, and codes above 127
// compare directly with the _cp texts. The caller must keep column + length - 1 within the 80
// columns.
std::string Cells(const drelk::testing::Session& s, int row, int column, std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i < length; ++i)
    out += static_cast<char>(s.video().characterAt(row, column + static_cast<int>(i)));
  return out;
}

// Each menu is run without keys, so it draws itself and stops at its prompt, leaving the finished
// screen to be read.
TEST(Menus, EachPaintsItsPictureAndShowsItsTextsInTheBox) {
  for (const MenuLayout& menu : Layouts()) {
    SCOPED_TRACE(menu.title);
    MenuRun run;
    ASSERT_FALSE(run.Step({menu.place}));  // waits for a hot key
    const auto& s = run.session;
    EXPECT_EQ(s.video().characterAt(1, 1), menu.marker);
    EXPECT_EQ(s.video().characterAt(menu.top, menu.left), 213);     // ╒: frame style 2
    EXPECT_EQ(s.attribute(menu.top, menu.left), 0x3E);              // yellow frame on cyan
    EXPECT_EQ(s.video().characterAt(menu.bottom, menu.left), 212);  // ╘
    const std::string titleRow = Cells(s, menu.top + 1, 1, 80);
    // The title is searched for in the whole row, as its column is not part of the expected data.
    // The position found counts from 0, hence the + 1 when it becomes a screen column.
    const auto titleAt = titleRow.find(menu.title);
    ASSERT_NE(titleAt, std::string::npos);
    EXPECT_EQ(s.attribute(menu.top + 1, static_cast<int>(titleAt) + 1), 0x34);  // red text on cyan
    for (std::size_t i = 0; i < menu.lines.size(); ++i) {
      // The first item stands three rows under the top of the frame, after the title and its
      // divider: row 8 for the main menu, whose top is 5.
      const int row = menu.top + 3 + static_cast<int>(i);
      EXPECT_EQ(Cells(s, row, menu.left + 3, menu.lines[i].size()), menu.lines[i]) << "line " << i + 1;
      EXPECT_EQ(s.attribute(row, menu.left + 3), 0x34);
    }
    EXPECT_NE(Cells(s, menu.bottom - 1, 1, 80).find(menu.prompt + " [ ]"), std::string::npos);
  }
}

// The layout a menu row gives is where its box and items are drawn, so that a click on a cell
// can be told which item it hits; each item's hot key is the one its text shows in brackets.
TEST(Menus, TheLayoutOfEachRowIsWhereItsItemsAreDrawn) {
  for (const MenuLayout& expected : Layouts()) {
    const MenuRow* menu = FindMenu(expected.place);
    ASSERT_NE(menu, nullptr);
    SCOPED_TRACE(menu->title);
    const screen::MenuLayout layout = screen::LayOutMenu(MenuBoxOf(*menu));
    EXPECT_EQ(layout.frame.top, expected.top);
    EXPECT_EQ(layout.frame.left, expected.left);
    EXPECT_EQ(layout.frame.bottom, expected.bottom);
    MenuRun run;
    ASSERT_FALSE(run.Step({expected.place}));
    const auto& s = run.session;
    EXPECT_EQ(s.video().characterAt(layout.frame.top, layout.frame.right), 184);     // ╕
    EXPECT_EQ(s.video().characterAt(layout.frame.bottom, layout.frame.right), 190);  // ╛
    // The cell just past the corner is still unwritten, code 0 and not a blank, which shows that
    // the box ends at the column the layout names.
    EXPECT_EQ(s.video().characterAt(layout.frame.top, layout.frame.right + 1), 0);
    EXPECT_EQ(Cells(s, layout.title.row, layout.title.column, expected.title.size()), expected.title);
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(menu->items.size(), expected.lines.size());
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
      // Lines are numbered from 1 in the layout, while the items are indexed from 0.
      const int line = static_cast<int>(i) + 1;
      const std::string& text = expected.lines[i];
      EXPECT_EQ(Cells(s, layout.lineRow(line), layout.firstLine.column, text.size()), text) << "line " << line;
      EXPECT_NE(text.find(std::string("[") + menu->items[i].hotKey + "]"), std::string::npos) << text;
    }
    // The 4 extra cells are the " [ ]" after the prompt text. Here the prompt must start exactly
    // at the layout's column, not just somewhere in the row.
    EXPECT_EQ(Cells(s, layout.prompt.row, layout.prompt.column, expected.prompt.size() + 4), expected.prompt + " [ ]");
  }
}

// Unlike MainMenu, which would paint its picture and put an 'M' in the corner, this step draws
// only the box over what is there. The planted 'Q' tells the two apart.
TEST(Menus, MainMenuStepKeepsWhatIsOnScreen) {
  MenuRun run;
  screen::PrintAt(run.session.machine(), {1, 1}, 0x07, "Q");
  ASSERT_FALSE(run.Step({Place::MainMenuStep}));
  EXPECT_EQ(run.session.video().characterAt(1, 1), 'Q');
  EXPECT_NE(run.session.text(6).find("CIRCUITS TO DRELK"), std::string::npos);
}

// The route of a calculator chosen from a menu, with full entry. Repeat entry comes only from the
// navigation prompt.
Route Calc(circuits::RepeatCode c) { return Route{Place::Calculator, c, Entry::Full}; }

// Each script puts the refused keys first and ends with the one key that leads away. In
// "60{Esc}{F1}1" four keys are refused and the 1 opens the AC menu. The colours can depend on the
// item and not only on the menu: DC items 1 to 4 hand on 7 on 0, but item 5 hands on 4 on 3.
TEST(Menus, EachKeyLeadsWhereItShould) {
  struct Case {
    Place from;
    const char* keys;
    Route to;
    int fg, bg;   // the console colours handed on
    int refused;  // keys answered with the error beep
  };
  using C = circuits::RepeatCode;
  using S = Place;
  const Case cases[] = {
      {S::MainMenu, "1", {S::AcMenu}, 7, 0, 0},
      {S::MainMenu, "2", {S::ComplexMenu}, 7, 0, 0},
      {S::MainMenu, "3", {S::DcMenu}, 7, 0, 0},
      {S::MainMenu, "4", {S::TimeConstantsMenu}, 7, 0, 0},
      {S::MainMenu, "5", {S::Farewell}, 7, 0, 0},
      {S::MainMenu, "60{Esc}{F1}1", {S::AcMenu}, 7, 0, 4},
      {S::AcMenu, "1", Calc(C::AcSeriesRL), 4, 3, 0},
      {S::AcMenu, "2", Calc(C::AcSeriesRC), 4, 3, 0},
      {S::AcMenu, "3", Calc(C::AcSeriesLC), 4, 3, 0},
      {S::AcMenu, "4", Calc(C::AcSeriesRLC), 4, 3, 0},
      {S::AcMenu, "5", Calc(C::AcParallelRL), 4, 3, 0},
      {S::AcMenu, "6", Calc(C::AcParallelRC), 4, 3, 0},
      {S::AcMenu, "7", Calc(C::AcParallelLC), 4, 3, 0},
      {S::AcMenu, "8", Calc(C::AcParallelRLC), 4, 3, 0},
      {S::AcMenu, "9", {S::MainMenu}, 4, 3, 0},
      {S::AcMenu, "0a9", {S::MainMenu}, 4, 3, 2},
      {S::ComplexMenu, "1", Calc(C::RectangularToPolar), 4, 3, 0},
      {S::ComplexMenu, "2", Calc(C::PolarToRectangular), 4, 3, 0},
      {S::ComplexMenu, "3", {S::MainMenu}, 4, 3, 0},
      {S::ComplexMenu, "43", {S::MainMenu}, 4, 3, 1},
      {S::DcMenu, "1", Calc(C::DcSeries), 7, 0, 0},
      {S::DcMenu, "2", Calc(C::DcParallel), 7, 0, 0},
      {S::DcMenu, "3", Calc(C::DcSeriesParallel), 7, 0, 0},
      {S::DcMenu, "4", {S::NetworkMenu}, 7, 0, 0},
      {S::DcMenu, "5", {S::MainMenu}, 4, 3, 0},
      {S::DcMenu, "65", {S::MainMenu}, 4, 3, 1},
      {S::NetworkMenu, "1", Calc(C::TheveninNorton), 4, 3, 0},
      {S::NetworkMenu, "2", {S::WyeDeltaWyeMenu}, 4, 3, 0},
      {S::NetworkMenu, "3", Calc(C::Bridge), 4, 3, 0},
      {S::NetworkMenu, "4", Calc(C::Millman), 4, 3, 0},
      {S::NetworkMenu, "5", Calc(C::Superposition), 4, 3, 0},
      {S::NetworkMenu, "6", {S::MainMenu}, 4, 3, 0},  // not back to the DC menu
      {S::NetworkMenu, "76", {S::MainMenu}, 4, 3, 1},
      {S::WyeDeltaWyeMenu, "1", Calc(C::DeltaToWye), 4, 3, 0},
      {S::WyeDeltaWyeMenu, "2", Calc(C::WyeToDelta), 4, 3, 0},
      {S::WyeDeltaWyeMenu, "3", {S::NetworkMenu}, 4, 3, 0},
      {S::WyeDeltaWyeMenu, "43", {S::NetworkMenu}, 4, 3, 1},
      {S::TimeConstantsMenu, "1", Calc(C::RcTimeConstants), 4, 3, 0},
      {S::TimeConstantsMenu, "2", Calc(C::LrTimeConstants), 4, 3, 0},
      {S::TimeConstantsMenu, "3", {S::MainMenu}, 4, 3, 0},
      {S::TimeConstantsMenu, "43", {S::MainMenu}, 4, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "menu " << static_cast<int>(c.from) << " keys " << c.keys);
    MenuRun run(c.keys);
    const auto to = run.Step({c.from});
    ASSERT_TRUE(to.has_value());
    EXPECT_EQ(to->place, c.to.place);
    // The calculator and entry are compared only where the route leads to a calculator; for other
    // places the table leaves them at their defaults.
    if (c.to.place == Place::Calculator) {
      EXPECT_EQ(to->calculator, c.to.calculator);
      EXPECT_EQ(to->entry, Entry::Full);
    }
    EXPECT_EQ(run.session.machine().console().foreground(), c.fg);
    EXPECT_EQ(run.session.machine().console().background(), c.bg);
    // One error beep is three tones, so the four refused keys of the longest main menu script make
    // 12. A key that is accepted adds none.
    EXPECT_EQ(run.session.tones().size(), 3u * static_cast<std::size_t>(c.refused));
    EXPECT_EQ(run.session.host().keysLeft(), 0u);
  }
}

TEST(Menus, AcCircuitChoiceClearsTheScreenToCyanButReturnDoesNot) {
  MenuRun circuit("4");
  circuit.Step({Place::AcMenu});
  EXPECT_EQ(circuit.session.screenText().find_first_not_of(" \n"), std::string::npos);
  // Blank cells look alike in the text, so the attribute is what tells a clear to cyan from a
  // clear to black. Column 80 is sampled at the top, middle and bottom, as the clear must reach
  // the right edge.
  for (int row : {1, 12, 25}) EXPECT_EQ(circuit.session.attribute(row, 80), 0x34) << row;

  MenuRun back("9");
  back.Step({Place::AcMenu});
  EXPECT_EQ(back.session.video().characterAt(1, 1), 'A');
}

// Each result is first given a value other than zero, so a zero afterwards can only come from
// showing the menu. The key 9 leaves again without starting a calculator, which could change the
// results itself.
TEST(Menus, AcMenuZeroesTheAcResultsEachTimeItIsShown) {
  MenuRun run("9");
  auto& ac = AppAccess::Ac(run.app);
  ac.V = 12, ac.VR = 1, ac.VL = 2, ac.VC = 3, ac.Z = 4, ac.XL = 5, ac.XC = 6, ac.P = 7, ac.PF = 0.5f, ac.theta = 30;
  ac.fr = 1000;
  run.Step({Place::AcMenu});
  for (float q : {ac.V, ac.VR, ac.VL, ac.VC, ac.Z, ac.XL, ac.XC, ac.P, ac.PF, ac.theta, ac.fr}) EXPECT_EQ(q, 0.0f);
}

// The navigation prompt finds its way by these codes, so passing through a menu must not change
// them. The planted 9 and 3 have to survive both the drawing and the choice.
TEST(Menus, MenusLeaveTheNavigationCodesAlone) {
  MenuRun run("2");
  AppAccess::Codes(run.app) = circuits::CodesOf(9, 3, 24);
  run.Step({Place::NetworkMenu});
  EXPECT_EQ(Number(AppAccess::Codes(run.app).repeatCode), 9);
  EXPECT_EQ(Number(AppAccess::Codes(run.app).lastMenu), 3);
}

// RunProgram is handed no libraries, unlike the app in MenuRun, so this test works in a folder of
// its own and writes the marked ones there before the program starts.
class ProgramWalk : public testing::InFreshFolder {};

// The twelve keys match the twelve letters expected below: the program starts at M, the first
// eleven keys each bring up the next picture (1 gives A, 9 gives M, 2 gives C and so on), and the
// last 5 leaves.
TEST_F(ProgramWalk, EveryMenuOfTheTreeInTurnAndOutThroughTheMainMenu) {
  WriteMarkedLibraries();
  // AC and back, complex and back, DC -> network -> wye-delta-wye -> network -> main,
  // time constants and back, then item 5.
  drelk::testing::Session session(
      "19"
      "23"
      "3423"
      "6"
      "43"
      "5");
  std::string pictures;
  // Set before the run, so that the first frame is seen too. Each frame is told by the marker its
  // picture leaves in the top left cell.
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros) {
    const char marker = static_cast<char>(frame.video.characterAt(1, 1));
    // A menu may be presented many times while it waits, so a marker is added only when it differs
    // from the last one. Any other character showing up in that cell would be added as well and
    // make the comparison fail.
    if (pictures.empty() || pictures.back() != marker) pictures += marker;
  });
  // Starts at a value that is not success, so the 0 checked below must have come from RunProgram.
  int status = -1;
  ASSERT_TRUE(session.run([&](pc::Machine& m) { status = RunProgram(m, "/S"); }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pictures, "MAMCMDNWNMTM");
  EXPECT_EQ(session.screenText().find_first_not_of(" \n"), std::string::npos);
}

}  // namespace
}  // namespace drelk::shell
