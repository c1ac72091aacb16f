// PNG screen dumps: 720 x 400 pixels, 9 x 16 cells, the ninth column lit only for the line-drawing
// codes 192..223, CGA colours, blink shown steady.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hosts/fonts/console_fonts.h"
#include "hosts/headless/png_dump.h"
#include "pc/palette.h"
#include "support/result_message.h"

namespace drelk::pc {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb at(int x, int y) const {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Picture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(WritePng, CellsColoursAndTheNinthColumn) {
  VideoMemory video;
  video.fill(MakeCell(' ', 0x07));
  video.write(VideoMemory::Offset(1, 1), MakeCell(0xDB, 0x1E));    // █ yellow on blue
  video.write(VideoMemory::Offset(1, 2), MakeCell('H', 0x1F));     // a letter: column 9 stays background
  video.write(VideoMemory::Offset(1, 3), MakeCell(0xC4, 0x1F));    // ─ reaches into column 9
  video.write(VideoMemory::Offset(25, 80), MakeCell(0xDB, 0x9C));  // blinking light red on blue, steady
  const std::string path =
      (std::filesystem::temp_directory_path() / ("drelk_png_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_EQ(testing::MessageOf(WritePng(video, path)), "");
  const Picture picture = ReadPng(path);
  std::remove(path.c_str());
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 400);

  const Rgb yellow = kCgaPalette[14], blue = kCgaPalette[1], white = kCgaPalette[15], lightRed = kCgaPalette[12];
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_TRUE(Same(picture.at(x, y), yellow)) << x << "," << y;

  bool letterLit = false;
  for (int y = 0; y < 16; ++y) {
    for (int x = 9; x < 17; ++x) letterLit = letterLit || Same(picture.at(x, y), white);
    ASSERT_TRUE(Same(picture.at(17, y), blue)) << "column 9 of a letter, row " << y;
  }
  EXPECT_TRUE(letterLit);

  int lineRows = 0;
  for (int y = 0; y < 16; ++y) {
    const bool lit = Same(picture.at(18 + 7, y), white);
    EXPECT_TRUE(Same(picture.at(18 + 8, y), lit ? white : blue)) << "row " << y;
    lineRows += lit;
  }
  EXPECT_GT(lineRows, 0);
  EXPECT_LT(lineRows, 16);

  EXPECT_TRUE(Same(picture.at(79 * 9, 24 * 16), lightRed));
  EXPECT_TRUE(Same(picture.at(719, 399), lightRed));
  EXPECT_TRUE(Same(picture.at(40 * 9, 12 * 16), kCgaPalette[0]));
}

// --mono's dump goes through the monochrome adapter's rule, as the window and the terminal do:
// every pixel black, grey or white, light red on black bright, blue on black underlined, black on
// grey reversed.
TEST(WritePng, MonoDumpShowsTheMonochromeAdapter) {
  VideoMemory video;
  video.fill(MakeCell(' ', 0x07));
  video.write(VideoMemory::Offset(1, 1), MakeCell(0xDB, 0x0C));  // █ light red: bright
  video.write(VideoMemory::Offset(1, 2), MakeCell(' ', 0x01));   // blue on black: underlined
  video.write(VideoMemory::Offset(1, 3), MakeCell(' ', 0x70));   // black on grey: reverse video
  video.write(VideoMemory::Offset(1, 4), MakeCell(0xDB, 0x1E));  // yellow on blue: bright, no blue
  const std::string path =
      (std::filesystem::temp_directory_path() / ("drelk_png_mono_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_EQ(testing::MessageOf(WritePng(video, path, true)), "");
  const Picture picture = ReadPng(path);
  std::remove(path.c_str());
  ASSERT_EQ(picture.width, 720);

  const Rgb black = kCgaPalette[0], grey = kCgaPalette[7], white = kCgaPalette[15];
  for (int y = 0; y < picture.height; y += 3)
    for (int x = 0; x < picture.width; x += 2)
      ASSERT_TRUE(Same(picture.at(x, y), black) || Same(picture.at(x, y), grey) || Same(picture.at(x, y), white))
          << x << "," << y;
  EXPECT_TRUE(Same(picture.at(4, 8), white));
  EXPECT_TRUE(Same(picture.at(9 + 4, 14), grey)) << "the underline";
  EXPECT_TRUE(Same(picture.at(9 + 4, 8), black));
  EXPECT_TRUE(Same(picture.at(18 + 4, 8), grey)) << "reverse video";
  EXPECT_TRUE(Same(picture.at(27 + 4, 8), white));
}

// The fonts' tables map some code points onto the glyph of a look-alike (a double line onto the
// single one): every code of the page other than the blanks must come out as a picture of its own.
TEST(WritePng, EveryCodeHasAGlyphOfItsOwn) {
  VideoMemory video;
  video.fill(MakeCell(' ', 0x07));
  for (int code = 0; code < 256; ++code) video.write(code, MakeCell(static_cast<std::uint8_t>(code), 0x0F));
  const std::string path =
      (std::filesystem::temp_directory_path() / ("drelk_glyphs_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_EQ(testing::MessageOf(WritePng(video, path)), "");
  const Picture picture = ReadPng(path);
  std::remove(path.c_str());
  ASSERT_EQ(picture.width, 720);
  auto glyph = [&](int code) {
    std::string bits;
    const int x0 = (code % 80) * 9, y0 = (code / 80) * 16;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 9; ++x) bits += Same(picture.at(x0 + x, y0 + y), kCgaPalette[15]) ? '#' : '.';
    return bits;
  };
  std::map<std::string, int> seen;
  for (int code = 1; code < 255; ++code) {
    if (code == 32) continue;
    const auto [at, fresh] = seen.emplace(glyph(code), code);
    EXPECT_TRUE(fresh) << "code " << code << " looks like code " << at->second;
  }
}

TEST(WritePng, UnwritablePathIsReported) {
  VideoMemory video;
  EXPECT_NE(testing::MessageOf(WritePng(video, "/nonexistent-dir/x.png")).find("/nonexistent-dir/x.png"),
            std::string::npos);
}

// Runs load with no descriptor left to open.
template <class Load>
auto WithoutDescriptors(Load load) {
  rlimit saved{};
  getrlimit(RLIMIT_NOFILE, &saved);
  const int lowest = dup(0);
  close(lowest);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowest);
  setrlimit(RLIMIT_NOFILE, &tight);
  auto result = load();
  setrlimit(RLIMIT_NOFILE, &saved);
  return result;
}

// A font that is there but cannot be opened (no descriptor left) is named with the reason, not
// taken for a missing package; and the fonts are read once descriptors are free again.
TEST(ConsoleFonts, AFontThatCannotBeOpenedIsNamedWithTheReason) {
  if (const auto fonts = LoadConsoleGlyphs(ConsoleFontPaths()); !fonts) GTEST_SKIP() << fonts.failure().message;
  EXPECT_EQ(WithoutDescriptors([&] { return testing::MessageOf(LoadConsoleGlyphs(ConsoleFontPaths())); }),
            std::string("cannot read ") + ConsoleFontPaths()[0] + ": Too many open files");
  const char* missing[] = {"/nonexistent/font.psf.gz"};
  EXPECT_EQ(testing::MessageOf(LoadConsoleGlyphs(missing)),
            "no console font found (install console-setup-linux for /nonexistent/font.psf.gz)");
  // The program's table: refused while no descriptor is left, there afterwards.
  const std::string failed = WithoutDescriptors([&] { return testing::MessageOf(EncodePng(VideoMemory{})); });
  if (!failed.empty()) {  // loaded by an earlier test of this process, the table is there already
    EXPECT_EQ(failed, std::string("cannot read ") + ConsoleFontPaths()[0] + ": Too many open files");
  }
  EXPECT_EQ(testing::MessageOf(EncodePng(VideoMemory{})), "");
}

}  // namespace
}  // namespace drelk::pc
