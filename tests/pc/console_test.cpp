/*
 * Checks the 80 by 25 cell memory and the console that writes into it. A cell holds the character
 * in its low byte and the attribute in its high byte; the console adds the current colours, a
 * cursor and scrolling.
 */
#include "pc/console.h"

#include <gtest/gtest.h>

namespace drelk::pc {
namespace {

TEST(VideoMemory, WritesOutsideTheScreenAreClipped) {
  VideoMemory video;
  video.write(-1, 0x0741);
  video.write(kCells, 0x0741);
  video.write(kCells - 1, 0x0742);
  EXPECT_EQ(video.at(25, 80), 0x0742);
  EXPECT_EQ(video.read(kCells), 0);
  // Fresh memory is all zero, so a stray write would show up here.
  for (int i = 0; i < kCells - 1; ++i) ASSERT_EQ(video.read(i), 0) << i;
}

TEST(Console, AttributeCombinesColoursAndBlink) {
  VideoMemory video;
  Console console(video);
  struct Case {
    int fg, bg, attribute;
  };
  // Foreground 16 and up sets the blink bit: 28 = 16 + 12 gives 0x8C. The background keeps three
  // bits, so 11 becomes 3 and gives 0x34.
  for (const Case& c : {Case{7, 0, 0x07}, Case{14, 3, 0x3E}, Case{28, 0, 0x8C}, Case{16, 7, 0xF0}, Case{4, 11, 0x34}}) {
    console.setColors(c.fg, c.bg);
    EXPECT_EQ(console.attribute(), c.attribute) << c.fg << " on " << c.bg;
  }
}

TEST(Console, WriteAdvancesAndWrapsAfterColumn80) {
  VideoMemory video;
  Console console(video);
  console.setColors(14, 1);
  console.locate(3, 78);
  console.write("ABCDE");
  EXPECT_EQ(video.at(3, 78), 0x1E41);
  EXPECT_EQ(video.at(3, 80), 0x1E43);
  EXPECT_EQ(video.at(4, 1), 0x1E44);
  EXPECT_EQ(video.at(4, 2), 0x1E45);
  EXPECT_EQ(console.row(), 4);
  EXPECT_EQ(console.column(), 3);
}

// The wrap is put off until another character comes, so a full screen can be drawn without losing
// its top row.
TEST(Console, FillingColumn80DoesNotScrollUntilTheNextCharacter) {
  VideoMemory video;
  Console console(video);
  console.locate(25, 80);
  console.write("X");
  EXPECT_EQ(video.characterAt(25, 80), 'X');
  console.write("Y");
  EXPECT_EQ(video.characterAt(24, 80), 'X');
  EXPECT_EQ(video.characterAt(25, 1), 'Y');
}

TEST(Console, LineBreakOnTheBottomRowScrolls) {
  VideoMemory video;
  Console console(video);
  console.locate(1, 1);
  console.write("top");
  console.locate(25, 5);
  console.write("bottom");
  console.setColors(7, 1);
  console.lineBreak();
  EXPECT_EQ(console.row(), 25);
  EXPECT_EQ(console.column(), 1);
  // Row 2, never written and so still zero, has moved up over "top".
  EXPECT_EQ(video.characterAt(1, 1), 0);
  EXPECT_EQ(video.characterAt(24, 5), 'b');
  // The row scrolled in is blank in the colours set just before the break, not those of the old
  // text.
  EXPECT_EQ(video.at(25, 1), MakeCell(' ', 0x17));
}

TEST(Console, ClearScreenUsesTheCurrentColoursAndHomesTheCursor) {
  VideoMemory video;
  Console console(video);
  console.setColors(4, 3);
  console.locate(10, 10);
  console.clearScreen();
  for (std::uint16_t cell : video.cells()) ASSERT_EQ(cell, MakeCell(' ', 0x34));
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
}

}  // namespace
}  // namespace drelk::pc
