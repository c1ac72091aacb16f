#pragma once
// The line-input field: a fixed-width field with the PC editing keys, left only by Enter.
#include <string>

#include "pc/machine.h"

namespace drelk::screen {

// Opens an empty field of width cells at (row, column) in fg on bg, between the markers
// character 16 at column - 1 and character 17 at column + width, lets the user type and edit,
// and returns the text (CP437, possibly empty) when Enter is pressed.
std::string InputLine(pc::Machine& machine, int row, int column, int width, int fg, int bg);

}  // namespace drelk::screen
