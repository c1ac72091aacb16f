#pragma once
// Direct video output and timed waits: the lowest layer of the screen toolkit.
// None of these moves the cursor or changes the console colours.
#include <string_view>

#include "pc/machine.h"
#include "screen/geometry.h"

namespace drelk::screen {

// Writes each character of a CP437 text with the attribute's low byte into consecutive cells from
// at; a text that passes column 80 goes on at the start of the next row, and anything past the
// last cell of the screen is dropped.
void PrintAt(pc::Machine& machine, Cell at, int attribute, std::string_view text);

// Waits until the timer tick has advanced by ticks (taken as unsigned 16-bit); 0 returns at once.
void WaitTicks(pc::Machine& machine, int ticks);
// Waits seconds x 18 ticks (seconds taken as unsigned 16-bit); 0 returns at once.
void WaitSeconds(pc::Machine& machine, int seconds);

}  // namespace drelk::screen
