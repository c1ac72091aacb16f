// The page's app icons: the desktop icon's pixels as sharp blocks centred on opaque black.
#include <gtest/gtest.h>

#include "hosts/window/window_icon.h"

namespace drelk::pc {
namespace {

// A 48 x 48 icon, transparent but for one pixel at (x, y).
std::vector<RgbaPixel> OnePixelIcon(int x, int y, RgbaPixel colour) {
  std::vector<RgbaPixel> icon(static_cast<std::size_t>(kIconSize) * kIconSize, 0);
  icon[static_cast<std::size_t>(y) * kIconSize + static_cast<std::size_t>(x)] = colour;
  return icon;
}

TEST(IconTile, EachIconPixelIsAWholeBlockCentredOnBlack) {
  const RgbaPixel yellow = PackRgba(Rgb{255, 255, 85});
  const RgbaPixel black = PackRgba(Rgb{0, 0, 0});
  struct Case {
    int size, factor, margin;
  };
  // 192 = 4 x 48 exactly; 512 holds 10 x 48 = 480 with 16 spare on each side; 100 holds 2 x 48.
  for (const Case c : {Case{192, 4, 0}, Case{512, 10, 16}, Case{100, 2, 2}}) {
    SCOPED_TRACE(c.size);
    const auto tile = IconTile(OnePixelIcon(47, 3, yellow), c.size);
    ASSERT_EQ(tile.size(), static_cast<std::size_t>(c.size) * c.size);
    int lit = 0;
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x) {
        const RgbaPixel pixel = tile[static_cast<std::size_t>(y) * c.size + x];
        const bool inBlock = x >= c.margin + 47 * c.factor && x < c.margin + 48 * c.factor &&
                             y >= c.margin + 3 * c.factor && y < c.margin + 4 * c.factor;
        EXPECT_EQ(pixel, inBlock ? yellow : black) << "x=" << x << " y=" << y;
        lit += inBlock ? 1 : 0;
      }
    EXPECT_EQ(lit, c.factor * c.factor);
  }
}

TEST(IconTile, SmallerThanTheIconIsRefused) { EXPECT_TRUE(IconTile(OnePixelIcon(0, 0, 1), kIconSize - 1).empty()); }

}  // namespace
}  // namespace drelk::pc
