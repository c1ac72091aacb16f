#pragma once
// The terminal's terminfo entry, read through ncurses' terminfo library: the one place that does.
// The painter gets what it needs of it as TerminalCaps, and needs no curses.
#include <string>

#include "hosts/terminal/terminal_caps.h"

namespace drelk::pc {

// Loads the terminfo entry of a terminal (TERM when term is null) for the functions below.
bool SetUpTerminfo(const char* term, int fd);
// Whether the terminal set up can address the cursor (cup), which the painter cannot do without.
bool TerminfoCanAddressCursor();

// The caps of the terminal that setupterm chose (terminfo must be set up).
TerminalCaps CapsFromTerminfo(bool mono, Charset charset);
// A terminfo string of the current terminal, its padding worked out by tputs, or "" when it has none.
std::string TerminfoString(const char* name);
// A string capability as terminfo holds it (parameters and padding left as they are), or "".
std::string TerminfoTemplate(const char* name);
// A terminfo string with parameters, through tparm and tputs ("" when the template is).
std::string TerminfoFormat(const std::string& format, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0);

}  // namespace drelk::pc
