/*
 * Checks how a framed menu is laid out, how it waits for a hot key and what it returns. The menu
 * tests script keys into a session, run MenuSelect on its machine, then read back video memory,
 * console, tones and bells; frame callbacks catch what was on show during the run. The expected
 * columns follow one sum: the longest line plus 3 or the prompt plus 7, whichever is larger, is W,
 * and the right border stands at left + W + 2.
 */
#include "screen/menu.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace drelk::screen {
namespace {

// A box glyph such as "═" takes three bytes in UTF-8, so std::string's count-and-char constructor
// cannot repeat it. A count of zero or less gives an empty string.
std::string Times(std::string_view glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

// Other hot keys can be passed without moving anything in the box, as its width comes from the
// lines and the prompt. The answer cell therefore stays at row 15, column 49.
Menu TimeConstantsMenu(std::string hotKeys = "123") {
  return Menu{.at = {8, 26},
              .style = FrameStyle::DoubleHorizontal,
              .textColor = 4,
              .frameColor = 14,
              .background = 3,
              .title = " Time Constants ",
              .lines = {" [1] RC Time Constants  ", " [2] L/R Time Constants ", " [3] Return to Main Menu "},
              .prompt = " Select response ",
              .hotKeys = std::move(hotKeys)};
}

TEST(MenuSelect, DrawsTheTimeConstantsBoxCellForCell) {
  testing::Session session("2");
  int result = 0;
  std::optional<pc::CursorState> waiting;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros) { waiting = frame.cursor; });
  ASSERT_TRUE(session.run([&](pc::Machine& m) { result = MenuSelect(m, TimeConstantsMenu()); }));
  EXPECT_EQ(result, 2);

  // W = 28, R = 56, B = 16, centre 41; title at 33, prompt at 30 (30.5 to even).
  const std::vector<std::string> expected{
      "╒" + Times("═", 29) + "╕",
      "│      " + std::string(" Time Constants ") + "       │",
      "╞" + Times("═", 29) + "╡",
      "│  " + std::string(" [1] RC Time Constants  ") + "   │",
      "│  " + std::string(" [2] L/R Time Constants ") + "   │",
      "│  " + std::string(" [3] Return to Main Menu ") + "  │",
      "╞" + Times("═", 29) + "╡",
      "│   " + std::string(" Select response  [2]") + "     │",
      "╘" + Times("═", 29) + "╛",
  };
  // Nine rows: top, title, divider, three lines, divider, prompt, bottom. Each is 56 - 26 + 1 = 31
  // cells, two borders around 29.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(session.text(8 + i, 26, 56), expected[static_cast<std::size_t>(i)]) << "row " << 8 + i;
  EXPECT_EQ(session.text(9, 33, 48), " Time Constants ");
  EXPECT_EQ(session.text(15, 30, 50), " Select response  [2]");

  // An attribute is background * 16 + foreground, so the frame is 62 and the text 52.
  const int frame = 3 * 16 + 14, text = 3 * 16 + 4;
  EXPECT_EQ(session.attribute(8, 26), frame);
  EXPECT_EQ(session.attribute(10, 56), frame);
  EXPECT_EQ(session.attribute(14, 40), frame);
  EXPECT_EQ(session.attribute(9, 33), text);
  EXPECT_EQ(session.attribute(11, 29), text);
  EXPECT_EQ(session.attribute(15, 49), text);
  EXPECT_EQ(session.attribute(9, 32), frame);  // the blank inside the box is the window's
  // Cells that were never written read 0, so these neighbours above, below and to the right catch
  // an overrun.
  EXPECT_EQ(session.video().at(7, 26), 0);
  EXPECT_EQ(session.video().at(17, 26), 0);
  EXPECT_EQ(session.video().at(8, 57), 0);

  // The prompt with its brackets is 17 + 4 = 21 cells from column 30, which puts "[" at 48 and the
  // waiting cursor at 49.
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->row, 15);
  EXPECT_EQ(waiting->column, 49);
  EXPECT_FALSE(session.machine().console().cursor().visible);
  EXPECT_EQ(session.machine().console().foreground(), 4);
  EXPECT_EQ(session.machine().console().background(), 3);
  EXPECT_TRUE(session.tones().empty());
}

