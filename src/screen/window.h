#pragma once
// Windows, frames, labels, the one-key prompt and the error beep.
// DrawWindow, DrawDivider and KeyPrompt's prompt text write video memory directly and leave the
// cursor and console colours alone; ColorPrint and KeyPrompt's echo go through the console.
#include <string>
#include <string_view>

#include "pc/machine.h"
#include "screen/geometry.h"

namespace drelk::screen {

// Sets the console colours (fg 0..31 on bg 0..7), moves the cursor to at and writes the CP437
// text through the console, without a line break.
void ColorPrint(pc::Machine& machine, Cell at, Colours colours, std::string_view text);

// A framed window cleared to blanks in its colours; a non-empty title goes over the top border
// from column left + 3.
void DrawWindow(pc::Machine& machine, Rect frame, Colours colours, FrameStyle style, std::string_view title);

// A horizontal line across the span with the style's tees at both ends.
void DrawDivider(pc::Machine& machine, RowSpan span, Colours colours, FrameStyle style);

// Shows text + " [ ]" and waits for one printable key (codes 33..126), beeping and asking again
// for any other; echoes it between the brackets and returns it as typed (one character).
std::string KeyPrompt(pc::Machine& machine, Cell at, Colours colours, std::string_view text);

// Three tones of one tick each: 1000, 1500 and 600 Hz.
void ErrorBeep(pc::Machine& machine);

}  // namespace drelk::screen
