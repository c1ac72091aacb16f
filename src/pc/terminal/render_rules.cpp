/*
 * Turns a PC text attribute byte into the colours and flags a terminal can show. StyleOf() splits
 * the byte and passes each colour to TerminalColor(), which picks a number to suit the mode; for
 * Xterm256 that means a search by NearestXterm256(). Mono mode skips this and carries the look in
 * flags alone.
 */
#include "pc/terminal/render_rules.h"

#include "pc/cp437.h"
#include "pc/mono_attribute.h"

namespace drelk::pc {
namespace {

// The six levels of each axis of xterm's colour cube (colours 16..231).
constexpr int kCubeLevels[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

int DistanceSquared(Rgb a, int r, int g, int b) {
  const int dr = a.r - r;
  const int dg = a.g - g;
  const int db = a.b - b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

int NearestXterm256(Rgb rgb) {
  // Colours 0..15 differ between terminals and are left out of the search. The strict comparisons
  // keep the first of equals, so the cube wins a tie with the grey ramp. For (170, 0, 0) the
  // closest red level is 0xAF, index 3, which gives 16 + 3 * 36 = 124.
  int best = 16;
  int bestDistance = 1 << 30;
  for (int i = 0; i < 216; ++i) {
    const int r = kCubeLevels[i / 36];
    const int g = kCubeLevels[(i / 6) % 6];
    const int b = kCubeLevels[i % 6];
    const int d = DistanceSquared(rgb, r, g, b);
    if (d < bestDistance) {
      bestDistance = d;
      best = 16 + i;
    }
  }
  for (int i = 0; i < 24; ++i) {  // the grey ramp 232..255: 8, 18, ... 238
    const int level = 8 + 10 * i;
    const int d = DistanceSquared(rgb, level, level, level);
    if (d < bestDistance) {
      bestDistance = d;
      best = 232 + i;
    }
  }
  return best;
}

int TerminalColor(int pcColor, ColorMode mode) {
  pcColor &= 15;
  switch (mode) {
    case ColorMode::Xterm256:
      return NearestXterm256(kCgaPalette[static_cast<std::size_t>(pcColor)]);
    // Shares Ansi16's numbers, because the painter's colorSetup() redefines those very colours.
    case ColorMode::Custom:
    case ColorMode::Ansi16:
      return AnsiColor(pcColor);
    case ColorMode::Ansi8:
      return AnsiColor(pcColor & 7);
    case ColorMode::Mono:
      return 0;
  }
  return 0;
}

CellStyle StyleOf(std::uint8_t attribute, ColorMode mode) {
  const int fg = attribute & 15;
  // Bit 7 is blink, which leaves three bits for the background: 0x9E is colour 14 on colour 1,
  // blinking.
  const int bg = (attribute >> 4) & 7;
  CellStyle style;
  style.blink = (attribute & 0x80) != 0;
  if (mode == ColorMode::Mono) {
    const MonoAttribute mono = MonoAttributeOf(attribute);
    style.fg = 7;
    style.bg = 0;
    style.bold = mono.bright;
    style.underline = mono.underline;
    style.reverse = mono.reverse;
    style.blank = mono.blank;
    return style;
  }
  style.fg = TerminalColor(fg, mode);
  style.bg = TerminalColor(bg, mode);
  // Bold stands in for the intensity bit that TerminalColor() drops in this mode: colour 12
  // becomes AnsiColor(4) in bold.
  style.bold = mode == ColorMode::Ansi8 && (fg & 8) != 0;
  return style;
}

char32_t GlyphOf(std::uint8_t character) { return Cp437ToUnicode(character); }

}  // namespace drelk::pc
