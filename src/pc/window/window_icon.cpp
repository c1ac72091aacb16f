/*
 * Builds the icon by writing three short rows of cells into a text screen, rendering that screen
 * and copying its top left corner into a transparent square.
 */
#include "pc/window/window_icon.h"

#include <string_view>

#include "pc/cp437.h"

namespace drelk::pc {
namespace {

// Five cells by three: the frame and the resistor's colours of the title picture.
constexpr std::string_view kIconRows[] = {"╔═══╗", "║┤▒├║", "╚═══╝"};
constexpr std::uint8_t kFrameAttribute = 0x09;
constexpr std::uint8_t kResistorAttribute = 0x0E;
constexpr int kIconColumns = 5;

}  // namespace

std::vector<RgbaPixel> IconPixels(const GlyphTable& glyphs) {
  VideoMemory video;
  for (int row = 0; row < 3; ++row) {
    // Each box character is several bytes in UTF-8 but one in code page 437, so after the
    // conversion the column can index the string.
    const std::string cells = Utf8ToCp437(kIconRows[row]);
    for (int column = 0; column < kIconColumns; ++column) {
      const bool inside = row == 1 && column > 0 && column < kIconColumns - 1;
      video.write(VideoMemory::Offset(row + 1, column + 1),
                  MakeCell(static_cast<std::uint8_t>(cells[static_cast<std::size_t>(column)]),
                           inside ? kResistorAttribute : kFrameAttribute));
    }
  }
  FrameRenderer renderer(glyphs);
  renderer.render(video, CursorState{}, FrameLook{});
  std::vector<RgbaPixel> icon(static_cast<std::size_t>(kIconSize) * kIconSize, 0);  // transparent
  constexpr int kWidth = kIconColumns * kCellWidth;
  // Five cells of 9 pixels make 45, so (48 - 45) / 2 leaves 1 pixel on the left and 2 on the
  // right. Three rows of 16 fill the height.
  constexpr int kLeft = (kIconSize - kWidth) / 2;
  for (int y = 0; y < 3 * kCellHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      icon[static_cast<std::size_t>(y) * kIconSize + static_cast<std::size_t>(kLeft + x)] =
          renderer.pixels()[static_cast<std::size_t>(y) * kFrameWidth + static_cast<std::size_t>(x)];
  return icon;
}

}  // namespace drelk::pc
