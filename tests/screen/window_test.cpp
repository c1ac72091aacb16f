/*
 * Checks the window, divider, coloured text, beep and key prompt routines by what they leave in a
 * session's video memory, console, tone queue and bell count. DrawWindow and DrawDivider write
 * cells without moving the console's position, while ColorPrint and KeyPrompt leave their position
 * and colours behind in the console. The drawing and beep tests call the routine straight on the
 * machine. The KeyPrompt tests go through run with scripted keys, and a frame callback records the
 * cursor or the answer cell.
 */
#include "screen/window.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace drelk::screen {
namespace {

using pc::literals::operator""_cp;

std::string Times(std::string_view glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

TEST(DrawWindow, DrawsTheDataEntryWindowCellForCell) {
  testing::Session session;
  auto& m = session.machine();
  // Colours and a position unlike the window's own, so that any use of the console by DrawWindow
  // shows in the checks at the end.
  m.console().setColors(3, 1);
  m.console().locate(2, 2);
  DrawWindow(m, {4, 36, 20, 78}, {10, 0}, FrameStyle::DoubleHorizontal, "[ Data Entry ]");

  // The title starts three columns in from the left corner, at 39. Corner, 2 bars, 14 title cells,
  // 25 bars and corner make the 43 columns from 36 to 78.
  EXPECT_EQ(session.text(4, 36, 78), "╒══[ Data Entry ]" + Times("═", 25) + "╕");
  for (int row = 5; row <= 19; ++row) EXPECT_EQ(session.text(row, 36, 78), "│" + Times(" ", 41) + "│") << row;
  EXPECT_EQ(session.text(20, 36, 78), "╘" + Times("═", 41) + "╛");
  // Border, title and blank inside share one attribute, background 0 * 16 + 10.
  for (int row = 4; row <= 20; ++row) {
    for (int column = 36; column <= 78; ++column) ASSERT_EQ(session.attribute(row, column), 10) << row << "," << column;
  }
  // Nothing outside the window, and the console is untouched.
  EXPECT_EQ(m.video().at(4, 35), 0);
  EXPECT_EQ(m.video().at(21, 36), 0);
  EXPECT_EQ(m.video().at(4, 79), 0);
  EXPECT_EQ(m.console().row(), 2);
  EXPECT_EQ(m.console().column(), 2);
  EXPECT_EQ(m.console().foreground(), 3);
  EXPECT_EQ(m.console().background(), 1);
}

TEST(DrawWindow, EveryStyleHasItsCornersAndSidesAndAnEmptyTitleLeavesTheBorderWhole) {
  struct Case {
    FrameStyle style;
    const char* top;
    const char* middle;
    const char* bottom;
  };
  for (const Case& c : {Case{FrameStyle::Double, "╔═══╗", "║   ║", "╚═══╝"},
                        Case{FrameStyle::DoubleHorizontal, "╒═══╕", "│   │", "╘═══╛"},
                        Case{FrameStyle::DoubleVertical, "╓───╖", "║   ║", "╙───╜"},
                        Case{FrameStyle::Single, "┌───┐", "│   │", "└───┘"}}) {
    testing::Session session;
    DrawWindow(session.machine(), {2, 10, 4, 14}, {14, 9}, c.style, "");  // bg 9 acts as 1
    const int style = static_cast<int>(c.style);
    EXPECT_EQ(session.text(2, 10, 14), c.top) << style;
    EXPECT_EQ(session.text(3, 10, 14), c.middle) << style;
    EXPECT_EQ(session.text(4, 10, 14), c.bottom) << style;
    // Background 9 loses its 8 and gives 1 * 16 + 14 = 30. Used whole, it would set the
    // attribute's top bit, which makes text blink.
    EXPECT_EQ(session.attribute(3, 12), 1 * 16 + 14);
  }
}

TEST(DrawDivider, JoinsTheSideBordersOfItsStyle) {
  struct Case {
    FrameStyle style;
    int left;
    int right;
    const char* expected;
  };
  // On a span of one column both junctions fall on the same cell, and the right one is what
  // remains: 36 to 36 shows "╡".
  for (const Case& c : {Case{FrameStyle::DoubleHorizontal, 36, 40, "╞═══╡"}, Case{FrameStyle::Double, 36, 40, "╠═══╣"},
                        Case{FrameStyle::DoubleVertical, 36, 40, "╟───╢"}, Case{FrameStyle::Single, 36, 40, "├───┤"},
                        Case{FrameStyle::DoubleHorizontal, 36, 36, "╡"}}) {
    testing::Session session;
    auto& m = session.machine();
    m.console().locate(9, 9);
    DrawDivider(m, {6, c.left, c.right}, {10, 0}, c.style);
    EXPECT_EQ(session.text(6, c.left, c.right), c.expected)
        << static_cast<int>(c.style) << " " << c.left << ".." << c.right;
    EXPECT_EQ(session.attribute(6, c.left), 10);
    EXPECT_EQ(m.video().at(6, c.right + 1), 0);
    EXPECT_EQ(m.console().row(), 9);
  }
  testing::Session session;
  // across(6) keeps the rectangle's left and right columns, so the divider meets both side
  // borders: 78 - 36 - 1 = 41 bars between the junctions.
  DrawDivider(session.machine(), Rect{4, 36, 20, 78}.across(6), {10, 0}, FrameStyle::DoubleHorizontal);
  EXPECT_EQ(session.text(6, 36, 78), "╞" + Times("═", 41) + "╡");
}

TEST(ColorPrint, WritesAtThePositionAndLeavesItsColoursForLaterOutput) {
  testing::Session session;
  auto& m = session.machine();
  // Foreground 28 is 16 + 12: the 16 asks for blinking, which is bit 128 of the attribute, and 12
  // is the colour, so the cell holds 140.
  ColorPrint(m, {3, 10}, {28, 0}, "Hi");
  EXPECT_EQ(session.text(3, 10, 11), "Hi");
  EXPECT_EQ(session.attribute(3, 10), 128 + 12);  // blinking light red
  EXPECT_EQ(m.console().row(), 3);
  EXPECT_EQ(m.console().column(), 12);
  m.console().write("!");
  EXPECT_EQ(session.text(3, 12, 12), "!");
  EXPECT_EQ(session.attribute(3, 12), 128 + 12);
}

TEST(ErrorBeep, QueuesThreeOneTickTonesAndRingsTheBellOnce) {
  testing::Session session;
  auto& m = session.machine();
  ErrorBeep(m);
  ASSERT_EQ(session.tones().size(), 3u);
  const int expected[] = {1000, 1500, 600};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(session.tones()[i].frequency, expected[i]);
    EXPECT_EQ(session.tones()[i].steps, 22);
    // The tones follow each other without a gap: each starts exactly where the one before it ends.
    if (i > 0) {
      EXPECT_EQ(session.tones()[i].start, session.tones()[i - 1].start + session.tones()[i - 1].duration);
    }
  }
  EXPECT_EQ(session.host().bells(), 1);
  // Foreground: each request waited for the tones before it, so the call returns as the last begins.
  EXPECT_EQ(m.now(), session.tones()[2].start);
  // The whole beep lasts three ticks, about a sixth of a second.
  EXPECT_NEAR(static_cast<double>(session.tones()[2].start + session.tones()[2].duration), 3 * 54925.4, 2.0);
}

TEST(ErrorBeep, ReturnsAtOnceInBackgroundMode) {
  testing::Session session;
  auto& m = session.machine();
  m.tones().setMode(pc::ToneQueue::Mode::Background);
  ErrorBeep(m);
  ErrorBeep(m);
  EXPECT_EQ(m.now(), 0);
  ASSERT_EQ(session.tones().size(), 6u);
  // Five equal tones come before the sixth, three from the first call and two from the second, so
  // the second beep queues behind the first instead of replacing it.
  EXPECT_EQ(session.tones()[5].start, 5 * session.tones()[0].duration);
  EXPECT_EQ(session.host().bells(), 2);
}

TEST(KeyPrompt, ShowsThePromptAndEchoesOnePrintableKey) {
  testing::Session session("x");
  auto& m = session.machine();
  std::string key;
  std::optional<pc::CursorState> waiting;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros) { waiting = frame.cursor; });
  ASSERT_TRUE(session.run([&](pc::Machine& mm) { key = KeyPrompt(mm, {10, 54}, {12, 0}, "Selection "); }));
  EXPECT_EQ(key, "x");
  EXPECT_EQ(session.text(10, 54, 67), "Selection  [x]");
  EXPECT_EQ(session.text(10, 54, 67).size(), 14u);
  for (int column = 54; column <= 67; ++column) EXPECT_EQ(session.attribute(10, column), 12) << column;
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->row, 10);
  // "Selection " fills columns 54 to 63, then come a blank, "[" at 65, the answer at 66 and "]" at
  // 67.
  EXPECT_EQ(waiting->column, 66);
  EXPECT_TRUE(waiting->visible);
  EXPECT_EQ(waiting->startLine, 7);
  EXPECT_EQ(waiting->endLine, 7);
  // The frame kept by the callback still had the cursor on; by the time the prompt returns it is
  // hidden, and the echoed key has moved the console on to column 67.
  EXPECT_FALSE(m.console().cursor().visible);
  EXPECT_EQ(m.console().column(), 67);
  EXPECT_EQ(m.console().foreground(), 12);
  EXPECT_TRUE(session.tones().empty());
}