TEST(MenuSelect, RefusedKeysBeepClearTheBracketsAndAskAgain) {
  struct Case {
    const char* script;
    const char* hotKeys;
    int result;
    int beeps;
  };
  // The result is the key's place in hotKeys, counted from 1, whatever its case; of two equal keys
  // the first counts, so '1' in "121" gives 1. In "7a{Esc} 3" the 7, the a, Esc and the blank are
  // refused, hence 4 beeps before the 3.
  for (const Case& c :
       {Case{"2", "123", 2, 0}, Case{"7a{Esc} 3", "123", 3, 4}, Case{"q", "ABQ", 3, 0}, Case{"bB", "ABQ", 2, 0},
        Case{"11", "121", 1, 0}, Case{"x{Enter}{Up}", "123", 0, 3}, Case{"{Alt+2}{Alt+Q}q", "ABQ", 3, 2}}) {
    testing::Session session(c.script);
    int result = 0;
    std::string answers;
    session.host().onPresent([&](const pc::Frame& frame, pc::Micros) {
      if (frame.cursor.visible) answers += static_cast<char>(pc::CellCharacter(frame.video.at(15, 49)));
    });
    const bool returned = session.run([&](pc::Machine& m) { result = MenuSelect(m, TimeConstantsMenu(c.hotKeys)); });
    // When the script runs out while the menu still waits, run returns false and result keeps its
    // initial 0, as with "x{Enter}{Up}".
    EXPECT_EQ(returned, c.result != 0) << c.script;
    EXPECT_EQ(result, c.result) << c.script;
    EXPECT_EQ(session.host().bells(), c.beeps) << c.script;
    EXPECT_EQ(session.tones().size(), 3u * static_cast<std::size_t>(c.beeps)) << c.script;
    EXPECT_EQ(answers, std::string(answers.size(), ' ')) << c.script;  // every key wait shows empty brackets
  }
}

TEST(MenuSelect, CentresOnAHalfColumnByRoundingToEven) {
  // Columns 24 to 57 give a centre of 40.5, taken as 40: the title "MENU" starts at 38 and the
  // prompt " Go [ ]" at 36.5, taken as 36.
  const Menu menu{.at = {2, 24},
                  .style = FrameStyle::Double,
                  .textColor = 7,
                  .frameColor = 15,
                  .background = 1,
                  .title = "MENU",
                  .lines = {std::string(28, 'x')},
                  .prompt = " Go",
                  .hotKeys = "1"};
  testing::Session session("1");
  ASSERT_TRUE(session.run([&](pc::Machine& m) { MenuSelect(m, menu); }));
  // W = 28 + 3 = 31, so R = 24 + 31 + 2 = 57.
  EXPECT_EQ(session.text(2, 57, 57), "╗");
  EXPECT_EQ(session.text(3, 38, 41), "MENU");
  EXPECT_EQ(session.text(3, 37, 37), " ");
  EXPECT_EQ(session.text(7, 36, 42), " Go [1]");
  EXPECT_EQ(session.text(4, 24, 24), "╠");  // a double frame takes the double-sided divider
  EXPECT_EQ(session.text(6, 24, 24), "╠");
  EXPECT_EQ(session.text(8, 24, 57), "╚" + Times("═", 32) + "╝");
}

TEST(MenuSelect, ALongPromptSetsTheWidthByItself) {
  const Menu menu{.at = {1, 1},
                  .style = FrameStyle::Single,
                  .textColor = 7,
                  .frameColor = 15,
                  .background = 0,
                  .title = "T",
                  .lines = {"line"},
                  .prompt = std::string(30, 'p'),
                  .hotKeys = "1"};
  testing::Session session("1");
  ASSERT_TRUE(session.run([&](pc::Machine& m) { MenuSelect(m, menu); }));
  // W = 30 + 7 = 37, R = 1 + 37 + 2 = 40; a single frame takes the single-sided divider with double line.
  EXPECT_EQ(session.text(1, 40, 40), "┐");
  EXPECT_EQ(session.text(1, 41, 41), " ");
  EXPECT_EQ(session.text(3, 1, 40), "╞" + Times("═", 38) + "╡");
  // Centre 20.5 to 20, prompt column 20 - 34 / 2 = 3.
  EXPECT_EQ(session.text(6, 3, 36), std::string(30, 'p') + " [1]");
  EXPECT_EQ(session.text(7, 1, 1), "└");
}

TEST(RoundHalfEven, TakesHalvesToTheEvenNeighbour) {
  struct Case {
    double x;
    int expected;
  };
  // Halves go both ways, which tells this rule from rounding up or truncating: 40.5 falls to 40,
  // but 41.5 rises to 42.
  for (const Case& c : {Case{40.5, 40}, Case{41.5, 42}, Case{30.5, 30}, Case{40.4, 40}, Case{40.6, 41}, Case{-0.5, 0},
                        Case{-1.5, -2}, Case{33.0, 33}}) {
    EXPECT_EQ(RoundHalfEven(c.x), c.expected) << c.x;
  }
}

}  // namespace
}  // namespace drelk::screen
