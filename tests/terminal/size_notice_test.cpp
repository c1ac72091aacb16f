#include "hosts/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace drelk::pc {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : "|") + line;
  return out;
}

// The whole text on lines that leave the last column free, wrapped between words where a word
// fits a line; the sizes are never split where they fit. It ends with the way out, and in xterm
// with how to let xterm take drelk's request to resize it.
TEST(SizeNotice, WrapsToTheTerminalsWidth) {
  const struct {
    int height, width;
    const char* lines;  // nullptr: only the widths are checked
    bool inXterm = false;
  } cases[] = {
      {24, 79,
       "drelk needs a terminal of at least 80 x 25.|This one is 79 x 24: please make it larger.|Ctrl+C ends drelk."},
      {20, 44,
       "drelk needs a terminal of at least 80 x 25.|This one is 44 x 20: please make it larger.|Ctrl+C ends drelk."},
      {20, 43,
       "drelk needs a terminal of at least|80 x 25.|This one is 43 x 20: please make it|larger.|Ctrl+C ends drelk."},
      {25, 30,
       "drelk needs a terminal of at|least 80 x 25.|This one is 30 x 25: please|make it larger.|Ctrl+C ends drelk."},
      {10, 12,
       "drelk needs|a terminal|of at least|80 x 25.|This one is|12 x 10:|please make|it larger.|Ctrl+C ends|drelk."},
      {3, 6,
       "drelk|needs|a|termi|nal|of at|least|80 x |25.|This|one|is|6 x "
       "3|:|pleas|e|make|it|large|r.|Ctrl+|C|ends|drelk|."},
      {1, 1, nullptr},  // one character a line
      {24, 80,
       "drelk needs a terminal of at least 80 x 25.|This one is 80 x 24: please make it larger.|Ctrl+C ends drelk.|"
       "To let drelk resize xterm: Ctrl+right-click, Allow Window Ops, then start drelk|"
       "again (or set XTerm*allowWindowOps: true).",
       true},
      {20, 40,
       "drelk needs a terminal of at least|80 x 25.|This one is 40 x 20: please make it|larger.|Ctrl+C ends drelk.|"
       "To let drelk resize xterm:|Ctrl+right-click, Allow Window Ops,|then start drelk again (or set|"
       "XTerm*allowWindowOps: true).",
       true},
      {2, 1, nullptr, true},
  };
  for (const auto& c : cases) {
    const auto lines = SizeNotice(c.height, c.width, c.inXterm);
    if (c.lines != nullptr) {
      EXPECT_EQ(Joined(lines), c.lines) << c.width << " x " << c.height;
    }
    for (const auto& line : lines) {
      EXPECT_LE(static_cast<int>(line.size()), std::max(1, c.width - 1)) << line;
      EXPECT_FALSE(line.empty());
    }
  }
}

}  // namespace
}  // namespace drelk::pc
