#pragma once
// The notice a terminal smaller than 80 x 25 shows instead of the screen.
#include <string>
#include <vector>

namespace drelk::pc {

// The lines of the notice for a terminal of height x width: the size needed, the size now, the
// way out (Ctrl+C) and, in xterm (`inXterm`), how to let xterm take drelk's request to resize
// itself, which it ignores unless its window operations are allowed. Each sentence is on lines
// of its own, wrapped between words to fit the width (a word longer than a line is cut). The last
// column stays free: writing there could scroll the terminal.
std::vector<std::string> SizeNotice(int height, int width, bool inXterm = false);

}  // namespace drelk::pc
