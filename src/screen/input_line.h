#pragma once
// The line-input field: a fixed-width field with the PC editing keys, left only by Enter.
#include <string>

#include "pc/machine.h"
#include "screen/geometry.h"

namespace drelk::screen {

// Opens an empty field of width cells from at in its colours, between the markers character 16
// in the cell before it and character 17 in the cell after it, lets the user type and edit, and
// returns the text (CP437, possibly empty) when Enter is pressed.
std::string InputLine(pc::Machine& machine, Cell at, int width, Colours colours);

}  // namespace drelk::screen
