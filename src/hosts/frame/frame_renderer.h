#pragma once
// The screen as a VGA adapter shows it: 80 x 25 cells of 9 x 16 pixels, 720 x 400 RGBA pixels.
// The PNG dump and the window draw through this one renderer, so their pixels agree.
#include <cstdint>
#include <span>
#include <vector>

#include "hosts/frame/glyphs.h"
#include "pc/console.h"
#include "pc/palette.h"
#include "pc/video_memory.h"

namespace drelk::pc {

inline constexpr int kFrameWidth = kColumns * kCellWidth;
inline constexpr int kFrameHeight = kRows * kCellHeight;
inline constexpr std::size_t kFramePixels = static_cast<std::size_t>(kFrameWidth) * kFrameHeight;

// One pixel whose bytes lie in memory as R, G, B, A (SDL's RGBA32, a canvas's image data).
using RgbaPixel = std::uint32_t;
RgbaPixel PackRgba(Rgb colour);
Rgb UnpackRgba(RgbaPixel pixel);

// What the adapter shows at one moment besides the cells.
struct FrameLook {
  bool mono = false;      // the monochrome adapter's attributes, white on black
  bool blinkOn = true;    // characters with the blink attribute are in their visible phase
  bool cursorOn = false;  // the cursor, when visible, is in its lit phase
  friend bool operator==(const FrameLook&, const FrameLook&) = default;
};

// A rectangle of frame pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Keeps the last frame drawn and redraws only the cells whose look changed.
class FrameRenderer {
 public:
  explicit FrameRenderer(const GlyphTable& glyphs);

  // Brings the pixels up to date; returns whether any cell was drawn anew.
  bool render(const VideoMemory& video, const CursorState& cursor, const FrameLook& look);
  // kFramePixels pixels, row-major.
  std::span<const RgbaPixel> pixels() const { return pixels_; }
  // The pixels around every cell that the last render() drew anew; empty when it drew none.
  PixelRect changed() const { return changed_; }

 private:
  void drawCell(int offset, std::uint16_t cell, int cursorFrom, int cursorTo, const FrameLook& look);

  const GlyphTable& glyphs_;
  std::vector<RgbaPixel> pixels_;
  std::vector<std::uint32_t> drawn_;  // per cell: what was drawn there, or kNothing
  PixelRect changed_;
};

// The cursor's pixel rows in a cell, [from, to), for its scan lines 0..7 (each two pixel rows);
// from == to when nothing is drawn.
struct CursorRows {
  int from = 0, to = 0;
};
CursorRows CursorRowsOf(const CursorState& cursor);

}  // namespace drelk::pc
