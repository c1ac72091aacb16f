#pragma once
// The character generator of a VGA text mode: 256 glyphs of 8 x 16 pixels in code-page-437 order,
// shown in cells 9 pixels wide. Where the glyphs come from (console fonts read at run time, a
// table compiled into the program) is the business of whoever fills the table.
#include <array>
#include <cstdint>

namespace drelk::pc {

inline constexpr int kCellWidth = 9;  // eight glyph columns and the adapter's ninth
inline constexpr int kCellHeight = 16;

// One glyph: 16 rows, bit 7 of each row byte the leftmost pixel.
using GlyphRows = std::array<std::uint8_t, kCellHeight>;

struct GlyphTable {
  std::array<GlyphRows, 256> glyphs{};
};

}  // namespace drelk::pc
