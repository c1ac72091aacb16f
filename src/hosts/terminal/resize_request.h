#pragma once
// Asking the terminal for the size drelk needs. xterm's window-manipulation sequence
// "CSI 8 ; rows ; columns t" is the one sequence drelk sends that terminfo does not describe:
// many terminals honour it, the others ignore it (xterm itself by default).
#include <string>

namespace drelk::pc {

// Whether a terminal may be asked to resize itself: an xterm-compatible TERM, and not inside
// tmux or screen (TMUX or STY set, or TERM naming them), which manage the size themselves.
bool MayAskToResize(const char* term, const char* tmux, const char* sty);

// Whether drelk runs in xterm itself (XTERM_VERSION, which xterm sets, and drelk may ask it):
// xterm ignores the request unless its allowWindowOps resource or menu entry allows it.
bool InXterm(const char* term, const char* tmux, const char* sty, const char* xtermVersion);

// The bytes that ask the terminal for rows x columns.
std::string ResizeRequest(int rows, int columns);

}  // namespace drelk::pc
