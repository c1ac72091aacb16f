#include "pc/terminal/size_notice.h"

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
// fits a line; the sizes are never split where they fit.
TEST(SizeNotice, WrapsToTheTerminalsWidth) {
  const struct {
    int height, width;
    const char* lines;  // nullptr: only the widths are checked
  } cases[] = {
      {24, 79, "drelk needs a terminal of at least 80 x 25.|This one is 79 x 24: please make it larger."},
      {20, 44, "drelk needs a terminal of at least 80 x 25.|This one is 44 x 20: please make it larger."},
      {20, 43, "drelk needs a terminal of at least|80 x 25.|This one is 43 x 20: please make it|larger."},
      {25, 30, "drelk needs a terminal of at|least 80 x 25.|This one is 30 x 25: please|make it larger."},
      {10, 12, "drelk needs|a terminal|of at least|80 x 25.|This one is|12 x 10:|please make|it larger."},
      {3, 6, "drelk|needs|a|termi|nal|of at|least|80 x |25.|This|one|is|6 x 3|:|pleas|e|make|it|large|r."},
      {1, 1, nullptr},  // one character a line
  };
  for (const auto& c : cases) {
    const auto lines = SizeNotice(c.height, c.width);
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
