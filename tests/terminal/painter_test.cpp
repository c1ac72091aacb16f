// The painter: frames in, the bytes a terminal needs out. No terminal is involved.
#include "hosts/terminal/painter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "hosts/terminal/locale_charset.h"
#include "hosts/terminal/terminfo.h"

namespace drelk::pc {
namespace {

// xterm's strings, written out so that the test does not depend on a terminfo database.
TerminalCaps XtermCaps(ColorMode mode) {
  TerminalCaps caps;
  caps.mode = mode;
  caps.clear = "\x1b[H\x1b[2J";
  caps.reset = "\x1b[m";
  caps.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  caps.eraseLine = "\x1b[K";
  caps.ansiCup = caps.cuf = caps.lineFeed = caps.ansiSgr = caps.sgrDelta = caps.wrapsAtMargin = true;
  caps.bold = caps.dim = caps.underline = caps.blink = caps.reverse = true;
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
  EXPECT_NE(notice.find("\x1b[9;14Hdrelk needs a terminal of at least 80 x 25."), std::string::npos);
  EXPECT_NE(notice.find("\x1b[10;14HThis one is 70 x 20: please make it larger."), std::string::npos);
  EXPECT_NE(notice.find("\x1b[11;27HCtrl+C ends drelk."), std::string::npos);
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
       "\x1b[5;10HA\x1b[3 q\r\x1b[2C\x1b[?25h"},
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
  const std::string setup = CellPainter(caps).setup();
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
  return !fgShows || (gotFg == want.fg && got.bold == want.bold && got.dim == want.dim);
}

// A small terminal that understands what the painter sends: it checks that the bytes show the
// frame, whatever forms and order the painter chose. It knows the ECMA-48 sequences the painter
// builds, the character-set switches of terminfo's smacs/rmacs/enacs (ESC ( 0, ESC ) 0, SO, SI,
// SGR 11/10) and insert mode or ich1; anything else fails the test. utf8: the bytes are UTF-8,
// else one byte a cell. xenl: a glyph in the last column leaves a wrap pending; without, the cursor
// wraps at once (and in the bottom row the terminal would scroll).
class Screen {
 public:
  struct Cell {
    char32_t glyph = U' ';
    CellStyle look{.fg = -1, .bg = -1};
    bool acs = false;  // drawn from the line-drawing set
  };
  explicit Screen(bool utf8 = true, bool xenl = true) : utf8_(utf8), xenl_(xenl) {}
  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        if (bytes[i + 1] == '(' || bytes[i + 1] == ')') {
          ASSERT_LT(i + 2, bytes.size());
          (bytes[i + 1] == '(' ? g0Lines_ : g1Lines_) = bytes[i + 2] == '0';
          i += 3;
          continue;
        }
        if (bytes[i + 1] == ']') {  // OSC (initc), to BEL or ST
          const std::size_t end = bytes.find_first_of("\a\x1b", i + 2);
          ASSERT_NE(end, std::string_view::npos);
          i = end + (bytes[end] == '\a' ? 1 : 2);
          continue;
        }
        if (bytes[i + 1] == 'M') {  // reverse index
          ASSERT_FALSE(pending_) << "where the cursor stands at a pending wrap is the terminal's own";
          ASSERT_GT(row_, 0) << "a reverse index at the top would scroll";
          --row_;
          i += 2;
          continue;
        }
        ASSERT_EQ(bytes[i + 1], '[') << "only CSI, OSC and character sets";
        std::size_t j = i + 2;
        while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';' ||
                                    bytes[j] == '?' || bytes[j] == ' ')) {
          ++j;
        }
        ASSERT_LT(j, bytes.size());
        csi(std::string(bytes.substr(i + 2, j - i - 2)), bytes[j]);
        i = j + 1;
      } else if (b == 0x0e || b == 0x0f) {
        shifted_ = b == 0x0e;
        ++i;
      } else if (b == '\r') {
        column_ = 0;
        pending_ = false;
        ++i;
      } else if (b == '\b') {
        ASSERT_FALSE(pending_) << "where the cursor stands at a pending wrap is the terminal's own";
        column_ = std::max(0, column_ - 1);
        ++i;
      } else if (b == '\n') {
        ASSERT_FALSE(pending_) << "where the cursor stands at a pending wrap is the terminal's own";
        ASSERT_LT(row_, 24) << "a line feed at the bottom would scroll";
        ++row_;
        ++i;
      } else {
        ASSERT_GE(b, 0x20) << "a control character the painter never sends";
        const int length = !utf8_ ? 1 : b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (pending_) {
          ASSERT_LT(row_, 24) << "a wrap at the bottom would scroll";
          ++row_;
          column_ = 0;
          pending_ = false;
        }
        const bool acs = shifted_ ? g1Lines_ : g0Lines_ || sgrLines_;
        if (insert_) {
          for (int k = 79; k > column_; --k) cells_[row_][k] = cells_[row_][k - 1];
        }
        cells_[row_][column_] = Cell{c, pen_, acs};
        if (column_ < 79) {
          ++column_;
        } else if (xenl_) {
          pending_ = true;
        } else {
          ASSERT_LT(row_, 24) << "the bottom-right cell written on a terminal that scrolls on it";
          ++row_;
          column_ = 0;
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
    if (std::string_view("ABCDGdXK").find(final) != std::string_view::npos) {
      ASSERT_FALSE(pending_) << "a relative move or an erase (CSI " << params << final << ") at a pending wrap";
    }
    if (final != 'm') pending_ = false;  // an SGR leaves a pending wrap pending
    switch (final) {
      case 'A':
        row_ = std::max(0, row_ - first);
        break;
      case 'B':
        row_ = std::min(24, row_ + first);
        break;
      case 'D':
        column_ = std::max(0, column_ - first);
        break;
      case 'd':
        row_ = first - 1;
        break;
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
      case '@':
        for (int k = 79; k > column_; --k) cells_[row_][k] = cells_[row_][k - 1];
        cells_[row_][column_] = Cell{U' ', {.fg = -1, .bg = pen_.bg}};
        break;
      case 'h':
      case 'l':
        if (n[0] == 34) break;  // screen's cursor visibility
        ASSERT_EQ(n[0], 4) << "only insert mode";
        insert_ = final == 'h';
        break;
      case 'm':
        for (std::size_t k = 0; k < n.size(); ++k) {
          const int v = n[k];
          if (v == 0) pen_ = CellStyle{.fg = -1, .bg = -1};
          if (v == 1) pen_.bold = true;
          if (v == 2) pen_.dim = true;
          if (v == 22) pen_.bold = pen_.dim = false;
          if (v == 4 || v == 24) pen_.underline = v == 4;
          if (v == 5 || v == 25) pen_.blink = v == 5;
          if (v == 7 || v == 27) pen_.reverse = v == 7;
          if (v == 10 || v == 11) sgrLines_ = v == 11;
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
  bool utf8_;
  bool xenl_;
  std::array<std::array<Cell, 80>, 25> cells_{};
  CellStyle pen_{.fg = -1, .bg = -1};
  int row_ = 0;
  int column_ = 0;
  bool pending_ = false;
  bool insert_ = false;
  bool g0Lines_ = false;   // ESC ( 0
  bool g1Lines_ = false;   // ESC ) 0
  bool shifted_ = false;   // SO: G1 in use
  bool sgrLines_ = false;  // SGR 11 (the ansi entry's smacs)
};

// What a terminal with these caps must show for a cell: its look without the attributes the
// terminal lacks, and its glyph (UTF-8's, or in ASCII the terminal's line-drawing character where it
// has one, else the ASCII stand-in).
Screen::Cell ExpectedCell(const TerminalCaps& caps, std::uint16_t cell) {
  CellStyle want = StyleOf(CellAttribute(cell), caps.mode);
  want.bold = want.bold && caps.bold;
  want.dim = want.dim && caps.dim;
  want.underline = want.underline && caps.underline;
  want.blink = want.blink && caps.blink;
  want.reverse = want.reverse && caps.reverse;
  const std::uint8_t character = CellCharacter(cell);
  Screen::Cell expected{.glyph = U' ', .look = want};
  if (want.blank || GlyphOf(character) == U' ') return expected;
  if (caps.charset == Charset::Utf8) {
    expected.glyph = GlyphOf(character);
    return expected;
  }
  expected.glyph = static_cast<unsigned char>(AsciiStandIn(character));
  const char letter = LineDrawingOf(character);
  for (std::size_t i = 0; letter != '\0' && i + 1 < caps.acsMap.size(); i += 2) {
    if (caps.acsMap[i] == letter) {
      expected.glyph = static_cast<unsigned char>(caps.acsMap[i + 1]);
      expected.acs = true;
    }
  }
  return expected;
}

// Paints random screens and random changes to them on a painter with these caps and checks that
// the terminal shows every cell of every frame (a blank's foreground aside).
void ExpectPaintsShowTheFrames(const TerminalCaps& caps, bool xenl, int frames, std::mt19937& random,
                               const std::string& what) {
  CellPainter painter(caps);
  Screen screen(caps.charset == Charset::Utf8, xenl);
  screen.feed(painter.setup());
  VideoMemory video;
  const std::uint8_t characters[] = {' ', ' ', 0, 255, 'a', 'Q', 176, 219, 205, 1, 196, 201, 230, 234};
  auto randomCell = [&] {
    return MakeCell(characters[random() % std::size(characters)], static_cast<std::uint8_t>(random() % 256));
  };
  for (int i = 0; i < kCells; ++i) video.write(i, randomCell());
  for (int frame = 0; frame < frames; ++frame) {
    if (frame > 0) {
      // Runs of one attribute, single cells, now and then a whole new background.
      const int changes = 1 + static_cast<int>(random() % 40);
      for (int n = 0; n < changes; ++n) {
        const int at = static_cast<int>(random() % kCells);
        const int length = 1 + static_cast<int>(random() % 30);
        const auto cell = randomCell();
        for (int i = at; i < std::min(kCells, at + length); ++i) video.write(i, frame % 5 == 0 ? cell : randomCell());
      }
    }
    // Now and then the bottom-right corner changes on its own.
    if (frame % 3 == 1) video.write(kCells - 1, randomCell());
    CursorState cursor{.row = 1 + static_cast<int>(random() % 25),
                       .column = 1 + static_cast<int>(random() % 80),
                       .visible = true,
                       .startLine = 6,
                       .endLine = 7};
    screen.feed(painter.paint(Frame{video, cursor}, 25, 80));
    for (int i = 0; i < kCells; ++i) {
      const Screen::Cell want = ExpectedCell(caps, video.read(i));
      const Screen::Cell& got = screen.at(i / kColumns, i % kColumns);
      const bool fgShows = want.glyph != U' ' || want.look.underline || want.look.reverse;
      const std::string where = what + " frame " + std::to_string(frame) + " cell " + std::to_string(i);
      if (i == kCells - 1 && caps.lastCellScrolls && caps.insertOn.empty()) {
        EXPECT_EQ(got.glyph, U' ') << where << ": never written";
        continue;
      }
      ASSERT_EQ(got.glyph, want.glyph) << where;
      if (want.glyph != U' ') {
        ASSERT_EQ(got.acs, want.acs) << where;
      }
      ASSERT_TRUE(SameLookForTest(got.look, want.look, fgShows, caps.mode)) << where;
    }
  }
}

// The terminal's relative moves, where they are shorter: a glyph changed on a screen of blanks,
// then a second one or the cursor (row 0: none). At the right margin a wrap is pending, and where
// the cursor then stands differs between terminals: only a CR or an absolute move may leave it.
TEST(PainterForms, RelativeMoves) {
  const struct {
    const char* what;
    bool relative;  // the terminal has VPA, CUU, CUD, CUB, BS and RI
    bool hpa;
    int row, column;              // of the first glyph, A
    int nextRow, nextColumn;      // of the second, B
    int cursorRow, cursorColumn;  // of the cursor, shown
    std::string expected;
    std::uint8_t nextAttribute = 0x07;
  } cases[] = {
      {"a line feed a row down", true, true, 5, 10, 0, 0, 6, 11, "\x1b[5;10HA\x1b[3 q\n\x1b[?25h"},
      {"a reverse index a row up", true, true, 6, 10, 0, 0, 5, 11, "\x1b[6;10HA\x1b[3 q\x1bM\x1b[?25h"},
      {"CUU where it is shorter than VPA", true, true, 20, 10, 0, 0, 15, 11, "\x1b[20;10HA\x1b[3 q\x1b[5A\x1b[?25h"},
      {"VPA where it is shorter than CUU", true, true, 20, 10, 0, 0, 5, 11, "\x1b[20;10HA\x1b[3 q\x1b[5d\x1b[?25h"},
      {"CUD where it is shorter than line feeds", true, true, 5, 10, 0, 0, 12, 11,
       "\x1b[5;10HA\x1b[3 q\x1b[7B\x1b[?25h"},
      {"backspaces a few columns back", true, true, 5, 40, 0, 0, 5, 38, "\x1b[5;40HA\x1b[3 q\b\b\b\x1b[?25h"},
      {"CUB where the terminal has no HPA", true, false, 5, 40, 0, 0, 5, 20, "\x1b[5;40HA\x1b[3 q\x1b[21D\x1b[?25h"},
      {"down and back together", true, true, 5, 40, 0, 0, 7, 38, "\x1b[5;40HA\x1b[3 q\n\n\b\b\b\x1b[?25h"},
      {"a CR, a line feed and the cells in between again", true, true, 5, 40, 6, 3, 0, 0, "\x1b[5;40HA\r\n  B"},
      {"a line feed and the cells in between again", true, true, 5, 40, 6, 43, 0, 0, "\x1b[5;40HA\n  B"},
      {"off the margin a CR first", true, true, 5, 80, 0, 0, 5, 79, "\x1b[5;80HA\x1b[3 q\r\x1b[79G\x1b[?25h"},
      {"off the margin to the next row's start: the wrap", true, true, 5, 80, 6, 1, 0, 0, "\x1b[5;80HAB"},
      {"the wrap, an SGR before the glyph", true, true, 5, 80, 6, 1, 0, 0, "\x1b[5;80HA\x1b[38;5;203mB", 0x0C},
      {"off the margin, below: as long as CUP", true, true, 5, 80, 6, 80, 0, 0, "\x1b[5;80HA\x1b[6;80HB"},
      {"off the margin, a row up to its start", true, true, 6, 80, 0, 0, 5, 1, "\x1b[6;80HA\x1b[3 q\r\x1bM\x1b[?25h"},
      {"without the relative moves", false, true, 20, 10, 0, 0, 15, 11, "\x1b[20;10HA\x1b[3 q\x1b[15;11H\x1b[?25h"},
      {"without them, a row up", false, false, 6, 10, 0, 0, 5, 11, "\x1b[6;10HA\x1b[3 q\x1b[5;11H\x1b[?25h"},
  };
  for (const auto& c : cases) {
    TerminalCaps caps = XtermCaps(ColorMode::Xterm256);
    caps.hpa = c.hpa;
    caps.vpa = caps.cuu = caps.cud = caps.cub = caps.backspace = caps.reverseIndex = c.relative;
    CellPainter painter(caps);
    VideoMemory video;
    video.fill(MakeCell(' ', 0x07));
    Screen screen;
    screen.feed(painter.paint(Frame{video, {}}, 25, 80));
    video.write(VideoMemory::Offset(c.row, c.column), MakeCell('A', 0x07));
    if (c.nextRow > 0) video.write(VideoMemory::Offset(c.nextRow, c.nextColumn), MakeCell('B', c.nextAttribute));
    CursorState cursor;
    if (c.cursorRow > 0) {
      cursor = {.row = c.cursorRow, .column = c.cursorColumn, .visible = true, .startLine = 6, .endLine = 7};
    }
    const std::string bytes = painter.paint(Frame{video, cursor}, 25, 80);
    EXPECT_EQ(bytes, c.expected) << c.what;
    // The terminal takes them so: the glyphs where they belong, no move at a pending wrap.
    screen.feed(bytes);
    EXPECT_EQ(screen.at(c.row - 1, c.column - 1).glyph, U'A') << c.what;
    if (c.nextRow > 0) {
      EXPECT_EQ(screen.at(c.nextRow - 1, c.nextColumn - 1).glyph, U'B') << c.what;
    }
  }
}

// Random screens and random changes to them, in every mode and with every set of caps.
TEST(PainterForms, EveryPaintShowsTheFrame) {
  std::mt19937 random(7);
  for (const ColorMode mode :
       {ColorMode::Mono, ColorMode::Ansi8, ColorMode::Ansi16, ColorMode::Xterm256, ColorMode::Custom}) {
    for (int capsSet = 0; capsSet < 8; ++capsSet) {
      TerminalCaps caps = XtermCaps(mode);
      caps.hpa = (capsSet & 1) != 0;
      caps.bce = caps.ech = (capsSet & 2) != 0;
      caps.vpa = caps.cuu = caps.cud = caps.cub = caps.backspace = caps.reverseIndex = (capsSet & 4) != 0;
      ExpectPaintsShowTheFrames(caps, true, 12, random,
                                "mode " + std::to_string(static_cast<int>(mode)) + " caps " + std::to_string(capsSet));
    }
  }
}

// The caps of a terminal from the terminfo database (every entry here is in ncurses-base).
TerminalCaps CapsOf(const char* term, bool mono, Charset charset) {
  const int fd = open("/dev/null", O_WRONLY);
  EXPECT_TRUE(SetUpTerminfo(term, fd)) << term;
  TerminalCaps caps = CapsFromTerminfo(mono, charset);
  close(fd);
  return caps;
}

// Real terminals as terminfo describes them, in both charsets: the bytes show every frame; the
// bottom-right cell is drawn where the terminal would scroll on it and can insert (ansi, with ich1).
TEST(PainterTerminals, EveryPaintShowsTheFrameOnRealTerminals) {
  const struct {
    const char* term;
    bool xenl;
  } terminals[] = {{"xterm-256color", true}, {"tmux-256color", true}, {"screen-256color", true},
                   {"linux", true},          {"vt100", true},         {"vt102", true},
                   {"ansi", false}};
  std::mt19937 random(11);
  for (const auto& t : terminals) {
    for (const Charset charset : {Charset::Utf8, Charset::Ascii}) {
      for (const bool mono : {false, true}) {
        const TerminalCaps caps = CapsOf(t.term, mono, charset);
        ExpectPaintsShowTheFrames(
            caps, t.xenl, 6, random,
            std::string(t.term) + (charset == Charset::Utf8 ? " utf-8" : " ascii") + (mono ? " mono" : ""));
      }
    }
  }
}

// Everything a paint sends under a terminal (a first paint, changes, a resize to a small size and
// back): the bytes to check.
std::string PaintsUnder(const TerminalCaps& caps) {
  CellPainter painter(caps);
  VideoMemory video;
  for (int i = 0; i < kCells; ++i)
    video.write(i, MakeCell(static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i % 251)));
  CursorState cursor{.row = 3, .column = 4, .visible = true, .startLine = 1, .endLine = 7};
  std::string out = painter.setup() + painter.paint(Frame{video, cursor}, 25, 80);
  for (int i = 0; i < 200; ++i)
    video.write(i * 7, MakeCell(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3)));
  cursor.visible = false;
  out += painter.paint(Frame{video, cursor}, 25, 80);
  out += painter.paint(Frame{video, cursor}, 20, 70);
  out += painter.paint(Frame{video, cursor}, 30, 100);
  return out;
}

// A terminal without cursor addressing cannot show a screen: the host refuses it (as it refuses an
// unknown TERM). vt52 can, but its sequences are not ECMA-48's: all of them come from terminfo.
TEST(PainterTerminals, OnlyTheTerminalsOwnSequences) {
  const int fd = open("/dev/null", O_WRONLY);
  ASSERT_TRUE(SetUpTerminfo("dumb", fd));
  EXPECT_FALSE(TerminfoCanAddressCursor()) << "dumb has no cup";
  ASSERT_TRUE(SetUpTerminfo("vt100", fd));
  EXPECT_TRUE(TerminfoCanAddressCursor());
  close(fd);

  const std::string vt52 = PaintsUnder(CapsOf("vt52", false, Charset::Ascii));
  EXPECT_EQ(vt52.find("\x1b["), std::string::npos) << "no CSI on a vt52";
  EXPECT_NE(vt52.find("\x1bH\x1bJ"), std::string::npos) << "vt52's own clear";
  EXPECT_NE(vt52.find("\x1bY\"#"), std::string::npos) << "vt52's own cup to row 3, column 4";
  EXPECT_NE(vt52.find("\x1b"
                      "F"),
            std::string::npos)
      << "lines in vt52's graphics set";
}

// The moves the painter takes from terminfo, each only where the entry gives exactly the form the
// painter builds: cons25's hpa ends in a backquote and its ri is CSI T, vt52 moves with its own
// ESC A to ESC D, sun has only the one-column moves; the wrap only with am and xenl.
TEST(PainterTerminals, MovesTakenFromTerminfo) {
  const struct {
    const char* term;
    bool hpa, vpa, cuu, cud, cub, backspace, reverseIndex, wrapsAtMargin;
  } terminals[] = {
      {"xterm-256color", true, true, true, true, true, true, true, true},
      {"tmux-256color", true, true, true, true, true, true, true, true},
      {"linux", true, true, true, true, true, true, true, true},
      {"vt220", false, false, true, true, true, true, true, true},
      {"ansi", true, true, true, true, true, false, false, false},
      {"cons25", false, true, true, true, true, true, false, false},
      {"vt52", false, false, false, false, false, false, false, false},
      {"sun", false, false, false, false, false, true, false, false},
  };
  for (const auto& t : terminals) {
    const TerminalCaps caps = CapsOf(t.term, false, Charset::Utf8);
    EXPECT_EQ(caps.hpa, t.hpa) << t.term;
    EXPECT_EQ(caps.vpa, t.vpa) << t.term;
    EXPECT_EQ(caps.cuu, t.cuu) << t.term;
    EXPECT_EQ(caps.cud, t.cud) << t.term;
    EXPECT_EQ(caps.cub, t.cub) << t.term;
    EXPECT_EQ(caps.backspace, t.backspace) << t.term;
    EXPECT_EQ(caps.reverseIndex, t.reverseIndex) << t.term;
    EXPECT_EQ(caps.wrapsAtMargin, t.wrapsAtMargin) << t.term;
  }
}

// Terminfo padding ("$<2>" in vt100's strings) is worked out, never sent as text.
TEST(PainterTerminals, NoPaddingSentAsText) {
  for (const char* term : {"vt100", "vt102", "vt220", "linux"}) {
    for (const bool mono : {false, true}) {
      const TerminalCaps caps = CapsOf(term, mono, Charset::Ascii);
      EXPECT_EQ(PaintsUnder(caps).find("$<"), std::string::npos) << term;
      for (const std::string* s : {&caps.clear, &caps.reset, &caps.eraseLine, &caps.enterAcs, &caps.exitAcs})
        EXPECT_EQ(s->find("$<"), std::string::npos) << term << ": " << *s;
    }
  }
}

// The codeset decides the charset: UTF-8 by any spelling; anything else ASCII (with the terminal's
// line drawing). In ASCII every byte the painter sends is 7-bit, or one that acsc gives for a line.
TEST(PainterTerminals, BytesValidInTheCodeset) {
  const struct {
    const char* codeset;
    Charset charset;
  } codesets[] = {{"UTF-8", Charset::Utf8},       {"utf8", Charset::Utf8},    {"ANSI_X3.4-1968", Charset::Ascii},
                  {"ISO-8859-1", Charset::Ascii}, {"KOI8-R", Charset::Ascii}, {"", Charset::Ascii}};
  for (const auto& c : codesets) EXPECT_EQ(CharsetOfCodeset(c.codeset), c.charset) << c.codeset;
  EXPECT_EQ(CharsetOfLocale(true), Charset::Utf8) << "--utf8";
  // The locale as the environment names it; one that is not installed still by its codeset.
  const char* saved = std::getenv("LC_ALL");
  const std::string before = saved != nullptr ? saved : "";
  for (const auto& [locale, charset] :
       {std::pair{"C", Charset::Ascii}, std::pair{"C.UTF-8", Charset::Utf8}, std::pair{"xx_YY.UTF-8", Charset::Utf8},
        std::pair{"xx_YY.ISO-8859-1", Charset::Ascii}, std::pair{"xx_YY.utf8@euro", Charset::Utf8}}) {
    setenv("LC_ALL", locale, 1);
    EXPECT_EQ(CharsetOfLocale(false), charset) << "LC_ALL=" << locale;
  }
  if (saved != nullptr) {
    setenv("LC_ALL", before.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }

  for (const char* term : {"xterm-256color", "linux", "vt100", "ansi"}) {
    const TerminalCaps caps = CapsOf(term, false, Charset::Ascii);
    std::string acsBytes;
    for (std::size_t i = 1; i < caps.acsMap.size(); i += 2) acsBytes += caps.acsMap[i];
    const std::string bytes = PaintsUnder(caps);
    for (const char b : bytes) {
      if (static_cast<unsigned char>(b) >= 0x80) {
        ASSERT_NE(acsBytes.find(b), std::string::npos)
            << term << ": byte " << static_cast<int>(static_cast<unsigned char>(b));
      }
    }
    EXPECT_FALSE(caps.acsMap.empty()) << term << " draws lines with its alternate set";
  }
  // The UTF-8 paint is valid UTF-8 from first byte to last.
  const std::string utf8 = PaintsUnder(CapsOf("xterm-256color", false, Charset::Utf8));
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = b < 0x80             ? 1
                               : (b & 0xE0) == 0xC0 ? 2
                               : (b & 0xF0) == 0xE0 ? 3
                               : (b & 0xF8) == 0xF0 ? 4
                                                    : 0;
    ASSERT_NE(length, 0u) << "a lead byte at " << i;
    for (std::size_t k = 1; k < length; ++k) ASSERT_EQ(static_cast<unsigned char>(utf8[i + k]) & 0xC0, 0x80) << i;
    i += length;
  }
}

// The stand-ins keep one cell a character and read as what they stand for.
TEST(PainterTerminals, AsciiStandIns) {
  const struct {
    std::uint8_t code;
    char standIn;
  } cases[] = {{176, ':'}, {177, '%'}, {178, '#'}, {219, '#'}, {223, '#'}, {220, '#'}, {230, 'u'}, {234, 'O'},
               {205, '='}, {186, '|'}, {201, '+'}, {196, '-'}, {16, '>'},  {17, '<'},  {248, 'o'}, {241, '+'},
               {0, ' '},   {255, ' '}, {'A', 'A'}, {'~', '~'}, {130, 'e'}, {127, '^'}};
  for (const auto& c : cases) EXPECT_EQ(AsciiStandIn(c.code), c.standIn) << static_cast<int>(c.code);
  for (int code = 0; code < 256; ++code) {
    const char standIn = AsciiStandIn(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(standIn >= 0x20 && standIn < 0x7F) << code;
  }
  EXPECT_EQ(LineDrawingOf(205), 'q') << "a double line as the single one";
  EXPECT_EQ(LineDrawingOf(201), 'l');
  EXPECT_EQ(LineDrawingOf(188), 'j');
  EXPECT_EQ(LineDrawingOf(176), '\0') << "shades are not lines";
}

// Monochrome: dark grey on black is dim where the terminal has dim, plain text where not; black on
// black stays invisible.
TEST(PainterModes, DarkGreyOnBlackIsDimInMonochrome) {
  VideoMemory video;
  video.fill(MakeCell(' ', 0x07));
  video.write(0, MakeCell('G', 0x08));
  video.write(1, MakeCell('N', 0x07));
  video.write(2, MakeCell('#', 0x00));
  TerminalCaps caps = XtermCaps(ColorMode::Mono);
  EXPECT_NE(CellPainter(caps).paint(Frame{video, {}}, 25, 80).find("\x1b[2mG\x1b[mN "), std::string::npos);
  caps.dim = false;
  EXPECT_NE(CellPainter(caps)
                .paint(Frame{video, {}}, 25, 80)
                .find("\x1b[2J"
                      "GN "),
            std::string::npos);
  const std::string vt100 = PaintsUnder(CapsOf("vt100", true, Charset::Utf8));
  EXPECT_EQ(vt100.find("\x1b[2m"), std::string::npos) << "vt100 has no dim";
  const std::string linux = PaintsUnder(CapsOf("linux", true, Charset::Utf8));
  EXPECT_NE(linux.find("2m"), std::string::npos) << "linux has dim";
}

}  // namespace
}  // namespace drelk::pc
