/*
 * Judges from the terminal's type whether it may report the mouse, and maps a click on a terminal
 * cell to the centred PC screen.
 */
#include "hosts/terminal/mouse_reports.h"

#include <array>

#include "hosts/terminal/painter.h"
#include "pc/video_memory.h"

namespace drelk::pc {

bool MayReportMouse(const char* term, std::string_view terminfoMouse) {
  // Comes first, so a missing or empty type means no even when terminfoMouse is set.
  if (term == nullptr || *term == '\0') return false;
  if (!terminfoMouse.empty()) return true;
  // Entries of these families that lack kmous still come from terminals that report the mouse.
  static constexpr std::array<std::string_view, 13> kFamilies{"xterm",   "tmux",  "screen", "rxvt", "alacritty",
                                                              "foot",    "kitty", "st-",    "vte",  "gnome",
                                                              "konsole", "putty", "wezterm"};
  const std::string_view name = term;
  for (const std::string_view family : kFamilies) {
    // A prefix match takes "xterm-256color" as xterm; the dash in "st-" keeps out other names that
    // merely begin with "st".
    if (name.starts_with(family)) return true;
  }
  return false;
}

std::optional<Click> ScreenCellOf(Click terminalCell, int height, int width) {
  const ScreenOrigin origin = CentredOrigin(height, width);  // where the painter puts the screen
  // Cells stay 1-based: with origin.left 20, column 21 becomes 1, and column 20 becomes 0, which
  // is refused as outside the screen.
  const Click cell{terminalCell.row - origin.top, terminalCell.column - origin.left, terminalCell.button};
  if (cell.row < 1 || cell.row > kRows || cell.column < 1 || cell.column > kColumns) return std::nullopt;
  return cell;
}

}  // namespace drelk::pc
