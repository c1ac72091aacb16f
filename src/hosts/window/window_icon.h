#pragma once
// The program's icon: a resistor in a double frame, cells from the title picture drawn with the
// VGA glyphs, 48 x 48 pixels with a transparent margin.
#include <vector>

#include "hosts/frame/frame_renderer.h"

namespace drelk::pc {

inline constexpr int kIconSize = 48;

// kIconSize * kIconSize pixels, row-major.
std::vector<RgbaPixel> IconPixels(const GlyphTable& glyphs);

// The icon as an app's tile of size x size pixels (the page's icons for phones): every icon pixel
// a sharp block of the largest whole multiple that fits, centred on the screen's opaque black,
// since a home screen shows no transparent margin well. A size below kIconSize gives an empty
// vector.
std::vector<RgbaPixel> IconTile(const std::vector<RgbaPixel>& icon, int size);

}  // namespace drelk::pc
