/*
 * Decides from the caller's copies of environment values whether a resize may be asked for, and
 * builds the request without sending it.
 */
#include "hosts/terminal/resize_request.h"

#include <string_view>

namespace drelk::pc {

bool MayAskToResize(const char* term, const char* tmux, const char* sty) {
  if (term == nullptr) return false;
  const std::string_view name = term;
  // An empty TMUX or STY counts as unset.
  const bool multiplexed = (tmux != nullptr && *tmux != '\0') || (sty != nullptr && *sty != '\0') ||
                           name.starts_with("tmux") || name.starts_with("screen");
  return !multiplexed && name.starts_with("xterm");
}

bool InXterm(const char* term, const char* tmux, const char* sty, const char* xtermVersion) {
  return MayAskToResize(term, tmux, sty) && xtermVersion != nullptr && *xtermVersion != '\0';
}

std::string ResizeRequest(int rows, int columns) {
  // Rows go first: 25 and 80 give ESC, then "[8;25;80t".
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

}  // namespace drelk::pc