TEST(KeyPrompt, RefusesEveryKeyThatIsNotPrintableWithABeep) {
  // Each refused key beeps; the first acceptable one ends the prompt, letters keep their case.
  struct Case {
    const char* script;
    std::size_t beeps;
    const char* key;
  };
  // The accepted keys '!' (33) and '~' (126) stand at the two ends of the printable range: the
  // blank just below and code 127 just above are refused. For " {Enter}{Left}Q" that makes 3
  // beeps, 9 tones and the answer Q.
  for (const Case& c : {Case{" {Enter}{Left}Q", 3, "Q"}, Case{"{Esc}{Tab}{F1}{Bksp}!", 4, "!"},
                        Case{"{Code 127}{Code 230}~", 2, "~"}, Case{"{Ctrl+A}{Del}{Ctrl+Right}a", 3, "a"}}) {
    testing::Session session(c.script);
    std::string key;
    std::string answers;  // the answer cell at every wait
    session.host().onPresent([&](const pc::Frame& frame, pc::Micros) {
      // Only frames with a visible cursor count, so the echo of the accepted key stays out and a
      // refused key left between the brackets would show up.
      if (frame.cursor.visible) answers += static_cast<char>(pc::CellCharacter(frame.video.at(10, 66)));
    });
    ASSERT_TRUE(session.run([&](pc::Machine& m) { key = KeyPrompt(m, {10, 54}, {12, 0}, "Selection "); })) << c.script;
    EXPECT_EQ(key, c.key) << c.script;
    EXPECT_EQ(session.tones().size(), 3 * c.beeps) << c.script;
    EXPECT_EQ(session.host().bells(), static_cast<int>(c.beeps)) << c.script;
    EXPECT_EQ(answers, std::string(answers.size(), ' ')) << c.script;
    EXPECT_EQ(session.text(10, 54, 67), "Selection  [" + std::string(c.key) + "]") << c.script;
  }
}

}  // namespace
}  // namespace drelk::screen
