/*
 * Draws a small picture made of text cells as a square icon, and enlarges such an icon into an
 * opaque tile. The cells go into a scratch VideoMemory, FrameRenderer turns them into pixels, and
 * the used corner of the frame is copied out. Alpha 0 marks the margin, and the enlarging step
 * relies on it to tell margin from picture.
 */
#include "hosts/window/window_icon.h"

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
    // One byte per cell from here on, so a column number indexes the string; in UTF-8 these
    // characters take several bytes each.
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
  // Cells 9 pixels wide make a picture of 45, so this is (48 - 45) / 2 = 1 and the odd pixel falls
  // to the right.
  constexpr int kLeft = (kIconSize - kWidth) / 2;
  for (int y = 0; y < 3 * kCellHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      icon[static_cast<std::size_t>(y) * kIconSize + static_cast<std::size_t>(kLeft + x)] =
          renderer.pixels()[static_cast<std::size_t>(y) * kFrameWidth + static_cast<std::size_t>(x)];
  return icon;
}

std::vector<RgbaPixel> IconTile(const std::vector<RgbaPixel>& icon, int size) {
  if (size < kIconSize) return {};
  const RgbaPixel black = PackRgba(Rgb{0, 0, 0});
  std::vector<RgbaPixel> tile(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), black);
  const int factor = size / kIconSize;
  // Size 100 gives factor 2 and margin (100 - 96) / 2 = 2; size 180 gives factor 3 and margin 18.
  const int margin = (size - factor * kIconSize) / 2;
  for (int y = 0; y < factor * kIconSize; ++y) {
    for (int x = 0; x < factor * kIconSize; ++x) {
      const RgbaPixel pixel =
          icon[static_cast<std::size_t>(y / factor) * kIconSize + static_cast<std::size_t>(x / factor)];
      if ((pixel >> 24) == 0) continue;  // transparent: the black shows
      tile[static_cast<std::size_t>(margin + y) * static_cast<std::size_t>(size) +
           static_cast<std::size_t>(margin + x)] = pixel;
    }
  }
  return tile;
}

}  // namespace drelk::pc
