// The painter: frames in, the bytes a terminal needs out. No terminal is involved.
#include "pc/terminal/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace drelk::pc {
namespace {

// xterm's strings, written out so that the test does not depend on a terminfo database.
TerminalCaps XtermCaps(ColorMode mode) {
  TerminalCaps caps;
  caps.mode = mode;
  caps.clear = "\x1b[H\x1b[2J";
  caps.showCursor = "\x1b[?25h";
  caps.hideCursor = "\x1b[?25l";
  caps.setShape = "\x1b[%p1%d q";
  caps.resetShape = "\x1b[2 q";
  return caps;
}

class PainterTest : public ::testing::Test {
 protected:
  void SetUp() override { video_.fill(MakeCell(' ', 0x07)); }
  std::string paint(int height = 25, int width = 80) { return painter_.paint(Frame{video_, cursor_}, height, width); }
  void put(int row, int column, std::string_view cp437, std::uint8_t attribute) {
    for (std::size_t i = 0; i < cp437.size(); ++i) {
      video_.write(VideoMemory::Offset(row, column + static_cast<int>(i)),
                   MakeCell(static_cast<std::uint8_t>(cp437[i]), attribute));
    }
  }

  CellPainter painter_{XtermCaps(ColorMode::Xterm256)};
  VideoMemory video_;
  CursorState cursor_;
};

TEST_F(PainterTest, FirstPaintDrawsEveryCellInTheCgaColours) {
  put(3, 5, "\xCD\xCD Volts", 0x1E);
  const std::string bytes = paint();
  // Blanks in light grey on the cube's black (16), never the themed colour 0 or the default.
  EXPECT_EQ(bytes.find("\x1b[m\x1b[H\x1b[2J\x1b[38;5;248;48;5;16m   "), 0u);
  EXPECT_NE(bytes.find("\x1b[38;5;227;48;5;19m\u2550\u2550 Volts\x1b[38;5;248;48;5;16m"), std::string::npos);
  EXPECT_EQ(bytes.find("\x1b[40m"), std::string::npos);
}

TEST_F(PainterTest, SendsOnlyWhatChanged) {
  paint();
  EXPECT_EQ(paint(), "") << "an unchanged frame";
  put(20, 70, "X", 0x07);
  EXPECT_EQ(paint(), "\x1b[20;70HX") << "one cell in the colours the terminal already has";
  put(20, 71, "Y", 0x0C);
  put(20, 75, "Z", 0x0C);
  EXPECT_EQ(paint(), "\x1b[38;5;203mY\x1b[3CZ") << "a move along the row, the colours set once";
  put(21, 1, "W", 0x8C);
  EXPECT_EQ(paint(), "\x1b[21H\x1b[5mW") << "blink added";
  put(21, 2, "V", 0x07);
  EXPECT_EQ(paint(), "\x1b[0;38;5;248;48;5;16mV") << "an attribute dropped resets them all";
}

TEST_F(PainterTest, ControlAndBlankCodesHaveGlyphs) {
  paint();
  put(1, 1, std::string_view("\x00\x01\x10\xFF\x7F", 5), 0x07);
  EXPECT_EQ(paint(), "\x1b[H \u263A\u25BA \u2302");
}

TEST_F(PainterTest, CursorShapeAndVisibility) {
  paint();
  cursor_ = {.row = 9, .column = 70, .visible = true, .startLine = 6, .endLine = 7};
  EXPECT_EQ(paint(), "\x1b[3 q\x1b[9;70H\x1b[?25h") << "a blinking underline at row 9, column 70";
  EXPECT_EQ(paint(), "");
  cursor_.startLine = 1;
  EXPECT_EQ(paint(), "\x1b[1 q") << "a blinking block";
  cursor_.visible = false;
  EXPECT_EQ(paint(), "\x1b[?25l");
}

TEST_F(PainterTest, LargerTerminalIsCentred) {
  put(1, 1, "A", 0x07);
  const std::string bytes = paint(30, 100);
  EXPECT_EQ(bytes.find("\x1b[3;11H"), bytes.find("\x1b[2J") + 4) << "two rows and ten columns in";
  EXPECT_EQ(bytes.find("\x1b[4;11H"), bytes.find("\x1b[3;11H") + 7 + 19 + 80) << "the next row after 80 cells";
}

TEST_F(PainterTest, SmallTerminalShowsTheNoticeAndTheScreenComesBack) {
  put(12, 14, "still here", 0x0F);
  cursor_.visible = true;
  paint();
  const std::string notice = paint(20, 70);
  EXPECT_NE(notice.find("\x1b[10;14Hdrelk needs a terminal of at least 80 x 25."), std::string::npos);
  EXPECT_NE(notice.find("\x1b[11;14HThis one is 70 x 20: please make it larger."), std::string::npos);
  EXPECT_NE(notice.find("\x1b[?25l"), std::string::npos) << "no cursor over the notice";
  EXPECT_EQ(paint(20, 70), "") << "drawn once per size";
  EXPECT_NE(paint(20, 75).find("75 x 20"), std::string::npos);
  const std::string back = paint(25, 80);
  EXPECT_NE(back.find("still here"), std::string::npos) << "the program's screen was kept";
  EXPECT_NE(back.find("\x1b[2J"), std::string::npos) << "the notice is cleared away";
}

TEST(PainterModes, MonochromeAndEightColours) {
  VideoMemory video;
  video.fill(MakeCell(' ', 0x07));
  video.write(0, MakeCell('R', 0x70));
  video.write(1, MakeCell('U', 0x09));
  video.write(2, MakeCell('#', 0x00));  // invisible on the monochrome adapter
  CellPainter mono(XtermCaps(ColorMode::Mono));
  const std::string m = mono.paint(Frame{video, {}}, 25, 80);
  EXPECT_NE(m.find("\x1b[2J\x1b[7mR\x1b[0;1;4mU\x1b[m "), std::string::npos);
  EXPECT_EQ(m.find('#'), std::string::npos);
  EXPECT_EQ(m.find("38;"), std::string::npos) << "no colours";

  CellPainter ansi8(XtermCaps(ColorMode::Ansi8));
  video.write(3, MakeCell('Y', 0x1E));  // yellow on blue: bold ANSI yellow on ANSI blue
  EXPECT_NE(ansi8.paint(Frame{video, {}}, 25, 80).find("\x1b[1;33;44mY"), std::string::npos);
}

TEST(PainterModes, LastCellIsSkippedWhereItWouldScroll) {
  VideoMemory video;
  video.fill(MakeCell('x', 0x07));
  TerminalCaps caps = XtermCaps(ColorMode::Ansi16);
  caps.lastCellScrolls = true;
  CellPainter painter(caps);
  const std::string bytes = painter.paint(Frame{video, {}}, 25, 80);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 'x'), kCells - 1);
  // With a wider terminal the screen's last cell is not the terminal's.
  CellPainter wide(caps);
  const std::string wider = wide.paint(Frame{video, {}}, 25, 81);
  EXPECT_EQ(std::count(wider.begin(), wider.end(), 'x'), kCells);
}

}  // namespace
}  // namespace drelk::pc
