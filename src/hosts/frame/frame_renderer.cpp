#include "hosts/frame/frame_renderer.h"

#include <algorithm>
#include <cstring>

#include "pc/mono_attribute.h"

namespace drelk::pc {
namespace {

constexpr std::uint32_t kNothing = 0xFFFFFFFFu;
constexpr int kMonoUnderlineRow = 14;
constexpr Rgb kMonoNormal = kCgaPalette[7];
constexpr Rgb kMonoBright = kCgaPalette[15];
constexpr Rgb kBlack = kCgaPalette[0];

// Four pixels in one vector register (GCC's and Clang's vector extension).
using FourPixels = std::uint32_t __attribute__((vector_size(16)));

// Each glyph row byte as the eight pixels it lights, all ones for a lit pixel (bit 7 the leftmost):
// a row is then drawn as bg ^ ((fg ^ bg) & mask), with no branch per pixel.
struct RowMasks {
  alignas(16) std::uint32_t pixels[256][8];
};
constexpr RowMasks MakeRowMasks() {
  RowMasks masks{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (unsigned x = 0; x < 8; ++x) masks.pixels[bits][x] = (bits & (0x80u >> x)) != 0 ? 0xFFFFFFFFu : 0u;
  return masks;
}
constexpr RowMasks kRowMasks = MakeRowMasks();

// The eight glyph pixels of a cell row.
inline void DrawEight(RgbaPixel* out, unsigned bits, FourPixels bg, FourPixels lit) {
  FourPixels left, right;
  std::memcpy(&left, kRowMasks.pixels[bits], sizeof left);
  std::memcpy(&right, kRowMasks.pixels[bits] + 4, sizeof right);
  left = bg ^ (lit & left);
  right = bg ^ (lit & right);
  std::memcpy(out, &left, sizeof left);
  std::memcpy(out + 4, &right, sizeof right);
}

struct CellColours {
  RgbaPixel fg, bg;
  bool underline = false;
};

// The colours of a cell. A blinking character in its hidden phase is drawn in the background
// colour; the cursor keeps the foreground colour, as on the adapter.
CellColours ColoursOf(std::uint8_t attribute, const FrameLook& look, RgbaPixel* cursorColour) {
  CellColours colours;
  if (look.mono) {
    const MonoAttribute mono = MonoAttributeOf(attribute);
    const Rgb lit = mono.bright ? kMonoBright : kMonoNormal;
    colours.fg = PackRgba(mono.blank || mono.reverse ? kBlack : lit);
    colours.bg = PackRgba(mono.reverse ? lit : kBlack);
    colours.underline = mono.underline;
  } else {
    colours.fg = PackRgba(kCgaPalette[attribute & 15]);
    colours.bg = PackRgba(kCgaPalette[(attribute >> 4) & 7]);
  }
  *cursorColour = colours.fg;
  if ((attribute & 0x80) != 0 && !look.blinkOn) colours.fg = colours.bg;
  return colours;
}

}  // namespace

RgbaPixel PackRgba(Rgb colour) {
  const std::uint8_t bytes[4] = {colour.r, colour.g, colour.b, 0xFF};
  RgbaPixel pixel;
  std::memcpy(&pixel, bytes, sizeof pixel);
  return pixel;
}

Rgb UnpackRgba(RgbaPixel pixel) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &pixel, sizeof bytes);
  return {bytes[0], bytes[1], bytes[2]};
}

CursorRows CursorRowsOf(const CursorState& cursor) {
  if (!cursor.visible) return {};
  const int start = std::clamp(cursor.startLine, 0, 7);
  const int end = std::clamp(cursor.endLine, 0, 7);
  if (start > end) return {};
  return {start * 2, end * 2 + 2};
}

FrameRenderer::FrameRenderer(const GlyphTable& glyphs)
    : glyphs_(glyphs), pixels_(kFramePixels, PackRgba(kBlack)), drawn_(kCells, kNothing) {}

