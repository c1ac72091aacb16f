#pragma once
// The menu selector: a framed box sized to its texts, with a hot-key prompt at its foot.
#include <array>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace drelk::screen {

// Element 0 the title, 1..count-1 the lines, element count the prompt (CP437 texts).
using MenuItems = std::array<std::string, 11>;

// Draws the box at (top, left) and waits until a key of hotKeys is pressed (compared in upper
// case); returns its 1-based position in hotKeys. Never returns 0 and cannot be cancelled.
int MenuSelect(pc::Machine& machine, int top, int left, int style, int textColor, int frameColor, int background,
               int count, const MenuItems& items, std::string_view hotKeys);

// A position worked out from a text length: x rounded to the nearest integer, a half to even.
int RoundHalfEven(double x);

}  // namespace drelk::screen
