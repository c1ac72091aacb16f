// The painter: frames in, the bytes a terminal needs out. No terminal is involved.
#include "pc/terminal/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <string>
#include <vector>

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
  // The blanks after it need only their background back.
  EXPECT_NE(bytes.find("\x1b[38;5;227;48;5;19m\u2550\u2550 Volts\x1b[48;5;16m  "), std::string::npos);
  EXPECT_EQ(bytes.find("\x1b[40m"), std::string::npos);
}

TEST_F(PainterTest, SendsOnlyWhatChanged) {
  paint();
  EXPECT_EQ(paint(), "") << "an unchanged frame";
  put(20, 70, "X", 0x07);
  EXPECT_EQ(paint(), "\x1b[20;70HX") << "one cell in the colours the terminal already has";
  put(20, 71, "Y", 0x0C);
  put(20, 75, "Z", 0x0C);
  EXPECT_EQ(paint(), "\x1b[38;5;203mY   Z") << "the blanks in between sent again, shorter than a move";
  put(21, 1, "W", 0x8C);
  EXPECT_EQ(paint(), "\r\n\x1b[5mW") << "blink added, at the start of the next row";
  put(21, 2, "V", 0x07);
  EXPECT_EQ(paint(), "\x1b[25;38;5;248mV") << "blink dropped on its own, the background kept";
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

// The shortest forms, one change on a screen already painted (blanks, or 'x's, in light grey).
TEST(PainterForms, ShortestSequences) {
  struct Put {
    int row, column;
    std::string text;
    std::uint8_t attribute;
  };
  const struct {
    const char* what;
    ColorMode mode;
    bool hpa, bce;
    char base;
    std::vector<Put> puts;
    CursorState cursor;
    std::string expected;
  } cases[] = {
      {"foreground only",
       ColorMode::Xterm256,
       false,
       false,
       ' ',
       {{5, 1, "A", 0x0C}, {5, 2, "B", 0x0A}},
       {},
       "\x1b[5H\x1b[38;5;203mA\x1b[38;5;83mB"},
      {"background only", ColorMode::Xterm256, false, false, ' ', {{5, 1, "A", 0x17}}, {}, "\x1b[5H\x1b[48;5;19mA"},
      {"blanks keep the foreground",
       ColorMode::Xterm256,
       false,
       false,
       ' ',
       {{5, 1, "  ", 0x4E}},
       {},
       "\x1b[5H\x1b[48;5;124m  "},
      {"blanks before text take the text's colour",
       ColorMode::Xterm256,
       false,
       false,
       ' ',
       {{5, 1, " Z", 0x4E}},
       {},
       "\x1b[5H\x1b[38;5;227;48;5;124m Z"},
      {"back along the row with hpa",
       ColorMode::Xterm256,
       true,
       false,
       ' ',
       {{5, 10, "A", 0x07}},
       {.row = 5, .column = 3, .visible = true, .startLine = 6, .endLine = 7},
       "\x1b[5;10HA\x1b[3 q\x1b[3G\x1b[?25h"},
      {"back along the row without hpa",
       ColorMode::Xterm256,
       false,
       false,
       ' ',
       {{5, 10, "A", 0x07}},
       {.row = 5, .column = 3, .visible = true, .startLine = 6, .endLine = 7},
       "\x1b[5;10HA\x1b[3 q\x1b[5;3H\x1b[?25h"},
      {"back to the row's start",
       ColorMode::Xterm256,
       true,
       false,
       ' ',
       {{5, 10, "A", 0x07}},
       {.row = 5, .column = 1, .visible = true, .startLine = 6, .endLine = 7},
       "\x1b[5;10HA\x1b[3 q\r\x1b[?25h"},
      {"a long blank run erased",
       ColorMode::Xterm256,
       false,
       true,
       'x',
       {{5, 1, std::string(20, ' '), 0x07}},
       {},
       "\x1b[5H\x1b[20X\x1b[20C"},
      {"a long blank run without bce",
       ColorMode::Xterm256,
       false,
       false,
       'x',
       {{5, 1, std::string(20, ' '), 0x07}},
       {},
       "\x1b[5H" + std::string(20, ' ')},
      {"blanks to the row's end erased",
       ColorMode::Xterm256,
       false,
       true,
       'x',
       {{5, 61, std::string(20, ' '), 0x07}},
       {},
       "\x1b[5;61H\x1b[K"},
      {"a short blank run written", ColorMode::Xterm256, false, true, 'x', {{5, 1, "   ", 0x07}}, {}, "\x1b[5H   "},
      {"bold dropped on its own, 8 colours",
       ColorMode::Ansi8,
       false,
       false,
       ' ',
       {{5, 1, "A", 0x0F}, {5, 2, "B", 0x07}},
       {},
       "\x1b[5H\x1b[1mA\x1b[22mB"},
      {"a reset where it is shorter, monochrome",
       ColorMode::Mono,
       false,
       false,
       ' ',
       {{5, 1, "U", 0x09}, {5, 2, "N", 0x07}},
       {},
       "\x1b[5H\x1b[1;4mU\x1b[mN"},
      // In screen order: 4 + 5 + 1, 5 + 5 + 1, 2 + 5 + 1 = 29 bytes; both reds first: 27. Of the two
      // equally cheap first runs the earlier goes first.
      {"a later row first where that saves a colour change",
       ColorMode::Custom,
       false,
       false,
       ' ',
       {{5, 1, "R", 0x0C}, {5, 40, "G", 0x0A}, {6, 1, "R", 0x0C}},
       {},
       "\x1b[5H\x1b[91mR\r\nR\x1b[5;40H\x1b[92mG"},
  };
  for (const auto& c : cases) {
    TerminalCaps caps = XtermCaps(c.mode);
    caps.hpa = c.hpa;
    caps.bce = caps.ech = c.bce;
    CellPainter painter(caps);
    VideoMemory video;
    video.fill(MakeCell(static_cast<std::uint8_t>(c.base), 0x07));
    painter.paint(Frame{video, {}}, 25, 80);
    for (const Put& p : c.puts) {
      for (std::size_t i = 0; i < p.text.size(); ++i) {
        video.write(VideoMemory::Offset(p.row, p.column + static_cast<int>(i)),
                    MakeCell(static_cast<std::uint8_t>(p.text[i]), p.attribute));
      }
    }
    EXPECT_EQ(painter.paint(Frame{video, c.cursor}, 25, 80), c.expected) << c.what;
  }
}

TEST(PainterForms, ClearFillsTheCommonestBackgroundWhereTheTerminalHasBce) {
  VideoMemory video;
  video.fill(MakeCell(' ', 0x1F));
  video.write(VideoMemory::Offset(12, 40), MakeCell('A', 0x1F));
  TerminalCaps caps = XtermCaps(ColorMode::Custom);
  caps.bce = true;
  CellPainter painter(caps);
  EXPECT_EQ(painter.paint(Frame{video, {}}, 25, 80), "\x1b[m\x1b[44m\x1b[H\x1b[2J\x1b[12;40H\x1b[97mA\x1b[?25l");
  // A larger terminal keeps its margins in the default colours.
  CellPainter wide(caps);
  EXPECT_EQ(wide.paint(Frame{video, {}}, 25, 81).find("\x1b[44m\x1b[H"), std::string::npos);
}

TEST(PainterForms, RedefinedColoursGetTheCgaValuesExactly) {
  // xterm's initc takes components of 0..1000 and sends each back as 0..255, rounding down.
  TerminalCaps caps = XtermCaps(ColorMode::Custom);
  caps.initColor =
      "\x1b]4;%p1%d;rgb:%p2%{255}%*%{1000}%/%2.2X/%p3%{255}%*%{1000}%/%2.2X/%p4%{255}%*%{1000}%/%2.2X\x1b\\";
  const std::string setup = CellPainter(caps).colorSetup();
  struct Case {
    const char* what;
    const char* sent;
  };
  for (const Case& c :
       {Case{"black", "\x1b]4;0;rgb:00/00/00\x1b\\"}, Case{"blue", "\x1b]4;4;rgb:00/00/AA\x1b\\"},
        Case{"brown", "\x1b]4;3;rgb:AA/55/00\x1b\\"}, Case{"dark grey", "\x1b]4;8;rgb:55/55/55\x1b\\"},
        Case{"light red", "\x1b]4;9;rgb:FF/55/55\x1b\\"}, Case{"white", "\x1b]4;15;rgb:FF/FF/FF\x1b\\"}}) {
    EXPECT_NE(setup.find(c.sent), std::string::npos) << c.what << " in " << setup;
  }
}

// Whether a cell the test terminal shows has the look the painter was asked for. In monochrome no
// colours are sent: the terminal's defaults stand for light grey on black.
bool SameLookForTest(const CellStyle& got, const CellStyle& want, bool fgShows, ColorMode mode) {
  const bool mono = mode == ColorMode::Mono;
  const int gotBg = mono && got.bg == -1 ? 0 : got.bg;
  const int gotFg = mono && got.fg == -1 ? 7 : got.fg;
  if (gotBg != want.bg || got.blink != want.blink || got.underline != want.underline || got.reverse != want.reverse) {
    return false;
  }
  return !fgShows || (gotFg == want.fg && got.bold == want.bold);
}

// A small terminal that understands what the painter sends: it checks that the bytes show the
// frame, whatever forms and order the painter chose.
class Screen {
 public:
  struct Cell {
    char32_t glyph = U' ';
    CellStyle look{.fg = -1, .bg = -1};
  };
  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences";
        std::size_t j = i + 2;
        while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';' ||
                                    bytes[j] == '?' || bytes[j] == ' ')) {
          ++j;
        }
        ASSERT_LT(j, bytes.size());
        csi(std::string(bytes.substr(i + 2, j - i - 2)), bytes[j]);
        i = j + 1;
      } else if (b == '\r') {
        column_ = 0;
        pending_ = false;
        ++i;
      } else if (b == '\n') {
        ASSERT_LT(row_, 24) << "a line feed at the bottom would scroll";
        ++row_;
        ++i;
      } else {
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (pending_) {
          ASSERT_LT(row_, 24) << "a wrap at the bottom would scroll";
          ++row_;
          column_ = 0;
          pending_ = false;
        }
        cells_[row_][column_] = Cell{c, pen_};
        if (column_ == 79) {
          pending_ = true;
        } else {
          ++column_;
        }
      }
    }
  }
  const Cell& at(int row, int column) const { return cells_[row][column]; }

 private:
  void csi(const std::string& params, char final) {
    std::vector<int> n;
    if (!params.empty() && (params[0] == '?' || params.back() == ' ')) return;  // cursor visibility and shape
    for (std::size_t p = 0;;) {
      const std::size_t q = params.find(';', p);
      const std::string one = params.substr(p, q == std::string::npos ? std::string::npos : q - p);
      n.push_back(one.empty() ? 0 : std::stoi(one));
      if (q == std::string::npos) break;
      p = q + 1;
    }
    const int first = std::max(1, n[0]);
    pending_ = false;
    switch (final) {
      case 'H':
        row_ = first - 1;
        column_ = n.size() > 1 ? std::max(1, n[1]) - 1 : 0;
        break;
      case 'C':
        column_ = std::min(79, column_ + first);
        break;
      case 'G':
        column_ = first - 1;
        break;
      case 'X':
        for (int c = column_; c < std::min(80, column_ + first); ++c)
          cells_[row_][c] = Cell{U' ', {.fg = -1, .bg = pen_.bg}};
        break;
      case 'K':
        for (int c = column_; c < 80; ++c) cells_[row_][c] = Cell{U' ', {.fg = -1, .bg = pen_.bg}};
        break;
      case 'J':
        for (auto& line : cells_) line.fill(Cell{U' ', {.fg = -1, .bg = pen_.bg}});
        break;
      case 'm':
        for (std::size_t k = 0; k < n.size(); ++k) {
          const int v = n[k];
          if (v == 0) pen_ = CellStyle{.fg = -1, .bg = -1};
          if (v == 1) pen_.bold = true;
          if (v == 22) pen_.bold = false;
          if (v == 4 || v == 24) pen_.underline = v == 4;
          if (v == 5 || v == 25) pen_.blink = v == 5;
          if (v == 7 || v == 27) pen_.reverse = v == 7;
          if (v >= 30 && v <= 37) pen_.fg = v - 30;
          if (v >= 90 && v <= 97) pen_.fg = v - 90 + 8;
          if (v >= 40 && v <= 47) pen_.bg = v - 40;
          if ((v == 38 || v == 48) && k + 2 < n.size() && n[k + 1] == 5) {
            (v == 38 ? pen_.fg : pen_.bg) = n[k + 2];
            k += 2;
          }
        }
        break;
      default:
        FAIL() << "unexpected CSI " << params << final;
    }
  }
  std::array<std::array<Cell, 80>, 25> cells_{};
  CellStyle pen_{.fg = -1, .bg = -1};
  int row_ = 0;
  int column_ = 0;
  bool pending_ = false;
};

