#pragma once
// Windows, frames, labels, the one-key prompt and the error beep.
// DrawWindow, DrawDivider and KeyPrompt's prompt text write video memory directly and leave the
// cursor and console colours alone; ColorPrint and KeyPrompt's echo go through the console.
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace drelk::screen {

// The attribute of a foreground and a background colour: (bg AND 7) x 16 + fg.
constexpr int Attribute(int fg, int bg) { return (bg & 7) * 16 + fg; }

// Sets the console colours to fg (0..31) on bg (0..7), moves the cursor to (row, column) and
// writes the CP437 text through the console, without a line break.
void ColorPrint(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view text);

// A framed window cleared to blanks in its colours; a non-empty title goes over the top border
// from column left + 3. Frame styles: 1 double, 2 double horizontal / single vertical,
// 3 single horizontal / double vertical, 4 single.
void DrawWindow(pc::Machine& machine, int top, int left, int bottom, int right, int style, int fg, int bg,
                std::string_view title);

// A horizontal line from left to right with the style's tees at both ends.
void DrawDivider(pc::Machine& machine, int row, int left, int secondRow, int right, int style, int fg, int bg);

// Shows text + " [ ]" and waits for one printable key (codes 33..126), beeping and asking again
// for any other; echoes it between the brackets and returns it as typed (one character).
std::string KeyPrompt(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view text);

// Three tones of one tick each: 1000, 1500 and 600 Hz.
void ErrorBeep(pc::Machine& machine);

}  // namespace drelk::screen