bool FrameRenderer::render(const VideoMemory& video, const CursorState& cursor, const FrameLook& look) {
  const CursorRows rows = look.cursorOn ? CursorRowsOf(cursor) : CursorRows{};
  const int cursorAt = rows.from < rows.to ? VideoMemory::Offset(std::clamp(cursor.row, 1, kRows),
                                                                 std::clamp(cursor.column, 1, kColumns))
                                           : -1;
  // What decides a cell's pixels, in one word: the cell, the blink phase where it blinks, the
  // monochrome mode and the cursor rows over it.
  const std::uint32_t lookBits = (look.mono ? 1u : 0u) << 16 | (look.blinkOn ? 1u : 0u) << 17;
  const auto from = static_cast<std::uint32_t>(rows.from), to = static_cast<std::uint32_t>(rows.to);
  const std::uint32_t cursorBits = from << 18 | to << 23;
  int top = kRows, bottom = -1, left = kColumns, right = -1;
  for (int offset = 0; offset < kCells; ++offset) {
    const std::uint16_t cell = video.read(offset);
    std::uint32_t key = cell | lookBits | (offset == cursorAt ? cursorBits : 0u);
    if ((cell & 0x8000) == 0) key &= ~(1u << 17);  // a steady cell ignores the blink phase
    if (drawn_[static_cast<std::size_t>(offset)] == key) continue;
    drawCell(offset, cell, offset == cursorAt ? rows.from : 0, offset == cursorAt ? rows.to : 0, look);
    drawn_[static_cast<std::size_t>(offset)] = key;
    top = std::min(top, offset / kColumns), bottom = std::max(bottom, offset / kColumns);
    left = std::min(left, offset % kColumns), right = std::max(right, offset % kColumns);
  }
  changed_ = bottom < 0 ? PixelRect{}
                        : PixelRect{left * kCellWidth, top * kCellHeight, (right - left + 1) * kCellWidth,
                                    (bottom - top + 1) * kCellHeight};
  return !changed_.empty();
}

void FrameRenderer::drawCell(int offset, std::uint16_t cell, int cursorFrom, int cursorTo, const FrameLook& look) {
  const std::uint8_t code = CellCharacter(cell);
  RgbaPixel cursorColour = 0;
  const CellColours colours = ColoursOf(CellAttribute(cell), look, &cursorColour);
  const bool blank = look.mono && MonoAttributeOf(CellAttribute(cell)).blank;
  static constexpr GlyphRows kNoGlyph{};
  const GlyphRows& glyph = blank ? kNoGlyph : glyphs_.glyphs[code];
  // The VGA repeats column 8 into column 9 for the line-drawing codes; other codes leave it dark.
  const unsigned ninthBit = code >= 192 && code <= 223 ? 1u : 0u;
  const int row = offset / kColumns, column = offset % kColumns;
  RgbaPixel* out = pixels_.data() + static_cast<std::size_t>(row) * kCellHeight * kFrameWidth +
                   static_cast<std::size_t>(column) * kCellWidth;
  const std::uint32_t lit = colours.fg ^ colours.bg;
  const FourPixels bgs = FourPixels{} + colours.bg, lits = FourPixels{} + lit;
  const auto line = [out](int y) { return out + static_cast<std::ptrdiff_t>(y) * kFrameWidth; };
  for (int y = 0; y < kCellHeight; ++y) {
    const unsigned bits = glyph[static_cast<std::size_t>(y)];
    DrawEight(line(y), bits, bgs, lits);
    line(y)[8] = colours.bg ^ (lit & (0u - (bits & ninthBit)));
  }
  // The rarer rows drawn over the glyph: the underline, then the cursor over everything.
  if (colours.underline) {
    DrawEight(line(kMonoUnderlineRow), 0xFF, bgs, lits);
    line(kMonoUnderlineRow)[8] = colours.fg;
  }
  for (int y = cursorFrom; y < cursorTo; ++y) std::fill_n(line(y), kCellWidth, cursorColour);
}

}  // namespace drelk::pc