// Random screens and random changes to them, in every mode and with every set of caps: what the
// terminal shows matches the frame in every cell (a blank's foreground aside).
TEST(PainterForms, EveryPaintShowsTheFrame) {
  std::mt19937 random(7);
  for (const ColorMode mode :
       {ColorMode::Mono, ColorMode::Ansi8, ColorMode::Ansi16, ColorMode::Xterm256, ColorMode::Custom}) {
    for (int capsSet = 0; capsSet < 4; ++capsSet) {
      TerminalCaps caps = XtermCaps(mode);
      caps.hpa = (capsSet & 1) != 0;
      caps.bce = caps.ech = (capsSet & 2) != 0;
      CellPainter painter(caps);
      Screen screen;
      VideoMemory video;
      const std::uint8_t characters[] = {' ', ' ', 0, 255, 'a', 'Q', 176, 219, 205, 1};
      auto randomCell = [&] {
        return MakeCell(characters[random() % std::size(characters)], static_cast<std::uint8_t>(random() % 256));
      };
      for (int i = 0; i < kCells; ++i) video.write(i, randomCell());
      for (int frame = 0; frame < 12; ++frame) {
        if (frame > 0) {
          // Runs of one attribute, single cells, now and then a whole new background.
          const int changes = 1 + static_cast<int>(random() % 40);
          for (int n = 0; n < changes; ++n) {
            const int at = static_cast<int>(random() % kCells);
            const int length = 1 + static_cast<int>(random() % 30);
            const auto cell = randomCell();
            for (int i = at; i < std::min(kCells, at + length); ++i)
              video.write(i, frame % 5 == 0 ? cell : randomCell());
          }
        }
        CursorState cursor{.row = 1 + static_cast<int>(random() % 25),
                           .column = 1 + static_cast<int>(random() % 80),
                           .visible = true,
                           .startLine = 6,
                           .endLine = 7};
        screen.feed(painter.paint(Frame{video, cursor}, 25, 80));
        for (int i = 0; i < kCells; ++i) {
          const auto cell = video.read(i);
          const CellStyle want = StyleOf(CellAttribute(cell), mode);
          const char32_t glyph = want.blank ? U' ' : GlyphOf(CellCharacter(cell));
          const Screen::Cell& got = screen.at(i / kColumns, i % kColumns);
          const bool fgShows = glyph != U' ' || want.underline || want.reverse;
          const std::string where = "mode " + std::to_string(static_cast<int>(mode)) + " caps " +
                                    std::to_string(capsSet) + " frame " + std::to_string(frame) + " cell " +
                                    std::to_string(i);
          ASSERT_EQ(got.glyph, glyph) << where;
          ASSERT_TRUE(SameLookForTest(got.look, want, fgShows, mode)) << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace drelk::pc
