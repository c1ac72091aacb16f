#pragma once
// The menu selector: a framed box sized to its texts, with a hot-key prompt at its foot.
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"
#include "screen/geometry.h"

namespace drelk::screen {

// One menu box: where it stands, its looks and its texts (CP437).
struct Menu {
  Cell at;  // the box's top left corner
  FrameStyle style = FrameStyle::Double;
  int textColor = 7;
  int frameColor = 7;
  int background = 0;
  std::string title;
  std::vector<std::string> lines;  // the menu lines between the two dividers
  std::string prompt;              // the line at the foot, before its " [ ]"
  std::string hotKeys;             // compared in upper case; position k answers k
};

// Where everything of a menu box lands on screen (rows and columns 1-based, inclusive).
struct MenuLayout {
  Rect frame;
  Cell title;
  Cell firstLine;  // line k (1-based) starts k - 1 rows below it
  Cell prompt;

  int lineRow(int line) const { return firstLine.row + line - 1; }
  Cell line(int line) const { return firstLine.down(line - 1); }
};

// The layout MenuSelect draws: the box is as wide as its longest text needs and one row taller
// than its lines and prompt with their dividers.
MenuLayout LayOutMenu(const Menu& menu);

// Draws the box and waits until a key of menu.hotKeys is pressed; returns its 1-based position in
// hotKeys. Never returns 0 and cannot be cancelled. A click on line k inside the box types the
// k-th hot key.
int MenuSelect(pc::Machine& machine, const Menu& menu);

// A position worked out from a text length: x rounded to the nearest integer, a half to even.
int RoundHalfEven(double x);

}  // namespace drelk::screen
