#pragma once
// The program's icon: a resistor in a double frame, cells from the title picture drawn with the
// VGA glyphs, 48 x 48 pixels with a transparent margin.
#include <vector>

#include "pc/frame_renderer.h"

namespace drelk::pc {

inline constexpr int kIconSize = 48;

// kIconSize * kIconSize pixels, row-major.
std::vector<RgbaPixel> IconPixels(const GlyphTable& glyphs);

}  // namespace drelk::pc
