/*
 * Draws frames and dividers by building rows as strings of line characters and printing them into
 * video memory. One style table serves windows and dividers alike. The key prompt mixes two
 * routes: its text goes to video memory, while the cursor and the echoed key go through the
 * console.
 */
#include "screen/window.h"

#include <array>

#include "screen/video.h"

namespace drelk::screen {
namespace {

// The style table fills these fields by position, so their order has to follow its columns.
struct FrameStyle {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical, leftTee, rightTee;
};

constexpr char C(int code) { return static_cast<char>(code); }

// Line characters of the four frame styles, in code page 437.
//                                      TL       TR       BL       BR       horiz    vert     ltee     rtee
constexpr std::array<FrameStyle, 4> kStyles{{
    /* 1 double            */ {C(201), C(187), C(200), C(188), C(205), C(186), C(204), C(185)},
    /* 2 double horizontal */ {C(213), C(184), C(212), C(190), C(205), C(179), C(198), C(181)},
    /* 3 single horizontal */ {C(214), C(183), C(211), C(189), C(196), C(186), C(199), C(182)},
    /* 4 single            */ {C(218), C(191), C(192), C(217), C(196), C(179), C(195), C(180)},
}};

// Styles outside 1..4 are caller errors; they draw as single lines rather than read past the table.
const FrameStyle& Style(int style) {
  return kStyles[static_cast<std::size_t>(style >= 1 && style <= 4 ? style - 1 : 3)];
}

// A negative count gives an empty string; converted to size_t unchecked, it would ask for an
// enormous one.
std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), c); }

}  // namespace

void ColorPrint(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view text) {
  auto& console = machine.console();
  console.setColors(fg, bg);
  console.locate(row, column);
  console.write(text);
}

void DrawWindow(pc::Machine& machine, int top, int left, int bottom, int right, int style, int fg, int bg,
                std::string_view title) {
  const FrameStyle& s = Style(style);
  const int inner = right - left - 1;
  const int a = Attribute(fg, bg);
  PrintAt(machine, s.topLeft + Repeat(s.horizontal, inner) + s.topRight, top, left, a);
  const std::string middle = s.vertical + Repeat(' ', inner) + s.vertical;
  for (int row = top + 1; row <= bottom - 1; ++row) PrintAt(machine, middle, row, left, a);
  PrintAt(machine, s.bottomLeft + Repeat(s.horizontal, inner) + s.bottomRight, bottom, left, a);
  // Goes last because it overwrites part of the top border; it is not cut to the window's width.
  if (!title.empty()) PrintAt(machine, title, top, left + 3, a);
}

void DrawDivider(pc::Machine& machine, int row, int left, int secondRow, int right, int style, int fg, int bg) {
  const FrameStyle& s = Style(style);
  const int a = Attribute(fg, bg);
  // The line stops one cell short of right, which is left to the right tee on secondRow; the left
  // tee then overwrites the line's first cell.
  PrintAt(machine, Repeat(s.horizontal, right - left), row, left, a);
  PrintAt(machine, std::string(1, s.leftTee), row, left, a);
  PrintAt(machine, std::string(1, s.rightTee), secondRow, right, a);
}

std::string KeyPrompt(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view text) {
  auto& console = machine.console();
  console.setColors(fg, bg);
  const std::string prompt = std::string(text) + " [ ]";
  // A text of 3 characters at column 10 makes a prompt of 7 in columns 10..16, and the answer goes
  // to column 15, between the brackets.
  const int answerColumn = column + static_cast<int>(prompt.size()) - 2;
  for (;;) {
    PrintAt(machine, prompt, row, column, Attribute(fg, bg));
    console.locate(row, answerColumn);
    console.setCursorVisible(true);
    console.setCursorShape(7, 7);
    const pc::Key key = machine.waitKey();
    // Space, Enter and Esc have codes below 33, so they are refused along with the extended keys.
    if (!key.extended() && key.code >= 33 && key.code <= 126) {
      const char typed = static_cast<char>(key.code);
      console.write(typed);
      console.setCursorVisible(false);
      return std::string(1, typed);
    }
    ErrorBeep(machine);
  }
}

// The lengths here are whole ticks, unlike the 1/22-tick steps that MusicPlayer passes to tone.
void ErrorBeep(pc::Machine& machine) {
  machine.bell();
  machine.toneTicks(1000, 1);
  machine.toneTicks(1500, 1);
  machine.toneTicks(600, 1);
}

}  // namespace drelk::screen
