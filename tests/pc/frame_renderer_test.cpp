// The frame renderer with a small glyph table of its own: the ninth column, blinking, the cursor,
// the monochrome adapter's attributes and redrawing only what changed.
#include "hosts/frame/frame_renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace drelk::pc {
namespace {

// Every glyph is its rightmost column and row 0 full; code 'A' is empty but for row 5.
GlyphTable TestGlyphs() {
  GlyphTable table;
  for (auto& rows : table.glyphs) {
    rows.fill(0x01);
    rows[0] = 0xFF;
  }
  table.glyphs['A'].fill(0);
  table.glyphs['A'][5] = 0xFF;
  return table;
}

const GlyphTable kGlyphs = TestGlyphs();

Rgb PixelAt(const FrameRenderer& renderer, int x, int y) {
  return UnpackRgba(renderer.pixels()[static_cast<std::size_t>(y) * kFrameWidth + static_cast<std::size_t>(x)]);
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string Name(Rgb c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c.r, c.g, c.b);
  return buffer;
}

// The cell at row 1, column 1 as 16 lines of 9 characters: '#' for colour lit, '.' for colour dark,
// '?' for anything else.
std::string CellPicture(const FrameRenderer& renderer, Rgb lit, Rgb dark) {
  std::string out;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const Rgb c = PixelAt(renderer, x, y);
      out += Same(c, lit) ? '#' : Same(c, dark) ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

TEST(PackRgba, BytesLieInMemoryAsRedGreenBlueAlpha) {
  const RgbaPixel pixel = PackRgba({0x12, 0x34, 0x56});
  std::uint8_t bytes[4];
  std::memcpy(bytes, &pixel, 4);
  EXPECT_EQ(bytes[0], 0x12);
  EXPECT_EQ(bytes[1], 0x34);
  EXPECT_EQ(bytes[2], 0x56);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_TRUE(Same(UnpackRgba(pixel), {0x12, 0x34, 0x56}));
}

// Only the line-drawing codes 192..223 repeat the eighth column into the ninth.
TEST(FrameRenderer, NinthColumnOnlyForLineDrawingCodes) {
  struct Case {
    int code;
    bool ninthLit;
  };
  for (const Case c : {Case{'H', false}, Case{191, false}, Case{192, true}, Case{223, true}, Case{224, false}}) {
    VideoMemory video;
    video.write(0, MakeCell(static_cast<std::uint8_t>(c.code), 0x1E));
    FrameRenderer renderer(kGlyphs);
    renderer.render(video, CursorState{}, FrameLook{});
    EXPECT_TRUE(Same(PixelAt(renderer, 7, 3), kCgaPalette[14])) << c.code;
    EXPECT_TRUE(Same(PixelAt(renderer, 8, 3), c.ninthLit ? kCgaPalette[14] : kCgaPalette[1])) << c.code;
    EXPECT_TRUE(Same(PixelAt(renderer, 0, 3), kCgaPalette[1])) << c.code;
  }
}

TEST(FrameRenderer, CellsLieAtTheirRowAndColumn) {
  VideoMemory video;
  video.fill(MakeCell(' ', 0x00));
  video.write(VideoMemory::Offset(25, 80), MakeCell('A', 0x4F));
  FrameRenderer renderer(kGlyphs);
  renderer.render(video, CursorState{}, FrameLook{});
  EXPECT_TRUE(Same(PixelAt(renderer, 79 * 9, 24 * 16 + 5), kCgaPalette[15]));
  EXPECT_TRUE(Same(PixelAt(renderer, 79 * 9 + 8, 24 * 16 + 4), kCgaPalette[4]));
  EXPECT_TRUE(Same(PixelAt(renderer, 78 * 9 + 8, 24 * 16 + 5), kCgaPalette[0]));
  EXPECT_TRUE(Same(PixelAt(renderer, 719, 399), kCgaPalette[4]));
}

// Bit 7 blinks the character: in the hidden phase the cell is all background; the background
// itself never takes the bit as intensity.
TEST(FrameRenderer, BlinkingCharacterVanishesInTheHiddenPhase) {
  VideoMemory video;
  video.write(0, MakeCell('A', 0x9C));  // blinking light red on blue
  video.write(1, MakeCell('A', 0x1C));  // the same, steady
  FrameRenderer renderer(kGlyphs);
  renderer.render(video, CursorState{}, FrameLook{.blinkOn = true});
  EXPECT_TRUE(Same(PixelAt(renderer, 0, 5), kCgaPalette[12]));
  EXPECT_TRUE(Same(PixelAt(renderer, 0, 4), kCgaPalette[1]));
  EXPECT_TRUE(renderer.render(video, CursorState{}, FrameLook{.blinkOn = false}));
  EXPECT_EQ(renderer.changed(), (PixelRect{0, 0, 9, 16})) << "only the blinking cell is drawn anew";
  EXPECT_TRUE(Same(PixelAt(renderer, 0, 5), kCgaPalette[1]));
  EXPECT_TRUE(Same(PixelAt(renderer, 9, 5), kCgaPalette[12]));
}

// The cursor's scan lines 0..7 cover two pixel rows each, the whole cell wide, in the cell's
// foreground colour; hidden or in its dark phase it draws nothing.
TEST(FrameRenderer, CursorShapesAndPhases) {
  const std::string underline =
      ".........\n.........\n.........\n.........\n.........\n########.\n.........\n.........\n"
      ".........\n.........\n.........\n.........\n#########\n#########\n#########\n#########\n";
  const std::string block =
      ".........\n.........\n#########\n#########\n#########\n#########\n#########\n#########\n"
      "#########\n#########\n#########\n#########\n#########\n#########\n#########\n#########\n";
  const std::string bottom =
      ".........\n.........\n.........\n.........\n.........\n########.\n.........\n.........\n"
      ".........\n.........\n.........\n.........\n.........\n.........\n#########\n#########\n";
  const std::string none =
      ".........\n.........\n.........\n.........\n.........\n########.\n.........\n.........\n"
      ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n";
  struct Case {
    const char* what;
    CursorState cursor;
    FrameLook look;
    const std::string& picture;
  };
  const Case cases[] = {
      {"underline (insert)", {1, 1, true, 6, 7}, {.cursorOn = true}, underline},
      {"block (overwrite)", {1, 1, true, 1, 7}, {.cursorOn = true}, block},
      {"last line", {1, 1, true, 7, 7}, {.cursorOn = true}, bottom},
      {"dark phase", {1, 1, true, 6, 7}, {.cursorOn = false}, none},
      {"hidden", {1, 1, false, 6, 7}, {.cursorOn = true}, none},
      {"elsewhere", {2, 1, true, 6, 7}, {.cursorOn = true}, none},
      {"start after end", {1, 1, true, 7, 6}, {.cursorOn = true}, none},
      {"blinking text hidden, cursor still lit", {1, 1, true, 6, 7}, {.blinkOn = false, .cursorOn = true}, underline},
  };
  for (const Case& c : cases) {
    VideoMemory video;
    const bool blinking = !c.look.blinkOn;
    video.write(0, MakeCell('A', blinking ? 0x9E : 0x1E));
    FrameRenderer renderer(kGlyphs);
    renderer.render(video, c.cursor, c.look);
    std::string expected = c.picture;
    if (blinking) expected.replace(5 * 10, 9, ".........");
    EXPECT_EQ(CellPicture(renderer, kCgaPalette[14], kCgaPalette[1]), expected) << c.what;
  }
}

// The monochrome adapter: white on black in two intensities, whatever the colour numbers.
TEST(FrameRenderer, MonochromeAttributes) {
  const Rgb grey = kCgaPalette[7], white = kCgaPalette[15], black = kCgaPalette[0];
  struct Case {
    std::uint8_t attribute;
    Rgb fg, bg;
    bool underline;
    bool blank;
  };
  const Case cases[] = {
      {0x07, grey, black, false, false},  {0x0F, white, black, false, false}, {0x1E, white, black, false, false},
      {0x4A, white, black, false, false}, {0x01, grey, black, true, false},   {0x09, white, black, true, false},
      {0x70, black, grey, false, false},  {0x78, black, white, false, false}, {0x00, black, black, false, true},
      {0x08, black, black, false, true},
  };
  for (const Case& c : cases) {
    VideoMemory video;
    video.write(0, MakeCell('A', c.attribute));
    FrameRenderer renderer(kGlyphs);
    renderer.render(video, CursorState{}, FrameLook{.mono = true});
    const std::string what = "attribute " + std::to_string(c.attribute);
    EXPECT_EQ(Name(PixelAt(renderer, 0, 5)), Name(c.blank ? c.bg : c.fg)) << what;
    EXPECT_EQ(Name(PixelAt(renderer, 8, 5)), Name(c.bg)) << what;
    EXPECT_EQ(Name(PixelAt(renderer, 0, 4)), Name(c.bg)) << what;
    EXPECT_EQ(Name(PixelAt(renderer, 4, 14)), Name(c.underline ? c.fg : c.bg)) << what;
    EXPECT_EQ(Name(PixelAt(renderer, 8, 14)), Name(c.underline ? c.fg : c.bg)) << what;
    EXPECT_EQ(Name(PixelAt(renderer, 4, 15)), Name(c.bg)) << what;
  }
}

// A renderer that redraws only changed cells must end with the pixels of one that draws the last
// state from scratch, whatever came before: cells, blink phase, cursor moves and shapes, mode.
TEST(FrameRenderer, RedrawingChangesEqualsDrawingAfresh) {
  std::mt19937 random(17);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  VideoMemory video;
  CursorState cursor{1, 1, true, 6, 7};
  FrameLook look;
  FrameRenderer incremental(kGlyphs);
  for (int step = 0; step < 300; ++step) {
    switch (pick(5)) {
      case 0:
        for (int i = 0; i < 20; ++i)
          video.write(pick(kCells),
                      MakeCell(static_cast<std::uint8_t>(pick(256)), static_cast<std::uint8_t>(pick(256))));
        break;
      case 1:
        look.blinkOn = !look.blinkOn;
        break;
      case 2:
        look.cursorOn = !look.cursorOn;
        break;
      case 3:
        cursor = {1 + pick(25), 1 + pick(80), pick(4) != 0, pick(8), pick(8)};
        break;
      case 4:
        if (pick(10) == 0) look.mono = !look.mono;
        break;
    }
    incremental.render(video, cursor, look);
    if (step % 10 != 9) continue;
    FrameRenderer fresh(kGlyphs);
    fresh.render(video, cursor, look);
    ASSERT_TRUE(std::equal(incremental.pixels().begin(), incremental.pixels().end(), fresh.pixels().begin()))
        << "step " << step;
  }
  EXPECT_FALSE(incremental.render(video, cursor, look)) << "nothing changed, nothing drawn";
  EXPECT_TRUE(incremental.changed().empty());
}

}  // namespace
}  // namespace drelk::pc
