#pragma once
// The terminal host: draws the 80 x 25 cells with ncurses, decodes keys, keeps real time.
#include <memory>

#include "base/result.h"
#include "pc/host.h"

namespace drelk::pc {

struct TerminalOptions {
  bool mono = false;  // monochrome rendering (also chosen by NO_COLOR or a terminal without colours)
  bool bell = true;   // ring the terminal bell for the error beep when no sound plays
  bool utf8 = false;  // write UTF-8 whatever the locale's codeset
  bool mouse = true;  // ask for mouse clicks where the terminal reports them
};

// Takes over the terminal (alternate screen, raw keys); the terminal is restored when the host is
// destroyed and on every signal that ends the program. Fails (status 2) with what the terminal
// lacks ("cannot use this terminal: ...").
base::Result<std::unique_ptr<Host>> MakeTerminalHost(const TerminalOptions& options);

}  // namespace drelk::pc
