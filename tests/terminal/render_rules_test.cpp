/*
 * Checks how a PC text cell, an attribute byte and a character code, becomes a terminal's colours,
 * style and glyph. The attribute holds the foreground in bits 0 to 3, the background in bits 4 to
 * 6 and blink in bit 7, and the colour mode decides what these turn into. The tests are tables of
 * independent cases over functions that get their whole input as arguments.
 */
#include "hosts/terminal/render_rules.h"

#include <gtest/gtest.h>

namespace drelk::pc {
namespace {

// Brown's 170 is nearest to level 175 (index 3) and its 85 to 95 (index 1), so its entry is 16 +
// 36 * 3 + 6 * 1 + 0 = 130.
TEST(NearestXterm256, CgaColoursLandOnFixedPaletteEntries) {
  // Worked out from xterm's cube levels 0, 95, 135, 175, 215, 255 and its greys 8 + 10k.
  const struct {
    int pc;
    int xterm;
  } cases[] = {
      {0, 16},    // black from the cube, not the themed colour 0
      {1, 19},    // 0000AA -> (0, 0, 175)
      {4, 124},   // AA0000 -> (175, 0, 0)
      {6, 130},   // brown AA5500 -> (175, 95, 0), not a dark yellow
      {7, 248},   // AAAAAA -> grey 168
      {8, 240},   // 555555 -> grey 88
      {12, 203},  // FF5555 -> (255, 95, 95)
      {14, 227},  // FFFF55 -> (255, 255, 95)
      {15, 231},  // white from the cube
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestXterm256(kCgaPalette[static_cast<std::size_t>(c.pc)]), c.xterm) << "PC colour " << c.pc;
    EXPECT_EQ(TerminalColor(c.pc, ColorMode::Xterm256), c.xterm) << "PC colour " << c.pc;
  }
}

// PC colours have blue in bit 0 and red in bit 2, ANSI colours the reverse, so the two swap: 0x1E
// on eight colours has background 1, which becomes 4, and foreground 14, which is 6 plus the
// bright bit and becomes 3 with bold.
TEST(StyleOf, ColourModes) {
  const struct {
    const char* what;
    std::uint8_t attribute;
    ColorMode mode;
    CellStyle style;
  } cases[] = {
      {"yellow on blue, 256", 0x1E, ColorMode::Xterm256, {.fg = 227, .bg = 19}},
      {"blinking", 0x9E, ColorMode::Xterm256, {.fg = 227, .bg = 19, .blink = true}},
      {"brown on red, redefined ANSI colours", 0x46, ColorMode::Custom, {.fg = 3, .bg = 1}},
      {"light red, 16: bright ANSI red", 0x0C, ColorMode::Ansi16, {.fg = 9, .bg = 0}},
      {"brown on cyan, 16", 0x36, ColorMode::Ansi16, {.fg = 3, .bg = 6}},
      {"yellow on blue, 8: bold ANSI yellow", 0x1E, ColorMode::Ansi8, {.fg = 3, .bg = 4, .bold = true}},
      {"background bit 3 is blink, not bright", 0xF0, ColorMode::Ansi16, {.fg = 0, .bg = 7, .blink = true}},
  };
  for (const auto& c : cases) EXPECT_EQ(StyleOf(c.attribute, c.mode), c.style) << c.what;
}

// Underline takes foreground 1 or 9 on a black background; on others, bit 3 still gives bold, as
// 0x4E shows.
TEST(StyleOf, MonochromeAdapterAttributes) {
  const struct {
    const char* what;
    std::uint8_t attribute;
    CellStyle style;
  } cases[] = {
      {"normal", 0x07, {}},
      {"intense", 0x0F, {.bold = true}},
      {"underline", 0x01, {.underline = true}},
      {"intense underline", 0x09, {.bold = true, .underline = true}},
      {"reverse", 0x70, {.reverse = true}},
      {"invisible", 0x00, {.blank = true}},
      {"dark grey on black is dim, not invisible", 0x08, {.dim = true}},
      {"dark grey blinking is dim as well", 0x88, {.blink = true, .dim = true}},
      {"blink", 0x87, {.blink = true}},
      {"blue on a background is not underlined", 0x11, {}},
      {"colours other than these show normal", 0x4E, {.bold = true}},
  };
  for (const auto& c : cases) EXPECT_EQ(StyleOf(c.attribute, ColorMode::Mono), c.style) << c.what;
}

TEST(GlyphOf, BlanksAndPcGlyphs) {
  EXPECT_EQ(GlyphOf(0), U' ');
  EXPECT_EQ(GlyphOf(255), U' ');
  EXPECT_EQ(GlyphOf(1), U'\u263A');
  EXPECT_EQ(GlyphOf(16), U'\u25BA');
  EXPECT_EQ(GlyphOf(127), U'\u2302');
  EXPECT_EQ(GlyphOf(236), U'\u221E');
}

}  // namespace
}  // namespace drelk::pc
