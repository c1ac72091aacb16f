/*
 * Draws frames, dividers and prompts, and sounds the refusal beep. Frames and dividers take their
 * characters from one style table and go straight to video memory through PrintAt, where later
 * writes cover earlier ones. KeyPrompt mixes both routes: its text goes to video memory, while the
 * echo goes through the console and so depends on the console's colours and cursor being set
 * first.
 */
#include "screen/window.h"

#include <array>

#include "screen/video.h"

namespace drelk::screen {
namespace {

// The table below fills these members by position, so their order must match its columns.
struct FrameLines {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical, leftTee, rightTee;
};

// The cast is needed inside the table's braces: where char is signed, a code above 127 would be a
// narrowing error.
constexpr char C(int code) { return static_cast<char>(code); }

// Line characters of the four frame styles, in code page 437.
//                                      TL       TR       BL       BR       horiz    vert     ltee     rtee
constexpr std::array<FrameLines, 4> kStyles{{
    /* 1 double            */ {C(201), C(187), C(200), C(188), C(205), C(186), C(204), C(185)},
    /* 2 double horizontal */ {C(213), C(184), C(212), C(190), C(205), C(179), C(198), C(181)},
    /* 3 single horizontal */ {C(214), C(183), C(211), C(189), C(196), C(186), C(199), C(182)},
    /* 4 single            */ {C(218), C(191), C(192), C(217), C(196), C(179), C(195), C(180)},
}};

// A value outside the four styles is a caller's error; it draws as single lines rather than read
// past the table.
const FrameLines& Lines(FrameStyle style) {
  // Styles count from 1 and the table from 0: style 3 reads entry 2, while 0 becomes -1 and falls
  // back to entry 3.
  const int index = static_cast<int>(style) - 1;
  return kStyles[static_cast<std::size_t>(index >= 0 && index <= 3 ? index : 3)];
}

// A negative count, as from a frame narrower than two cells, would turn into a huge size if it
// were not held at zero.
std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), c); }

}  // namespace

void ColorPrint(pc::Machine& machine, Cell at, Colours colours, std::string_view text) {
  auto& console = machine.console();
  console.setColors(colours.fg, colours.bg);
  console.locate(at.row, at.column);
  console.write(text);
}

void DrawWindow(pc::Machine& machine, Rect frame, Colours colours, FrameStyle style, std::string_view title) {
  const FrameLines& s = Lines(style);
  // Both edges are inclusive: left 10 and right 25 leave 14 cells between the borders, 16 with
  // them.
  const int inner = frame.right - frame.left - 1;
  const int a = Attribute(colours);
  // Repeat returns a std::string, so the corner on its left is joined as a character and not added
  // as a number.
  PrintAt(machine, frame.topLeft(), a, s.topLeft + Repeat(s.horizontal, inner) + s.topRight);
  const std::string middle = s.vertical + Repeat(' ', inner) + s.vertical;
  for (int row = frame.top + 1; row <= frame.bottom - 1; ++row) PrintAt(machine, {row, frame.left}, a, middle);
  PrintAt(machine, {frame.bottom, frame.left}, a, s.bottomLeft + Repeat(s.horizontal, inner) + s.bottomRight);
  // Written last because it replaces part of the top border. Its length is not checked against the
  // frame, so the caller must keep it short enough.
  if (!title.empty()) PrintAt(machine, frame.topLeft().right(3), a, title);
}

void DrawDivider(pc::Machine& machine, RowSpan span, Colours colours, FrameStyle style) {
  const FrameLines& s = Lines(style);
  const int a = Attribute(colours);
  // The line stops one cell short of the right end, which the right tee fills; the left tee
  // overwrites the line's first cell. A span from 10 to 25 gets 15 line characters in columns 10
  // to 24.
  PrintAt(machine, {span.row, span.left}, a, Repeat(s.horizontal, span.right - span.left));
  PrintAt(machine, {span.row, span.left}, a, std::string(1, s.leftTee));
  PrintAt(machine, {span.row, span.right}, a, std::string(1, s.rightTee));
}

std::string KeyPrompt(pc::Machine& machine, Cell at, Colours colours, std::string_view text) {
  auto& console = machine.console();
  console.setColors(colours.fg, colours.bg);
  const std::string prompt = std::string(text) + " [ ]";
  // Two back from the end is the blank between the brackets: "Choice [ ]" has ten characters, so
  // the answer goes eight cells right of its start.
  const Cell answer = at.right(static_cast<int>(prompt.size()) - 2);
  for (;;) {
    PrintAt(machine, at, Attribute(colours), prompt);
    // PrintAt leaves the cursor where it was, so it has to be placed here for the echo to land
    // between the brackets.
    console.locate(answer.row, answer.column);
    console.setCursorVisible(true);
    console.setCursorShape(7, 7);
    const pc::Key key = machine.waitKey();
    if (!key.extended() && key.code >= 33 && key.code <= 126) {
      const char typed = static_cast<char>(key.code);
      console.write(typed);
      console.setCursorVisible(false);
      return std::string(1, typed);
    }
    ErrorBeep(machine);
  }
}

void ErrorBeep(pc::Machine& machine) {
  machine.bell();
  machine.toneTicks(1000, 1);
  machine.toneTicks(1500, 1);
  machine.toneTicks(600, 1);
}

}  // namespace drelk::screen
