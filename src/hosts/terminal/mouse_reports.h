#pragma once
// Mouse reporting in a terminal: whether to ask for it, the sequences that turn it on and off, and
// where a click on the terminal lands on the 80 x 25 screen that the painter centres in it.
#include <optional>
#include <string_view>

#include "pc/input.h"

namespace drelk::pc {

// Button presses reported (1000) in the SGR form (1006); the older form is what a terminal that
// knows only 1000 sends instead, and the key decoder reads both.
inline constexpr std::string_view kMouseReportsOn = "\x1b[?1000h\x1b[?1006h";
inline constexpr std::string_view kMouseReportsOff = "\x1b[?1006l\x1b[?1000l";

// Whether the terminal reports mouse clicks: terminfo has a mouse sequence for it (kmous), or TERM
// names an xterm-compatible terminal, tmux or screen.
bool MayReportMouse(const char* term, std::string_view terminfoMouse);

// The cell of the screen under a click on the terminal's cell (both 1-based) when the screen is
// centred in a terminal of height x width; nullopt outside the screen.
std::optional<Click> ScreenCellOf(Click terminalCell, int height, int width);

}  // namespace drelk::pc
